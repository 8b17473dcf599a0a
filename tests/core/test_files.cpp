/*
 * Tests the mdlFunctions helpers for text files, entity stripping and key filtering, each inside a
 * TestSandbox that gives a scratch folder and the error log lines written while it lives. LoadFile
 * and SaveFile are checked both alone and as a pair: what SaveFile writes must load back
 * unchanged, and a failed save must keep the old file and add exactly one log line. The key
 * filters are checked as plain functions that zero a rejected key code, and again when installed
 * on QLineEdit boxes driven by QTest.
 */
#include "TestSandbox.h"
#include "core/mdlFunctions.h"
#include "runtime/EventLoop.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace mdlFunctions;

TEST(TextFiles, LoadFileReadsLines)
{
    TestSandbox sb;
    // Each case pairs the raw file bytes with the text LoadFile must return: the last line end is
    // dropped, leading blank or space-only lines go, LF becomes CR LF, and the single byte E9
    // comes back as é.
    struct Case { QByteArray bytes; const char *text; };
    const Case cases[] = {
        {"a\r\nb\r\n", "a\r\nb"},
        {"a\r\nb", "a\r\nb"},           // a last line without a line end is kept
        {"x", "x"},
        {"", ""},
        {"\r\n\r\nx\r\n\r\ny\r\n", "x\r\n\r\ny"}, // leading blank lines go, inner ones stay
        {"  \r\nx\r\n", "x"},
        {"a\nb\n", "a\r\nb"},            // LF line ends, as Linux editors write them
        {"a\nb", "a\r\nb"},
        {"caf\xe9\r\n", "caf\xc3\xa9"},
    };
    for (const Case &c : cases) {
        // The same name is rewritten for every case, so one sandbox serves the whole table.
        sb.writeFile(QStringLiteral("t.txt"), c.bytes);
        EXPECT_EQ(LoadFile(sb.path(QStringLiteral("t.txt"))), QString::fromUtf8(c.text)) << c.bytes.toStdString();
    }
    // A missing file gives a null string, and the check below shows it is not logged.
    EXPECT_EQ(LoadFile(sb.path(QStringLiteral("missing.txt"))), QString());
    EXPECT_TRUE(sb.errorLogLines().isEmpty());
}

// A big file of short lines: the event loop is served at most once a frame (16 ms) while it is
// read, not once per line. The pace's clock is the test's own: one that stands still, and one
// that moves on 1 ms each time it is read.
TEST(TextFiles, LoadFileServesTheEventLoopOnceAFrameNotOncePerLine)
{
    TestSandbox sb;
    // Each line is "line N" plus CR LF, 8 bytes, so the file is 1,600,000 bytes.
    const int lines = 200000;
    QByteArray bytes;
    for (int i = 0; i < lines; ++i)
        bytes += "line " + QByteArray::number(i % 10) + "\r\n";
    sb.writeFile(QStringLiteral("big.txt"), bytes);
    // Static, so the lambdas below can use it without capturing anything.
    static long long now = 0;
    struct Case {
        const char *clock;
        vb::PaceClock read;
        int fewest, most;
    };
    // A still clock never passes a frame, so the loop is served once; with 1 ms per reading,
    // 200000 lines take 6250 to 12501 services (lines / 32 to lines / 16 + 1).
    const Case cases[] = {
        {"standing still", [] { return now; }, 1, 1},
        {"1 ms a reading", [] { return ++now; }, lines / 32, lines / 16 + 1},
    };
    for (const Case &c : cases) {
        // The clock is put back to nullptr right after LoadFile, so later tests run on the default
        // clock.
        vb::setPaceClock(c.read);
        int served = 0;
        // Each awake signal of the dispatcher is counted as one service of the event loop.
        const QMetaObject::Connection counting =
            QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::awake, [&] { ++served; });
        const QString text = LoadFile(sb.path(QStringLiteral("big.txt")));
        QObject::disconnect(counting);
        vb::setPaceClock(nullptr);
        // Only the final CR LF is removed, so the text is exactly 2 characters shorter than the
        // bytes.
        EXPECT_EQ(text.size(), bytes.size() - 2) << c.clock;
        EXPECT_TRUE(text.endsWith(QLatin1String("line 9"))) << c.clock;
        EXPECT_GE(served, c.fewest) << c.clock;
        EXPECT_LE(served, c.most) << c.clock;
    }
}

TEST(TextFiles, SaveFileEndsWithCrLfAndRoundTrips)
{
    TestSandbox sb;
    const QString path = sb.path(QStringLiteral("notes.tvd"));
    // SaveFile adds a CR LF after the last line, and LoadFile strips it again.
    ASSERT_TRUE(SaveFile(path, QStringLiteral("a\r\nb")));
    EXPECT_EQ(sb.readFile(QStringLiteral("notes.tvd")), QByteArray("a\r\nb\r\n"));
    EXPECT_EQ(LoadFile(path), QStringLiteral("a\r\nb"));

    // A blank inner line, leading spaces, a trailing space and a non-ASCII character must all
    // survive the round trip.
    const QString content = QStringLiteral("first\r\n\r\n  indented\r\nlast \u00e9");
    ASSERT_TRUE(SaveFile(path, content));
    EXPECT_EQ(LoadFile(path), content);
}

TEST(TextFiles, AFailedSaveKeepsTheOldFileAndIsLogged)
{
    TestSandbox sb;
    const QString path = sb.path(QStringLiteral("keep.txt"));
    ASSERT_TRUE(SaveFile(path, QStringLiteral("old")));
    // A file-size limit makes the write fail, whatever rights the tests run with.
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    // With SIGXFSZ ignored, passing the size limit makes the write fail with an error rather than
    // end the process.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = previous;
    tiny.rlim_cur = 1000; // room for the log line, not for the new content
    setrlimit(RLIMIT_FSIZE, &tiny);
    const bool saved = SaveFile(path, QString(5000, QLatin1Char('n')));
    // The limit and the handler are restored before any assertion, so a failing check cannot leave
    // them set for later tests.
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(saved);
    // The old content, with its CR LF, is still all that the file holds.
    EXPECT_EQ(sb.readFile(QStringLiteral("keep.txt")), QByteArray("old\r\n"));
    ASSERT_EQ(sb.errorLogLines().size(), 1);
    EXPECT_TRUE(sb.errorLogLines()[0].contains(QStringLiteral("Error in procedure mdlFunctions.SaveFile(") + path + QStringLiteral("): ")));
}

TEST(TextFiles, FileExistsForFilesAndFolders)
{
    TestSandbox sb;
    sb.writeFile(QStringLiteral("f"), "x");
    EXPECT_TRUE(FileExists(sb.path(QStringLiteral("f"))));
    // A folder counts as existing; an empty path does not.
    EXPECT_TRUE(FileExists(sb.folder()));
    EXPECT_FALSE(FileExists(sb.path(QStringLiteral("nope"))));
    EXPECT_FALSE(FileExists(QString()));
}

TEST(StripAmp, ReplacesEveryEntity)
{
    // In plain mode "&amp;" becomes "&", and in caption mode "&&", which Qt shows as one literal
    // ampersand; only the lowercase entity is matched.
    struct Case { const char *text; const char *plain; const char *caption; };
    const Case cases[] = {
        {"Tom &amp; Jerry", "Tom & Jerry", "Tom && Jerry"},
        {"a &amp; b &amp; c", "a & b & c", "a && b && c"},
        {"no entity", "no entity", "no entity"},
        {"camp; fire", "camp; fire", "camp; fire"},
        {"BIG &AMP; CAPS", "BIG &AMP; CAPS", "BIG &AMP; CAPS"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(StripAMP(QString::fromLatin1(c.text), false), QString::fromLatin1(c.plain));
        EXPECT_EQ(StripAMP(QString::fromLatin1(c.text), true), QString::fromLatin1(c.caption));
    }
}

TEST(KeyFilters, KeyCodes)
{
    // Both filters take the key by reference and reject it by setting it to 0; 8 is backspace and
    // 13 is return.
    struct Case { int key; bool numbersOnlyPasses; bool fileCharsPass; };
    const Case cases[] = {
        {8, true, true}, {'7', true, true}, {'0', true, true}, {'a', false, true}, {' ', false, true},
        {13, false, true}, {'-', false, true}, {'\\', false, false}, {'/', false, false}, {':', false, false},
        {'*', false, false}, {'?', false, false}, {'"', false, false}, {'<', false, false}, {'>', false, false},
        {'|', false, false}, {'.', false, true},
    };
    for (const Case &c : cases) {
        int k = c.key;
        NumbersOnly(k);
        EXPECT_EQ(k != 0, c.numbersOnlyPasses) << c.key;
        k = c.key;
        NoInvalidFileChars(k);
        EXPECT_EQ(k != 0, c.fileCharsPass) << c.key;
    }
}

TEST(KeyFilters, TextBoxesTakeOnlyWhatTheFilterPasses)
{
    QLineEdit numbers;
    installNumbersOnly(&numbers);
    // Only the digits of "1a2 -3" reach the box, which leaves "123".
    QTest::keyClicks(&numbers, QStringLiteral("1a2 -3"));
    EXPECT_EQ(numbers.text(), QStringLiteral("123"));
    // The cursor moves between 2 and 3, so backspace removes the 2 and delete then removes the 3:
    // editing keys pass the filter.
    QTest::keyClick(&numbers, Qt::Key_Left);
    QTest::keyClick(&numbers, Qt::Key_Backspace);
    EXPECT_EQ(numbers.text(), QStringLiteral("13"));
    QTest::keyClick(&numbers, Qt::Key_Delete);
    EXPECT_EQ(numbers.text(), QStringLiteral("1"));

    QLineEdit name;
    installNoInvalidFileChars(&name);
    QTest::keyClicks(&name, QStringLiteral("my/th:eme?.v2"));
    EXPECT_EQ(name.text(), QStringLiteral("mytheme.v2"));
}
