// Growth with the input's size, on 1 MB and 10 MB inputs: the high-score lookup (the panel's whole
// lookup from the fixture server, and the reader alone), LoadFile on a file of short lines, and the
// server status fill from two world list pages. Each has a baseline on the same input in the same
// run: one linear pass over it (the fetch alone, reading the file's bytes into text, lower-casing
// the page), so a reader that scans its input many times shows as a multiple of its baseline.
// Times should grow ten-fold from 1 MB to 10 MB; the complexity line reports the fit.

#include "BenchApplication.h"
#include "FixtureHttpServer.h"
#include "core/Hosts.h"
#include "core/mdlFunctions.h"
#include "core/mdlRuneScape.h"
#include "panels/HighScorePanel.h"
#include "platform/Forms.h"
#include "platform/MessageBoxes.h"
#include "runtime/Text.h"
#include "skins/skinButton.h"
#include "tools/ToolsForms.h"
#include "tools/frmServerStatus.h"
#include "tools/frmStatsLookup.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <benchmark/benchmark.h>

using namespace mdlRuneScape;

namespace {

constexpr int64_t kMB = 1000 * 1000;

// A lite reply of the 27 skill lines and filler after them, `bytes` long.
QByteArray liteReply(int64_t bytes)
{
    QByteArray reply;
    for (int i = 0; i < kSkillCount; ++i)
        reply += i < 24 ? "98765,99,13034431\n" : "5000,1200\n";
    reply += QByteArray(bytes - reply.size(), 'x');
    return reply;
}

// The high-score host, made by main after the application.
FixtureHttpServer *g_highScores = nullptr;
FixtureHttpServer &highScoreServer() { return *g_highScores; }

void BM_HighScoreLookup(benchmark::State &state)
{
    const QByteArray reply = liteReply(state.range(0));
    highScoreServer().route("/index_lite.ws?player=Big", FixtureResponse::ok(reply));
    auto *window = platform::Forms::get<frmStatsLookup>(QStringLiteral("frmStatsLookup"));
    HighScorePanel *panel = window->highScores;
    panel->txtUsername->setText(QStringLiteral("Big"));
    for (auto _ : state)
        emit panel->cmdLookup->Click();
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// Baseline: fetching the same reply, without reading it.
void BM_HighScoreFetchBaseline(benchmark::State &state)
{
    const QByteArray reply = liteReply(state.range(0));
    highScoreServer().route("/index_lite.ws?player=Big", FixtureResponse::ok(reply));
    for (auto _ : state)
        benchmark::DoNotOptimize(mdlFunctions::GetHTMLFromURL(LiteHighScoresAddress(QStringLiteral("Big"))));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// The reader alone: every field of every skill line from one reply in memory.
void BM_LiteReader(benchmark::State &state)
{
    const QString reply = vb::fromAnsi(liteReply(state.range(0)));
    for (auto _ : state) {
        const LitePage lite(reply);
        for (int i = 0; i < kSkillCount; ++i) {
            benchmark::DoNotOptimize(GetRank(i, lite));
            benchmark::DoNotOptimize(GetLvl(i, lite));
            benchmark::DoNotOptimize(GetXp(i, lite));
        }
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// Baseline: one lower-cased copy of the same reply.
void BM_LiteReaderBaseline(benchmark::State &state)
{
    const QString reply = vb::fromAnsi(liteReply(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(vb::LCaseAscii(reply));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// A text file of short lines, `bytes` long.
QString shortLinesFile(int64_t bytes)
{
    const QString path = platform::programPath(QStringLiteral("lines-%1.txt").arg(bytes));
    QByteArray text;
    text.reserve(bytes);
    for (int i = 0; text.size() + 12 <= bytes; ++i)
        text += "line " + QByteArray::number(i % 100000).rightJustified(5, '0') + "\r\n";
    text += QByteArray(bytes - text.size(), 'z');
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text);
    return path;
}

void BM_LoadFile(benchmark::State &state)
{
    const QString path = shortLinesFile(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(mdlFunctions::LoadFile(path));
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// Baseline: the file's bytes read into text, without splitting it into lines.
void BM_LoadFileBaseline(benchmark::State &state)
{
    const QString path = shortLinesFile(state.range(0));
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(vb::fromAnsi(file.readAll()));
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * state.range(0));
}

// A world list page with an entry for every world, `bytes` long: table rows of filler between
// the entries, as a long page spreads them.
QString worldListPage(int64_t bytes, const QString &activity)
{
    QString page = QStringLiteral("<html><body><table>\n");
    const QString filler = QStringLiteral("<tr><td class=\"f\">filler text of the page</td></tr>\n");
    const int64_t perWorld = bytes / kMaxWorld;
    for (int w = 1; w <= kMaxWorld; ++w) {
        page += QStringLiteral("<tr><td>World %1</td><script> e(%1,%2,\"%3\",1,\"%4\",%5,0);</script></tr>\n")
                    .arg(w)
                    .arg(w % 2)
                    .arg(w % 3 == 0 ? QStringLiteral("-") : activity, Worlds[w].Prefix)
                    .arg((w * 37) % 2000);
        while (page.size() < perWorld * w)
            page += filler;
    }
    return page + QStringLiteral("</table></body></html>");
}

void clearLists(frmServerStatus *w)
{
    for (QListWidget *list : {w->lstNumber, w->lstPlayers, w->lstActivity, w->lstLocation, w->lstType})
        list->clear();
}

void BM_ServerStatusFill(benchmark::State &state)
{
    // Fresh copies, as two fetches give: the reader's index is built once per page.
    const QString page = worldListPage(state.range(0), QStringLiteral("Trade"));
    const QString germanPage = worldListPage(state.range(0), QStringLiteral("Handel"));
    auto *w = platform::Forms::get<frmServerStatus>(QStringLiteral("frmServerStatus"));
    for (auto _ : state) {
        state.PauseTiming();
        clearLists(w);
        const QString fetched(page.constData(), page.size());
        const QString fetchedGerman(germanPage.constData(), germanPage.size());
        state.ResumeTiming();
        benchmark::DoNotOptimize(w->FillWorlds(fetched, fetchedGerman));
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * 2 * state.range(0));
}

// Baseline: one lower-cased copy of each page.
void BM_ServerStatusFillBaseline(benchmark::State &state)
{
    const QString page = worldListPage(state.range(0), QStringLiteral("Trade"));
    const QString germanPage = worldListPage(state.range(0), QStringLiteral("Handel"));
    for (auto _ : state) {
        benchmark::DoNotOptimize(vb::LCaseAscii(page));
        benchmark::DoNotOptimize(vb::LCaseAscii(germanPage));
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(state.iterations() * 2 * state.range(0));
}

#define SIZES ->Arg(1 * kMB)->Arg(10 * kMB)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond)
BENCHMARK(BM_HighScoreLookup) SIZES;
BENCHMARK(BM_HighScoreFetchBaseline) SIZES;
BENCHMARK(BM_LiteReader) SIZES;
BENCHMARK(BM_LiteReaderBaseline) SIZES;
BENCHMARK(BM_LoadFile) SIZES;
BENCHMARK(BM_LoadFileBaseline) SIZES;
BENCHMARK(BM_ServerStatusFill) SIZES;
BENCHMARK(BM_ServerStatusFillBaseline) SIZES;

} // namespace

int main(int argc, char **argv)
{
    bench::BenchApplication app(argc, argv);
    PrepareData();
    registerToolsForms();
    platform::MessageBoxScript boxes;
    FixtureHttpServer highScores;
    g_highScores = &highScores;
    HostSettings hosts = Hosts::defaults();
    hosts.gamehighscores = highScoreServer().baseUrl();
    Hosts::set(hosts);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platform::Forms::unloadAll();
    return 0;
}
