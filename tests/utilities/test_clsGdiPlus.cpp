/*
 * Tests how a picture box's image is saved to a file. The extension picks the encoder, and only
 * the JPEG extensions refuse a quality out of range. Failures return false and are reported
 * through the Error signal, which carries a number and a text. Each case checks the returned flag,
 * the format and pixels that QImageReader finds on disk, and the signals a QSignalSpy caught.
 * GdiErrorString maps a status number to its text, with one fallback text for statuses it does not
 * know.
 */
#include "skins/PictureBox.h"
#include "utilities/clsGdiPlus.h"

#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A 20 by 10 image in one colour with one pixel of another. Every call builds an equal image, so a
// lossless round trip can be checked by comparing whole images.
QImage picture()
{
    QImage img(20, 10, QImage::Format_RGB32);
    img.fill(qRgb(10, 200, 30));
    img.setPixel(3, 4, qRgb(250, 0, 0));
    return img;
}

} // namespace

TEST(clsGdiPlus, TheExtensionChoosesTheFormatAndOnlyJpegTakesTheQuality)
{
    struct Case {
        const char *name;
        const char *format; // as read back; nullptr: refused for its quality
    };
    // A quality outside 0 to 100 is refused by the JPEG encoder and ignored by the others.
    const Case cases[] = {
        {"a.PNG", "png"}, {"b.png", "png"}, {"c.Png", "png"}, {"d.bmp", "bmp"}, {"e.gif", "gif"},
        {"f.jpg", nullptr}, {"g.jpeg", nullptr}, {"h.JPE", nullptr},
    };
    QTemporaryDir dir;
    PictureBox box;
    box.setPicture(picture());
    for (const Case &c : cases) {
        // A fresh saver and spy for each case, so the error count starts at zero for every file.
        clsGdiPlus saver;
        QSignalSpy errors(&saver, &clsGdiPlus::Error);
        const QString path = dir.filePath(QLatin1String(c.name));
        const bool written = saver.PictureBoxToFile(&box, path, 101);
        if (c.format) {
            EXPECT_TRUE(written) << c.name;
            QImageReader reader(path);
            EXPECT_EQ(reader.format(), QByteArray(c.format)) << c.name;
            // PNG, BMP and GIF are read back in the same 32-bit layout and must match pixel for
            // pixel. GIF can match because the picture has only two colours.
            EXPECT_EQ(reader.read().convertToFormat(QImage::Format_RGB32), picture()) << c.name;
            EXPECT_EQ(errors.count(), 0) << c.name;
        } else {
            EXPECT_FALSE(written) << c.name;
            EXPECT_FALSE(QFile::exists(path)) << c.name;
            ASSERT_EQ(errors.count(), 1) << c.name;
            // The first signal argument is the error number and the second is its text.
            EXPECT_EQ(errors[0][0].toInt(), 2);
            EXPECT_EQ(errors[0][1].toString(), QStringLiteral("Invalid Parameter"));
        }
    }
    // The same box saved as JPEG with a quality in range succeeds, and the upper-case extension
    // still picks the JPEG encoder.
    clsGdiPlus saver;
    const QString jpeg = dir.filePath(QStringLiteral("ok.JPG"));
    EXPECT_TRUE(saver.PictureBoxToFile(&box, jpeg, 90));
    EXPECT_EQ(QImageReader(jpeg).format(), QByteArray("jpeg"));
}

TEST(clsGdiPlus, AnUnknownExtensionWritesNothingAndRaisesNothing)
{
    QTemporaryDir dir;
    PictureBox box;
    box.setPicture(picture());
    clsGdiPlus saver;
    QSignalSpy errors(&saver, &clsGdiPlus::Error);
    // Only the last suffix decides. An unknown suffix, no suffix, or a known suffix followed by
    // another all fail quietly, with no file and no signal.
    for (const char *name : {"shot.xyz", "shot", "shot.png.txt"})
        EXPECT_FALSE(saver.PictureBoxToFile(&box, dir.filePath(QLatin1String(name)), 100)) << name;
    EXPECT_EQ(errors.count(), 0);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST(clsGdiPlus, ABoxWithoutAPictureRaisesError)
{
    QTemporaryDir dir;
    PictureBox box;
    clsGdiPlus saver;
    QSignalSpy errors(&saver, &clsGdiPlus::Error);
    EXPECT_FALSE(saver.PictureBoxToFile(&box, dir.filePath(QStringLiteral("x.png")), 100));
    ASSERT_EQ(errors.count(), 1);
    EXPECT_EQ(errors[0][0].toInt(), 2);
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    // A folder that does not exist.
    box.setPicture(picture());
    // With a picture but a missing folder, the write itself fails. A second Error is raised, with
    // a text different from the parameter error's.
    EXPECT_FALSE(saver.PictureBoxToFile(&box, dir.filePath(QStringLiteral("none/x.png")), 100));
    ASSERT_EQ(errors.count(), 2);
    EXPECT_EQ(errors[1][1].toString(), QStringLiteral("Win32 Error"));
}

TEST(clsGdiPlus, ErrorTexts)
{
    clsGdiPlus saver;
    // Known statuses map to their own text. Zero, 21 and -1 all fall back to the unknown-error
    // text.
    const std::pair<int32_t, const char *> cases[] = {
        {0, "Unknown GDI+ Error"}, {1, "Generic Error"}, {13, "Unknown Image Format"},
        {20, "Property Not Supported"}, {21, "Unknown GDI+ Error"}, {-1, "Unknown GDI+ Error"},
    };
    for (const auto &[status, text] : cases)
        EXPECT_EQ(saver.GdiErrorString(status), QLatin1String(text)) << status;
}
