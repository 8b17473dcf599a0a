// The image host's side of the uploader: the request byte for byte, the boundary's drawing rule,
// the image's address cut from a reply (and refused when unfit), the link texts, the host setting,
// the screenshot folder, and the error log's cut of long procedure texts.

#include "TestSandbox.h"
#include "core/ImageUpload.h"
#include "core/ScreenshotFolder.h"
#include "core/mdlFunctions.h"
#include "runtime/VbError.h"

#include <QDir>
#include <deque>
#include <gtest/gtest.h>

using namespace ImageUpload;

TEST(ImageUpload, TheRequestByteForByte)
{
    // A tiny PNG-like file with every awkward byte: NUL, CR, LF, bytes above 0x7F.
    const QByteArray file = QByteArray("\x89PNG\r\n\x1a\n\x00\xff", 10);
    // The boundary is passed in rather than drawn, so the whole request is fixed and can be
    // compared byte for byte; it has 32 characters.
    const QByteArray boundary = "AbCdEfGhIjKlMnOpQrStUvWxYz012345";
    // Content-Length counts only what follows the blank line that ends the header block.
    const QByteArray expected = QByteArray("POST /? HTTP/1.0\r\n"
                                           "Host: images.example\r\n"
                                           "Content-Type: multipart/form-data, boundary=AbCdEfGhIjKlMnOpQrStUvWxYz012345\r\n"
                                           "Content-Length: 196\r\n"
                                           "\r\n"
                                           "--AbCdEfGhIjKlMnOpQrStUvWxYz012345\r\n"
                                           "Content-Disposition: form-data; name=\"fileupload\"; filename=\"tavrola.gif\"\r\n"
                                           "Content-Type: multipart/form-data\r\n"
                                           "\r\n") +
                                file + QByteArray("\r\n--AbCdEfGhIjKlMnOpQrStUvWxYz012345--");
    // The filename field in the expected bytes shows that FileName is written as given into the
    // disposition line.
    EXPECT_EQ(BuildFileUploadRequest(file, FileName, boundary, "images.example"), expected);
}

// Checks that Content-Length stays equal to the real body size for an empty file, a one-byte file,
// a file holding every byte value, and a large file.
TEST(ImageUpload, ContentLengthCountsTheBodysBytes)
{
    // 186 framing bytes hold only for a boundary of BoundaryLength characters; a longer or shorter
    // boundary changes the sum.
    const QByteArray boundary(BoundaryLength, 'B');
    for (const qsizetype n : {qsizetype(0), qsizetype(1), qsizetype(256), qsizetype(100000)}) {
        QByteArray file(n, '\0');
        // char(i) wraps past 255, so from n = 256 on every byte value from 0 to 255 appears in the
        // file.
        for (qsizetype i = 0; i < n; ++i)
            file[i] = char(i);
        const QByteArray request = BuildFileUploadRequest(file, FileName, boundary, "h");
        // The header block comes first, so the first blank line found is its end even if the body
        // held the same four bytes.
        const qsizetype bodyStart = request.indexOf("\r\n\r\n") + 4;
        // Example: n = 256 gives a body of 442 bytes, and the header must say "Content-Length:
        // 442".
        EXPECT_EQ(request.size() - bodyStart, n + 186) << n;
        EXPECT_TRUE(request.contains("Content-Length: " + QByteArray::number(n + 186) + "\r\n")) << n;
        EXPECT_FALSE(request.endsWith("\r\n")) << "no line end after the closing boundary";
    }
}

// The draw function is injected, so the kept and rejected codes can be set exactly.
TEST(ImageUpload, TheBoundaryKeepsOnlyLettersAndDigits)
{
    // Rejected codes are drawn again for the same place; every draw is followed by afterDraw.
    std::deque<int> codes = {0, 'A', '-', 126, 'z', ' ', '5', 'Q'};
    // draws counts afterDraw calls, including those after rejected codes.
    int draws = 0;
    // Trace: 0 is rejected, 'A' is kept, '-' and 126 are rejected, 'z' is kept, ' ' is rejected,
    // then '5' and 'Q' are kept. That gives four characters from eight draws.
    const QByteArray text = GetRandomString(4, [&] {
        const int c = codes.front();
        codes.pop_front();
        return c;
    }, [&] { ++draws; });
    EXPECT_EQ(text, QByteArray("Az5Q"));
    EXPECT_EQ(draws, 8);

    // With the real randomCode source the length must still be BoundaryLength, and every character
    // must pass QChar::isLetterOrNumber.
    const QByteArray a = GetRandomString(BoundaryLength, &randomCode);
    const QByteArray b = GetRandomString(BoundaryLength, &randomCode);
    EXPECT_EQ(a.size(), BoundaryLength);
    EXPECT_NE(a, b) << "two uploads use different boundaries";
    for (const char c : a)
        EXPECT_TRUE(QChar::fromLatin1(c).isLetterOrNumber()) << c;
}

// GetLink takes the text between the quote that follows the case-sensitive "<b>Show</b>" marker
// and the next "\"/>". isAcceptableLink then decides separately whether that text may be used.
TEST(ImageUpload, TheLinkIsCutFromTheReplyAndMustBeFit)
{
    // 40000 characters push the marker far past 32767, so a search limited to 16-bit positions
    // would miss it.
    const QByteArray filler(40000, 'x');
    const struct {
        QByteArray reply;
        const char *link; // nullptr: the extraction fails
        bool acceptable;
    } cases[] = {
        {"<p><b>Show</b><img src=\"http://img.example/i/abc.png\"/></p>", "http://img.example/i/abc.png", true},
        {"<b>Show</b> <a href=\"http://img.example/?a=1&b=2\"/>", "http://img.example/?a=1&b=2", true},
        // An address before the marker does not count.
        {"\"http://early.example/x\"/> <b>Show</b> \"http://late.example/y\"/>", "http://late.example/y", true},
        {"<b>show</b> \"http://img.example/a.png\"/>", nullptr, false},
        {"<b>Show</b> no address here \"/>", nullptr, false},
        {"<b>Show</b> \"http://img.example/a.png\" />", nullptr, false},
        {"", nullptr, false},
        // A marker far beyond 32767 characters is found all the same.
        {filler + "<b>Show</b>\"http://img.example/far.png\"/>", "http://img.example/far.png", true},
        // Hostile or broken addresses are cut but not accepted.
        {"<b>Show</b>\"http://x.example/a.png\" onerror=\"alert(1)\"/>", "http://x.example/a.png\" onerror=\"alert(1)", false},
        {"<b>Show</b>\"http://x.example/<script>\"/>", "http://x.example/<script>", false},
        {"<b>Show</b>\"http://x.example/a b.png\"/>", "http://x.example/a b.png", false},
        {"<b>Show</b>\"http://x.example/[img]\"/>", "http://x.example/[img]", false},
        {"<b>Show</b>\"http://\"/>", "http://", false},
    };
    // Silences the failure reports of the cases that are expected to fail, so only the assertions
    // speak.
    const vb::ScopedFailureSink quiet([](const QString &, const QString &) {});
    for (const auto &c : cases) {
        // The index is derived from the element's address and is used only to label failures.
        const int row = int(&c - cases);
        QString link;
        // runStep returns false when GetLink raises. link then stays empty, so the acceptability
        // check below also covers the empty string.
        const bool cut = vb::runStep(QStringLiteral("test"), [&] { link = GetLink(c.reply); });
        EXPECT_EQ(cut, c.link != nullptr) << row;
        if (c.link) {
            EXPECT_EQ(link, QString::fromLatin1(c.link)) << row;
        }
        // Cut but unfit links include an embedded quote and attribute, angle brackets, a space,
        // square brackets, and a bare scheme.
        EXPECT_EQ(isAcceptableLink(link), c.acceptable) << row;
    }
    // Only http and https schemes pass; ftp and javascript are refused even when well formed.
    EXPECT_TRUE(isAcceptableLink(QStringLiteral("https://img.example/a.png")));
    EXPECT_FALSE(isAcceptableLink(QStringLiteral("ftp://img.example/a.png")));
    EXPECT_FALSE(isAcceptableLink(QStringLiteral("javascript:alert(1)")));
}

// WebLink escapes &, " , < and > in everything it embeds. ForumLink percent-encodes square
// brackets, so a bracket in an address cannot close the [url] tag early.
TEST(ImageUpload, TheLinkTexts)
{
    EXPECT_EQ(ForumLink(QStringLiteral("http://img.example"), QStringLiteral("http://img.example/a.png")),
              QStringLiteral("[url=http://img.example][img=http://img.example/a.png][/url]"));
    EXPECT_EQ(WebLink(QStringLiteral("http://img.example"), QStringLiteral("http://img.example/a.png"), QStringLiteral("Img Host")),
              QStringLiteral("<a href=\"http://img.example\"><img src=\"http://img.example/a.png\" border=\"0\" alt=\"Image Hosted by Img Host\" /></a>"));
    // What they embed is escaped.
    EXPECT_EQ(WebLink(QStringLiteral("http://h.example/?a=1&b=2"), QStringLiteral("http://h.example/i?x=1&y=2"), QStringLiteral("A \"B\" <C>")),
              QStringLiteral("<a href=\"http://h.example/?a=1&amp;b=2\"><img src=\"http://h.example/i?x=1&amp;y=2\" border=\"0\" "
                             "alt=\"Image Hosted by A &quot;B&quot; &lt;C&gt;\" /></a>"));
    EXPECT_EQ(ForumLink(QStringLiteral("http://h.example/[x]"), QStringLiteral("http://h.example/a.png")),
              QStringLiteral("[url=http://h.example/%5Bx%5D][img=http://h.example/a.png][/url]"));
}

// The scheme is optional, the port defaults to 80 when none is given, and an empty setting gives
// an empty host with port 80.
TEST(ImageUpload, TheHostSettingGivesNameAndPort)
{
    const struct {
        const char *setting;
        const char *host;
        int port;
    } cases[] = {
        {"http://imagehost.invalid:80", "imagehost.invalid", 80},
        {"http://127.0.0.1:45678", "127.0.0.1", 45678},
        {"http://images.example", "images.example", 80},
        {"images.example:8080", "images.example", 8080},
        {"", "", 80},
    };
    for (const auto &c : cases) {
        const Endpoint e = endpointOf(QString::fromLatin1(c.setting));
        EXPECT_EQ(e.host, QString::fromLatin1(c.host)) << c.setting;
        EXPECT_EQ(e.port, c.port) << c.setting;
    }
}

// The argument says whether a missing Screenshots folder may be created; the sandbox folder stands
// for the program folder.
TEST(ScreenshotFolder, TheScreenshotsFolderOrTheProgramFolder)
{
    TestSandbox sb;
    const QString screenshots = sb.path(QStringLiteral("Screenshots"));
    // Without permission to create, a missing folder gives the program folder and leaves the disk
    // unchanged.
    EXPECT_EQ(Screenshots::folder(false), sb.folder()) << "missing: the program folder, and nothing is made";
    EXPECT_FALSE(QDir(screenshots).exists());
    EXPECT_EQ(Screenshots::folder(true), screenshots) << "made when asked";
    EXPECT_EQ(Screenshots::folder(false), screenshots);

    // A file where the folder should be: it cannot be made, the program folder stands in.
    QDir(screenshots).removeRecursively();
    // A plain file named Screenshots blocks folder creation, so folder(true) falls back to the
    // program folder.
    sb.writeFile(QStringLiteral("Screenshots"), "not a folder");
    EXPECT_EQ(Screenshots::folder(true), sb.folder());
}

// The full procedure text has 5026 characters; only the first 200 are logged, so the closing ')'
// is lost.
TEST(ErrorLog, ALongProcedureTextIsCutTo200Characters)
{
    TestSandbox sb;
    const QString page = QStringLiteral("<html>\r\n") + QString(5000, QLatin1Char('p'));
    mdlFunctions::LogError(QStringLiteral("frmImageUploader.GetLink(") + page + QLatin1Char(')'), QStringLiteral("Invalid procedure call or argument"));
    const QStringList lines = sb.errorLogLines();
    ASSERT_EQ(lines.size(), 1);
    // The text is cut to 200 first and escaped after. The "\r\n" at positions 7–8 of the page
    // becomes four characters, so the logged part is 202 characters long.
    const QString expected = (QStringLiteral("frmImageUploader.GetLink(") + page).left(200).replace(QStringLiteral("\r\n"), QStringLiteral("\\r\\n"));
    // endsWith is used because each line begins with a timestamp.
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("Error in procedure ") + expected + QStringLiteral(": Invalid procedure call or argument")))
        << lines[0].toStdString();
}
