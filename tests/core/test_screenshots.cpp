/*
 * Checks how a screenshot gets its name and where it is saved. A file name is built from a moment,
 * a locale and an extension. A path is chosen in the sandbox's Screenshots folder, with the
 * extension taken from the ScreenshotType global, which the call may rewrite. A taken name gets a
 * number, and the folder falls back to the program folder when it cannot be made. The picture
 * saver can be replaced, and its failure status becomes the raised error.
 */
#include "TestSandbox.h"
#include "core/Screenshots.h"
#include "core/Settings.h"
#include "core/mdlScreenshot.h"
#include "runtime/VbError.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

using mdlRuneScape::ScreenshotType;

namespace {
// A fixed locale keeps the month names and AM/PM texts from depending on the machine running the
// tests.
const QLocale kEnglish(QLocale::English, QLocale::UnitedStates);

// The year is fixed at 2008 because the file names carry no year, so only month, day and time
// matter.
QDateTime at(int month, int day, int h, int m, int s) { return QDateTime(QDate(2008, month, day), QTime(h, m, s)); }
} // namespace

TEST(ScreenshotRule, TheFileNameOfAMoment)
{
    struct Case { QDateTime when; const char *type; const char *name; };
    // Hours are shown on a 12-hour clock, zero-padded: 21 becomes "09 PM", 0 becomes "12 AM" and
    // noon stays "12 PM". The day is padded too, so January 5 is "Jan 05".
    const Case cases[] = {
        {at(12, 13, 21, 5, 7), ".png", "Dec 13 - 09.05.07 PM.png"},
        {at(12, 13, 0, 30, 0), ".png", "Dec 13 - 12.30.00 AM.png"},
        {at(12, 13, 12, 0, 0), ".png", "Dec 13 - 12.00.00 PM.png"},
        {at(1, 5, 11, 59, 59), ".jpg", "Jan 05 - 11.59.59 AM.jpg"},
        {at(7, 31, 13, 0, 1), ".bmp", "Jul 31 - 01.00.01 PM.bmp"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Screenshots::fileName(c.when, kEnglish, QString::fromLatin1(c.type)), QString::fromLatin1(c.name)) << c.name;
    // The month's and the designator's texts are the locale's.
    const QLocale german(QLocale::German, QLocale::Germany);
    // The expected text is built from the German locale's own month and PM texts, so the test does
    // not hard-code what that locale data returns.
    EXPECT_EQ(Screenshots::fileName(at(3, 2, 21, 5, 7), german, QStringLiteral(".png")),
              german.toString(QDate(2008, 3, 2), QStringLiteral("MMM")) + QStringLiteral(" 02 - 09.05.07 ") + german.pmText() + QStringLiteral(".png"));
}

TEST(ScreenshotRule, TheTypeSavedAndWhatTheSettingBecomes)
{
    TestSandbox sb;
    // The settingAfter field is what ScreenshotType holds after the path is chosen: a known type
    // stays exactly as typed, and anything else is replaced by ".png".
    struct Case { const char *setting; const char *extension; const char *settingAfter; };
    const Case cases[] = {
        {".png", ".png", ".png"},   {".gif", ".gif", ".gif"},   {".bmp", ".bmp", ".bmp"},
        {" .JPG ", ".jpg", " .JPG "}, // known in any letter case, blanks trimmed; the setting stays
        {"", ".png", ".png"},       {"   ", ".png", ".png"},    {"png", ".png", ".png"},
        {".tif", ".png", ".png"},   {"/../x.png", ".png", ".png"}, {".png/..", ".png", ".png"},
    };
    for (const Case &c : cases) {
        // ScreenshotType is a global shared with the code under test, so each case sets it before
        // the call and reads it again afterwards.
        ScreenshotType = QString::fromLatin1(c.setting);
        const QString path = Screenshots::newScreenshotPath(at(12, 13, 21, 5, 7), kEnglish);
        EXPECT_EQ(path, sb.path(QStringLiteral("Screenshots/Dec 13 - 09.05.07 PM")) + QString::fromLatin1(c.extension)) << c.setting;
        EXPECT_EQ(ScreenshotType, QString::fromLatin1(c.settingAfter)) << c.setting;
    }
}

TEST(ScreenshotRule, TheFolderAndTheSameSecondTwice)
{
    TestSandbox sb;
    ScreenshotType = QStringLiteral(".png");
    const QDateTime when = at(12, 13, 21, 5, 7);

    // A missing folder is made; a name taken gets a number before its extension.
    const QString first = Screenshots::newScreenshotPath(when, kEnglish);
    EXPECT_TRUE(QFileInfo(sb.path(QStringLiteral("Screenshots"))).isDir());
    EXPECT_EQ(first, sb.path(QStringLiteral("Screenshots/Dec 13 - 09.05.07 PM.png")));
    // Writing a file at the first name makes it taken, so the next call inserts " (2)" before the
    // extension, and a third gives " (3)".
    sb.writeFile(QStringLiteral("Screenshots/Dec 13 - 09.05.07 PM.png"), "first");
    EXPECT_EQ(Screenshots::newScreenshotPath(when, kEnglish), sb.path(QStringLiteral("Screenshots/Dec 13 - 09.05.07 PM (2).png")));
    sb.writeFile(QStringLiteral("Screenshots/Dec 13 - 09.05.07 PM (2).png"), "second");
    EXPECT_EQ(Screenshots::newScreenshotPath(when, kEnglish), sb.path(QStringLiteral("Screenshots/Dec 13 - 09.05.07 PM (3).png")));

    // A folder that cannot be made (a file holds its name): the program folder.
    QDir(sb.path(QStringLiteral("Screenshots"))).removeRecursively();
    // A plain file named Screenshots stops the folder from being made, so the path falls to the
    // sandbox's root.
    sb.writeFile(QStringLiteral("Screenshots"), "not a folder");
    EXPECT_EQ(Screenshots::newScreenshotPath(when, kEnglish), sb.path(QStringLiteral("Dec 13 - 09.05.07 PM.png")));
}

TEST(ScreenshotRule, ASaveThatFailsRaisesTheSaversStatus)
{
    TestSandbox sb;
    ScreenshotType = QStringLiteral(".png");
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);

    QStringList written;
    mdlScreenshot::setPictureSaver([&](const QImage &p, const QString &path, QString &) {
        written << path;
        return p.size() == QSize(4, 3);
    });
    const QString path = mdlScreenshot::SaveScreenshot(picture);
    EXPECT_EQ(written, QStringList{path});
    EXPECT_TRUE(path.startsWith(sb.path(QStringLiteral("Screenshots/"))));

    // The saver reports its reason through the status argument, and SaveScreenshot raises a
    // VbError whose description is that text.
    mdlScreenshot::setPictureSaver([](const QImage &, const QString &, QString &status) {
        status = QStringLiteral("Access Denied");
        return false;
    });
    try {
        mdlScreenshot::SaveScreenshot(picture);
        ADD_FAILURE() << "a failed save raises";
    } catch (const vb::VbError &e) {
        EXPECT_EQ(e.description(), QStringLiteral("Access Denied"));
    }
    // An empty saver still makes the save raise rather than succeed quietly.
    mdlScreenshot::setPictureSaver({});
    EXPECT_THROW(mdlScreenshot::SaveScreenshot(picture), vb::VbError);
}
