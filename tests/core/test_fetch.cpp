#include "BrokenReplies.h"
#include "FixtureHttpServer.h"
#include "GeneratedBodyServer.h"
#include "HeldReply.h"
#include "ProbeRun.h"
#include "QuietCallback.h"
#include "TestSandbox.h"
#include "WhenReady.h"
#include "core/Hosts.h"
#include "core/mdlFunctions.h"
#include "platform/Http.h"
#include "platform/HttpTransfer.h"
#include "platform/SettingsStore.h"
#include "platform/UrlDownload.h"
#include "runtime/EventLoop.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <cstring>
#include <functional>
#include <optional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <thread>
#include <vector>

using namespace mdlFunctions;

namespace {
QByteArray bytesOfLength(int n)
{
    QByteArray b(n, 'x');
    for (int i = 0; i < n; ++i)
        b[i] = char('a' + i % 26);
    return b;
}
} // namespace

TEST(PageFetch, ReturnsTheWholeBody)
{
    TestSandbox sb;
    FixtureHttpServer server;
    for (int n : {0, 1, 2047, 2048, 2049, 5000, 70000}) {
        const QByteArray target = "/page" + QByteArray::number(n);
        server.route(target, FixtureResponse::ok(bytesOfLength(n)));
        EXPECT_EQ(GetHTMLFromURL(server.baseUrl() + QString::fromLatin1(target)), QString::fromLatin1(bytesOfLength(n))) << n;
    }
    EXPECT_TRUE(sb.errorLogLines().isEmpty());
    ASSERT_FALSE(server.requests().isEmpty());
    EXPECT_EQ(server.requests()[0].header("User-Agent"), QByteArray(UserAgent));
}

TEST(PageFetch, EveryByteIsOneCharacter)
{
    TestSandbox sb;
    FixtureHttpServer server;
    QByteArray body("a");
    body.append('\0');
    for (int b = 0x80; b <= 0xFF; ++b)
        body.append(char(b));
    body.append("z");
    server.route("/bin", FixtureResponse::ok(body));
    const QString page = GetHTMLFromURL(server.baseUrl() + QStringLiteral("/bin"));
    ASSERT_EQ(page.size(), body.size());
    EXPECT_EQ(page[1].unicode(), 0);
    EXPECT_EQ(page[2].unicode(), 0x20AC); // 0x80 in the ANSI code page
    EXPECT_EQ(page[2 + 0x69].unicode(), 0xE9);
    EXPECT_EQ(page.back(), QLatin1Char('z'));
}

TEST(PageFetch, FailuresGiveTheEmptyText)
{
    TestSandbox sb;
    FixtureHttpServer server;
    server.route("/missing", FixtureResponse::withStatus(404, "<html>Page not found</html>"));
    server.route("/broken", [] { FixtureResponse r = FixtureResponse::ok(QByteArray(4000, 'x')); r.closeAfterBodyBytes = 1000; return r; }());
    server.route("/moved", FixtureResponse::redirect("/target"));
    server.route("/target", FixtureResponse::ok("arrived"));

    EXPECT_EQ(GetHTMLFromURL(server.baseUrl() + QStringLiteral("/missing")), QString());
    EXPECT_EQ(GetHTMLFromURL(QStringLiteral("http://127.0.0.1:%1/x").arg(FixtureHttpServer::closedPort())), QString());
    EXPECT_TRUE(sb.errorLogLines().isEmpty()) << "a status or an unreachable host is not logged";

    EXPECT_EQ(GetHTMLFromURL(server.baseUrl() + QStringLiteral("/broken")), QString());
    ASSERT_EQ(sb.errorLogLines().size(), 1);
    EXPECT_TRUE(sb.errorLogLines()[0].contains(QStringLiteral("Error in procedure mdlFunctions.GetHTMLFromURL(") + server.baseUrl() + QStringLiteral("/broken): ")));

    EXPECT_EQ(GetHTMLFromURL(server.baseUrl() + QStringLiteral("/moved")), QStringLiteral("arrived"));
}

// A page is read into memory up to 16 MiB; a longer reply is a failed fetch, logged once, with the
// empty text. A picture download has the same limit: a longer one fails, is logged once and leaves
// nothing in its folder.
TEST(PageFetch, RepliesPastTheLimitFailAsPagesAndAsPictures)
{
    TestSandbox sb;
    FixtureHttpServer server;
    server.route("/full", FixtureResponse::ok(QByteArray(platform::kMaxPageBytes, 'f')));
    server.route("/over", FixtureResponse::ok(QByteArray(platform::kMaxPageBytes + 1, 'o')));
    EXPECT_EQ(GetHTMLFromURL(server.baseUrl() + QStringLiteral("/full")).size(), platform::kMaxPageBytes);
    EXPECT_TRUE(sb.errorLogLines().isEmpty());

    EXPECT_EQ(GetHTMLFromURL(server.baseUrl() + QStringLiteral("/over")), QString());
    ASSERT_EQ(sb.errorLogLines().size(), 1);
    EXPECT_TRUE(sb.errorLogLines()[0].endsWith(QStringLiteral("Error in procedure mdlFunctions.GetHTMLFromURL(") + server.baseUrl() +
                                               QStringLiteral("/over): The reply is longer than 16777216 bytes")))
        << sb.errorLogLines()[0].toStdString();

    QDir(sb.folder()).mkdir(QStringLiteral("Images"));
    DownloadFileFromURL(server.baseUrl() + QStringLiteral("/full"), sb.path(QStringLiteral("Images/full.gif")));
    EXPECT_EQ(QFileInfo(sb.path(QStringLiteral("Images/full.gif"))).size(), platform::kMaxPageBytes);
    EXPECT_EQ(sb.errorLogLines().size(), 1);

    DownloadFileFromURL(server.baseUrl() + QStringLiteral("/over"), sb.path(QStringLiteral("Images/over.gif")));
    EXPECT_EQ(QDir(sb.path(QStringLiteral("Images"))).entryList(QDir::Files | QDir::Hidden).join(QLatin1Char(' ')), QStringLiteral("full.gif"));
    ASSERT_EQ(sb.errorLogLines().size(), 2);
    EXPECT_TRUE(sb.errorLogLines()[1].endsWith(QStringLiteral("Error in procedure mdlFunctions.DownloadFileFromURL(") + server.baseUrl() +
                                               QStringLiteral("/over, ") + sb.path(QStringLiteral("Images/over.gif")) +
                                               QStringLiteral("): The file is longer than 16777216 bytes")))
        << sb.errorLogLines()[1].toStdString();
}

TEST(PageFetch, TheWindowKeepsRunningDuringAFetch)
{
    TestSandbox sb;
    FixtureHttpServer server;
    FixtureResponse slow = FixtureResponse::ok(QByteArray(400, 's'));
    slow.dripBytes = 50;
    slow.dripIntervalMs = 40;
    server.route("/slow", slow);
    int ticks = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
    timer.start(20);
    const QString page = GetHTMLFromURL(server.baseUrl() + QStringLiteral("/slow"));
    EXPECT_EQ(page.size(), 400);
    EXPECT_GE(ticks, 3) << "timers fire while the fetch waits";
}

TEST(PageFetch, ASilentServerIsAbandoned)
{
    TestSandbox sb;
    FixtureHttpServer server;
    // The answer comes 30 times later than the fetch waits: a fetch that waited longer, up to the
    // usual 30 s, would get it.
    FixtureResponse silent = FixtureResponse::ok("late");
    silent.delayMs = 9000;
    server.route("/silent", silent);
    const platform::HttpResult r = platform::httpGet(server.url(QStringLiteral("/silent")), "t", 300);
    EXPECT_NE(r.outcome, platform::HttpOutcome::Ok);
    EXPECT_EQ(server.requestCount("/silent"), 1);
}

// Any byte on the connection is a sign of life: a header that drips in a byte at a time, each line
// taking longer than the no-data timeout, arrives whole; a reply that stops still times out.
TEST(PageFetch, AHeaderThatDripsInIsNoSilence)
{
    TestSandbox sb;
    FixtureHttpServer server;
    const QByteArray reply = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 2\r\n\r\nok";
    FixtureResponse dripping = FixtureResponse::rawReply(reply);
    dripping.dripBytes = 1;
    dripping.dripIntervalMs = 100;
    FixtureResponse stopping = dripping;
    stopping.holdAfterBytes = 12; // within the status line
    server.route("/dripping", dripping);
    server.route("/stopping", stopping);
    const int timeoutMs = 1000;

    const platform::HttpResult whole = platform::httpGet(server.url(QStringLiteral("/dripping")), "t", timeoutMs);
    const platform::HttpResult stopped = platform::httpGet(server.url(QStringLiteral("/stopping")), "t", timeoutMs);
    server.release("/stopping");

    EXPECT_EQ(whole.outcome, platform::HttpOutcome::Ok) << whole.errorText.toStdString();
    EXPECT_EQ(whole.body, QByteArray("ok"));
    EXPECT_NE(stopped.outcome, platform::HttpOutcome::Ok);
    EXPECT_EQ(stopped.errorText, QStringLiteral("Nothing arrived for 1000 ms"));
}

TEST(FileDownload, WritesTheFileOnlyWhenItArrivedWhole)
{
    TestSandbox sb;
    FixtureHttpServer server;
    server.route("/pic.gif", FixtureResponse::ok("GIF89a-picture"));
    server.route("/gone.gif", FixtureResponse::withStatus(404, "not here"));
    server.route("/half.gif", [] { FixtureResponse r = FixtureResponse::ok(QByteArray(3000, 'p')); r.closeAfterBodyBytes = 100; return r; }());

    DownloadFileFromURL(server.baseUrl() + QStringLiteral("/pic.gif"), sb.path(QStringLiteral("pic.gif")));
    EXPECT_EQ(sb.readFile(QStringLiteral("pic.gif")), QByteArray("GIF89a-picture"));

    sb.writeFile(QStringLiteral("keep.gif"), "old");
    DownloadFileFromURL(server.baseUrl() + QStringLiteral("/gone.gif"), sb.path(QStringLiteral("keep.gif")));
    EXPECT_EQ(sb.readFile(QStringLiteral("keep.gif")), QByteArray("old"));
    DownloadFileFromURL(server.baseUrl() + QStringLiteral("/half.gif"), sb.path(QStringLiteral("keep.gif")));
    EXPECT_EQ(sb.readFile(QStringLiteral("keep.gif")), QByteArray("old"));
    EXPECT_FALSE(FileExists(sb.path(QStringLiteral("half.gif"))));
}

namespace {
// The bytes of the files this process holds open in a folder: a download's temporary file, which
// may have no name there until it is complete.
qint64 bytesOpenIn(const QString &folder)
{
    qint64 n = 0;
    const QString prefix = QDir(folder).canonicalPath() + QLatin1Char('/');
    for (const QFileInfo &fd : QDir(QStringLiteral("/proc/self/fd")).entryInfoList(QDir::System | QDir::Files | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget().startsWith(prefix))
            n += fd.size();
    return n;
}

// The two ways a file is downloaded, each giving whether the download succeeded.
using Download = std::function<bool(const QUrl &, const QString &)>;
std::vector<std::pair<const char *, Download>> downloadPaths()
{
    return {
        {"the shared download",
         [](const QUrl &url, const QString &file) { return platform::downloadToFile(url, file, "t").outcome == platform::HttpOutcome::Ok; }},
        {"the downloader's transfer",
         [](const QUrl &url, const QString &file) {
             QuietCallback quiet;
             return platform::urlDownloadToFile(url.toString(), file, quiet, "t") == platform::urlmon::S_OK;
         }},
    };
}
} // namespace

// Redirects are followed hop by hop, at most 50, and only to web addresses: a redirect that goes
// elsewhere or round in a loop ends the transfer with the redirect as its reply, and the
// downloader says the redirect failed.
TEST(PageFetch, RedirectsAreFollowedOnlyToWebAddresses)
{
    TestSandbox sb;
    FixtureHttpServer server;
    server.route("/loop", FixtureResponse::redirect("/loop"));
    server.route("/to-file", FixtureResponse::redirect("file:///etc/passwd"));
    server.route("/to-ftp", FixtureResponse::redirect("ftp://127.0.0.1/x"));
    server.route("/hop", FixtureResponse::redirect("/moved"));
    server.route("/moved", FixtureResponse::redirect("/target"));
    server.route("/target", FixtureResponse::ok("arrived"));
    const struct {
        const char *path;
        int requests;
        bool followed;
    } cases[] = {{"/hop", 3, true}, {"/loop", 51, false}, {"/to-file", 1, false}, {"/to-ftp", 1, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        server.clearRequests();
        const platform::HttpResult page = platform::httpGet(server.url(QString::fromLatin1(c.path)), "t");
        EXPECT_EQ(server.requests().size(), c.requests);
        EXPECT_EQ(page.outcome, c.followed ? platform::HttpOutcome::Ok : platform::HttpOutcome::HttpError);
        EXPECT_EQ(page.body, c.followed ? QByteArray("arrived") : QByteArray());
        QuietCallback quiet;
        const int32_t code = platform::urlDownloadToFile(server.url(QString::fromLatin1(c.path)).toString(), sb.path(QStringLiteral("r.bin")), quiet, "t");
        EXPECT_EQ(code, c.followed ? platform::urlmon::S_OK : platform::urlmon::INET_E_REDIRECT_FAILED);
    }
}

// A redirect's next hop is a request of its own: what a fetch and the downloader give is what asking
// the next address directly gives (its failure, its status), and the address is asked exactly as
// the server wrote it.
TEST(PageFetch, ARedirectsNextHopIsARequestOfItsOwn)
{
    TestSandbox sb;
    FixtureHttpServer server;
    const QByteArray refusing = "http://127.0.0.1:" + QByteArray::number(FixtureHttpServer::closedPort()) + "/x";
    server.route("/to-refusing", FixtureResponse::redirect(refusing));
    server.route("/to-missing", FixtureResponse::redirect("/missing"));
    server.route("/missing", FixtureResponse::withStatus(404, "not here"));
    server.route("/to-odd", FixtureResponse::redirect("/ok?x=%zz&y=a%20b"));
    server.route("/ok?x=%zz&y=a%20b", FixtureResponse::ok("as written"));
    const struct {
        const char *path;
        QByteArray next;
    } cases[] = {{"/to-refusing", refusing}, {"/to-missing", server.baseUrl().toLatin1() + "/missing"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.path);
        const QUrl next = QUrl::fromEncoded(c.next);
        const platform::HttpResult direct = platform::httpGet(next, "t");
        const platform::HttpResult redirected = platform::httpGet(server.url(QString::fromLatin1(c.path)), "t");
        EXPECT_EQ(redirected.outcome, direct.outcome);
        EXPECT_EQ(redirected.status, direct.status);
        EXPECT_EQ(redirected.body, direct.body);
        QuietCallback quiet;
        const QString file = sb.path(QStringLiteral("r.bin"));
        EXPECT_EQ(platform::urlDownloadToFile(server.url(QString::fromLatin1(c.path)).toString(), file, quiet, "t"),
                  platform::urlDownloadToFile(QString::fromLatin1(c.next), file, quiet, "t"));
    }
    EXPECT_EQ(platform::httpGet(server.url(QStringLiteral("/to-refusing")), "t").outcome, platform::HttpOutcome::NoConnection);
    QuietCallback quiet;
    EXPECT_EQ(platform::urlDownloadToFile(server.url(QStringLiteral("/to-refusing")).toString(), sb.path(QStringLiteral("r.bin")), quiet, "t"),
              platform::urlmon::INET_E_CANNOT_CONNECT);
    const platform::HttpResult odd = platform::httpGet(server.url(QStringLiteral("/to-odd")), "t");
    EXPECT_EQ(odd.body, QByteArray("as written"));
    EXPECT_EQ(platform::urlDownloadToFile(server.url(QStringLiteral("/to-odd")).toString(), sb.path(QStringLiteral("r.bin")), quiet, "t"),
              platform::urlmon::S_OK);
    EXPECT_EQ(server.requestCount("/ok?x=%zz&y=a%20b"), 2) << "the fetch and the download, each asked as written";
}

// A Location that holds bytes an address cannot hold as written (a space, a byte past ASCII), in
// its path or its query, absolute or relative, is asked as a browser asks it: those bytes
// percent-encoded, the rest as written. The fetch and the downloader reach the target.
TEST(PageFetch, ARedirectIsAskedAsABrowserAsksIt)
{
    TestSandbox sb;
    FixtureHttpServer server;
    const QByteArray base = server.baseUrl().toLatin1();
    const struct {
        const char *from;
        QByteArray location;
        QByteArray asked;
    } cases[] = {
        {"/absolute-path", base + "/a page/one", "/a%20page/one"},
        {"/absolute-query", base + "/found?q=a b&r=%zz", "/found?q=a%20b&r=%zz"},
        {"/relative-path", "/a page/two", "/a%20page/two"},
        {"/relative-query", "found?q=c d", "/found?q=c%20d"},
        {"/absolute-beyond-ascii", base + "/caf\xC3\xA9?\xFF", "/caf%C3%A9?%FF"},
    };
    for (const auto &c : cases) {
        server.route(c.from, FixtureResponse::redirect(c.location));
        server.route(c.asked, FixtureResponse::ok("arrived " + c.asked));
    }
    for (const auto &c : cases) {
        SCOPED_TRACE(c.from);
        const QUrl from = server.url(QString::fromLatin1(c.from));
        const platform::HttpResult page = platform::httpGet(from, "t");
        EXPECT_EQ(page.outcome, platform::HttpOutcome::Ok) << page.errorText.toStdString();
        EXPECT_EQ(page.body, "arrived " + c.asked);
        QuietCallback quiet;
        EXPECT_EQ(platform::urlDownloadToFile(from.toString(), sb.path(QStringLiteral("r.bin")), quiet, "t"), platform::urlmon::S_OK);
        EXPECT_EQ(sb.readFile(QStringLiteral("r.bin")), "arrived " + c.asked);
        EXPECT_EQ(server.requestCount(c.asked), 2) << "the fetch and the download";
    }
}

// A header field folded over several lines (a line that starts with a space or a tab goes on with
// the field before it) is one field, its parts joined by a space. A folded line with no field of
// its reply before it (here the first line after an interim reply) belongs to none, and the fields
// after a chunked body stay out of the reply's header.
TEST(Transfers, AFoldedHeaderFieldIsOneField)
{
    FixtureHttpServer server;
    server.route("/folded", FixtureResponse::rawReply("HTTP/1.1 100 Continue\r\n"
                                                      "X-Interim: i\r\n\r\n"
                                                      "HTTP/1.1 200 OK\r\n"
                                                      " Stray: before any field\r\n"
                                                      "X-Folded: one\r\n"
                                                      "  two\r\n"
                                                      "\tthree \r\n"
                                                      "X-Empty:\r\n"
                                                      " filled\r\n"
                                                      "X-Last: last\r\n"
                                                      "Transfer-Encoding: chunked\r\n\r\n"
                                                      "2\r\nok\r\n0\r\n"
                                                      "X-Trailer: t\r\n"
                                                      " more\r\n\r\n"));
    platform::HttpTransfer transfer(server.url(QStringLiteral("/folded")), "t", 30000);
    transfer.holdBody(1000);
    transfer.start();
    ASSERT_TRUE(QTest::qWaitFor([&] { return transfer.isFinished(); }, 30000));
    EXPECT_EQ(transfer.end(), platform::HttpTransfer::End::Complete) << transfer.errorText().toStdString();
    EXPECT_EQ(transfer.heldBody(), QByteArray("ok"));
    EXPECT_EQ(transfer.headerValues("X-Folded"), QList<QByteArray>{"one two three"});
    EXPECT_EQ(transfer.headerValues("X-Empty"), QList<QByteArray>{"filled"});
    EXPECT_EQ(transfer.headerValues("X-Last"), QList<QByteArray>{"last"});
    EXPECT_TRUE(transfer.headerValues("Stray").isEmpty());
    EXPECT_TRUE(transfer.headerValues("X-Interim").isEmpty());
    EXPECT_TRUE(transfer.headerValues("X-Trailer").isEmpty());
}

// A proxy the program is given is used for every host, whatever the environment's no_proxy says;
// the system's proxy is the environment's, with its no_proxy.
TEST(PageFetch, TheProxyIsTheOneChosen)
{
    TestSandbox sb;
    FixtureHttpServer proxy;
    FixtureHttpServer direct;
    const QByteArray page = "http://maker.example/tavrolaportable/updateversion.txt";
    proxy.route(page, FixtureResponse::ok("by the proxy"));
    direct.route("/page", FixtureResponse::ok("direct"));
    const QByteArray proxyAddress = "http://127.0.0.1:" + QByteArray::number(proxy.port());
    qputenv("http_proxy", proxyAddress);
    qputenv("no_proxy", "maker.example,127.0.0.1");
    platform::useProxy(QUrl(QString::fromLatin1(proxyAddress)));
    const QString given = GetHTMLFromURL(QUrl(QString::fromLatin1(page)));
    platform::useSystemProxy();
    const QString bypassed = GetHTMLFromURL(direct.url(QStringLiteral("/page")));
    qputenv("no_proxy", "elsewhere.example");
    const QString system = GetHTMLFromURL(QUrl(QString::fromLatin1(page)));
    platform::useNoProxy();
    qunsetenv("http_proxy");
    qunsetenv("no_proxy");

    EXPECT_EQ(given, QStringLiteral("by the proxy"));
    EXPECT_EQ(bypassed, QStringLiteral("direct"));
    EXPECT_EQ(system, QStringLiteral("by the proxy"));
    EXPECT_EQ(proxy.requestCount(page), 2);
    EXPECT_EQ(direct.requestCount("/page"), 1);
}

// The network is faster than the window's thread that writes the file (slowed down here by a few
// milliseconds every turn of its event loop). What the server has sent and the file does not hold
// yet (in the sockets' kernel buffers, which stay small for a slow reader, and in the process) must
// stay far below the body: the transfer waits for the writer instead of piling the body up in
// memory. Without a bounded read buffer, half the body or more piles up.
TEST(FileDownload, ASlowWriterHoldsOnlyABoundedPartOfTheBody)
{
    const qint64 size = 96 << 20;
    const qint64 bound = 16 << 20;
    for (const auto &[name, download] : downloadPaths()) {
        SCOPED_TRACE(name);
        QTemporaryDir folder;
        GeneratedBodyServer server(size);
        qint64 held = 0;
        QTimer slowWriter;
        slowWriter.setInterval(0);
        QObject::connect(&slowWriter, &QTimer::timeout, [&] {
            held = std::max(held, server.sent() - bytesOpenIn(folder.path()));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        });
        slowWriter.start();
        const QString file = folder.filePath(QStringLiteral("big.bin"));
        EXPECT_TRUE(download(server.url(QStringLiteral("/big.bin")), file));
        slowWriter.stop();
        EXPECT_LT(held, bound) << "MiB held: " << held / (1 << 20);
        QFile saved(file);
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
        EXPECT_EQ(saved.size(), size);
        QByteArray tail;
        for (qint64 at = size - 100; at < size; ++at)
            tail += GeneratedBodyServer::byteAt(at);
        ASSERT_TRUE(saved.seek(size - 100));
        EXPECT_EQ(saved.read(100), tail);
    }
}

TEST(FileDownload, RefusesNamesThatLeaveTheirFolder)
{
    TestSandbox sb;
    FixtureHttpServer server;
    server.route("/x", FixtureResponse::ok("data"));
    // A folder outside the program folder, and links from inside it to there.
    QTemporaryDir outside;
    QDir(sb.folder()).mkdir(QStringLiteral("Images"));
    QFile::link(outside.path(), sb.path(QStringLiteral("Images/out")));
    QFile::link(outside.path() + QStringLiteral("/linked.gif"), sb.path(QStringLiteral("Images/linked.gif")));
    // A link is never written through, even one that points back into the program folder.
    sb.writeFile(QStringLiteral("Images/kept.gif"), "kept");
    QFile::link(sb.path(QStringLiteral("Images/kept.gif")), sb.path(QStringLiteral("Images/inner-link.gif")));
    const QStringList bad = {sb.path(QStringLiteral("Images/../escape.gif")), sb.path(QStringLiteral("Images/..")), sb.path(QStringLiteral("Images/")),
                             sb.path(QStringLiteral("Images/a\\b.gif")), outside.path() + QStringLiteral("/absolute.gif"),
                             sb.path(QStringLiteral("Images/out/through-link.gif")), sb.path(QStringLiteral("Images/linked.gif")),
                             sb.path(QStringLiteral("Images/inner-link.gif")), QStringLiteral("relative.gif")};
    for (const QString &local : bad)
        DownloadFileFromURL(server.baseUrl() + QStringLiteral("/x"), local);
    EXPECT_FALSE(FileExists(sb.path(QStringLiteral("escape.gif"))));
    EXPECT_TRUE(QDir(outside.path()).isEmpty());
    EXPECT_EQ(sb.readFile(QStringLiteral("Images/kept.gif")), QByteArray("kept"));
    EXPECT_EQ(sb.errorLogLines().size(), bad.size());
    EXPECT_TRUE(server.requests().isEmpty());

    // Inside the program folder, in it or in a folder below it, the download arrives.
    DownloadFileFromURL(server.baseUrl() + QStringLiteral("/x"), sb.path(QStringLiteral("Images/ok.gif")));
    EXPECT_EQ(sb.readFile(QStringLiteral("Images/ok.gif")), QByteArray("data"));
}

TEST(Hosts, AddressesAreBuiltFromTheHostSettingsWithEncodedValues)
{
    TestSandbox sb;
    EXPECT_EQ(Hosts::url(QStringLiteral("http://127.0.0.2:8080/"), QStringLiteral("/index_lite.ws"), {{QStringLiteral("player"), QStringLiteral("a b&c#d")}})
                  .toString(QUrl::FullyEncoded),
              QStringLiteral("http://127.0.0.2:8080/index_lite.ws?player=a%20b%26c%23d"));
    EXPECT_EQ(Hosts::url(QStringLiteral("http://h"), QStringLiteral("/slj.ws?lores.x=1&plugin=0"), {{QStringLiteral("order"), QStringLiteral("WmpLA")}})
                  .toString(QUrl::FullyEncoded),
              QStringLiteral("http://h/slj.ws?lores.x=1&plugin=0&order=WmpLA"));

    platform::saveSetting(QStringLiteral("hosts"), QStringLiteral("maker"), QStringLiteral("http://127.0.0.3:9"));
    Hosts::load();
    EXPECT_EQ(Hosts::current().maker, QStringLiteral("http://127.0.0.3:9"));
    EXPECT_EQ(Hosts::current().gameweb, QStringLiteral("http://www.runescape.com"));
}

TEST(PageFetch, ARepliedErrorPageIsNoPage)
{
    struct Case { const char *reply; bool missing; };
    const Case cases[] = {
        {"", true},
        {"  \t ", false}, // only blanks are trimmed: a tab is text
        {"   ", true},
        {"<h1>Page Not Found</h1>", true},
        {"PAGE NOT FOUND", true},
        {"page not  found", false},
        {"1.0", false},
        {"-1,-1,-1", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(mdlFunctions::PageNotFound(QString::fromLatin1(c.reply)), c.missing) << c.reply;
}

// Every request goes through a proxy that is the fixture server, so a request for any host,
// a .invalid one included, would reach it and be logged.
TEST(PageFetch, AHostThatIsNotSetIsNeverAsked)
{
    TestSandbox sb;
    FixtureHttpServer proxy;
    proxy.route("http://maker.example/tavrolaportable/updateversion.txt", FixtureResponse::ok("1.0"));
    proxy.route("http://maker.invalid/tavrolaportable/updateversion.txt", FixtureResponse::ok("9.9"));
    platform::useProxy(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(proxy.port())));

    const QString set = GetHTMLFromURL(QUrl(QStringLiteral("http://maker.example/tavrolaportable/updateversion.txt")));
    const QString unset = GetHTMLFromURL(QUrl(QStringLiteral("http://maker.invalid/tavrolaportable/updateversion.txt")));
    const QString unsetWithRootDot = GetHTMLFromURL(QUrl(QStringLiteral("http://maker.invalid./tavrolaportable/updateversion.txt")));
    const platform::HttpResult download = platform::downloadToFile(QUrl(QStringLiteral("http://fansite.invalid/a.gif")), sb.path(QStringLiteral("a.gif")), "t");
    platform::useNoProxy();

    EXPECT_EQ(set, QStringLiteral("1.0")) << "the proxy is in the way";
    EXPECT_EQ(unset, QString());
    EXPECT_EQ(unsetWithRootDot, QString());
    EXPECT_EQ(download.outcome, platform::HttpOutcome::NoConnection);
    ASSERT_EQ(proxy.requests().size(), 1);
    EXPECT_EQ(proxy.requests()[0].target, QByteArray("http://maker.example/tavrolaportable/updateversion.txt"));
    EXPECT_TRUE(sb.errorLogLines().isEmpty()) << "not asking is no failure";
}

// Only http and https addresses are fetched, whoever asks: a local file or an address that
// carries its own content gives nothing, and no download is written from it.
TEST(PageFetch, OnlyWebAddressesAreFetched)
{
    TestSandbox sb;
    sb.writeFile(QStringLiteral("local.txt"), "9.9 from a local file");
    const QUrl addresses[] = {QUrl::fromLocalFile(sb.path(QStringLiteral("local.txt"))), QUrl(QStringLiteral("data:,9.9%20inline")),
                              QUrl(QStringLiteral("file:///etc/passwd#/tavrolaportable/updateversion.txt"))};
    for (const QUrl &address : addresses) {
        SCOPED_TRACE(address.toString().toStdString());
        PrefetchHTML(address);
        EXPECT_EQ(GetHTMLFromURL(address), QString());
        const platform::HttpResult download = platform::downloadToFile(address, sb.path(QStringLiteral("copy.txt")), "t");
        EXPECT_EQ(download.outcome, platform::HttpOutcome::NoConnection);
        EXPECT_FALSE(QFile::exists(sb.path(QStringLiteral("copy.txt"))));
    }
    EXPECT_TRUE(sb.errorLogLines().isEmpty());
}

namespace {
// The transfer the last prefetch started: the newest transfer, while it lives.
QPointer<platform::HttpTransfer> newestTransfer()
{
    const QList<platform::HttpTransfer *> transfers = platform::HttpTransfer::alive();
    return transfers.isEmpty() ? nullptr : transfers.last();
}
} // namespace

// A page fetched ahead is taken over by the fetch that asks for the same page the same way, running
// or finished: one request, and the result of a fetch of its own.
TEST(Prefetch, TheFetchThatAsksTakesTheTransferOver)
{
    TestSandbox sb;
    FixtureHttpServer server;
    const QByteArray page = bytesOfLength(70000);
    server.route("/page", FixtureResponse::ok(page));
    const QUrl url = server.url(QStringLiteral("/page"));
    enum class Ask { AtOnce, OnceArrived, OnceDropped };
    struct Case {
        const char *name;
        QByteArray fetchAgent;
        int keepMs;
        Ask ask;
        int requests; // from the prefetch on; from the drop on for a dropped one
        int requestsOfTheNextFetch; // an untaken prefetch serves the next fetch that asks for it
    };
    const Case cases[] = {
        {"asked at once", "agent", 10000, Ask::AtOnce, 1, 1},
        {"asked once it arrived", "agent", 10000, Ask::OnceArrived, 1, 1},
        {"asked with another user agent", "other", 10000, Ask::AtOnce, 2, 0},
        {"asked after it was dropped", "agent", 50, Ask::OnceDropped, 1, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.clearRequests();
        platform::prefetch(url, "agent", platform::kDefaultTransferTimeoutMs, c.keepMs);
        const QPointer<platform::HttpTransfer> transfer = newestTransfer();
        ASSERT_TRUE(transfer);
        platform::prefetch(url, "agent", platform::kDefaultTransferTimeoutMs, c.keepMs); // already on its way: nothing more
        EXPECT_EQ(newestTransfer(), transfer);
        if (c.ask == Ask::OnceArrived) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return transfer && transfer->isFinished(); }, 30000));
        }
        if (c.ask == Ask::OnceDropped) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return transfer.isNull(); }, 30000));
            server.clearRequests();
        }
        const platform::HttpResult r = platform::httpGet(url, c.fetchAgent);
        EXPECT_EQ(r.outcome, platform::HttpOutcome::Ok);
        EXPECT_EQ(r.status, 200);
        EXPECT_EQ(r.body, page);
        // The other agent's prefetch may still be on its way.
        (void)QTest::qWaitFor([&] { return server.requests().size() >= c.requests; }, 30000);
        EXPECT_EQ(server.requests().size(), c.requests);
        server.clearRequests();
        EXPECT_EQ(platform::httpGet(url, "agent").body, page);
        EXPECT_EQ(server.requests().size(), c.requestsOfTheNextFetch);
    }
}

// Failures and the page limit come out of a prefetched transfer as out of a fetch of its own, also
// when the transfer ended or filled up long before it was taken.
TEST(Prefetch, FailuresAndTheLimitAreThoseOfAFetch)
{
    TestSandbox sb;
    FixtureHttpServer server;
    server.route("/missing", FixtureResponse::withStatus(404, "no such page"));
    server.route("/over", FixtureResponse::ok(QByteArray(platform::kMaxPageBytes + 4096, 'o')));
    const QUrl urls[] = {server.url(QStringLiteral("/missing")), server.url(QStringLiteral("/over")),
                         QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(FixtureHttpServer::closedPort()))};
    for (const QUrl &url : urls) {
        SCOPED_TRACE(url.toString().toStdString());
        const platform::HttpResult own = platform::httpGet(url, "agent");
        platform::prefetch(url, "agent");
        // Taken once the transfer ended (one that would hold more than a page ends there).
        const QPointer<platform::HttpTransfer> transfer = newestTransfer();
        ASSERT_TRUE(transfer);
        ASSERT_TRUE(QTest::qWaitFor([&] { return transfer->isFinished(); }, 30000));
        const platform::HttpResult taken = platform::httpGet(url, "agent");
        EXPECT_EQ(taken.outcome, own.outcome);
        EXPECT_EQ(taken.status, own.status);
        EXPECT_EQ(taken.body.size(), own.body.size());
        EXPECT_LE(taken.body.size(), platform::kMaxPageBytes);
    }
    EXPECT_EQ(platform::httpGet(urls[0], "agent").outcome, platform::HttpOutcome::HttpError);
    EXPECT_EQ(platform::httpGet(urls[1], "agent").outcome, platform::HttpOutcome::Broken);
}

// While pages are shared, a page is asked for once, whether the first read or a prefetch asked for
// it: a read that comes while the first still waits shares its wait, a later read takes the page
// that arrived, and each gets the same result. Once the sharing ends the pages are let go (a
// page nobody read with them) and a read asks again.
TEST(SharedPages, APageIsAskedForOnceWhileShared)
{
    TestSandbox sb;
    FixtureHttpServer server;
    const QByteArray page = bytesOfLength(70000);
    server.route("/page", FixtureResponse::ok(page));
    server.route("/unread", FixtureResponse::ok("never read"));
    const QUrl url = server.url(QStringLiteral("/page"));
    for (const bool prefetched : {false, true}) {
        SCOPED_TRACE(prefetched ? "prefetched" : "fetched by the first read");
        server.clearRequests();
        QPointer<platform::HttpTransfer> unread;
        {
            const platform::SharedPages shared;
            platform::HttpResult during;
            // The reply goes once this read waits too: the release runs from the event loop its
            // wait serves.
            bool duringWaits = false;
            std::optional<WhenReady> release;
            // Held before anything asks: a prefetch's request may reach the server at once.
            HeldReply held(server, "/page", [&] {
                release.emplace([&] { return duringWaits; }, [&] { server.release("/page"); });
                duringWaits = true;
                during = platform::httpGet(url, "agent");
            });
            if (prefetched)
                platform::prefetch(url, "agent");
            const platform::HttpResult first = platform::httpGet(url, "agent");
            EXPECT_TRUE(held.ran());
            const platform::HttpResult later = platform::httpGet(url, "agent");
            EXPECT_EQ(server.requestCount("/page"), 1);
            EXPECT_EQ(first.outcome, platform::HttpOutcome::Ok);
            EXPECT_EQ(first.body, page);
            for (const platform::HttpResult &r : {during, later}) {
                EXPECT_EQ(r.outcome, first.outcome);
                EXPECT_EQ(r.status, first.status);
                EXPECT_EQ(r.body, first.body);
            }
            platform::prefetch(server.url(QStringLiteral("/unread")), "agent");
            unread = newestTransfer();
            ASSERT_TRUE(unread);
        }
        EXPECT_TRUE(unread.isNull()) << "a page nobody read is let go with the others";
        EXPECT_TRUE(platform::HttpTransfer::alive().isEmpty());
        EXPECT_EQ(platform::httpGet(url, "agent").body, page);
        EXPECT_EQ(server.requestCount("/page"), 2);
    }
}

// A page prefetched and never taken goes with the application object it was kept under, the first
// one's and every later one's alike (kept_pages_probe.cpp ends two in turn): no transfer outlives
// it, and none is left for the end of the process.
TEST(Prefetch, AnUntakenPageGoesWithEveryApplicationObject)
{
    const ProbeRun probe = runProbe(QStringLiteral(TP_KEPT_PAGES_PROBE), {}, 60000);
    ASSERT_TRUE(probe.ended) << "the probe still ran after 60 s";
    EXPECT_EQ(probe.status, QProcess::NormalExit) << probe.errors.toStdString();
    EXPECT_EQ(probe.code, 0) << probe.errors.toStdString();
}

namespace {
// 100,000 bytes of text lines, none of which reads as a chunk size.
QByteArray textLines()
{
    QByteArray b;
    while (b.size() < 100000)
        b += "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\r\n";
    b.truncate(100000);
    return b;
}
} // namespace

// Replies that cannot hold their whole body, served as raw bytes. Qt's HTTP layer reports none of
// the first six as an error: it reads a chunked body whose first chunk size is no hex number of 64
// bits as an empty body, and of two Content-Length headers it believes the first. A page fetch
// gives the empty text for them, and a download (the installer's, the launcher's, a picture's)
// fails and leaves the file that was there before. A download of an empty body fails too.
TEST(Downloads, RepliesThatCannotBeWholeFail)
{
    TestSandbox sb;
    FixtureHttpServer server;
    const QByteArray body = textLines();
    const QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    struct Case {
        const char *name;
        QByteArray reply;
        bool whole; // a reply that is whole, for contrast
    };
    const Case cases[] = {
        {"chunk size zz", chunked + "zz\r\n" + body, false},
        {"chunk size empty", chunked + "\r\n" + body, false},
        {"chunk size ffffffffffffffff", chunked + "ffffffffffffffff\r\n" + body, false},
        {"chunk size 8000000000000000", chunked + "8000000000000000\r\n" + body, false},
        {"chunk size 10000000000000000", chunked + "10000000000000000\r\n" + body, false},
        {"Content-Length 10, then 100000", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\nContent-Length: 100000\r\n\r\n" + body, false},
        {"Content-Length 100000, then 10", "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\nContent-Length: 10\r\n\r\n" + body, false},
        {"Content-Length not a number", "HTTP/1.1 200 OK\r\nContent-Length: 1e5\r\n\r\n" + body, false},
        {"a body short of its Content-Length", "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n\r\n" + body.left(5000), false},
        {"an empty body", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n", false},
        {"an empty chunked body", chunked + "0\r\n\r\n", false},
        {"Content-Length twice, the same", "HTTP/1.1 200 OK\r\nContent-Length: 100000\r\nContent-Length: 100000\r\n\r\n" + body, true},
        {"a whole chunked body", chunked + "186a0\r\n" + body + "\r\n0\r\n\r\n", true},
    };
    QDir(sb.folder()).mkdir(QStringLiteral("Images"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        server.route("/reply", FixtureResponse::rawReply(c.reply));
        const QString address = server.baseUrl() + QStringLiteral("/reply");
        const QByteArray expected = c.whole ? body : QByteArray("earlier");

        const QString page = GetHTMLFromURL(address);
        if (c.whole)
            EXPECT_EQ(page.toLatin1(), body);
        else
            EXPECT_EQ(page, QString()) << page.size() << " characters";

        sb.writeFile(QStringLiteral("Images/picture.gif"), "earlier");
        DownloadFileFromURL(address, sb.path(QStringLiteral("Images/picture.gif")));
        EXPECT_EQ(sb.readFile(QStringLiteral("Images/picture.gif")), expected);

        sb.writeFile(QStringLiteral("setup.exe"), "earlier");
        QuietCallback quiet;
        const int32_t code = platform::urlDownloadToFile(address, sb.path(QStringLiteral("setup.exe")), quiet, "t");
        EXPECT_EQ(code, c.whole ? platform::urlmon::S_OK : platform::urlmon::INET_E_DOWNLOAD_FAILURE);
        EXPECT_EQ(sb.readFile(QStringLiteral("setup.exe")), expected);
    }
    EXPECT_EQ(QDir(sb.path(QStringLiteral("Images"))).entryList(QDir::Files | QDir::Hidden).join(QLatin1Char(' ')), QStringLiteral("picture.gif"));
}

// Replies that cannot be whole although the server ends each in good order after its last byte:
// chunked bodies cut off before their last chunk, chunk sizes that are no size, a chunk longer than
// its size, bodies compressed as a content or a transfer coding, cut short or whole
// (support/BrokenReplies.h). A page fetch gives the empty text for each and logs it in one line;
// the whole forms give their whole text. A transport may see a cut for what it is only some of the
// time (it depends on when the close arrives): the table holds many cuts. Every request asks for
// the bytes themselves, no compression.
TEST(PageFetch, AReplyThatCannotBeWholeIsNoPage)
{
    TestSandbox sb;
    FixtureHttpServer server;
    const QString address = server.baseUrl() + QStringLiteral("/page");
    for (const BrokenReply &c : brokenReplies()) {
        SCOPED_TRACE(c.name);
        server.route("/page", c.response);
        const qsizetype logged = sb.errorLogLines().size();

        const QString page = GetHTMLFromURL(address);

        if (c.whole) {
            EXPECT_TRUE(page.toLatin1() == c.body) << page.size() << " characters";
            EXPECT_EQ(sb.errorLogLines().size(), logged);
            continue;
        }
        EXPECT_TRUE(page.isEmpty()) << page.size() << " characters";
        EXPECT_EQ(sb.errorLogLines().size(), logged + 1);
        if (sb.errorLogLines().size() > logged) {
            EXPECT_TRUE(sb.errorLogLines().last().contains(QStringLiteral("Error in procedure mdlFunctions.GetHTMLFromURL(") + address +
                                                           QStringLiteral("): ")))
                << sb.errorLogLines().last().toStdString();
            // Framed whole, an encoded reply is refused for its coding, which the log names.
            if (!c.coding.isEmpty()) {
                EXPECT_TRUE(sb.errorLogLines().last().endsWith(QStringLiteral("The reply is encoded (%1), which was not asked for")
                                                                  .arg(QString::fromLatin1(c.coding))))
                    << sb.errorLogLines().last().toStdString();
            }
        }
    }
    for (const FixtureRequest &request : server.requests())
        EXPECT_EQ(request.header("Accept-Encoding"), QByteArray("identity"));
}

// A picture download (the database window's picture cache) of such a reply fails: a picture cached
// before stays as it was, a picture not cached yet is not written, nothing else is left in the
// folder, and each failure is logged in one line. A whole reply is written as it came.
TEST(FileDownload, APictureThatCannotArriveWholeLeavesTheCacheAsItWas)
{
    TestSandbox sb;
    FixtureHttpServer server;
    const QString address = server.baseUrl() + QStringLiteral("/img/items/1.gif");
    QDir(sb.folder()).mkdir(QStringLiteral("Images"));
    const QDir images(sb.path(QStringLiteral("Images")));
    const QStringList pictures = {QStringLiteral("Images/cached.gif"), QStringLiteral("Images/new.gif")};
    for (const BrokenReply &c : brokenReplies()) {
        SCOPED_TRACE(c.name);
        server.route("/img/items/1.gif", c.response);
        sb.writeFile(pictures[0], "earlier picture");
        QFile::remove(sb.path(pictures[1]));
        const qsizetype logged = sb.errorLogLines().size();

        for (const QString &picture : pictures)
            DownloadFileFromURL(address, sb.path(picture));

        if (c.whole) {
            for (const QString &picture : pictures)
                EXPECT_TRUE(sb.readFile(picture) == c.body) << picture.toStdString() << ": " << sb.readFile(picture).size() << " bytes";
            EXPECT_EQ(sb.errorLogLines().size(), logged);
            continue;
        }
        EXPECT_EQ(sb.readFile(pictures[0]), QByteArray("earlier picture"));
        EXPECT_EQ(images.entryList(QDir::Files | QDir::Hidden | QDir::System).join(QLatin1Char(' ')).toStdString(), "cached.gif");
        EXPECT_EQ(sb.errorLogLines().size(), logged + 2);
        for (int i = 0; i < 2 && logged + i < sb.errorLogLines().size(); ++i)
            EXPECT_TRUE(sb.errorLogLines()[logged + i].contains(QStringLiteral("Error in procedure mdlFunctions.DownloadFileFromURL(") + address +
                                                                QStringLiteral(", ") + sb.path(pictures[i]) + QStringLiteral("): ")))
                << sb.errorLogLines()[logged + i].toStdString();
    }
    for (const FixtureRequest &request : server.requests())
        EXPECT_EQ(request.header("Accept-Encoding"), QByteArray("identity"));
}

// A write that fails (past a file-size limit here, whatever rights the tests run with) ends the
// transfer at once: the download fails with the disk's own error, leaves nothing behind, and the
// server is not made to send the rest of the body.
TEST(FileDownload, AFailedWriteEndsTheTransferAtOnce)
{
    struct FailureCallback : QuietCallback {
        QString reason;
        void OnFileFailure(const QString &why) override { reason = why; }
    };
    // Each path gives the reason it failed for.
    const std::pair<const char *, std::function<QString(const QUrl &, const QString &)>> paths[] = {
        {"the shared download", [](const QUrl &url, const QString &file) { return platform::downloadToFile(url, file, "t").errorText; }},
        {"the downloader's transfer",
         [](const QUrl &url, const QString &file) {
             FailureCallback callback;
             platform::urlDownloadToFile(url.toString(), file, callback, "t");
             return callback.reason;
         }},
    };
    const qint64 size = 64 << 20;
    for (const auto &[name, download] : paths) {
        SCOPED_TRACE(name);
        QTemporaryDir folder;
        GeneratedBodyServer server(size);
        const QString file = folder.filePath(QStringLiteral("big.bin"));
        rlimit previous{};
        getrlimit(RLIMIT_FSIZE, &previous);
        const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = previous;
        limited.rlim_cur = 1 << 20;
        setrlimit(RLIMIT_FSIZE, &limited);
        const QString reason = download(server.url(QStringLiteral("/big.bin")), file);
        setrlimit(RLIMIT_FSIZE, &previous);
        std::signal(SIGXFSZ, previousHandler);

        EXPECT_EQ(reason, QString::fromLocal8Bit(strerror(EFBIG)));
        EXPECT_LT(server.sent(), size) << "the whole body was read";
        EXPECT_TRUE(QDir(folder.path()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }
}

// Once the program's end is requested, a transfer that waits for its server returns at once, with
// nothing else happening: here the server holds its reply, and only a ceiling far off would let it
// go. (The transfers wait longer than that ceiling for a silent server.)
TEST(Transfers, TheProgramsEndStopsAWaitingTransferAtOnce)
{
    TestSandbox sb;
    FixtureHttpServer server;
    server.route("/held", FixtureResponse::ok("late"));
    const QUrl url = server.url(QStringLiteral("/held"));
    const int patient = 120000;
    const std::pair<const char *, std::function<bool()>> transfers[] = {
        {"the page fetch", [&] { return platform::httpGet(url, "t", patient).outcome == platform::HttpOutcome::Ok; }},
        {"the shared download",
         [&] { return platform::downloadToFile(url, sb.path(QStringLiteral("held.gif")), "t", patient).outcome == platform::HttpOutcome::Ok; }},
        {"the downloader's transfer",
         [&] {
             QuietCallback quiet;
             return platform::urlDownloadToFile(url.toString(), sb.path(QStringLiteral("held.exe")), quiet, "t", patient) == platform::urlmon::S_OK;
         }},
    };
    vb::setEndAction([] {}); // the test goes on, and ending posts nothing to the event loop
    for (const auto &[name, transfer] : transfers) {
        SCOPED_TRACE(name);
        vb::resetEnd();
        server.clearRequests();
        server.hold("/held");
        bool letGo = false;
        QTimer ceiling;
        ceiling.setSingleShot(true);
        QObject::connect(&ceiling, &QTimer::timeout, [&] {
            letGo = true;
            server.release("/held");
        });
        ceiling.start(30000);
        WhenReady end([&] { return server.requestCount("/held") == 1; }, [] { vb::End(); });

        EXPECT_FALSE(transfer());

        EXPECT_TRUE(end.ran());
        EXPECT_FALSE(letGo) << "the transfer waited on after the end was requested";
    }
    vb::setEndAction(nullptr);
    vb::resetEnd();
    EXPECT_FALSE(QFile::exists(sb.path(QStringLiteral("held.gif"))));
    EXPECT_FALSE(QFile::exists(sb.path(QStringLiteral("held.exe"))));
}
