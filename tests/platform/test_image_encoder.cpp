/*
 * Checks that the platform's image encoders are listed under their file patterns, and that
 * saveImage writes files Qt can read back close to the source picture. encoderFor finds an
 * encoder's class id from imageEncoders(). Two generated pictures, one with few colours and one
 * with many, are saved, read back and compared channel by channel. Further tests check the GIF
 * palette size, that JPEG quality changes the file size, and the error codes for bad input, with
 * an existing file left unchanged.
 */
#include "platform/ImageEncoder.h"

#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// filenameExtension is a ';'-separated list, and the match is exact and case-sensitive, so "*.PNG"
// matches but "*.png" would not; a null QUuid means no encoder claimed the pattern.
QUuid encoderFor(const QString &pattern)
{
    for (const platform::ImageEncoderInfo &e : platform::imageEncoders()) {
        if (e.filenameExtension.split(QLatin1Char(';')).contains(pattern))
            return e.classId;
    }
    return {};
}

// 144 colours in sharp-edged blocks.
QImage fewColours()
{
    // x/5 takes 8 values, y/4 takes 6 and (x+y)%3 takes 3, giving 8*6*3 colours; the largest
    // channels are 7*36=252, 5*50=250 and 200, all within a byte.
    QImage img(37, 23, QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            img.setPixel(x, y, qRgb((x / 5) * 36, (y / 4) * 50, ((x + y) % 3) * 100));
    return img;
}

// Every pixel a different colour: 4096 colours.
QImage manyColours()
{
    // Red x*4 and green y*4 are unique per pixel, so each of the 64*64 pixels differs; blue tops
    // out at (7*8+7)*4=252.
    QImage img(64, 64, QImage::Format_RGB32);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            img.setPixel(x, y, qRgb(x * 4, y * 4, ((x / 8) * 8 + (y / 8)) * 4));
    return img;
}

QImage readBack(const QString &path)
{
    QImageReader reader(path);
    // Keeps orientation metadata from rotating the decoded picture, so pixel positions line up
    // with the source.
    reader.setAutoTransform(false);
    // GIF decodes to an indexed format, so every result is brought to RGB32 before pixel() values
    // are compared.
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

// The largest difference of one colour channel over all pixels, and the mean.
struct Difference {
    int largest = 0;
    double mean = 0;
};
// Reads b at a's coordinates, so b must be at least as large; callers assert equal sizes first.
// Example: a 2x2 pair differing by 6 in one red value gives largest 6 and mean 6/12 = 0.5.
Difference difference(const QImage &a, const QImage &b)
{
    Difference d;
    long long sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            for (int c : {qRed(p) - qRed(q), qGreen(p) - qGreen(q), qBlue(p) - qBlue(q)}) {
                d.largest = std::max(d.largest, std::abs(c));
                sum += std::abs(c);
            }
        }
    d.mean = double(sum) / (3.0 * a.width() * a.height());
    return d;
}

} // namespace

TEST(ImageEncoder, ListsTheRequiredFormatsUnderTheirPatterns)
{
    // Each pattern must map to some encoder.
    for (const char *pattern : {"*.PNG", "*.JPG", "*.JPEG", "*.JPE", "*.BMP", "*.GIF"})
        EXPECT_FALSE(encoderFor(QString::fromLatin1(pattern)).isNull()) << pattern;
    // PNG and GIF must reach different encoders, so the lookup is not returning one encoder for
    // every pattern.
    EXPECT_NE(encoderFor(QStringLiteral("*.PNG")), encoderFor(QStringLiteral("*.GIF")));
}

TEST(ImageEncoder, RoundTripsThePicture)
{
    struct Case {
        const char *pattern;
        const char *suffix;
        QImage picture;
        int largestDifference; // per colour channel
        double meanDifference;
    };
    // Lossless formats must match exactly; a many-coloured GIF has to drop colours, so it is
    // allowed up to 64 per channel.
    const Case cases[] = {
        {"*.PNG", "png", manyColours(), 0, 0},
        {"*.BMP", "bmp", manyColours(), 0, 0},
        {"*.GIF", "gif", fewColours(), 0, 0},          // its own palette, no loss
        {"*.GIF", "gif", manyColours(), 64, 8},        // reduced to 256 colours
        {"*.JPG", "jpg", manyColours(), 60, 4},
    };
    QTemporaryDir dir;
    for (const Case &c : cases) {
        // Both GIF cases write the same file name, the second overwriting the first.
        const QString path = dir.filePath(QStringLiteral("pic.") + QLatin1String(c.suffix));
        // Quality is passed to every format, not only JPEG, and every save must still return Ok.
        const int32_t quality = 100;
        ASSERT_EQ(platform::saveImage(c.picture, path, encoderFor(QLatin1String(c.pattern)), &quality), platform::gdiplus::Ok)
            << c.pattern;
        QImageReader probe(path);
        // Qt's reader reports JPEG as "jpeg", so the "jpg" suffix is translated before comparing.
        EXPECT_EQ(probe.format(), QByteArray(c.suffix == QByteArray("jpg") ? "jpeg" : c.suffix)) << c.pattern;
        const QImage back = readBack(path);
        ASSERT_EQ(back.size(), c.picture.size()) << c.pattern;
        const Difference d = difference(c.picture, back);
        EXPECT_LE(d.largest, c.largestDifference) << c.pattern;
        EXPECT_LE(d.mean, c.meanDifference) << c.pattern;
    }
}

TEST(ImageEncoder, ManyColoursBecomeAFullPaletteNotAFewColours)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("many.gif"));
    // Uses the call without a quality pointer.
    ASSERT_EQ(platform::saveImage(manyColours(), path, encoderFor(QStringLiteral("*.GIF"))), platform::gdiplus::Ok);
    const QImage back = readBack(path);
    QSet<QRgb> used;
    for (int y = 0; y < back.height(); ++y)
        for (int x = 0; x < back.width(); ++x)
            used.insert(back.pixel(x, y));
    // More than 128 distinct colours shows the full 256-entry palette was used rather than a few
    // colours.
    EXPECT_GT(used.size(), 128);
    EXPECT_LE(used.size(), 256);
}

TEST(ImageEncoder, JpegQualityChangesTheFile)
{
    QTemporaryDir dir;
    const QUuid jpeg = encoderFor(QStringLiteral("*.JPG"));
    const int32_t low = 5, high = 100;
    ASSERT_EQ(platform::saveImage(manyColours(), dir.filePath(QStringLiteral("low.jpg")), jpeg, &low), platform::gdiplus::Ok);
    ASSERT_EQ(platform::saveImage(manyColours(), dir.filePath(QStringLiteral("high.jpg")), jpeg, &high), platform::gdiplus::Ok);
    // Quality 5 must produce less than half the size of quality 100.
    EXPECT_LT(QFile(dir.filePath(QStringLiteral("low.jpg"))).size() * 2, QFile(dir.filePath(QStringLiteral("high.jpg"))).size());
}

TEST(ImageEncoder, AFailedSaveLeavesTheOldFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("old.jpg"));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    }
    const QUuid jpeg = encoderFor(QStringLiteral("*.JPG"));
    // One past the top quality that the other tests pass.
    const int32_t badQuality = 101;
    EXPECT_EQ(platform::saveImage(manyColours(), path, jpeg, &badQuality), platform::gdiplus::InvalidParameter);
    // A default QImage is null.
    EXPECT_EQ(platform::saveImage(QImage(), path, jpeg), platform::gdiplus::InvalidParameter);
    // A null class id matches no encoder.
    EXPECT_EQ(platform::saveImage(manyColours(), path, QUuid()), platform::gdiplus::UnknownImageFormat);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // None of the three failed calls touched the existing bytes.
    EXPECT_EQ(f.readAll(), QByteArray("old"));

    // A missing folder is reported as a system error rather than a parameter error.
    EXPECT_EQ(platform::saveImage(manyColours(), dir.filePath(QStringLiteral("no/such/folder/x.png")),
                                  encoderFor(QStringLiteral("*.PNG"))),
              platform::gdiplus::Win32Error);
}
