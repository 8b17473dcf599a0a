// The socket class over loopback: connecting (to an address, a name, a refused port), sending and
// receiving both ways, partial and back-to-back sends, the peer's close and reset, the value
// types, listening and accepting, UDP, and handlers that close or end the object.

#include "SocketTestKit.h"
#include "platform/Sockets.h"
#include "utilities/CSocket.h"
#include "utilities/mdlSocketSupport.h"

#include <QDateTime>
#include <QPointer>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <sys/resource.h>

using namespace sockettest;
namespace sk = platform::sockets;
using mdlSocketSupport::SocketError;

namespace {

// A CSocket connected to a raw peer.
struct ClientPair {
    RawListener listener;
    CSocket client;
    EventLog log{&client};
    // The accepted raw descriptor. A test that closes it itself sets it to -1, so the destructor
    // does not close it a second time.
    int peer = -1;

    // Connect only starts the connection. The raw listener accepts it, then the event loop is spun
    // until the object reports connected, because that state is reached from the event loop.
    ClientPair()
    {
        client.Connect(QStringLiteral("127.0.0.1"), listener.port());
        peer = listener.accept();
        spinUntil([&] { return client.State() == CSocket::sckConnected; });
    }
    ~ClientPair()
    {
        if (peer >= 0)
            ::close(peer);
    }
};

// A free port where nothing listens.
quint16 closedPort()
{
    // Binding to port 0 lets the system pick a free port. Closing the socket straight away
    // releases the port, so a connect to it finds nothing listening.
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    const sockaddr_in a = loopback(0);
    ::bind(fd, reinterpret_cast<const sockaddr *>(&a), sizeof a);
    const quint16 port = portOf(fd);
    ::close(fd);
    return port;
}

// Returns the SocketError the operation throws. If it throws none, returns one numbered 0 with
// empty texts, so success can be checked as number 0.
template <class F>
SocketError raised(F &&operation)
{
    try {
        operation();
    } catch (const SocketError &e) {
        return e;
    }
    return SocketError(0, QString(), QString());
}

// Builds a byte string from a list of byte values, each cut to a char.
QByteArray bytes(std::initializer_list<int> values)
{
    QByteArray b;
    for (int v : values)
        b += char(v);
    return b;
}

// The eight bytes of a double as they lie in memory, used as the expected wire form of doubles and
// dates.
QByteArray doubleBytes(double d)
{
    QByteArray b(8, '\0');
    std::memcpy(b.data(), &d, 8); // this machine is little-endian, as the wire form
    return b;
}

} // namespace

TEST(CSocket, ConnectsToAnAddressAndTalksBothWays)
{
    RawListener listener;
    CSocket client;
    EventLog log(&client);
    EXPECT_EQ(client.State(), CSocket::sckClosed);
    client.Connect(QStringLiteral("127.0.0.1"), listener.port());
    // The connected state and the OnConnect event wait for the event loop, so right after Connect
    // the state is connecting and nothing is logged.
    EXPECT_EQ(client.State(), CSocket::sckConnecting) << "connect answers from the event loop";
    EXPECT_TRUE(log.events.isEmpty());
    const int peer = listener.accept();
    ASSERT_GE(peer, 0);
    ASSERT_TRUE(spinUntil([&] { return log.has(QStringLiteral("connect")); }));
    EXPECT_EQ(client.State(), CSocket::sckConnected);
    EXPECT_EQ(client.RemoteHostIP(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(client.LocalIP(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(client.LocalHostName(), QStringLiteral("localhost"));
    EXPECT_NE(client.LocalPort(), 0);

    client.SendData(QStringLiteral("hello"));
    EXPECT_EQ(log.events.last(), QStringLiteral("progress 5 0")) << "a send taken whole reports at once";
    EXPECT_FALSE(log.has(QStringLiteral("complete"))) << "completion comes from the event loop";
    EXPECT_EQ(rawRead(peer, 5), QByteArray("hello"));
    ASSERT_TRUE(spinUntil([&] { return log.has(QStringLiteral("complete")); }));

    rawWrite(peer, "world!");
    ASSERT_TRUE(spinUntil([&] { return client.BytesReceived() == 6; }));
    EXPECT_TRUE(log.has(QStringLiteral("data 6")));
    QVariant data;
    // GetData with no type gives every waiting byte as a string and empties the buffer, so
    // BytesReceived drops to 0.
    client.GetData(data);
    EXPECT_EQ(data.toString(), QStringLiteral("world!"));
    EXPECT_EQ(client.BytesReceived(), 0);
    ::close(peer);
}

TEST(CSocket, ConnectsToANameThroughTheResolver)
{
    // The resolver is swapped for one that maps any name to loopback with an "official." prefix,
    // so no real lookup happens. The previous resolver is put back at the end.
    const sk::Resolver previous = sk::setResolver([](const QByteArray &name) {
        sk::Resolution r;
        r.address = htonl(INADDR_LOOPBACK);
        r.officialName = "official." + name;
        return r;
    });
    RawListener listener;
    CSocket client;
    EventLog log(&client);
    QList<int> states;
    QObject::connect(&client, &CSocket::OnConnect, &client, [&] { states << client.State(); });
    client.Connect(QStringLiteral("imagehost.test"), listener.port());
    states << client.State();
    const int peer = listener.accept();
    ASSERT_TRUE(spinUntil([&] { return log.has(QStringLiteral("connect")); }));
    // A name, unlike a dotted address, is seen in the resolving-host state right after Connect.
    // Once connected, RemoteHost holds the resolver's official name, not the name asked for.
    EXPECT_EQ(states, (QList<int>{CSocket::sckResolvingHost, CSocket::sckConnected}));
    EXPECT_EQ(client.RemoteHost(), QStringLiteral("official.imagehost.test"));
    EXPECT_EQ(client.RemoteHostIP(), QStringLiteral("127.0.0.1"));
    ::close(peer);
    sk::setResolver(previous);
}

TEST(CSocket, ARefusedConnectionEndsInAnError)
{
    CSocket client;
    EventLog log(&client);
    client.Connect(QStringLiteral("127.0.0.1"), closedPort());
    ASSERT_TRUE(spinUntil([&] { return !log.events.isEmpty(); }));
    // A refused connect yields exactly one event, error 10061, with no connect or close. The
    // object ends in the error state with its handle back at -1.
    EXPECT_EQ(log.events, QStringList{QStringLiteral("error 10061 Connection refused.")});
    EXPECT_EQ(client.State(), CSocket::sckError);
    EXPECT_EQ(client.SocketHandle(), -1);
}

TEST(CSocket, OperationsRaiseTheirFailures)
{
    CSocket s;
    // Each failing call throws a SocketError whose source names the class and the method that
    // failed.
    SocketError e = raised([&] { s.SendData(QStringLiteral("x")); });
    EXPECT_EQ(e.number(), 40006);
    EXPECT_EQ(e.description(), QStringLiteral("Wrong protocol or connection state for the requested transaction or request."));
    EXPECT_EQ(e.source(), QStringLiteral("CSocket.SendData"));

    // With no host given and none set, Connect raises 10049.
    e = raised([&] { s.Connect(); });
    EXPECT_EQ(e.number(), 10049);
    EXPECT_EQ(e.description(), QStringLiteral("Cannot assign requested address."));
    EXPECT_EQ(e.source(), QStringLiteral("CSocket.Connect"));

    // 70000 does not fit in a 16-bit port, so Connect raises error 6.
    e = raised([&] { s.Connect(QStringLiteral("127.0.0.1"), 70000); });
    EXPECT_EQ(e.number(), 6);
    EXPECT_EQ(e.source(), QStringLiteral("CSocket.Connect"));

    CSocket b;
    e = raised([&] { b.Bind(0, QStringLiteral("localhost")); });
    EXPECT_EQ(e.number(), 10049) << "a local address must be dotted";
    EXPECT_EQ(e.source(), QStringLiteral("CSocket.Bind"));
}

TEST(CSocket, ASocketThatCannotBeMadeRaisesTheReason)
{
    CSocket s; // made first: the socket of Connect is the one that cannot be had
    rlimit saved{};
    ::getrlimit(RLIMIT_NOFILE, &saved);
    // Use up every descriptor below a lowered limit.
    std::vector<int> taken;
    rlimit low = saved;
    // With the soft limit lowered to 64, opening /dev/null until it fails uses up every free
    // descriptor, so the socket Connect needs cannot be created.
    low.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    for (int fd; (fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;)
        taken.push_back(fd);
    const SocketError e = raised([&] { s.Connect(QStringLiteral("127.0.0.1"), 80); });
    // The descriptors and the limit are restored before any check, so a failed expectation cannot
    // leave the process short of descriptors.
    for (int fd : taken)
        ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &saved);
    // Running out of descriptors is reported as 10024, and the handle stays -1.
    EXPECT_EQ(e.number(), 10024);
    EXPECT_EQ(e.description(), QStringLiteral("Too many open files."));
    EXPECT_EQ(e.source(), QStringLiteral("CSocket.Connect"));
    EXPECT_EQ(s.SocketHandle(), -1);
}

TEST(CSocket, ALargeSendGoesOutInPartsAndCompletesOnce)
{
    ClientPair p;
    ASSERT_EQ(p.client.State(), CSocket::sckConnected);
    // 16 MiB, far more than the socket buffers hold, filled with a pattern that depends on
    // position, so lost or misordered parts would show when the whole blob is compared.
    QByteArray blob(16 << 20, '\0');
    for (qsizetype i = 0; i < blob.size(); ++i)
        blob[i] = char(i * 7 + (i >> 11));
    p.client.SendData(blob);
    ASSERT_FALSE(p.log.events.isEmpty());
    // The peer has not read yet, so the last progress cannot report the whole blob as sent. The
    // rest waits in the object and goes out as the socket drains.
    EXPECT_NE(p.log.events.last(), QStringLiteral("progress %1 0").arg(blob.size())) << "the peer is not reading yet";
    EXPECT_EQ(rawRead(p.peer, blob.size(), 20000), blob);
    ASSERT_TRUE(spinUntil([&] { return p.log.has(QStringLiteral("complete")); }));
    // Several progress events may come, but the one send gives exactly one completion.
    EXPECT_EQ(p.log.count(QStringLiteral("complete")), 1);
    EXPECT_TRUE(p.log.hasPrefix(QStringLiteral("progress "))) << p.log.events.join(QLatin1Char('|')).toStdString();
}

TEST(CSocket, ASecondSendWhileTheFirstWaitsComesAfterIt)
{
    ClientPair p;
    const QByteArray first(8 << 20, 'a');
    const QByteArray second = "and then this";
    p.client.SendData(first);
    // Sent while most of the first send is still queued, it must be appended after the queued
    // bytes rather than written to the socket ahead of them.
    p.client.SendData(second);
    EXPECT_EQ(rawRead(p.peer, first.size() + second.size(), 20000), first + second);
}

TEST(CSocket, DataSentJustBeforeThePeerClosesArrivesBeforeOnClose)
{
    ClientPair p;
    rawWrite(p.peer, "last words");
    ::close(p.peer);
    p.peer = -1;
    ASSERT_TRUE(spinUntil([&] { return p.log.has(QStringLiteral("close")); }));
    EXPECT_EQ(p.log.events, (QStringList{QStringLiteral("connect"), QStringLiteral("data 10"), QStringLiteral("close")}));
    EXPECT_EQ(p.client.State(), CSocket::sckClosed);
    EXPECT_EQ(p.client.SocketHandle(), -1);
}

TEST(CSocket, ThePeersCloseEndsTheObjectEvenWhenTheLastSendFails)
{
    ClientPair p;
    // The peer does not read, so part of a large send waits in the object ...
    p.client.SendData(QByteArray(16 << 20, 'x'));
    ASSERT_NE(p.log.events.last(), QStringLiteral("progress %1 0").arg(16 << 20));
    // ... and cannot go: the sending side is shut underneath the object.
    ::shutdown(p.client.SocketHandle(), SHUT_WR);
    ::shutdown(p.peer, SHUT_WR);
    // The peer's shutdown is its close. The object must still end in the closed state with OnClose
    // and no error event, even though its queued bytes can no longer be written.
    ASSERT_TRUE(spinUntil([&] { return p.log.has(QStringLiteral("close")); }));
    EXPECT_EQ(p.client.State(), CSocket::sckClosed);
    EXPECT_FALSE(p.log.hasPrefix(QStringLiteral("error")));
}

TEST(CSocket, AResetEndsInAnError)
{
    ClientPair p;
    // A reset from the peer gives error 10054 and the error state, not OnClose, and releases the
    // handle.
    rawReset(p.peer);
    p.peer = -1;
    ASSERT_TRUE(spinUntil([&] { return p.log.hasPrefix(QStringLiteral("error")); }));
    EXPECT_EQ(p.log.events.last(), QStringLiteral("error 10054 Connection reset by peer."));
    EXPECT_EQ(p.client.State(), CSocket::sckError);
    EXPECT_EQ(p.client.SocketHandle(), -1);
}

TEST(CSocket, ClosingWhenConnectedWaitsForThePeersClose)
{
    ClientPair p;
    // Closing while connected only moves to closing; the peer then sees the end of sending. The
    // object reaches closed and fires OnClose only after the peer closes too.
    p.client.CloseSocket();
    EXPECT_EQ(p.client.State(), CSocket::sckClosing);
    bool closed = false;
    rawRead(p.peer, -1, 5000, &closed);
    EXPECT_TRUE(closed) << "the peer sees our end of sending";
    ::close(p.peer);
    p.peer = -1;
    ASSERT_TRUE(spinUntil([&] { return p.log.has(QStringLiteral("close")); }));
    EXPECT_EQ(p.client.State(), CSocket::sckClosed);
}

TEST(CSocket, ValuesTravelInTheirMemoryForm)
{
    // Expected wire forms, all little-endian. Integer is two bytes. Boolean true is two bytes of
    // all ones. Currency sends its stored 64-bit integer, so 12345678 is 0xBC614E. A date is a
    // double of days with the time as the fraction, so noon adds .5. Before day zero the fraction
    // takes the day's sign, so 6:00 on day -1 is -1.25, not -0.75. A string goes out one byte per
    // character, so é becomes 0xE9.
    const struct {
        QVariant value;
        int type;
        QByteArray wire;
    } cases[] = {
        {QVariant::fromValue<uchar>(0xAB), CSocket::vbByte, bytes({0xAB})},
        {QVariant::fromValue<short>(-2), CSocket::vbInteger, bytes({0xFE, 0xFF})},
        {QVariant(true), CSocket::vbBoolean, bytes({0xFF, 0xFF})},
        {QVariant(false), CSocket::vbBoolean, bytes({0x00, 0x00})},
        {QVariant(0x01020304), CSocket::vbLong, bytes({0x04, 0x03, 0x02, 0x01})},
        {QVariant::fromValue<float>(1.5f), CSocket::vbSingle, bytes({0x00, 0x00, 0xC0, 0x3F})},
        {QVariant(1.5), CSocket::vbDouble, bytes({0, 0, 0, 0, 0, 0, 0xF8, 0x3F})},
        {QVariant::fromValue(CSocket::Currency{12345678}), CSocket::vbCurrency, bytes({0x4E, 0x61, 0xBC, 0, 0, 0, 0, 0})},
        {QVariant(QDateTime(QDate(2000, 1, 1), QTime(12, 0))), CSocket::vbDate, doubleBytes(36526.5)},
        {QVariant(QDateTime(QDate(1899, 12, 29), QTime(6, 0))), CSocket::vbDate, doubleBytes(-1.25)},
        {QVariant(QStringLiteral("A\u00e9")), CSocket::vbString, bytes({0x41, 0xE9})},
        {QVariant(bytes({0x00, 0xFF, 0x0D})), CSocket::vbByteArray, bytes({0x00, 0xFF, 0x0D})},
    };
    ClientPair p;
    for (const auto &c : cases) {
        p.client.SendData(c.value);
        // Each value is sent and checked on the wire. The same bytes are then sent back and read
        // with the type code, which must rebuild an equal QVariant and empty the buffer.
        EXPECT_EQ(rawRead(p.peer, c.wire.size()), c.wire) << c.type;
        rawWrite(p.peer, c.wire);
        ASSERT_TRUE(spinUntil([&] { return p.client.BytesReceived() == c.wire.size(); })) << c.type;
        QVariant back;
        p.client.GetData(back, c.type);
        EXPECT_EQ(back, c.value) << c.type;
        EXPECT_EQ(p.client.BytesReceived(), 0) << c.type;
    }
    // A qint64 has no memory form, so SendData writes nothing and the peer's short read comes back
    // empty.
    p.client.SendData(QVariant::fromValue<qint64>(5));
    rawWrite(p.peer, "x");
    EXPECT_TRUE(rawRead(p.peer, 1, 100).isEmpty()) << "a type of no memory form sends nothing";
}

TEST(CSocket, GetDataAndPeekDataTakeWhatTheyAreAskedFor)
{
    // Ten bytes: two that read as 0x1234 little-endian, then eight letters. They are sent again
    // before every case.
    const QByteArray waiting = bytes({0x34, 0x12, 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'});
    const QString all = QString::fromLatin1(waiting);
    const QVariant untouched(QStringLiteral("untouched"));
    // A length of 0, or one over what waits, takes everything; a peek leaves all 10 bytes. A
    // fixed-size type given a longer length still takes that whole length, so 4 bytes for a 2-byte
    // Integer leaves 6. Boolean reads the nonzero 0x1234 as true.
    const struct {
        bool peek;
        std::optional<int> type;
        std::optional<int> maxLen;
        QVariant expected;
        int left;
    } cases[] = {
        {false, {}, {}, all, 0},
        {false, CSocket::vbString, 3, all.left(3), 7},
        {false, CSocket::vbString, 0, all, 0},
        {false, CSocket::vbString, 20, all, 0},
        {true, CSocket::vbString, 3, all.left(3), 10},
        {false, CSocket::vbByteArray, 4, waiting.left(4), 6},
        // A fixed-size type without a length takes its own size.
        {false, CSocket::vbInteger, {}, QVariant::fromValue<short>(0x1234), 8},
        {true, CSocket::vbInteger, {}, QVariant::fromValue<short>(0x1234), 10},
        {false, CSocket::vbInteger, 4, QVariant::fromValue<short>(0x1234), 6},
        {false, CSocket::vbBoolean, {}, QVariant(true), 8},
        // A type code of no value: the bytes taken are gone, the variable keeps its value.
        {false, 9, 3, untouched, 7},
    };
    ClientPair p;
    // Drains whatever is left with an untyped GetData, sends the ten bytes again, and waits until
    // all of them are buffered.
    auto refill = [&] {
        QVariant drain;
        p.client.GetData(drain);
        rawWrite(p.peer, waiting);
        return spinUntil([&] { return p.client.BytesReceived() == waiting.size(); });
    };
    for (const auto &c : cases) {
        // The row index comes from the element's position in the array and labels any failure.
        const int row = int(&c - cases);
        ASSERT_TRUE(refill()) << row;
        QVariant data = untouched;
        if (c.peek)
            p.client.PeekData(data, c.type, c.maxLen);
        else
            p.client.GetData(data, c.type, c.maxLen);
        EXPECT_EQ(data, c.expected) << row;
        EXPECT_EQ(p.client.BytesReceived(), c.left) << row;
    }

    // Fewer bytes than a fixed-size type needs: an error, and nothing is taken.
    ASSERT_TRUE(refill());
    QVariant data = untouched;
    // A Long needs 4 bytes and the length of 2 is too short, so 10022 is raised and all 10 bytes
    // stay.
    SocketError e = raised([&] { p.client.GetData(data, CSocket::vbLong, 2); });
    EXPECT_EQ(e.number(), 10022);
    EXPECT_EQ(e.source(), QStringLiteral("CSocket.GetData"));
    EXPECT_EQ(p.client.BytesReceived(), 10);
    // Takes 8 of the 10 bytes, leaving 2, so the Double peek below, which needs 8 bytes, finds too
    // few waiting.
    p.client.GetData(data, CSocket::vbByteArray, 8);
    ASSERT_EQ(p.client.BytesReceived(), 2);
    data = untouched;
    e = raised([&] { p.client.PeekData(data, CSocket::vbDouble); });
    EXPECT_EQ(e.number(), 10022);
    EXPECT_EQ(data, untouched);
    EXPECT_EQ(p.client.BytesReceived(), 2);

    // An empty buffer leaves the variable alone.
    p.client.GetData(data);
    data = untouched;
    p.client.GetData(data, CSocket::vbLong);
    EXPECT_EQ(data, untouched);
}

TEST(CSocket, ListensAndAcceptsOnASecondObject)
{
    CSocket server;
    EventLog serverLog(&server);
    server.Listen();
    EXPECT_EQ(server.State(), CSocket::sckListening);
    ASSERT_NE(server.LocalPort(), 0);
    CSocket taker;
    // Setting the taker to UDP first shows that Accept takes the protocol from the accepted
    // socket, which is a stream socket.
    taker.setProtocol(CSocket::sckUDPProtocol);
    EventLog takerLog(&taker);
    // The request id goes to a second object, which takes over the connection while the server
    // keeps listening.
    QObject::connect(&server, &CSocket::OnConnectionRequest, &server, [&](int id) { taker.Accept(id); });

    CSocket client;
    EventLog clientLog(&client);
    client.Connect(QStringLiteral("127.0.0.1"), server.LocalPort());
    ASSERT_TRUE(spinUntil([&] { return taker.State() == CSocket::sckConnected && clientLog.has(QStringLiteral("connect")); }));
    EXPECT_EQ(taker.Protocol(), CSocket::sckTCPProtocol) << "taken from the socket's type";
    // The taken connection's remote port is the client's local port, and its local port is the
    // listening port.
    EXPECT_EQ(taker.RemotePort(), client.LocalPort());
    EXPECT_EQ(taker.RemoteHost(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(taker.LocalPort(), server.LocalPort());

    client.SendData(QStringLiteral("ping"));
    ASSERT_TRUE(spinUntil([&] { return taker.BytesReceived() == 4; }));
    taker.SendData(QStringLiteral("pong"));
    ASSERT_TRUE(spinUntil([&] { return client.BytesReceived() == 4; }));

    // The client closes: the taker ends with OnClose and closes its side, which ends the client.
    client.CloseSocket();
    EXPECT_EQ(client.State(), CSocket::sckClosing);
    ASSERT_TRUE(spinUntil([&] { return takerLog.has(QStringLiteral("close")) && clientLog.has(QStringLiteral("close")); }));
    EXPECT_EQ(taker.State(), CSocket::sckClosed);
    EXPECT_EQ(client.State(), CSocket::sckClosed);
    EXPECT_EQ(server.State(), CSocket::sckListening);
}

TEST(CSocket, AConnectionRequestNobodyAcceptsIsClosed)
{
    CSocket server;
    EventLog log(&server);
    server.Listen();
    // Nobody accepts this request. Once the request event has been handled, its socket is closed
    // and the raw peer reads end of data.
    const int raw = rawConnect(server.LocalPort());
    ASSERT_TRUE(spinUntil([&] { return log.has(QStringLiteral("request")); }));
    bool closed = false;
    rawRead(raw, -1, 5000, &closed);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(sk::isSelected(log.requests.value(0)));
    ::close(raw);
}

TEST(CSocket, AcceptClosesTheSocketTheObjectHad)
{
    CSocket server;
    server.Listen();
    CSocket taker;
    // Bind gives the taker its own socket before Accept. Accept closes that socket and uses the
    // request's socket instead, so only the listener and the connection stay registered.
    taker.Bind();
    const int old = taker.SocketHandle();
    QObject::connect(&server, &CSocket::OnConnectionRequest, &server, [&](int id) { taker.Accept(id); });
    const int raw = rawConnect(server.LocalPort());
    ASSERT_TRUE(spinUntil([&] { return taker.State() == CSocket::sckConnected; }));
    EXPECT_NE(taker.SocketHandle(), old);
    EXPECT_FALSE(sk::isSelected(old));
    EXPECT_EQ(mdlSocketSupport::RegisteredSockets(), 2) << "the listener and the taken connection";
    ::close(raw);
}

TEST(CSocket, UdpPeersTalkAndStrangersAreNotHeard)
{
    CSocket a;
    a.setProtocol(CSocket::sckUDPProtocol);
    // Port 0 gets a port chosen by the system, read back through LocalPort.
    a.Bind(0, QStringLiteral("127.0.0.1"));
    ASSERT_NE(a.LocalPort(), 0);
    CSocket b;
    b.setProtocol(CSocket::sckUDPProtocol);
    b.Bind(0, QStringLiteral("127.0.0.1"));
    // The second socket names the first as its remote end. The first has no remote set and takes
    // whoever sent what it received as its peer.
    b.setRemoteHost(QStringLiteral("127.0.0.1"));
    b.setRemotePort(a.LocalPort());

    b.SendData(QStringLiteral("ping"));
    ASSERT_TRUE(spinUntil([&] { return a.BytesReceived() == 4; }));
    EXPECT_EQ(a.RemotePort(), b.LocalPort()) << "the sender becomes the peer";
    EXPECT_EQ(a.RemoteHostIP(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(a.RemoteHost(), QStringLiteral("localhost"));
    a.SendData(QStringLiteral("pong"));
    ASSERT_TRUE(spinUntil([&] { return b.BytesReceived() == 4; }));

    // b chose its peer: a datagram from anyone else is dropped.
    const int stranger = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const sockaddr_in to = loopback(quint16(b.LocalPort()));
    ::sendto(stranger, "evil", 4, 0, reinterpret_cast<const sockaddr *>(&to), sizeof to);
    // The peer's next datagram comes after the stranger's.
    a.SendData(QStringLiteral("pong!"));
    // The stranger's 4 bytes are dropped, so 4 + 5 = 9 bytes from the peer arrive. Waiting for at
    // least 9 and then requiring exactly 9 would catch a stranger's datagram that got through,
    // since that would make 13.
    ASSERT_TRUE(spinUntil([&] { return b.BytesReceived() >= 9; }));
    EXPECT_EQ(b.BytesReceived(), 9);
    EXPECT_EQ(b.RemotePort(), a.LocalPort());
    ::close(stranger);

    // An address ending in .255 turns broadcasting on, any other turns it off.
    b.setRemoteHost(QStringLiteral("127.255.255.255"));
    EXPECT_EQ(sk::intOption(b.SocketHandle(), sk::IntOption::Broadcast), 1);
    b.setRemoteHost(QStringLiteral("127.0.0.1"));
    EXPECT_EQ(sk::intOption(b.SocketHandle(), sk::IntOption::Broadcast), 0);
}

TEST(CSocket, ProtocolCanOnlyBeChangedWithoutASocket)
{
    CSocket s;
    // Without a socket the protocol switches freely. After Bind makes a TCP socket, a switch to
    // UDP is ignored and the socket type stays 1, a stream socket.
    s.setProtocol(CSocket::sckUDPProtocol);
    EXPECT_EQ(s.Protocol(), CSocket::sckUDPProtocol);
    s.setProtocol(CSocket::sckTCPProtocol);
    s.Bind();
    s.setProtocol(CSocket::sckUDPProtocol);
    EXPECT_EQ(s.Protocol(), CSocket::sckTCPProtocol);
    EXPECT_EQ(sk::intOption(s.SocketHandle(), sk::IntOption::Type), 1);
}

TEST(CSocket, AHandlerMayEndTheObjectInTheMiddleOfAnEvent)
{
    RawListener listener;
    auto *client = new CSocket;
    QPointer<CSocket> watch(client);
    // The handler deletes the object from inside its own data event, and the close arriving with
    // the data must not be delivered to it.
    QObject::connect(client, &CSocket::OnDataArrival, client, [&] { delete client; });
    client->Connect(QStringLiteral("127.0.0.1"), listener.port());
    const int peer = listener.accept();
    ASSERT_TRUE(spinUntil([&] { return watch && watch->State() == CSocket::sckConnected; }));
    // Data and the close at once: the close must not reach the ended object.
    rawWrite(peer, "bye");
    ::close(peer);
    ASSERT_TRUE(spinUntil([&] { return watch.isNull(); }));
    // The close that was on its way is handed out.
    QCoreApplication::sendPostedEvents();
    // Once the object is gone and queued events are delivered, no socket stays registered and the
    // message window no longer exists.
    EXPECT_EQ(mdlSocketSupport::RegisteredSockets(), 0);
    EXPECT_FALSE(mdlSocketSupport::MessageWindowExists());
}

TEST(CSocket, ConnectingAConnectedSocketRaisesAndChangesNothing)
{
    ClientPair p;
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.log.has(QStringLiteral("connect")); }, 30000));
    const int port = p.client.RemotePort();
    // A connected socket refuses an empty host, another address and a name alike with 10056, and
    // keeps its state, remote host and port.
    for (const QString &host : {QString(), QStringLiteral("127.0.0.2"), QStringLiteral("localhost")}) {
        const SocketError e = raised([&] { p.client.Connect(host, port + 1); });
        EXPECT_EQ(e.number(), 10056) << host.toStdString();
        EXPECT_EQ(e.description(), QStringLiteral("Socket is already connected."));
        EXPECT_EQ(e.source(), QStringLiteral("CSocket.Connect"));
        EXPECT_EQ(p.client.State(), CSocket::sckConnected) << host.toStdString();
        EXPECT_EQ(p.client.RemoteHost(), QStringLiteral("127.0.0.1"));
        EXPECT_EQ(p.client.RemotePort(), port);
    }
    // The socket layer itself answers as the system would, not "would block".
    EXPECT_EQ(sk::connectTo(p.client.SocketHandle(), htonl(INADDR_LOOPBACK), quint16(port)), sk::SocketFailed);
    EXPECT_EQ(sk::lastError(), sk::ErrIsConnected);
    // A second connection would have announced itself before this byte arrives.
    rawWrite(p.peer, "x");
    ASSERT_TRUE(QTest::qWaitFor([&] { return p.log.has(QStringLiteral("data 1")); }, 30000));
    EXPECT_EQ(p.log.count(QStringLiteral("connect")), 1);
    EXPECT_EQ(p.client.State(), CSocket::sckConnected);
}

TEST(CSocket, ListeningOnAPortInUseRaisesFromListen)
{
    RawListener taken;
    CSocket server;
    // The raw listener already holds this port, so Listen raises 10048.
    server.setLocalPort(taken.port());
    const SocketError e = raised([&] { server.Listen(); });
    EXPECT_EQ(e.number(), 10048);
    EXPECT_EQ(e.description(), QStringLiteral("Address already in use."));
    EXPECT_EQ(e.source(), QStringLiteral("CSocket.Listen"));
}

TEST(CSocket, ADateOutsideItsRangeOverflowsAndTakesNothing)
{
    // Out-of-range values raise 6, "Overflow", and leave both the bytes and the variable
    // untouched. The byte-array read then drains those 8 bytes before the next case.
    const struct {
        double value;
        bool overflows;
    } cases[] = {
        {std::nan(""), true},
        {HUGE_VAL, true},
        {-HUGE_VAL, true},
        {1e300, true},
        {2958466.0, true},  // 1 January 10000
        {2958465.9999999995, true}, // 31 December 9999 within half a millisecond of midnight: 1 January 10000
        {-657435.0, true},  // 31 December 99
        {2958465.5, false}, // 31 December 9999, noon
        {-657434.0, false}, // 1 January 100
        {-657434.9999999999, false}, // the start of 2 January 100
    };
    ClientPair p;
    for (const auto &c : cases) {
        // Eight bytes wait at each check because the previous case either drained its bytes after
        // an overflow or had them taken by a successful date read.
        rawWrite(p.peer, doubleBytes(c.value));
        ASSERT_TRUE(QTest::qWaitFor([&] { return p.client.BytesReceived() == 8; }, 30000)) << c.value;
        const QVariant untouched(QStringLiteral("untouched"));
        QVariant data = untouched;
        const SocketError e = raised([&] { p.client.GetData(data, CSocket::vbDate); });
        if (!c.overflows) {
            EXPECT_EQ(e.number(), 0) << c.value;
            EXPECT_TRUE(data.toDateTime().isValid()) << c.value;
            continue;
        }
        EXPECT_EQ(e.number(), 6) << c.value;
        EXPECT_EQ(e.description(), QStringLiteral("Overflow"));
        EXPECT_EQ(e.source(), QStringLiteral("CSocket.GetData"));
        EXPECT_EQ(data, untouched) << c.value;
        EXPECT_EQ(p.client.BytesReceived(), 8) << "nothing is taken";
        p.client.GetData(data, CSocket::vbByteArray);
    }
}
