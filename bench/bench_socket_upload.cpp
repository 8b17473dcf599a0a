// A 1 MiB upload to a loopback server: through CSocket with the uploader's request path (the
// request built, connect, one SendData, the server's close), through CSocket with the request
// ready, and the same bytes through a plain QTcpSocket, in one run. The server reads every byte
// and then closes, so each run ends when all bytes have arrived.

#include "LoopbackServer.h"
#include "core/ImageUpload.h"
#include "utilities/CSocket.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>
#include <atomic>
#include <benchmark/benchmark.h>
#include <sys/socket.h>
#include <vector>

namespace {

constexpr qsizetype kFileBytes = 1 << 20;

// Reads each connection until the expected count (or the peer's close), then closes it.
class SinkServer {
public:
    quint16 port() const { return m_server.port(); }
    void expect(qsizetype bytes) { m_expected = bytes; }

private:
    void drain(int c)
    {
        std::vector<char> buffer(1 << 16);
        qsizetype got = 0;
        while (got < m_expected) {
            const ssize_t n = ::recv(c, buffer.data(), buffer.size(), 0);
            if (n <= 0)
                break;
            got += n;
        }
    }

    std::atomic<qsizetype> m_expected{0};
    LoopbackServer m_server{[this](int c) { drain(c); }};
};

SinkServer &sink()
{
    static SinkServer s;
    return s;
}

QByteArray fileBytes()
{
    QByteArray file(kFileBytes, '\0');
    for (qsizetype i = 0; i < file.size(); ++i)
        file[i] = char(i * 31 + (i >> 9));
    return file;
}

const QByteArray kBoundary(ImageUpload::BoundaryLength, 'B');

QByteArray request(const QByteArray &file) { return ImageUpload::BuildFileUploadRequest(file, ImageUpload::FileName, kBoundary, "127.0.0.1"); }

// One upload through CSocket; buildRequest: the request is built inside the measured run.
void uploadThroughCSocket(const QByteArray &file, const QByteArray &prebuilt, bool buildRequest)
{
    QEventLoop loop;
    CSocket socket;
    QObject::connect(&socket, &CSocket::OnConnect, &socket, [&] { socket.SendData(buildRequest ? request(file) : prebuilt); });
    QObject::connect(&socket, &CSocket::OnClose, &loop, &QEventLoop::quit);
    QObject::connect(&socket, &CSocket::OnError, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    socket.Connect(QStringLiteral("127.0.0.1"), sink().port());
    loop.exec();
}

void BM_UploadThroughCSocket(benchmark::State &state)
{
    const QByteArray file = fileBytes();
    const QByteArray bytes = request(file);
    sink().expect(bytes.size());
    const bool build = state.range(0) != 0;
    for (auto _ : state)
        uploadThroughCSocket(file, bytes, build);
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_UploadThroughCSocket)->ArgName("buildRequest")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_SameBytesThroughQTcpSocket(benchmark::State &state)
{
    const QByteArray bytes = request(fileBytes());
    sink().expect(bytes.size());
    for (auto _ : state) {
        QEventLoop loop;
        QTcpSocket socket;
        QObject::connect(&socket, &QTcpSocket::connected, &socket, [&] { socket.write(bytes); });
        QObject::connect(&socket, &QTcpSocket::disconnected, &loop, &QEventLoop::quit);
        QObject::connect(&socket, &QTcpSocket::errorOccurred, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        socket.connectToHost(QStringLiteral("127.0.0.1"), sink().port());
        loop.exec();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes.size());
}
BENCHMARK(BM_SameBytesThroughQTcpSocket)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
