// The image uploader against a loopback image host of the test's own: the request on the wire,
// the replies it takes and refuses, every way an upload can end (and the window usable after
// each), the file lists and their filters, the copy buttons and the boxes that select all.

#include "ScriptedTcpServer.h"
#include "SocketTestKit.h"
#include "TestSandbox.h"
#include "core/Hosts.h"
#include "core/ImageUpload.h"
#include "core/Settings.h"
#include "platform/Clipboard.h"
#include "platform/Forms.h"
#include "platform/Sockets.h"
#include "skins/FileControls.h"
#include "skins/ThemeEngine.h"
#include "skins/skinButton.h"
#include "utilities/CSocket.h"
#include "utilities/UtilitiesForms.h"
#include "utilities/frmImageUploader.h"
#include "utilities/mdlSocketSupport.h"

#include <QDir>
#include <QLineEdit>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace sockettest;
namespace sk = platform::sockets;
using Stage = frmImageUploader::Stage;

namespace {

// The link the uploader takes is the img src that follows <b>Show</b>. Both the expected links and
// the failing replies below are built around that.
const QByteArray kGoodReply = "HTTP/1.0 200 OK\r\nContent-Type: text/html\r\n\r\n"
                              "<html><body><p>Your image is hosted.</p><b>Show</b><br>"
                              "<img src=\"http://127.0.0.1/i/abc.png\"/></body></html>";

// Every byte value, so any text conversion of the file shows.
QByteArray everyByte()
{
    QByteArray b(256, '\0');
    for (int i = 0; i < 256; ++i)
        b[i] = char(i);
    return b;
}

class Uploader : public ::testing::Test {
protected:
    // Theme state is reset and the theme set before any form is registered or opened. The
    // destructor resets it again so later tests start plain.
    Uploader()
    {
        mdlFunctions::resetThemeState();
        mdlRuneScape::ThemeName = QStringLiteral("Stormy Grey");
        mdlRuneScape::ThemeButton = 18;
        registerUtilitiesForms();
        // Members are constructed before this body runs, so server.port() already names the
        // listening port.
        pointHostAt(QStringLiteral("http://127.0.0.1:%1").arg(server.port()));
    }
    ~Uploader() override { mdlFunctions::resetThemeState(); }

    // Only the image host fields are changed over the defaults. The name and home page appear in
    // the BBCode and HTML links and in the window title.
    void pointHostAt(const QString &imagehost)
    {
        HostSettings h = Hosts::defaults();
        h.imagehost = imagehost;
        h.imagehostname = QStringLiteral("Test Host");
        h.imagehosthome = QStringLiteral("http://img.test");
        Hosts::set(h);
    }
    frmImageUploader *open()
    {
        auto *f = platform::Forms::get<frmImageUploader>(QStringLiteral("frmImageUploader"));
        f->show();
        return f;
    }
    QString image(const QByteArray &bytes = everyByte(), const QString &name = QStringLiteral("shot.png"))
    {
        sb.writeFile(name, bytes);
        return sb.path(name);
    }
    // This fills the path box and calls the click handler directly. The handler returns while the
    // upload is still running.
    static void upload(frmImageUploader *f, const QString &path)
    {
        f->txtFilePath->setText(path);
        f->cmdUpload_Click();
    }
    // This returns false if the window has not come back to Idle within ms. Callers wrap it in
    // ASSERT, so a hung upload ends the test.
    static bool finished(frmImageUploader *f, int ms = 5000)
    {
        return spinUntil([&] { return f->stage() == Stage::Idle; }, ms);
    }
    // The window is ready for the next upload, with empty links.
    static void expectReadyWithoutLinks(frmImageUploader *f)
    {
        EXPECT_EQ(f->stage(), Stage::Idle);
        EXPECT_TRUE(f->cmdUpload->Enabled());
        EXPECT_EQ(f->cmdUpload->Caption(), QStringLiteral("Upload"));
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Image Uploader"));
        for (QLineEdit *box : f->txtLink)
            EXPECT_TRUE(box->text().isEmpty());
        // A handle of -1 means the window holds no open socket after the upload ended.
        EXPECT_EQ(f->sockConnect->SocketHandle(), -1);
    }
    QStringList boxTexts() const
    {
        QStringList texts;
        // Every box must carry the uploader's title and the exclamation icon. Only the texts are
        // returned for comparison.
        for (const auto &b : sb.boxes.shown()) {
            EXPECT_EQ(b.title, QStringLiteral("Screenshot Uploader"));
            EXPECT_EQ(b.icon, platform::MsgIcon::Exclamation);
            texts << b.text;
        }
        return texts;
    }

    TestSandbox sb;
    ScriptedTcpServer server;
    platform::ClipboardFake clipboard;
};

} // namespace

TEST_F(Uploader, UploadsTheFileAndShowsTheThreeLinks)
{
    server.answer(ScriptedAnswer::reply(kGoodReply));
    frmImageUploader *f = open();
    const QString path = image();
    upload(f, path);
    // These are checked right after upload() returns, while the upload is still under way.
    EXPECT_FALSE(f->cmdUpload->Enabled());
    EXPECT_EQ(f->cmdUpload->Caption(), QStringLiteral("Uploading..."));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Screenshot Uploader - Uploading, please wait..."));
    ASSERT_TRUE(finished(f));

    EXPECT_TRUE(sb.boxes.shown().empty());
    EXPECT_EQ(f->txtLink[0]->text(), QStringLiteral("http://127.0.0.1/i/abc.png"));
    EXPECT_EQ(f->txtLink[1]->text(), QStringLiteral("[url=http://img.test][img=http://127.0.0.1/i/abc.png][/url]"));
    EXPECT_EQ(f->txtLink[2]->text(),
              QStringLiteral("<a href=\"http://img.test\"><img src=\"http://127.0.0.1/i/abc.png\" border=\"0\" alt=\"Image Hosted by Test Host\" /></a>"));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Screenshot Uploader - Hosting provided by Test Host"));
    EXPECT_TRUE(f->cmdUpload->Enabled());
    EXPECT_EQ(f->cmdUpload->Caption(), QStringLiteral("Upload"));
    // A successful upload empties the path box.
    EXPECT_TRUE(f->txtFilePath->text().isEmpty());
    // The socket is closed, not just left idle, once the links are shown.
    EXPECT_EQ(f->sockConnect->State(), CSocket::sckClosed);

    // The request on the wire, byte for byte, around the boundary it drew.
    ASSERT_EQ(server.requests().size(), 1);
    const QByteArray request = server.requests()[0];
    // The boundary is 32 letters and digits, read back from the request so the expected bytes can
    // be rebuilt with it.
    const QRegularExpression boundaryLine(QStringLiteral("boundary=([A-Za-z0-9]{32})\r\n"));
    const QRegularExpressionMatch m = boundaryLine.match(QString::fromLatin1(request));
    ASSERT_TRUE(m.hasMatch()) << request.left(200).toStdString();
    // The file is sent as tavrola.gif whatever its local name, and all 256 byte values must arrive
    // unchanged.
    EXPECT_EQ(request, ImageUpload::BuildFileUploadRequest(everyByte(), "tavrola.gif", m.captured(1).toLatin1(), "127.0.0.1"));
}

TEST_F(Uploader, TwoUploadsUseDifferentBoundariesAndAReplyInPiecesCounts)
{
    // The answer stays in effect for both uploads.
    server.answer(ScriptedAnswer::reply(kGoodReply, 7));
    frmImageUploader *f = open();
    upload(f, image());
    ASSERT_TRUE(finished(f));
    EXPECT_EQ(f->txtLink[0]->text(), QStringLiteral("http://127.0.0.1/i/abc.png"));
    upload(f, image());
    ASSERT_TRUE(finished(f));
    const QList<QByteArray> requests = server.requests();
    ASSERT_EQ(requests.size(), 2);
    // The offset 9 is the length of "boundary=", so each lambda call takes the 32 characters after
    // it.
    auto boundary = [](const QByteArray &r) { return r.mid(r.indexOf("boundary=") + 9, 32); };
    EXPECT_NE(boundary(requests[0]), boundary(requests[1]));
}

TEST_F(Uploader, RepliesThatHoldNoFitLinkFailTheUpload)
{
    // The cases are a page with no link, an img carrying an extra attribute, and a link placed
    // after MaxReplyBytes bytes of filler, which is refused for size.
    const struct {
        QByteArray reply;
        const char *message;
    } cases[] = {
        {"HTTP/1.0 200 OK\r\n\r\n<html>Upload error</html>", "The upload failed: the image host's reply holds no link to the image."},
        {"HTTP/1.0 200 OK\r\n\r\n<b>Show</b><img src=\"http://x.test/a.png\" onerror=\"alert(1)\"/>",
         "The upload failed: the image host's reply holds no link to the image."},
        {"HTTP/1.0 200 OK\r\n\r\n" + QByteArray(ImageUpload::MaxReplyBytes, 'x') + "<b>Show</b><img src=\"http://x.test/a.png\"/>",
         "The upload failed: the image host's reply is too large."},
    };
    frmImageUploader *f = open();
    for (const auto &c : cases) {
        // The row number is the case's index, found by pointer difference, and it is reported with
        // each failure.
        const int row = int(&c - cases);
        sb.boxes.clear();
        server.answer(ScriptedAnswer::reply(c.reply));
        upload(f, image());
        // The oversized reply gets 10 s instead of the default 5 s to be read in full.
        ASSERT_TRUE(finished(f, 10000)) << row;
        EXPECT_EQ(boxTexts(), QStringList{QString::fromLatin1(c.message)}) << row;
        expectReadyWithoutLinks(f);
    }
    // The reply page that held no link is logged, cut short.
    const QStringList log = sb.errorLogLines();
    ASSERT_FALSE(log.isEmpty());
    // The logged reply has its CR LF written out as the escape text \r\n, so the page stays on one
    // log line.
    EXPECT_TRUE(log[0].contains(QStringLiteral("Error in procedure frmImageUploader.GetLink(HTTP/1.0 200 OK\\r\\n")));
    // Every log line stays under 400 characters, even the one from the oversized reply.
    for (const QString &line : log)
        EXPECT_LT(line.size(), 400) << line.left(100).toStdString();
}

TEST_F(Uploader, EveryOtherEndLeavesTheWindowReady)
{
    // The listener takes a free port and then closes, leaving a port on which nothing listens.
    const quint16 refused = [] {
        RawListener l; // the port is free again once the listener closes
        return l.port();
    }();
    // Every name lookup now fails with host-not-found. The previous resolver is put back at the
    // end.
    const sk::Resolver previous = sk::setResolver([](const QByteArray &) {
        sk::Resolution r;
        r.error = sk::ErrHostNotFound;
        return r;
    });
    const struct {
        QString host;
        ScriptedAnswer answer;
        QStringList messages; // any one of them
        bool reachesServer;
        // This is the timeout for the cases that name none. Only the never-answering case shortens
        // it to 300 ms.
        int timeoutMs = frmImageUploader::DefaultTimeoutMs;
    } cases[] = {
        {QStringLiteral("http://127.0.0.1:%1").arg(server.port()), ScriptedAnswer::with(ScriptedAnswer::Mode::NeverAnswer),
         {QStringLiteral("Connection timed out.")}, true, 300},
        {QStringLiteral("http://127.0.0.1:%1").arg(server.port()), ScriptedAnswer::with(ScriptedAnswer::Mode::Reset),
         {QStringLiteral("Connection reset by peer.")}, true},
        {QStringLiteral("http://127.0.0.1:%1").arg(server.port()), ScriptedAnswer::with(ScriptedAnswer::Mode::CloseAtOnce),
         {QStringLiteral("Connection reset by peer."), QStringLiteral("The upload failed: the image host's reply holds no link to the image.")}, true},
        {QStringLiteral("http://127.0.0.1:%1").arg(refused), {}, {QStringLiteral("Connection refused.")}, false},
        {QStringLiteral("http://no.such.host"), {}, {QStringLiteral("Host not found.")}, false},
        {QString(), {}, {QStringLiteral("Cannot assign requested address.")}, false},
    };
    frmImageUploader *f = open();
    for (const auto &c : cases) {
        const int row = int(&c - cases);
        sb.boxes.clear();
        // The timeout is set for every case, so the 300 ms of the first case does not carry over.
        f->setTimeoutMs(c.timeoutMs);
        const int connectionsBefore = server.connections();
        pointHostAt(c.host);
        server.answer(c.answer);
        upload(f, image());
        ASSERT_TRUE(finished(f)) << row;
        const QStringList shown = boxTexts();
        ASSERT_EQ(shown.size(), 1) << row << shown.join(QLatin1Char('|')).toStdString();
        // An immediate close can end either as a reset or as a reply with no link. Either text is
        // accepted.
        EXPECT_TRUE(c.messages.contains(shown[0])) << row << shown[0].toStdString();
        expectReadyWithoutLinks(f);
        // Only the first three cases may have opened a connection to the scripted server.
        EXPECT_EQ(server.connections() > connectionsBefore, c.reachesServer) << row;
    }
    sk::setResolver(previous);
}

TEST_F(Uploader, AFileThatCannotBeUploadedStopsBeforeConnecting)
{
    frmImageUploader *f = open();
    // A path that does not exist (or none at all): nothing happens.
    for (const QString &path : {sb.path(QStringLiteral("missing.png")), QStringLiteral("   ")}) {
        upload(f, path);
        EXPECT_EQ(f->stage(), Stage::Idle);
        EXPECT_TRUE(f->cmdUpload->Enabled());
        EXPECT_TRUE(sb.boxes.shown().empty());
    }
    // A folder or an empty file: a message, and no connection.
    QDir().mkpath(sb.path(QStringLiteral("folder.png")));
    for (const QString &path : {sb.path(QStringLiteral("folder.png")), image(QByteArray(), QStringLiteral("empty.png"))}) {
        sb.boxes.clear();
        upload(f, path);
        EXPECT_EQ(boxTexts(), QStringList{QStringLiteral("The image file could not be read.")}) << path.toStdString();
        expectReadyWithoutLinks(f);
    }
    // No socket was made, so no connection is on its way either.
    EXPECT_EQ(mdlSocketSupport::RegisteredSockets(), 0);
    EXPECT_EQ(server.connections(), 0);
}

TEST_F(Uploader, ASecondClickWhileTheFirstGetsReadyDoesNothing)
{
    server.answer(ScriptedAnswer::reply(kGoodReply));
    frmImageUploader *f = open();
    bool nestedClick = false;
    // Drawing the boundary serves the event loop: a click that comes in then must find the
    // upload already under way.
    QMetaObject::invokeMethod(f, [&] {
        nestedClick = true;
        EXPECT_EQ(f->stage(), Stage::Preparing);
        EXPECT_FALSE(f->cmdUpload->Enabled());
        f->cmdUpload_Click();
    }, Qt::QueuedConnection);
    upload(f, image());
    ASSERT_TRUE(finished(f));
    EXPECT_TRUE(nestedClick);
    // One connection and one request mean the nested click started nothing.
    EXPECT_EQ(server.connections(), 1);
    EXPECT_EQ(server.requests().size(), 1);
    EXPECT_EQ(f->txtLink[0]->text(), QStringLiteral("http://127.0.0.1/i/abc.png"));
}

TEST_F(Uploader, ClosingTheWindowMidUploadEndsEverything)
{
    // Closed from a handler of the socket's own event, while the reply comes in.
    server.answer(ScriptedAnswer::reply(kGoodReply, 5));
    frmImageUploader *f = open();
    // The QPointer goes null when the socket is deleted, which shows that closing the window took
    // the socket with it.
    QPointer<CSocket> socket = f->sockConnect;
    // Using the window as the context means this connection ends when the window is deleted.
    QObject::connect(f->sockConnect, &CSocket::OnDataArrival, f, [f] { f->close(); });
    upload(f, image());
    ASSERT_TRUE(spinUntil([&] { return socket.isNull(); }));
    EXPECT_FALSE(platform::Forms::isLoaded(QStringLiteral("frmImageUploader")));
    EXPECT_EQ(mdlSocketSupport::RegisteredSockets(), 0);

    // Closed while waiting for a host that never answers.
    server.answer(ScriptedAnswer::with(ScriptedAnswer::Mode::NeverAnswer));
    f = open();
    upload(f, image());
    // The window is closed only once the request is on the wire and the host will never answer.
    ASSERT_TRUE(spinUntil([&] { return f->stage() == Stage::Transferring; }));
    f->close();
    // What was on its way for the closed window is handed out.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(spinUntil([] { return mdlSocketSupport::RegisteredSockets() == 0; }));
    EXPECT_TRUE(sb.boxes.shown().empty());
}

TEST_F(Uploader, TheFileListsStartInTheScreenshotsFolderAndShowPicturesInAnyCase)
{
    const QString shots = sb.path(QStringLiteral("Screenshots"));
    QDir().mkpath(shots + QStringLiteral("/Album"));
    // Only a.PNG, b.png, c.JpG, E.jpeg and f.pcx are expected to be listed. The hidden file, the
    // text file and the .bak file are left out.
    for (const char *name : {"b.png", "a.PNG", "c.JpG", "d.txt", "E.jpeg", ".hidden.png", "f.pcx", "g.png.bak"})
        sb.writeFile(QStringLiteral("Screenshots/") + QString::fromLatin1(name), "x");
    sb.writeFile(QStringLiteral("Screenshots/Album/z.gif"), "x");

    frmImageUploader *f = open();
    EXPECT_EQ(f->dirImages->Path(), shots);
    EXPECT_EQ(f->flbImages->Path(), shots);
    QStringList files;
    for (int i = 0; i < f->flbImages->count(); ++i)
        files << f->flbImages->item(i)->text();
    // The order ignores case: a, b, c, E, f.
    EXPECT_EQ(files, (QStringList{QStringLiteral("a.PNG"), QStringLiteral("b.png"), QStringLiteral("c.JpG"), QStringLiteral("E.jpeg"),
                                  QStringLiteral("f.pcx")}));

    // Clicking a file puts its path into the path box.
    const QRect second = f->flbImages->visualItemRect(f->flbImages->item(1));
    QTest::mouseClick(f->flbImages->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(f->txtFilePath->text(), shots + QStringLiteral("/b.png"));

    // The folder list shows the way down to the folder, then its subfolders; opening one lists it.
    QListWidgetItem *album = f->dirImages->item(f->dirImages->count() - 1);
    EXPECT_EQ(album->text().trimmed(), QStringLiteral("Album"));
    emit f->dirImages->itemActivated(album);
    EXPECT_EQ(f->dirImages->Path(), shots + QStringLiteral("/Album"));
    ASSERT_EQ(f->flbImages->count(), 1);
    EXPECT_EQ(f->flbImages->item(0)->text(), QStringLiteral("z.gif"));
    // Selecting a row without a click also fills the path box.
    f->flbImages->setCurrentRow(0);
    EXPECT_EQ(f->txtFilePath->text(), shots + QStringLiteral("/Album/z.gif"));
}

TEST_F(Uploader, WithoutAScreenshotsFolderTheListsStartInTheProgramFolder)
{
    frmImageUploader *f = open();
    EXPECT_EQ(f->dirImages->Path(), sb.folder());
    EXPECT_FALSE(QDir(sb.path(QStringLiteral("Screenshots"))).exists()) << "looking makes no folder";
}

TEST_F(Uploader, TheDriveListOffersTheReadableVolumes)
{
    frmImageUploader *f = open();
    const QStringList volumes = DriveListBox::readableVolumes();
    // The root must be offered, and the list must hold exactly the readable volumes.
    ASSERT_TRUE(volumes.contains(QStringLiteral("/")));
    ASSERT_EQ(f->drImages->count(), volumes.size());
    for (const QString &v : volumes)
        EXPECT_TRUE(QFileInfo(v).isReadable()) << v.toStdString();
    f->drImages->setCurrentIndex(f->drImages->findText(QStringLiteral("/")));
    // The index is set, then the change handler is called directly, to move both lists.
    f->drImages_Change();
    EXPECT_EQ(f->dirImages->Path(), QStringLiteral("/"));
    EXPECT_EQ(f->flbImages->Path(), QStringLiteral("/"));
}

TEST_F(Uploader, CopyButtonsAndBoxesThatSelectAllOnAClick)
{
    frmImageUploader *f = open();
    const QStringList texts = {QStringLiteral("http://x.test/1.png"), QStringLiteral("[url=a][img=b][/url]"), QStringLiteral("<a href=\"a\"></a>")};
    for (int i = 0; i < 3; ++i)
        f->txtLink[i]->setText(texts[i]);
    for (int i = 0; i < 3; ++i) {
        // Each copy button puts the text of its own link box on the fake clipboard.
        QTest::mouseClick(f->cmdCopy[i], Qt::LeftButton);
        EXPECT_EQ(clipboard.text, texts[i]) << i;
    }
    QTest::mouseClick(f->txtLink[1], Qt::LeftButton, {}, QPoint(5, 5));
    // The click's select-all is awaited with spinUntil rather than checked at once.
    ASSERT_TRUE(spinUntil([&] { return f->txtLink[1]->selectedText() == texts[1]; }));
    f->txtFilePath->setText(QStringLiteral("/some/path.png"));
    QTest::mouseClick(f->txtFilePath, Qt::LeftButton, {}, QPoint(5, 5));
    ASSERT_TRUE(spinUntil([&] { return f->txtFilePath->selectedText() == QStringLiteral("/some/path.png"); }));
}
