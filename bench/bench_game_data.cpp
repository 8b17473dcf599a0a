// Reading the live world list and the price guide's first page (alone, and fetched and listed by
// the item pricer), and walking the experience curve.

#include "FixtureHttpServer.h"
#include "core/Hosts.h"
#include "core/PriceGuide.h"
#include "core/mdlFunctions.h"
#include "core/mdlRuneScape.h"
#include "panels/ItemPricer.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <vector>

using namespace mdlRuneScape;

namespace {

// A world list page with an entry for every world, each in a table row as a list page shows it.
QString fullWorldList()
{
    PrepareData();
    QString page = QStringLiteral("<html><head><script>function e(w,f,a,x,p,n,t){ /* draws one row */ }</script></head>"
                                  "<body><table class=\"worlds\">\n");
    for (int w = 1; w <= kMaxWorld; ++w) {
        const QString activity = w % 3 == 0 ? QStringLiteral("-") : QStringLiteral("Trade - Falador Park");
        page += QStringLiteral("<tr class=\"row%1\"><td>World %2</td><td>%3</td><script> e(%2,%4,\"%5\",1,\"%6\",%7,0);</script></tr>\n")
                    .arg(w % 2)
                    .arg(w)
                    .arg(Worlds[w].Location)
                    .arg(w % 2)
                    .arg(activity, Worlds[w].Prefix)
                    .arg((w * 37) % 2000);
    }
    return page + QStringLiteral("</table></body></html>");
}

void BM_WorldListAllWorlds(benchmark::State &state)
{
    const QString page = fullWorldList();
    for (auto _ : state) {
        // A page of its own each round, as a fresh fetch gives.
        const QString fetched(page.constData(), page.size());
        for (int w = 1; w <= kMaxWorld; ++w) {
            benchmark::DoNotOptimize(ServerPlayers(w, fetched));
            benchmark::DoNotOptimize(ServerAct(w, fetched));
            benchmark::DoNotOptimize(LivePrefix(w, fetched));
        }
    }
    state.counters["page_bytes"] = double(page.size());
}
BENCHMARK(BM_WorldListAllWorlds)->Unit(benchmark::kMicrosecond);

// A price guide page of n result rows, as the fan site writes it.
QString priceGuidePage(int n)
{
    QString page = QStringLiteral("<html><body><P>Viewing 1 - %1 of %1 Results</P>\n<!-- Search Results: Start -->\n<table>").arg(n);
    for (int i = 1; i <= n; ++i)
        page += QStringLiteral("<tr><TD><img src=\"i%1.gif\"></td><td>%1</td><td>Rune Item %1</td><td class=\"c\">-</td><td>+1</td>"
                               "<td>%1,000 gp</td><TD class=\"l\">x</td><td><A HREF=\"/item.php?id=%1\">View</a></td></tr>\n")
                    .arg(i);
    return page + QStringLiteral("</table></body></html>");
}

// The total and every row of the page: the time grows with the page, not faster.
void BM_PriceGuideFirstPage(benchmark::State &state)
{
    const QString page = priceGuidePage(int(state.range(0)));
    for (auto _ : state) {
        const MarkerScanner scanner(page);
        benchmark::DoNotOptimize(PriceGuide::Total(scanner));
        benchmark::DoNotOptimize(PriceGuide::Rows(scanner, PriceGuide::kFirstPageRows));
    }
    state.SetComplexityN(page.size());
}
BENCHMARK(BM_PriceGuideFirstPage)->RangeMultiplier(2)->Range(25, 200)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

// The item pricer's search whose first page holds 200 rows: fetched from the fixture server, read
// and listed (the window serves its event loop after each row); beside the fetch of the same page
// alone, so the difference is the reading and the listing.
struct PricerSearch {
    FixtureHttpServer server;
    QUrl address;
    PricerSearch()
    {
        HostSettings hosts = Hosts::current();
        hosts.fansite = server.baseUrl();
        Hosts::set(hosts);
        address = PriceGuide::SearchAddress(QStringLiteral("rune"));
        server.route(address.path(QUrl::FullyEncoded).toLatin1() + '?' + address.query(QUrl::FullyEncoded).toLatin1(),
                     FixtureResponse::ok(priceGuidePage(PriceGuide::kFirstPageRows).toLatin1()));
    }
};

void BM_ItemPricerSearch200Rows(benchmark::State &state)
{
    PricerSearch search;
    QWidget window;
    window.resize(1024, 768);
    ItemPricer pricer(&window, QRect(772, 30, 248, 250), [] { return true; });
    pricer.fraItemPricer->show();
    window.show();
    pricer.txtItem->setText(QStringLiteral("rune"));
    for (auto _ : state) {
        pricer.cmdPrice_Click();
        if (pricer.lstItem->count() != PriceGuide::kFirstPageRows)
            state.SkipWithError("the list is not full");
    }
}
BENCHMARK(BM_ItemPricerSearch200Rows)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The reading and the listing alone: a fetched page of 200 rows into the pricer's lists.
void BM_ItemPricerReadAndList200Rows(benchmark::State &state)
{
    const QString page = priceGuidePage(PriceGuide::kFirstPageRows);
    QWidget window;
    window.resize(1024, 768);
    ItemPricer pricer(&window, QRect(772, 30, 248, 250), [] { return true; });
    pricer.fraItemPricer->show();
    window.show();
    for (auto _ : state) {
        state.PauseTiming();
        pricer.lstPrice->clear();
        state.ResumeTiming();
        pricer.ListResults(page);
        if (pricer.lstItem->count() != PriceGuide::kFirstPageRows)
            state.SkipWithError("the list is not full");
    }
}
BENCHMARK(BM_ItemPricerReadAndList200Rows)->Unit(benchmark::kMicrosecond);

void BM_FetchPriceGuidePage(benchmark::State &state)
{
    PricerSearch search;
    for (auto _ : state)
        benchmark::DoNotOptimize(mdlFunctions::GetHTMLFromURL(search.address));
}
BENCHMARK(BM_FetchPriceGuidePage)->Unit(benchmark::kMicrosecond)->UseRealTime();

// NextLevel at the mark of every level from 1 to 99 (1 to 98 steps of the curve each).
void BM_NextLevelWholeCurve(benchmark::State &state)
{
    std::vector<int32_t> marks{0};
    for (int32_t level = 1; level <= 98; ++level)
        marks.push_back(NextLevelExp(level, 0));
    for (auto _ : state)
        for (int32_t xp : marks)
            benchmark::DoNotOptimize(NextLevel(xp));
    state.SetItemsProcessed(state.iterations() * int64_t(marks.size()));
}
BENCHMARK(BM_NextLevelWholeCurve)->Unit(benchmark::kMicrosecond);

} // namespace

// An offscreen application, so serving the event loop costs what it costs in the program; the
// error log goes to a temporary program folder.
int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    QTemporaryDir folder;
    platform::setProgramFolder(folder.path());
    mdlFunctions::installErrorLog();

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
