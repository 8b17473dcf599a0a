// Reading the database window's result pages with the shared marker scanner: a 200-row market
// page, a 25-row item page and a 25-row monster page, and market pages of 200 and 2,000 rows to
// show the cost grows with the page. The baseline is one pass over the same page: lower-casing
// it and searching it end to end for a marker it does not hold. Last, one address taken from a
// row, made absolute on the fan site.

#include "DatabaseFixturePages.h"
#include "core/DatabaseSearch.h"
#include "core/ItemDatabase.h"
#include "core/MonsterDatabase.h"
#include "core/PriceGuide.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {

const QString kBase = QStringLiteral("http://fan.test");

QString marketPage(int rows)
{
    return QString::fromLatin1(fixture::marketPage(fixture::num(rows), 1, 1, 1, rows));
}

void BM_ScanOnly(benchmark::State &state)
{
    const QString page = marketPage(int(state.range(0)));
    for (auto _ : state) {
        const MarkerScanner scanner(page);
        benchmark::DoNotOptimize(scanner.find(1, QStringLiteral("no such marker")));
    }
    state.SetBytesProcessed(state.iterations() * page.size());
}
BENCHMARK(BM_ScanOnly)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_MarketPage(benchmark::State &state)
{
    const int count = int(state.range(0));
    const QString page = marketPage(count);
    for (auto _ : state) {
        const MarkerScanner scanner(page);
        const auto rows = PriceGuide::MarketRows(scanner, PriceGuide::MarketPages().rowStart(scanner), count, kBase);
        if (rows.size() != count)
            state.SkipWithError("rows missing");
        benchmark::DoNotOptimize(rows);
    }
    state.SetItemsProcessed(state.iterations() * count);
    state.SetBytesProcessed(state.iterations() * page.size());
}
BENCHMARK(BM_MarketPage)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

void BM_ItemPage25(benchmark::State &state)
{
    const QString page = QString::fromLatin1(fixture::itemListPage("53", 1, 3, fixture::itemRows(1, 25)));
    for (auto _ : state) {
        const MarkerScanner scanner(page);
        const auto rows = ItemDatabase::Rows(scanner, DatabaseSearch::PageHeaderEnd(scanner), 25, kBase);
        if (rows.size() != 25)
            state.SkipWithError("rows missing");
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_ItemPage25)->Unit(benchmark::kMicrosecond);

void BM_MonsterPage25(benchmark::State &state)
{
    const QString page = QString::fromLatin1(fixture::monsterListPage("53", 1, 3, fixture::monsterRows(1, 25)));
    for (auto _ : state) {
        const MarkerScanner scanner(page);
        const auto rows = MonsterDatabase::Rows(scanner, DatabaseSearch::PageHeaderEnd(scanner), 25, kBase);
        if (rows.size() != 25)
            state.SkipWithError("rows missing");
        benchmark::DoNotOptimize(rows);
    }
}
BENCHMARK(BM_MonsterPage25)->Unit(benchmark::kMicrosecond);

// One address from a row: a plain path from the site's root.
void BM_SiteAddress(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DatabaseSearch::SiteAddress(kBase, QStringLiteral("/priceguide.php?report=12&show=1")));
}
BENCHMARK(BM_SiteAddress);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
