// From the start-up procedure to the main window on screen (real embedded browser), and a world
// switch that reads the live world list, against the fixture server.

#include "BenchApplication.h"
#include "FixtureHttpServer.h"
#include "core/Hosts.h"
#include "core/Settings.h"
#include "app/Startup.h"
#include "core/mdlFunctions.h"
#include "main_window/MainWindowForms.h"
#include "main_window/frmMain.h"
#include "platform/Forms.h"
#include "platform/MessageBoxes.h"
#include "platform/SettingsStore.h"
#include "runtime/EventLoop.h"

#include <QElapsedTimer>
#include <benchmark/benchmark.h>

namespace {

// Set by main before any benchmark runs; pointHostsAtFixture dereferences it, so it must come
// after the server is made.
FixtureHttpServer *g_server = nullptr;

void pointHostsAtFixture()
{
    // Each of the four web hosts is saved, in the settings group "hosts", as the fixture server's
    // address.
    for (const char *key : {"gameweb", "maker", "gamehighscores", "fansite"})
        platform::saveSetting(QStringLiteral("hosts"), QString::fromLatin1(key), g_server->baseUrl());
    platform::saveSetting(QStringLiteral("hosts"), QStringLiteral("gameworlds"), QStringLiteral("localhost:1"));
}

void unloadEverything()
{
    platform::Forms::unloadAll();
    // Unloading leaves deferred deletions posted; sending them here and then serving events means
    // the next round starts with no forms loaded.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

void BM_MainToMainWindowShown(benchmark::State &state)
{
    platform::MessageBoxScript boxes;
    for (auto _ : state) {
        mdlFunctions::Main();
        QWidget *main = platform::Forms::loaded(QStringLiteral("frmMain"));
        // Main can return before frmMain is loaded or visible, so events are served until it is
        // both, and the timed span ends with the window shown.
        while (!main || !main->isVisible()) {
            QCoreApplication::processEvents();
            main = platform::Forms::loaded(QStringLiteral("frmMain"));
        }
        // Tearing down is kept out of the timing.
        state.PauseTiming();
        unloadEverything();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MainToMainWindowShown)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ConnectWorldWithLiveSwitch(benchmark::State &state)
{
    platform::MessageBoxScript boxes;
    auto *main = platform::Forms::get<frmMain>(QStringLiteral("frmMain"));
    main->show();
    // The live switch is on for this benchmark only and switched off again after the loop.
    mdlRuneScape::UseLiveSwitch = true;
    int world = 1;
    for (auto _ : state) {
        main->ConnectWorld(world);
        // Worlds cycle 1 to 150: world 150 gives 150 % 150 + 1 = 1, world 1 gives 2.
        world = world % 150 + 1;
    }
    mdlRuneScape::UseLiveSwitch = false;
    unloadEverything();
}
BENCHMARK(BM_ConnectWorldWithLiveSwitch)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char **argv)
{
    // Set before the application is made, so the embedded browser starts with these flags.
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--disable-gpu --disable-background-networking --no-first-run");
    bench::BenchApplication app(argc, argv);
    mdlFunctions::registerAppForms();
    registerMainWindowForms();
    vb::setEndAction([] {});

    FixtureHttpServer server;
    g_server = &server;
    server.route("/tavrolaportable/updateversion.txt", FixtureResponse::ok("1.0"));
    server.route("/pages/news.php", FixtureResponse::ok("<html><body>News</body></html>"));
    server.route("/title.ws", FixtureResponse::ok("There are currently 123 people<span class=\"newsdate\">1-Jan-2026</span>Title</dt>"));
    QString list;
    // One entry per world: world 100 gets prefix w2 (100 % 99 + 1) and 700 players.
    for (int w = 1; w <= 159; ++w)
        list += QStringLiteral(" e(%1,1,\"-\",0,\"w%2\",%3,0)\n").arg(w).arg(w % 99 + 1).arg(w * 7);
    server.route("/slj.ws?lores.x=1&plugin=0&order=WmpLA", FixtureResponse::ok(list.toLatin1()));
    // Called only after g_server is set.
    pointHostsAtFixture();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
