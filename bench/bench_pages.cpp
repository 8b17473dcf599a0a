// Pages from bytes to text and back (beside Qt's Latin-1 routines, the speed of memory), and page
// fetches over loopback from the fixture server (beside a minimal fetch of the same page with
// libcurl, the library the program's transfers run on, and with Qt's QNetworkAccessManager).

#include "FixtureHttpServer.h"
#include "core/mdlFunctions.h"
#include "platform/Http.h"
#include "runtime/Text.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <malloc.h>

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

// A page of 1 MiB to text, by the program's code page and by Qt's Latin-1 (the yardstick).
// The code page's loop is bound by the core and Latin-1's by memory: on a machine whose clock
// changes under it, the ratio follows the clock.
void BM_PageToText(benchmark::State &state, QString (*convert)(const QByteArray &))
{
    const QByteArray page = htmlPage(kMiB);
    for (auto _ : state)
        benchmark::DoNotOptimize(convert(page));
    state.SetBytesProcessed(state.iterations() * page.size());
}
BENCHMARK_CAPTURE(BM_PageToText, fromAnsi, &vb::fromAnsi)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_PageToText, fromLatin1, [](const QByteArray &b) { return QString::fromLatin1(b); })->Unit(benchmark::kMicrosecond);

// And back.
void BM_TextToPage(benchmark::State &state, QByteArray (*convert)(const QString &))
{
    const QString text = vb::fromAnsi(htmlPage(kMiB));
    for (auto _ : state)
        benchmark::DoNotOptimize(convert(text));
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK_CAPTURE(BM_TextToPage, toAnsi, &vb::toAnsi)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_TextToPage, toLatin1, [](const QString &t) { return t.toLatin1(); })->Unit(benchmark::kMicrosecond);

QByteArray routeOfSize(qsizetype n)
{
    const QByteArray target = "/page" + QByteArray::number(n);
    g_server->route(target, FixtureResponse::ok(htmlPage(n)));
    return target;
}

// Each fetch benchmark fetches its page once before the timed repetitions (and warmUp() runs
// every path before the first of them): see warmUp().

// The program's page fetch: the bytes as they arrive, then the page text. A page of 37 KiB that
// takes 40 ms or more stalls on the other side's delayed acknowledgement (a reply, or a request,
// written in pieces); without a stall it comes back in about a millisecond.
void BM_FetchPage(benchmark::State &state)
{
    const QUrl address = g_server->url(QString::fromLatin1(routeOfSize(state.range(0))));
    mdlFunctions::GetHTMLFromURL(address); // warm-up, untimed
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
    platform::httpGet(address, QByteArray("bench")); // warm-up, untimed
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
    minimalFetch(nam, address); // warm-up, untimed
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
    minimalFetch(nam, address); // warm-up, untimed
    for (auto _ : state)
        if (QString::fromLatin1(minimalFetch(nam, address)).size() != state.range(0))
            state.SkipWithError("short page");
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FetchMinimalQnamText)->Arg(37 * 1024)->Arg(kMiB)->Unit(benchmark::kMillisecond)->UseRealTime();

// The least libcurl does for the same page: one handle, kept (so its connection is reused, as the
// program's is), a blocking transfer (the fixture server runs on a thread of its own), the bytes
// appended as they arrive; and those bytes as text (Latin-1, the cheapest way).
struct MinimalCurl {
    CURL *handle = curl_easy_init();
    QByteArray body;
    MinimalCurl()
    {
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, +[](char *data, size_t size, size_t count, void *self) {
            static_cast<MinimalCurl *>(self)->body.append(data, qsizetype(size * count));
            return size * count;
        });
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(handle, CURLOPT_PROXY, "");
    }
    ~MinimalCurl() { curl_easy_cleanup(handle); }
    QByteArray fetch(const QUrl &address)
    {
        body.clear();
        curl_easy_setopt(handle, CURLOPT_URL, address.toEncoded().constData());
        return curl_easy_perform(handle) == CURLE_OK ? std::move(body) : QByteArray();
    }
};

void BM_FetchMinimalCurl(benchmark::State &state)
{
    const QUrl address = g_server->url(QString::fromLatin1(routeOfSize(state.range(0))));
    MinimalCurl curl;
    curl.fetch(address); // warm-up, untimed
    for (auto _ : state)
        if (curl.fetch(address).size() != state.range(0))
            state.SkipWithError("short page");
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FetchMinimalCurl)->Arg(37 * 1024)->Arg(kMiB)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FetchMinimalCurlText(benchmark::State &state)
{
    const QUrl address = g_server->url(QString::fromLatin1(routeOfSize(state.range(0))));
    MinimalCurl curl;
    curl.fetch(address); // warm-up, untimed
    for (auto _ : state)
        if (QString::fromLatin1(curl.fetch(address)).size() != state.range(0))
            state.SkipWithError("short page");
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FetchMinimalCurlText)->Arg(37 * 1024)->Arg(kMiB)->Unit(benchmark::kMillisecond)->UseRealTime();

// Before the first timed repetition, every fetch path runs a few times on the largest page: the
// first transfers of a process pay the allocator's first page faults and growth, which would
// otherwise fall on whichever benchmark runs first and skew the ratios between them.
//
// The allocator's thresholds are fixed first. By default glibc moves them with the block sizes it
// sees: a 2 MiB page text then comes from fresh pages of the system (about a thousand page faults
// a fetch) or from memory already in the heap, depending on the order of the frees before it,
// which differs from one path to the next and with the benchmarks that ran before. Fixed, every
// path reuses warm memory and the ratios measure the fetches themselves.
void warmUp()
{
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    const QUrl address = g_server->url(QString::fromLatin1(routeOfSize(kMiB)));
    QNetworkAccessManager nam;
    MinimalCurl curl;
    for (int i = 0; i < 10; ++i) {
        benchmark::DoNotOptimize(mdlFunctions::GetHTMLFromURL(address));
        benchmark::DoNotOptimize(QString::fromLatin1(minimalFetch(nam, address)));
        benchmark::DoNotOptimize(QString::fromLatin1(curl.fetch(address)));
    }
}

} // namespace

// The network needs no windows: a core application and the fixture server on its own thread.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    FixtureHttpServer server;
    g_server = &server;

    warmUp();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
