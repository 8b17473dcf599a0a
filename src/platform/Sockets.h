#pragma once
// Our stand-in for the Windows sockets service on Linux: the socket calls the program's socket
// class makes, answering with the Windows sockets error numbers, and the two asynchronous services
// it relies on: notifications of a socket's network events delivered to a message window
// (non-blocking sockets watched by QSocketNotifiers, on the user-interface thread), and host-name
// resolution on a worker thread whose answer reaches the message window through the event loop.
//
// The event model is the Windows one: connect completes with a Connect event (and a first Write
// event); Read comes while data waits; Write comes again only after a send would have blocked;
// Close comes once when the peer has closed (with the reset error when it reset); Accept comes
// while a listening socket has a connection waiting. A notification is delivered only while its
// socket is still selected for the window it was meant for.
//
// Addresses are IPv4 addresses in network byte order, as the program's records hold them.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <optional>

namespace platform::sockets {

// Network events, as a notification carries them.
enum NetworkEvent : int { EventRead = 1, EventWrite = 2, EventAccept = 8, EventConnect = 16, EventClose = 32 };
// Every event above.
inline constexpr int AllEvents = EventRead | EventWrite | EventAccept | EventConnect | EventClose;

inline constexpr int InvalidSocket = -1;
inline constexpr int SocketFailed = -1;

// The Windows sockets error numbers the layer answers with.
enum ErrorNumber : int {
    ErrInterrupted = 10004,
    ErrAccess = 10013,
    ErrFault = 10014,
    ErrInvalid = 10022,
    ErrTooManyFiles = 10024,
    ErrWouldBlock = 10035,
    ErrInProgress = 10036,
    ErrAlready = 10037,
    ErrNotSocket = 10038,
    ErrDestinationRequired = 10039,
    ErrMessageSize = 10040,
    ErrProtocolType = 10041,
    ErrProtocolOption = 10042,
    ErrProtocolNotSupported = 10043,
    ErrSocketTypeNotSupported = 10044,
    ErrOperationNotSupported = 10045,
    ErrProtocolFamily = 10046,
    ErrAddressFamily = 10047,
    ErrAddressInUse = 10048,
    ErrAddressNotAvailable = 10049,
    ErrNetworkDown = 10050,
    ErrNetworkUnreachable = 10051,
    ErrNetworkReset = 10052,
    ErrConnectionAborted = 10053,
    ErrConnectionReset = 10054,
    ErrNoBuffers = 10055,
    ErrIsConnected = 10056,
    ErrNotConnected = 10057,
    ErrShutdown = 10058,
    ErrTimedOut = 10060,
    ErrConnectionRefused = 10061,
    ErrHostDown = 10064,
    ErrHostUnreachable = 10065,
    ErrHostNotFound = 11001,
    ErrTryAgain = 11002,
    ErrNoRecovery = 11003,
    ErrNoData = 11004,
};

// The largest UDP datagram: the IPv4 payload limit.
inline constexpr int MaxUdpDatagram = 65507;

// The error of the last failed call of this layer on this thread.
int lastError();
void setLastError(int number);
// The error number of an errno value, and of a getaddrinfo code.
int errorFromErrno(int err);
int errorFromAddrInfo(int code);

// ---- Addresses ----

// A dotted address: four decimal parts, as inet_pton takes them ("127.1" is not one).
std::optional<uint32_t> parseDotted(const QString &text);
QString dottedText(uint32_t address);
// The name of an address (by /etc/hosts or the name service); "" when none. It blocks.
QString hostNameOf(uint32_t address);

// ---- Socket calls: a result of SocketFailed (or InvalidSocket) sets lastError() ----

enum class SocketType { Stream = 1, Datagram = 2 };

// A new IPv4 socket, closed on exec.
int openSocket(SocketType type);
// Closes the socket; it stops being selected first.
int closeSocket(int s);
// Starts connecting. A connection that could not complete at once fails with ErrWouldBlock and
// ends with a Connect event (carrying the error when it failed): the connection to a port where
// nothing listens, too, and one that completed at once. A stream socket already connected fails
// with ErrIsConnected, one still connecting with ErrAlready.
int connectTo(int s, uint32_t address, uint16_t port);
// Bytes sent, or SocketFailed: ErrWouldBlock arms a Write event for when the socket takes more.
int sendBytes(int s, const char *data, int length);
int sendBytesTo(int s, const char *data, int length, uint32_t address, uint16_t port);
// Bytes received (0: the peer closed), or SocketFailed.
int receiveBytes(int s, char *buffer, int length);
int receiveBytesFrom(int s, char *buffer, int length, uint32_t *address, uint16_t *port);
int bindTo(int s, uint32_t address, uint16_t port);
int listenOn(int s, int backlog);
// The accepted connection's socket (non-blocking, closed on exec), or InvalidSocket.
int acceptOn(int s);
// Shuts down the sending side.
int shutdownSending(int s);
// Whether the socket has a connection made (a peer address).
bool isConnected(int s);
int localAddress(int s, uint32_t *address, uint16_t *port);
int peerAddress(int s, uint32_t *address, uint16_t *port);

enum class IntOption { ReceiveBuffer, SendBuffer, Type, Broadcast };
// The option's value, or SocketFailed. Type gives 1 for a stream socket, 2 for a datagram socket.
int intOption(int s, IntOption option);
int setIntOption(int s, IntOption option, int value);

// ---- Notifications ----

// The window that receives notifications. Its procedures run from the event loop; a failure they
// throw ends that message's handling without a report.
class MessageWindow : public QObject {
    Q_OBJECT

public:
    using SocketProcedure = std::function<void(int socket, int event, int error)>;
    // task, error, address, official name (zero-terminated).
    using ResolveProcedure = std::function<void(uint32_t task, int error, uint32_t address, const QByteArray &name)>;

    MessageWindow(SocketProcedure onSocket, ResolveProcedure onResolve);
    // Every socket selected for this window stops being selected; answers still on their way are
    // dropped.
    ~MessageWindow() override;

    void deliverSocket(int socket, int event, int error);
    void deliverResolve(uint32_t task, int error, uint32_t address, const QByteArray &name);

private:
    SocketProcedure m_onSocket;
    ResolveProcedure m_onResolve;
};

// Makes the socket non-blocking and delivers its events in mask to the window; a mask of 0 (or no
// window) stops its notifications. 0 or SocketFailed.
int selectEvents(int s, MessageWindow *window, int mask);
// Whether the socket is selected for a window now.
bool isSelected(int s);
// Posts an event for a selected socket; it is delivered from the event loop when the socket is
// still selected for the same window then.
bool postEvent(int s, int event, int error);

// Starts resolving a host name for the window; returns the task (never 0), or 0 when it could not
// start (lastError() says why). The answer comes from the event loop with the task.
uint32_t resolveHost(MessageWindow *window, const QByteArray &name);

// What a resolution finds: error 0 with the first IPv4 address and the official name, or the error.
struct Resolution {
    int error = 0;
    uint32_t address = 0;
    QByteArray officialName;
};
// The function that resolves a name; it runs on a worker thread. Tests install their own.
using Resolver = std::function<Resolution(const QByteArray &name)>;
// The system resolver (getaddrinfo, IPv4).
Resolution systemResolve(const QByteArray &name);
// Installs a resolver (an empty one puts the system's back); returns the previous one.
Resolver setResolver(Resolver resolver);

} // namespace platform::sockets
