/*
 * Sends and receives typed values over one TCP or UDP socket, keeping outgoing bytes in a send
 * buffer with a sent position and incoming bytes in a receive buffer, and reports progress through
 * signals. The socket is opened on first need by EnsureSocket and registered with
 * mdlSocketSupport. Notifications come back through PostSocketEvent and PostGetHostEvent, which
 * carry on pending sends, connects and closes. Values become little-endian bytes in bytesOf and
 * are read back by TakeData through valueOf. m_socket is -1 whenever no socket is held, and
 * DestroySocket resets every per-connection field together.
 */
#include "utilities/CSocket.h"

#include "platform/Sockets.h"
#include "runtime/DateTime.h"
#include "runtime/Text.h"
#include "utilities/mdlSocketSupport.h"

#include <QtEndian>
#include <climits>
#include <cstring>

namespace sk = platform::sockets;
using mdlSocketSupport::SocketError;

// Request ids taken by Accept, shared by all instances; PostSocketEvent clears an id before
// emitting OnConnectionRequest and closes the request afterwards unless a handler put it back
// here.
QSet<int> CSocket::s_acceptedRequests;

namespace {

// Raised by SendData when a TCP object has no socket yet.
const QString kWrongState = QStringLiteral("Wrong protocol or connection state for the requested transaction or request.");
constexpr int kSendDataWrongState = CSocket::ErrWrongState;
constexpr int kInvalidArgument = sk::ErrInvalid;
// Chunk size used when the system reports a buffer size of zero or less.
constexpr int kFallbackChunk = 8192;
// Error number raised when a received date cannot be converted.
constexpr int kOverflowNumber = 6;

// Both helpers are marked noreturn, so callers need no return path after them.
[[noreturn]] void raise(int number, const char *source) { mdlSocketSupport::RaiseError(number, QString::fromLatin1(source)); }
[[noreturn]] void raiseLast(const char *source) { raise(sk::lastError(), source); }

// The port as the socket calls take it; outside 0 to 65535 raises error 6 with the caller's source.
uint16_t portOf(int64_t port, const char *source)
{
    try {
        return uint16_t(mdlSocketSupport::IntegerToUnsigned(mdlSocketSupport::UnsignedToInteger(port)));
    } catch (const SocketError &e) {
        // Only the source changes on the rethrow; the number and description stay those of the
        // range check.
        throw SocketError(e.number(), e.description(), QString::fromLatin1(source));
    }
}

template <class T>
QByteArray littleEndian(T value)
{
    // sizeof(T) bytes in little-endian order, so an int32_t of 1 gives the bytes 01 00 00 00.
    QByteArray b(int(sizeof(T)), Qt::Uninitialized);
    qToLittleEndian(value, b.data());
    return b;
}
template <class T>
T fromLittleEndian(const QByteArray &b)
{
    // Reads the first sizeof(T) bytes; callers must ensure that many exist, which valueOf does
    // through fixedSize.
    return qFromLittleEndian<T>(b.constData());
}

} // namespace

// The value returned by the service start-up is kept as the datagram size, used as both chunk
// sizes for UDP.
CSocket::CSocket(QObject *parent) : QObject(parent) { m_maxDatagram = mdlSocketSupport::InitWinsockService(); }

CSocket::~CSocket()
{
    // The socket is closed and unregistered before pending resolutions are dropped and the service
    // is cleaned up.
    vb::passOver([&] { DestroySocket(); });
    mdlSocketSupport::DropResolutions(this);
    mdlSocketSupport::CleanupWinsockService();
}

// Checked after emitting a signal: a handler may delete the object or swap its socket through
// Accept or a close, and the caller must then stop touching the old connection.
bool CSocket::stillOn(const QPointer<CSocket> &self, int socket) { return self && self->m_socket == socket; }

// ---- Values ----

int CSocket::fixedSize(int varType)
{
    // Zero marks a type with no fixed length, such as a string or byte array, or one that is
    // unknown.
    switch (varType) {
    case vbByte: return 1;
    case vbInteger:
    case vbBoolean: return 2;
    case vbLong:
    case vbSingle: return 4;
    case vbDouble:
    case vbCurrency:
    case vbDate: return 8;
    default: return 0;
    }
}

QByteArray CSocket::bytesOf(const QVariant &value)
{
    const QMetaType type = value.metaType();
    // Currency is a registered custom type, so it is matched before the switch over built-in type
    // ids.
    if (type == QMetaType::fromType<Currency>())
        return littleEndian<int64_t>(value.value<Currency>().scaled);
    switch (type.id()) {
    case QMetaType::UChar: return QByteArray(1, char(value.value<uchar>()));
    case QMetaType::Short: return littleEndian<int16_t>(value.value<short>());
    // A boolean goes out as a 16-bit value, true as -1, i.e. the bytes FF FF.
    case QMetaType::Bool: return littleEndian<int16_t>(value.toBool() ? -1 : 0);
    case QMetaType::Int: return littleEndian<int32_t>(value.toInt());
    case QMetaType::Float: return littleEndian<float>(value.toFloat());
    case QMetaType::Double: return littleEndian<double>(value.toDouble());
    case QMetaType::QDateTime: return littleEndian<double>(vb::DoubleFromDate(value.toDateTime()));
    case QMetaType::QString: return vb::toAnsi(value.toString());
    case QMetaType::QByteArray: return value.toByteArray();
    // Any other type gives no bytes, so SendData then adds nothing to the buffer.
    default: return QByteArray();
    }
}

std::optional<QVariant> CSocket::valueOf(const QByteArray &bytes, int varType, const char *source)
{
    // Too few bytes for a fixed-size type yields nothing, and the caller leaves its data
    // unchanged.
    if (bytes.size() < fixedSize(varType))
        return std::nullopt;
    switch (varType) {
    case vbString: return QVariant(vb::fromAnsi(bytes));
    case vbByteArray: return QVariant(bytes);
    case vbByte: return QVariant::fromValue<uchar>(uchar(bytes[0]));
    case vbInteger: return QVariant::fromValue<short>(fromLittleEndian<int16_t>(bytes));
    // Any nonzero 16-bit value reads as true, not only -1.
    case vbBoolean: return QVariant(fromLittleEndian<int16_t>(bytes) != 0);
    case vbLong: return QVariant::fromValue<int>(fromLittleEndian<int32_t>(bytes));
    case vbSingle: return QVariant::fromValue<float>(fromLittleEndian<float>(bytes));
    case vbDouble: return QVariant(fromLittleEndian<double>(bytes));
    case vbCurrency: return QVariant::fromValue(Currency{fromLittleEndian<int64_t>(bytes)});
    case vbDate: {
        const std::optional<QDateTime> date = vb::DateFromDouble(fromLittleEndian<double>(bytes));
        if (!date)
            throw SocketError(kOverflowNumber, QString::fromLatin1(vb::kOverflow), QString::fromLatin1(source));
        return QVariant(*date);
    }
    default: return std::nullopt;
    }
}

// ---- The socket ----

void CSocket::EnsureSocket(const char *source)
{
    // Repeated calls are cheap: an open socket is kept as it is.
    if (m_socket != -1)
        return;
    const int s = sk::openSocket(isUdp() ? sk::SocketType::Datagram : sk::SocketType::Stream);
    if (s == sk::InvalidSocket)
        raiseLast(source);
    // A socket that cannot be registered is closed at once so it is not left open without events.
    if (!mdlSocketSupport::RegisterSocket(s, this)) {
        const mdlSocketSupport::ErrorInformation e = mdlSocketSupport::Err();
        sk::closeSocket(s);
        throw SocketError(e.Number, e.Description, QString::fromLatin1(source));
    }
    m_socket = s;
    // Chunk sizes are read only now because the TCP ones come from options of the open socket.
    ReadChunkSizes();
}

void CSocket::ReadChunkSizes()
{
    // UDP reads and writes whole datagrams, so both chunks are the largest datagram.
    if (isUdp()) {
        m_recvChunk = m_sendChunk = m_maxDatagram;
        return;
    }
    m_recvChunk = sk::intOption(m_socket, sk::IntOption::ReceiveBuffer);
    m_sendChunk = sk::intOption(m_socket, sk::IntOption::SendBuffer);
    if (m_recvChunk <= 0)
        m_recvChunk = kFallbackChunk;
    if (m_sendChunk <= 0)
        m_sendChunk = kFallbackChunk;
}

void CSocket::DestroySocket()
{
    m_recvBuffer.clear();
    // What was not sent belongs to the connection that ends here, never to the next one.
    m_sendBuffer.clear();
    m_sendPos = 0;
    m_sending = false;
    const int s = m_socket;
    // The handle is cleared before the close, so even a failing close leaves the object without a
    // socket; the error is raised afterwards.
    m_socket = -1;
    m_bound = false;
    m_broadcast = false;
    if (s == -1)
        return;
    mdlSocketSupport::UnregisterSocket(s);
    if (sk::closeSocket(s) != 0)
        raiseLast("CSocket.DestroySocket");
}

// ---- Sending ----

void CSocket::SendData(const QVariant &data)
{
    // UDP needs no connection and opens its socket on demand; TCP must already have one from
    // Connect or Accept.
    if (isUdp())
        EnsureSocket("CSocket.SendData");
    else if (m_socket == -1)
        throw SocketError(kSendDataWrongState, kWrongState, QStringLiteral("CSocket.SendData"));
    // A send that still waits keeps its place: the new bytes go after it.
    if (m_sendPos > 0) {
        // Bytes already sent are dropped before appending: with 10 bytes buffered and 4 sent, the
        // 4 go and the new data follows the remaining 6.
        m_sendBuffer.remove(0, m_sendPos);
        m_sendPos = 0;
    }
    m_sendBuffer += bytesOf(data);
    // Marks a send in progress, so the Write event that follows a drained buffer emits
    // OnSendComplete once.
    m_sending = true;
    SendBuffer("CSocket.SendData");
}

void CSocket::SendBuffer(const char *source)
{
    const QPointer<CSocket> self(this);
    const int socket = m_socket;
    // A UDP peer with no address yet is resolved first; m_afterResolve of 1 makes PostGetHostEvent
    // resume this send instead of connecting.
    if (isUdp() && m_remoteHostIP.isEmpty()) {
        m_afterResolve = 1;
        m_resolveTask = mdlSocketSupport::ResolveHost(m_remoteHost, this);
        if (m_resolveTask == 0) {
            const mdlSocketSupport::ErrorInformation e = mdlSocketSupport::Err();
            throw SocketError(e.Number, e.Description, e.Source);
        }
        emit OnSendProgress(0, int(m_sendBuffer.size() - m_sendPos));
        return;
    }
    uint32_t address = 0;
    uint16_t port = 0;
    if (isUdp()) {
        const std::optional<uint32_t> a = sk::parseDotted(m_remoteHostIP);
        if (!a)
            raise(sk::ErrAddressNotAvailable, source);
        address = *a;
        port = portOf(m_remotePort, source);
    }
    // TCP goes on while the network takes bytes: only a send that would block brings another
    // Write event.
    for (;;) {
        const qsizetype waiting = m_sendBuffer.size() - m_sendPos;
        // The send calls take an int length, so one call never offers more than INT_MAX bytes.
        const int length = int(std::min<qsizetype>(waiting, INT_MAX));
        int n = 0;
        if (length > 0) {
            const char *from = m_sendBuffer.constData() + m_sendPos;
            n = isUdp() ? sk::sendBytesTo(m_socket, from, length, address, port) : sk::sendBytes(m_socket, from, length);
        }
        if (n == sk::SocketFailed) {
            if (sk::lastError() == sk::ErrWouldBlock)
                return;
            raiseLast(source);
        }
        m_sendPos += n;
        const qsizetype rest = m_sendBuffer.size() - m_sendPos;
        if (rest == 0) {
            m_sendBuffer.clear();
            m_sendPos = 0;
            // Completion is reported from the event loop, after the current handler.
            sk::postEvent(m_socket, sk::EventWrite, 0);
        }
        // Reports bytes just sent and bytes left: 6 sent of 10 buffered gives (6, 4).
        emit OnSendProgress(n, int(rest));
        // UDP sends one datagram per call, and a send of zero bytes or a handler that replaced the
        // socket ends the loop too.
        if (rest == 0 || isUdp() || n == 0 || !stillOn(self, socket))
            return;
    }
}

// ---- Receiving ----

int CSocket::ReceiveChunk()
{
    // The scratch chunk follows m_recvChunk, which Accept may change by reading new socket
    // options.
    if (m_chunk.size() != m_recvChunk)
        m_chunk.resize(m_recvChunk);
    if (!isUdp()) {
        const int n = sk::receiveBytes(m_socket, m_chunk.data(), int(m_chunk.size()));
        if (n > 0)
            m_recvBuffer.append(m_chunk.constData(), n);
        return n;
    }
    uint32_t from = 0;
    uint16_t fromPort = 0;
    const int n = sk::receiveBytesFrom(m_socket, m_chunk.data(), int(m_chunk.size()), &from, &fromPort);
    // A negative result goes back unchanged so RecvToBuffer can tell a would-block from a failure.
    if (n < 0)
        return n;
    const QString fromIP = sk::dottedText(from);
    // A peer the program chose is the only one heard.
    if (m_peerChosen && (fromIP != m_remoteHostIP || int(fromPort) != m_remotePort))
        return 0;
    // The sender becomes the remote peer, so a later SendData replies to it.
    m_remotePort = fromPort;
    m_remoteHostIP = fromIP;
    const QString name = sk::hostNameOf(from);
    m_remoteHost = name.isEmpty() ? fromIP : name;
    m_recvBuffer.append(m_chunk.constData(), n);
    return n;
}

int CSocket::RecvToBuffer()
{
    const int n = ReceiveChunk();
    if (n < 0) {
        // Nothing to read is not an error, so a Read event with no data returns 0 and emits
        // nothing.
        if (sk::lastError() == sk::ErrWouldBlock)
            return 0;
        raiseLast("CSocket.RecvToBuffer");
    }
    return n;
}

void CSocket::TakeData(QVariant &data, std::optional<int> varType, std::optional<int> maxLen, bool remove, const char *source)
{
    // An empty buffer leaves data unchanged and raises nothing, even for fixed-size types.
    if (m_recvBuffer.isEmpty())
        return;
    const int type = varType.value_or(vbString);
    const int limit = maxLen.value_or(0);
    const int size = fixedSize(type);
    // With 10 bytes buffered, a maxLen of 4 takes 4, while a maxLen of 0 or 20 takes all 10.
    qsizetype take = (limit > 0 && limit <= m_recvBuffer.size()) ? limit : m_recvBuffer.size();
    if (size > 0) {
        // For a Long (4 bytes) with no maxLen, take is 4; with only 3 bytes buffered, or a maxLen
        // of 2, the argument error is raised.
        if (limit <= 0)
            take = size;
        if (take > m_recvBuffer.size() || take < size)
            raise(kInvalidArgument, source);
    }
    const std::optional<QVariant> value = valueOf(m_recvBuffer.left(take), type, source);
    // Conversion comes first, so bytes stay buffered when valueOf raises; a maxLen of 8 for a Long
    // reads the first 4 bytes and removes all 8.
    if (remove)
        m_recvBuffer.remove(0, take);
    if (value)
        data = *value;
}

void CSocket::GetData(QVariant &data, std::optional<int> varType, std::optional<int> maxLen)
{
    TakeData(data, varType, maxLen, true, "CSocket.GetData");
}

void CSocket::PeekData(QVariant &data, std::optional<int> varType, std::optional<int> maxLen)
{
    TakeData(data, varType, maxLen, false, "CSocket.PeekData");
}

// ---- Connecting, listening, closing ----

void CSocket::Connect(const QString &remoteHost, std::optional<int64_t> remotePort)
{
    EnsureSocket("CSocket.Connect");
    // A connection made stays as it is, with its host and port.
    if (!isUdp() && sk::isConnected(m_socket))
        raise(sk::ErrIsConnected, "CSocket.Connect");
    if (!remoteHost.isEmpty())
        m_remoteHost = remoteHost;
    // The stored port is clamped to int range; range errors are raised by the portOf check that
    // follows.
    if (remotePort)
        m_remotePort = int(std::clamp<int64_t>(*remotePort, INT_MIN, INT_MAX));
    if (m_remoteHost.isEmpty())
        raise(sk::ErrAddressNotAvailable, "CSocket.Connect");
    portOf(remotePort.value_or(m_remotePort), "CSocket.Connect");
    // Zero makes a finished resolution go on to connect rather than send.
    m_afterResolve = 0;
    // A dotted address skips resolution and connects at once.
    if (const std::optional<uint32_t> address = sk::parseDotted(m_remoteHost)) {
        m_remoteHostIP = m_remoteHost;
        ConnectToAddress(*address, "CSocket.Connect");
        return;
    }
    m_state = sckResolvingHost;
    m_resolveTask = mdlSocketSupport::ResolveHost(m_remoteHost, this);
    // A resolution that cannot start leaves the object in error with no socket before the error is
    // raised.
    if (m_resolveTask == 0) {
        const mdlSocketSupport::ErrorInformation e = mdlSocketSupport::Err();
        m_state = sckError;
        vb::passOver([&] { DestroySocket(); });
        throw SocketError(e.Number, e.Description, e.Source);
    }
}

void CSocket::ConnectToAddress(uint32_t address, const char *source)
{
    const uint16_t port = portOf(m_remotePort, source);
    // The socket does not block, so would-block means the connection is under way; EventConnect
    // completes it.
    if (sk::connectTo(m_socket, address, port) == 0 || sk::lastError() == sk::ErrWouldBlock) {
        m_state = sckConnecting;
        return;
    }
    raiseLast(source);
}

void CSocket::CloseSocket()
{
    if (m_socket == -1)
        return;
    if (m_state == sckConnected) {
        // The close completes with the peer's close.
        m_state = sckClosing;
        sk::shutdownSending(m_socket);
        return;
    }
    // Any state other than connected ends at once, with no wait for the peer.
    vb::passOver([&] { DestroySocket(); });
    m_state = sckClosed;
}

void CSocket::Bind(std::optional<int64_t> localPort, const QString &localIP)
{
    EnsureSocket("CSocket.Bind");
    if (!localIP.isEmpty())
        m_localIP = localIP;
    // A port of zero or less keeps the earlier local port; values above 65535 are stored and then
    // rejected by portOf.
    if (localPort && *localPort > 0)
        m_localPort = int(std::min<int64_t>(*localPort, INT_MAX));
    BindLocal("CSocket.Bind");
}

void CSocket::BindLocal(const char *source)
{
    uint32_t address = 0;
    // No local IP binds to address 0.
    if (!m_localIP.isEmpty()) {
        const std::optional<uint32_t> a = sk::parseDotted(m_localIP);
        if (!a)
            raise(sk::ErrAddressNotAvailable, source);
        address = *a;
    }
    if (sk::bindTo(m_socket, address, portOf(m_localPort, source)) != 0)
        raiseLast(source);
    m_bound = true;
    // The port the system gave when none was asked for.
    ReadLocalAddress(source);
}

uint32_t CSocket::ReadLocalAddress(const char *source)
{
    uint32_t address = 0;
    uint16_t port = 0;
    if (sk::localAddress(m_socket, &address, &port) != 0)
        raiseLast(source);
    // The system's view replaces what was asked for, both port and address.
    m_localPort = port;
    m_localIP = sk::dottedText(address);
    return address;
}

void CSocket::Listen()
{
    EnsureSocket("CSocket.Listen");
    // An unbound socket is bound here with the stored local port and IP.
    if (!m_bound)
        BindLocal("CSocket.Listen");
    if (sk::listenOn(m_socket, 5) != 0) {
        m_state = sckError;
        raiseLast("CSocket.Listen");
    }
    m_state = sckListening;
}

void CSocket::Accept(int requestID)
{
    // The object takes the new connection in place of any socket it had.
    if (m_socket != -1)
        vb::passOver([&] { DestroySocket(); });
    // Recording the id tells PostSocketEvent that the request was taken and must not be closed.
    s_acceptedRequests.insert(requestID);
    // The accepted request's id is itself the socket handle.
    m_socket = requestID;
    ReadLocalAddress("CSocket.Accept");
    m_localHostName = m_localIP;
    uint32_t address = 0;
    uint16_t port = 0;
    if (sk::peerAddress(m_socket, &address, &port) != 0)
        raiseLast("CSocket.Accept");
    m_remotePort = port;
    m_remoteHostIP = sk::dottedText(address);
    m_remoteHost = m_remoteHostIP;
    const int type = sk::intOption(m_socket, sk::IntOption::Type);
    if (type == sk::SocketFailed)
        raiseLast("CSocket.Accept");
    // The protocol follows the accepted socket's own type, whatever was set before.
    m_protocol = type == int(sk::SocketType::Stream) ? sckTCPProtocol : sckUDPProtocol;
    ReadChunkSizes();
    if (!mdlSocketSupport::RegisterSocket(m_socket, this)) {
        const mdlSocketSupport::ErrorInformation e = mdlSocketSupport::Err();
        throw SocketError(e.Number, e.Description, QStringLiteral("CSocket.Accept"));
    }
    m_state = sckConnected;
}

// ---- Properties ----

void CSocket::setProtocol(int protocol)
{
    // The protocol can change only while no socket exists.
    if (m_socket == -1)
        m_protocol = protocol;
}

void CSocket::setRemoteHost(const QString &host)
{
    m_remoteHost = host;
    // Naming a UDP peer turns on the filter in ReceiveChunk, so datagrams from other senders are
    // dropped.
    if (isUdp())
        m_peerChosen = true;
    if (!sk::parseDotted(host))
        return;
    m_remoteHostIP = host;
    if (!isUdp())
        return;
    EnsureSocket("CSocket.RemoteHost");
    const bool broadcast = host.endsWith(QLatin1String(".255"));
    if (broadcast != m_broadcast)
        SetBroadcast(broadcast);
}

void CSocket::SetBroadcast(bool on)
{
    if (sk::setIntOption(m_socket, sk::IntOption::Broadcast, on ? 1 : 0) != 0)
        raiseLast("CSocket.RemoteHost");
    m_broadcast = on;
}

// ---- Notifications ----

void CSocket::PostSocketEvent(int event, int error)
{
    const QPointer<CSocket> self(this);
    const int socket = m_socket;
    // An error report destroys the socket before OnError; the cancel flag is not read afterwards.
    if (error >= 1) {
        m_state = sckError;
        vb::passOver([&] { DestroySocket(); });
        bool cancel = false;
        emit OnError(error, mdlSocketSupport::GetErrorDescription(error), 0, QString(), QString(), 0, &cancel);
        return;
    }
    switch (event) {
    case sk::EventRead:
        if (RecvToBuffer() > 0)
            emit OnDataArrival(int(m_recvBuffer.size()));
        return;
    case sk::EventWrite:
        // A Write event either resumes a send cut short by would-block or, once the buffer is
        // drained, reports completion.
        if (m_sendPos < m_sendBuffer.size()) {
            SendBuffer("CSocket.PostSocketEvent");
        } else if (m_sending) {
            m_sending = false;
            emit OnSendComplete();
        }
        return;
    case sk::EventAccept: {
        const int request = sk::acceptOn(m_socket);
        if (request == sk::InvalidSocket)
            raiseLast("CSocket.PostSocketEvent");
        // Any stale record of this id is cleared, so only an Accept made during the handler keeps
        // the request open.
        s_acceptedRequests.remove(request);
        emit OnConnectionRequest(request);
        // A request nobody accepted is not left open.
        if (!s_acceptedRequests.remove(request))
            sk::closeSocket(request);
        return;
    }
    case sk::EventConnect: {
        const QString name = sk::hostNameOf(ReadLocalAddress("CSocket.PostSocketEvent"));
        m_localHostName = name.isEmpty() ? m_localIP : name;
        m_state = sckConnected;
        emit OnConnect();
        return;
    }
    case sk::EventClose: {
        // What the peer sent before it closed arrives first.
        while (ReceiveChunk() > 0) {
            emit OnDataArrival(int(m_recvBuffer.size()));
            if (!stillOn(self, socket))
                return;
        }
        // A close started by the peer still tries to flush unsent bytes; a close started by
        // CloseSocket has already stopped sending.
        if (m_state != sckClosing) {
            m_state = sckClosing;
            // The last send may fail (the peer is gone); the close goes on all the same.
            if (m_sendPos < m_sendBuffer.size())
                vb::passOver([&] { SendBuffer("CSocket.PostSocketEvent"); });
            if (!stillOn(self, socket))
                return;
        }
        vb::passOver([&] { DestroySocket(); });
        m_state = sckClosed;
        emit OnClose();
        return;
    }
    default:
        return;
    }
}

void CSocket::PostGetHostEvent(uint32_t task, uint32_t address, const QString &hostName, int error)
{
    if (error > 0) {
        m_state = sckError;
        bool cancel = false;
        emit OnError(error, mdlSocketSupport::GetErrorDescription(error), 0, QString(), QString(), 0, &cancel);
        return;
    }
    // Results for a task other than the current one are ignored, as is task 0.
    if (task == 0 || task != m_resolveTask)
        return;
    m_resolveTask = 0;
    m_state = sckHostResolved;
    m_remoteHost = hostName;
    m_remoteHostIP = sk::dottedText(address);
    if (m_afterResolve == 1) {
        SendBuffer("CSocket.PostGetHostEvent");
        return;
    }
    // Connect errors are reported through OnError because this runs from a notification, not from
    // a caller that could catch them.
    try {
        ConnectToAddress(address, "CSocket.PostGetHostEvent");
    } catch (const SocketError &e) {
        bool cancel = false;
        emit OnError(e.number(), e.description(), 0, e.source(), QString(), 0, &cancel);
    }
}
