/*
 * Exercises platform::GameBrowser against a loopback fixture server inside a TestSandbox. Each
 * test builds the browser in a shown window, ties its documentComplete signal to local state,
 * navigates, and pumps the event loop through waitFor until that state changes or 30 seconds pass.
 * Each test deletes the browser's widget itself at the end.
 */
#include "FixtureHttpServer.h"
#include "TestSandbox.h"
#include "platform/GameBrowser.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {
// Polls done and handles events for at most 50 ms per pass until done holds or ms elapses; the
// final call counts a condition that turns true during the last pass.
bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return done();
}
} // namespace

TEST(GameBrowser, LoadsALoopbackPageAndRefusesFilteredAddresses)
{
    TestSandbox sb;
    FixtureHttpServer server;
    // The page links to the address the filter refuses below, but the test navigates there
    // directly rather than following the link.
    server.route("/l1,p0,j1", FixtureResponse::ok("<html><body><a id='x' href='http://127.0.0.9/blocked'>main site</a>game page</body></html>"));
    server.route("/other", FixtureResponse::ok("<html><body>other</body></html>"));

    QWidget window;
    window.resize(640, 480);
    platform::GameBrowser *browser = platform::createGameBrowser(&window);
    QStringList asked;
    browser->setBeforeNavigate([&](const QUrl &url) {
        asked << url.toString();
        return url.toString().toLower().contains(QStringLiteral("127.0.0.9"));
    });
    int progress = 0;
    bool completed = false;
    QObject::connect(browser, &platform::GameBrowser::progressChange, [&](int) { ++progress; });
    // Stores the ok flag, so a load that completes without success leaves completed false and the
    // wait below times out.
    QObject::connect(browser, &platform::GameBrowser::documentComplete, [&](const QUrl &, bool ok) { completed = ok; });
    browser->widget()->setGeometry(0, 0, 640, 480);
    window.show();

    browser->navigate(server.url(QStringLiteral("/l1,p0,j1")));
    ASSERT_TRUE(waitFor([&] { return completed; }, 30000)) << "the page loads";
    EXPECT_GT(progress, 0);
    EXPECT_EQ(browser->currentAddress(), server.url(QStringLiteral("/l1,p0,j1")));

    // A navigation the filter refuses leaves the page where it is and reaches no server.
    browser->navigate(QUrl(QStringLiteral("http://127.0.0.9/blocked")));
    // A predicate that never holds turns this into a fixed 500 ms of event processing, long enough
    // for a navigation that went through to show up.
    waitFor([] { return false; }, 500);
    EXPECT_EQ(browser->currentAddress(), server.url(QStringLiteral("/l1,p0,j1")));
    EXPECT_TRUE(asked.contains(QStringLiteral("http://127.0.0.9/blocked")));

    // Reset so the next wait ends only on the completion of /other.
    completed = false;
    browser->navigate(server.url(QStringLiteral("/other")));
    ASSERT_TRUE(waitFor([&] { return completed; }, 30000));
    EXPECT_EQ(browser->currentAddress(), server.url(QStringLiteral("/other")));
    delete browser->widget();
}

TEST(GameBrowser, AHostThatIsNotSetShowsAnEmptyPage)
{
    TestSandbox sb;
    QWidget window;
    window.resize(640, 480);
    platform::GameBrowser *browser = platform::createGameBrowser(&window);
    bool completed = false;
    QObject::connect(browser, &platform::GameBrowser::documentComplete, [&](const QUrl &, bool ok) { completed = ok; });
    browser->widget()->setGeometry(0, 0, 640, 480);
    window.show();

    // The engine's error page would be an address of its own; the empty page is about:blank.
    browser->navigate(QUrl(QStringLiteral("http://maker.invalid/pages/news.php")));
    // Names under .invalid never resolve, yet the load must still complete with ok true and end on
    // about:blank.
    ASSERT_TRUE(waitFor([&] { return completed; }, 30000));
    EXPECT_EQ(browser->currentAddress(), QUrl(QStringLiteral("about:blank")));
    delete browser->widget();
}

// The browser shows web addresses only: a local file or an address that carries its own content
// is refused whoever asks for it, and the page stays where it was. The empty page still shows.
TEST(GameBrowser, ShowsWebAddressesOnly)
{
    TestSandbox sb;
    FixtureHttpServer server;
    server.route("/game", FixtureResponse::ok("<html><body>game page</body></html>"));
    sb.writeFile(QStringLiteral("local.html"), "<html><body>a local file</body></html>");

    QWidget window;
    window.resize(640, 480);
    platform::GameBrowser *browser = platform::createGameBrowser(&window);
    QList<QUrl> completed;
    // Every completion is recorded, whatever its ok flag, so the address it reports can be
    // compared.
    QObject::connect(browser, &platform::GameBrowser::documentComplete, [&](const QUrl &url, bool) { completed << url; });
    browser->widget()->setGeometry(0, 0, 640, 480);
    window.show();

    browser->navigate(server.url(QStringLiteral("/game")));
    ASSERT_TRUE(waitFor([&] { return !completed.isEmpty(); }, 30000));
    const QUrl refused[] = {QUrl::fromLocalFile(sb.path(QStringLiteral("local.html"))),
                            QUrl(QStringLiteral("data:text/html,<html><body>data</body></html>"))};
    for (const QUrl &address : refused) {
        SCOPED_TRACE(address.toString().toStdString());
        // Cleared for each address so the wait ends only on this navigation's completion.
        completed.clear();
        // A refused navigation ends at once, on the page it left.
        browser->navigate(address);
        ASSERT_TRUE(waitFor([&] { return !completed.isEmpty(); }, 30000));
        EXPECT_EQ(completed.first().toString(), server.url(QStringLiteral("/game")).toString());
        EXPECT_EQ(browser->currentAddress().toString(), server.url(QStringLiteral("/game")).toString());
    }
    completed.clear();
    // about:blank is not a web address, yet it must still load, unlike the refused ones.
    browser->navigate(QUrl(QStringLiteral("about:blank")));
    ASSERT_TRUE(waitFor([&] { return !completed.isEmpty(); }, 30000));
    EXPECT_EQ(browser->currentAddress(), QUrl(QStringLiteral("about:blank")));
    delete browser->widget();
}
