/*
 * Compares a drawn image pixel by pixel with a PNG reference, ignoring alpha, and returns an empty
 * string on a match or a message otherwise. With TP_UPDATE_GOLDEN=1 it writes the reference
 * instead. On a mismatch it saves the actual image and a difference map to the test output folder.
 */
#include "GoldenImage.h"

#include <QDir>

namespace testsupport {

namespace {

// Red where a pixel differs or lies outside the expected image; elsewhere the actual pixel's grey
// at a third of its brightness, so grey 150 becomes 50 and the changes stand out.
QImage differenceImage(const QImage &actual, const QImage &expected)
{
    QImage diff(actual.size(), QImage::Format_RGB32);
    for (int y = 0; y < actual.height(); ++y) {
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y);
            const bool same = x < expected.width() && y < expected.height() && (expected.pixel(x, y) & 0xFFFFFF) == (a & 0xFFFFFF);
            diff.setPixel(x, y, same ? qRgb(qGray(a) / 3, qGray(a) / 3, qGray(a) / 3) : qRgb(255, 0, 0));
        }
    }
    return diff;
}

} // namespace

QString compareWithGolden(const QImage &actualImage, const QString &name)
{
    // Converting to RGB32 lets pixel() values compare alike whatever format the caller drew in.
    const QImage actual = actualImage.convertToFormat(QImage::Format_RGB32);
    const QString goldenPath = QStringLiteral(TP_GOLDEN_DIR "/") + name + QStringLiteral(".png");
    if (qEnvironmentVariable("TP_UPDATE_GOLDEN") == QLatin1String("1")) {
        QDir().mkpath(QStringLiteral(TP_GOLDEN_DIR));
        return actual.save(goldenPath) ? QString() : QStringLiteral("cannot write ") + goldenPath;
    }
    // A missing reference loads as a null image and is reported below, after the output images are
    // written.
    const QImage expected = QImage(goldenPath).convertToFormat(QImage::Format_RGB32);
    int differing = 0;
    if (expected.size() == actual.size()) {
        // Masking with 0xFFFFFF drops alpha, so only RGB counts toward differing.
        for (int y = 0; y < actual.height(); ++y)
            for (int x = 0; x < actual.width(); ++x)
                differing += (actual.pixel(x, y) & 0xFFFFFF) != (expected.pixel(x, y) & 0xFFFFFF);
        if (differing == 0)
            return QString();
    }
    const QString outDir = QStringLiteral(TP_TEST_OUTPUT_DIR);
    QDir().mkpath(outDir);
    actual.save(outDir + QLatin1Char('/') + name + QStringLiteral(".actual.png"));
    differenceImage(actual, expected).save(outDir + QLatin1Char('/') + name + QStringLiteral(".diff.png"));
    if (expected.isNull())
        return QStringLiteral("no reference image %1 (run with TP_UPDATE_GOLDEN=1 to write it)").arg(goldenPath);
    if (expected.size() != actual.size())
        return QStringLiteral("%1: size %2x%3, reference %4x%5").arg(name).arg(actual.width()).arg(actual.height())
            .arg(expected.width()).arg(expected.height());
    return QStringLiteral("%1: %2 pixels differ; actual and diff images in %3").arg(name).arg(differing).arg(outDir);
}

} // namespace testsupport
