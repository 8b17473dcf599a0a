// Pages from bytes to text and back (beside Qt's Latin-1 routines, the speed of memory), and page
// fetches over loopback from the fixture server (beside a minimal QNetworkAccessManager fetch of
// the same page).

#include "FixtureHttpServer.h"
#include "core/mdlFunctions.h"
#include "platform/Http.h"
#include "platform/ProgramFolder.h"
#include "runtime/Text.h"

#include <QApplication>
#include <QEventLoop>
#include <QLocale>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

FixtureHttpServer *g_server = nullptr;

// A page of n bytes as the game's sites write them: markup and text, now and then a letter of the
// code page's upper half (an accented letter, a curly quote).
QByteArray htmlPage(qsizetype n)
{
    const QByteArray row = "<tr><td class=\"c\">World 42</td><td>Caf\xe9 - Falador Park</td><td>It\x92s busy</td><td>1,234</td></tr>\n";
    QByteArray page;
    page.reserve(n + row.size());
    while (page.size() < n)
        page += row;
    page.truncate(n);
    return page;
}

constexpr qsizetype kMiB = 1 << 20;

void BM_FromAnsi(benchmark::State &state)
{
    const QByteArray page = htmlPage(kMiB);
    for (auto _ : state)
        benchmark::DoNotOptimize(vb::fromAnsi(page));
    state.SetBytesProcessed(state.iterations() * page.size());
}
BENCHMARK(BM_FromAnsi)->Unit(benchmark::kMicrosecond);

void BM_FromLatin1(benchmark::State &state)
{
    const QByteArray page = htmlPage(kMiB);
    for (auto _ : state)
        benchmark::DoNotOptimize(QString::fromLatin1(page));
    state.SetBytesProcessed(state.iterations() * page.size());
}
BENCHMARK(BM_FromLatin1)->Unit(benchmark::kMicrosecond);

void BM_ToAnsi(benchmark::State &state)
{
    const QString text = vb::fromAnsi(htmlPage(kMiB));
    for (auto _ : state)
        benchmark::DoNotOptimize(vb::toAnsi(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_ToAnsi)->Unit(benchmark::kMicrosecond);

void BM_ToLatin1(benchmark::State &state)
{
    const QString text = vb::fromAnsi(htmlPage(kMiB));
    for (auto _ : state)
        benchmark::DoNotOptimize(text.toLatin1());
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(BM_ToLatin1)->Unit(benchmark::kMicrosecond);

QByteArray routeOfSize(qsizetype n)
{
    const QByteArray target = "/page" + QByteArray::number(n);
    g_server->route(target, FixtureResponse::ok(htmlPage(n)));
    return target;
}

// The program's page fetch: the bytes as they arrive, then the page text.
void BM_FetchPage(benchmark::State &state)
{
    const QUrl address = g_server->url(QString::fromLatin1(routeOfSize(state.range(0))));
    for (auto _ : state) {
        const QString page = mdlFunctions::GetHTMLFromURL(address);
        if (page.size() != state.range(0))
            state.SkipWithError("short page");
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FetchPage)->Arg(37 * 1024)->Arg(kMiB)->Unit(benchmark::kMillisecond)->UseRealTime();

// The transfer alone: the page's bytes as the program receives them.
void BM_FetchPageBytes(benchmark::State &state)
{
    const QUrl address = g_server->url(QString::fromLatin1(routeOfSize(state.range(0))));
    for (auto _ : state) {
        const platform::HttpResult r = platform::httpGet(address, QByteArray("bench"));
        if (r.body.size() != state.range(0))
            state.SkipWithError("short page");
    }
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FetchPageBytes)->Arg(37 * 1024)->Arg(kMiB)->Unit(benchmark::kMillisecond)->UseRealTime();

// The least Qt does for the same page: one manager, one request, the bytes at the end; and, to
// compare with the program's page text, those bytes as text (Latin-1, the cheapest way).
QByteArray minimalFetch(QNetworkAccessManager &nam, const QUrl &address)
{
    QNetworkReply *reply = nam.get(QNetworkRequest(address));
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    return body;
}

void BM_FetchMinimalQnam(benchmark::State &state)
{
    const QUrl address = g_server->url(QString::fromLatin1(routeOfSize(state.range(0))));
    QNetworkAccessManager nam;
    for (auto _ : state)
        if (minimalFetch(nam, address).size() != state.range(0))
            state.SkipWithError("short page");
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FetchMinimalQnam)->Arg(37 * 1024)->Arg(kMiB)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FetchMinimalQnamText(benchmark::State &state)
{
    const QUrl address = g_server->url(QString::fromLatin1(routeOfSize(state.range(0))));
    QNetworkAccessManager nam;
    for (auto _ : state)
        if (QString::fromLatin1(minimalFetch(nam, address)).size() != state.range(0))
            state.SkipWithError("short page");
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FetchMinimalQnamText)->Arg(37 * 1024)->Arg(kMiB)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QApplication app(argc, argv);
    QTemporaryDir folder;
    platform::setProgramFolder(folder.path());
    mdlFunctions::installErrorLog();
    FixtureHttpServer server;
    g_server = &server;

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
