// A 1 MiB upload to a loopback server: through CSocket with the uploader's request path (the
// request built, connect, one SendData, the server's close), through CSocket with the request
// ready, and the same bytes through a plain QTcpSocket, in one run. The server reads every byte
// and then closes, so each run ends when all bytes have arrived.

#include "core/ImageUpload.h"
#include "utilities/CSocket.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTcpSocket>
#include <QTimer>
#include <arpa/inet.h>
#include <atomic>
#include <benchmark/benchmark.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr qsizetype kFileBytes = 1 << 20;

// Accepts connections one at a time, reads until the expected count (or the peer's close), closes.
class SinkServer {
public:
    SinkServer()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
        ::listen(m_fd, 8);
        socklen_t len = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&a), &len);
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this] { run(); });
    }
    ~SinkServer()
    {
        m_stop = true;
        ::shutdown(m_fd, SHUT_RDWR);
        m_thread.join();
        ::close(m_fd);
    }
    quint16 port() const { return m_port; }
    void expect(qsizetype bytes) { m_expected = bytes; }

private:
    void run()
    {
        std::vector<char> buffer(1 << 16);
        while (!m_stop) {
            const int c = ::accept(m_fd, nullptr, nullptr);
            if (c < 0)
                return;
            qsizetype got = 0;
            while (got < m_expected) {
                const ssize_t n = ::recv(c, buffer.data(), buffer.size(), 0);
                if (n <= 0)
                    break;
                got += n;
            }
            ::close(c);
        }
    }

    int m_fd = -1;
    quint16 m_port = 0;
    std::atomic<bool> m_stop{false};
    std::atomic<qsizetype> m_expected{0};
    std::thread m_thread;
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
