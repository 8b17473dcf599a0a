// How much a download raises the process's peak memory, for a 300 MiB body from a loopback server
// that makes the body up as it sends it (tests/support/GeneratedBodyServer.h).
// Three paths, each in a fresh process of this program, so that one path's peak cannot hide
// another's:
//   picture    a picture through the shared download service (the picture cache's way in)
//   file       the same service's transfer underneath, to a file, with no size limit
//   installer  the installer through the download window (Download clicked)
// The child warms the network up with a small download, resets the kernel's high-water mark of its
// resident memory, runs the path, and reports the high-water mark less the resident memory it had
// before. The counters: peak_MiB (that increase) and saved_MiB (what the path left on disk).
//
//   bench_download_memory [--benchmark_filter=...]     (the size: TP_DOWNLOAD_MIB, default 300)

#include "BenchApplication.h"
#include "GeneratedBodyServer.h"
#include "core/Hosts.h"
#include "platform/Forms.h"
#include "platform/Http.h"
#include "utilities/UtilitiesForms.h"
#include "utilities/frmDownload.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

qint64 bodyBytes()
{
    const int mib = qEnvironmentVariableIntValue("TP_DOWNLOAD_MIB");
    return qint64(mib > 0 ? mib : 300) << 20;
}

GeneratedBodyServer &server()
{
    static GeneratedBodyServer s(bodyBytes());
    return s;
}

// A field of /proc/self/status in KiB.
qint64 statusKiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// From here on VmHWM counts from the resident memory of now.
void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The child: runs one path and prints "<peak increase KiB> <bytes saved>".
int runChild(int argc, char **argv, const QString &path, quint16 port)
{
    bench::BenchApplication app(argc, argv);
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(port);
    HostSettings hosts = Hosts::defaults();
    hosts.maker = base;
    hosts.makerhosting = QStringLiteral("http://hosting.test");
    Hosts::set(hosts);
    registerUtilitiesForms();
    auto *window = platform::Forms::get<frmDownload>(QStringLiteral("frmDownload"));
    window->show();
    platform::downloadToFile(QUrl(base + QStringLiteral("/warmup?bytes=65536")), platform::programPath(QStringLiteral("warmup.bin")), "bench");

    QString saved;
    resetPeak();
    const qint64 before = statusKiB("VmRSS");
    if (path == QLatin1String("picture")) {
        saved = platform::programPath(QStringLiteral("picture.gif"));
        mdlFunctions::DownloadFileFromURL(base + QStringLiteral("/img/picture.gif"), saved);
    } else if (path == QLatin1String("file")) {
        saved = platform::programPath(QStringLiteral("file.bin"));
        platform::downloadToFile(QUrl(base + QStringLiteral("/file.bin")), saved, "bench");
    } else {
        saved = platform::programPath(QString::fromLatin1(frmDownload::InstallerFile));
        window->cmdDownload_Click();
    }
    const qint64 peak = statusKiB("VmHWM");
    std::printf("%lld %lld\n", static_cast<long long>(peak - before), static_cast<long long>(QFileInfo(saved).size()));
    std::fflush(stdout);
    QFile::remove(saved);
    return 0;
}

void BM_DownloadPeakMemory(benchmark::State &state, const char *path)
{
    for (auto _ : state) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--child"), QString::fromLatin1(path), QString::number(server().port())});
        if (!child.waitForFinished(600000) || child.exitCode() != 0) {
            state.SkipWithError("the child did not finish");
            return;
        }
        const QList<QByteArray> figures = child.readAllStandardOutput().trimmed().split('\n').last().split(' ');
        state.counters["peak_MiB"] = double(figures.value(0).toLongLong()) / 1024;
        state.counters["saved_MiB"] = double(figures.value(1).toLongLong()) / (1 << 20);
        state.counters["body_MiB"] = double(bodyBytes()) / (1 << 20);
    }
}
// The peak depends on how the network thread and the window's thread take turns: five fresh
// processes each, with the median and the highest.
void fiveRuns(benchmark::internal::Benchmark *b)
{
    b->Iterations(1)->Repetitions(5)->ReportAggregatesOnly(true)->Unit(benchmark::kMillisecond)->UseRealTime();
    b->ComputeStatistics("max", [](const std::vector<double> &v) { return *std::max_element(v.begin(), v.end()); });
}
BENCHMARK_CAPTURE(BM_DownloadPeakMemory, picture, "picture")->Apply(fiveRuns);
BENCHMARK_CAPTURE(BM_DownloadPeakMemory, file, "file")->Apply(fiveRuns);
BENCHMARK_CAPTURE(BM_DownloadPeakMemory, installer, "installer")->Apply(fiveRuns);

} // namespace

int main(int argc, char **argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--child") == 0) {
        int childArgc = 1;
        return runChild(childArgc, argv, QString::fromLatin1(argv[2]), quint16(std::atoi(argv[3])));
    }
    QCoreApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
