// The server status window's table: filling all rows from two world list pages in memory, and a
// whole Refresh that fetches both pages from the fixture server.

#include "BenchApplication.h"
#include "FixtureHttpServer.h"
#include "core/Hosts.h"
#include "core/mdlFunctions.h"
#include "core/mdlRuneScape.h"
#include "platform/Forms.h"
#include "platform/MessageBoxes.h"
#include "skins/skinButton.h"
#include "tools/ToolsForms.h"
#include "tools/frmServerStatus.h"

#include <QListWidget>
#include <benchmark/benchmark.h>

using namespace mdlRuneScape;

namespace {

// A world list page with an entry for every world, each in a table row as a list page shows it.
QString fullWorldList(const QString &activity)
{
    QString page = QStringLiteral("<html><head><script>function e(w,f,a,x,p,n,t){ /* draws one row */ }</script></head>"
                                  "<body><table class=\"worlds\">\n");
    for (int w = 1; w <= kMaxWorld; ++w)
        page += QStringLiteral("<tr class=\"row%1\"><td>World %2</td><td>%3</td><script> e(%2,%4,\"%5\",1,\"%6\",%7,0);</script></tr>\n")
                    .arg(w % 2)
                    .arg(w)
                    .arg(Worlds[w].Location)
                    .arg(w % 2)
                    .arg(w % 3 == 0 ? QStringLiteral("-") : activity, Worlds[w].Prefix)
                    .arg((w * 37) % 2000);
    return page + QStringLiteral("</table></body></html>");
}

frmServerStatus *statusWindow(bool shown)
{
    auto *w = platform::Forms::get<frmServerStatus>(QStringLiteral("frmServerStatus"));
    w->setVisible(shown);
    return w;
}

void clearLists(frmServerStatus *w)
{
    for (QListWidget *list : {w->lstNumber, w->lstPlayers, w->lstActivity, w->lstLocation, w->lstType})
        list->clear();
}

// Argument 1: the window is on screen and repaints its lists after every row; 0: hidden, so only
// the page reading, the rows and the event loop count.
void BM_FillWorldsFromTwoPages(benchmark::State &state)
{
    const QString page = fullWorldList(QStringLiteral("Trade - Falador Park"));
    const QString germanPage = fullWorldList(QStringLiteral("Handel"));
    frmServerStatus *w = statusWindow(state.range(0) != 0);
    for (auto _ : state) {
        state.PauseTiming();
        clearLists(w);
        state.ResumeTiming();
        benchmark::DoNotOptimize(w->FillWorlds(page, germanPage));
    }
}
BENCHMARK(BM_FillWorldsFromTwoPages)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_RefreshFromFixtureServer(benchmark::State &state)
{
    FixtureHttpServer server;
    server.route("/slj.ws?lores.x=1&plugin=0&order=WmpLA", FixtureResponse::ok(fullWorldList(QStringLiteral("Trade")).toLatin1()));
    server.route("/lang/de/slj.ws?lores.x=1&plugin=0&order=WmpLA", FixtureResponse::ok(fullWorldList(QStringLiteral("Handel")).toLatin1()));
    HostSettings hosts = Hosts::defaults();
    hosts.gameweb = server.baseUrl();
    Hosts::set(hosts);
    frmServerStatus *w = statusWindow(true);
    for (auto _ : state)
        w->cmdRefresh_Click();
}
BENCHMARK(BM_RefreshFromFixtureServer)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    bench::BenchApplication app(argc, argv);
    PrepareData();
    registerToolsForms();
    platform::MessageBoxScript boxes;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
