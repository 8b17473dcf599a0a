// Reading the live world list and walking the experience curve.

#include "core/mdlFunctions.h"
#include "core/mdlRuneScape.h"
#include "platform/ProgramFolder.h"

#include <QApplication>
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
