/*
 * Implements Windows-style socket calls on POSIX sockets: most calls return a count, 0 or
 * SocketFailed, and leave an error number per thread for lastError. selectEvents ties a socket to
 * a MessageWindow and an event mask, and each selection owns a read and a write QSocketNotifier.
 * Their activations are relayed through an object on the user-interface thread, and onReadable and
 * onWritable turn them into Connect, Accept, Read, Write and Close events for deliverSocket. Host
 * names are resolved on detached threads by the installed resolver or systemResolve, and each
 * answer is posted back by task number to the window that asked. A window's selections and pending
 * answers are dropped when it is destroyed.
 */
#include "platform/Sockets.h"

#include "platform/Http.h"

#include <QCoreApplication>
#include <QHash>
#include <QMetaObject>
#include <QMutex>
#include <QPointer>
#include <QSocketNotifier>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace platform::sockets {

namespace {

// Each thread keeps its own last error: fail sets it and lastError reads it.
thread_local int t_lastError = 0;

// Records number as the last error and returns SocketFailed, so callers can write return
// fail(...).
int fail(int number)
{
    t_lastError = number;
    return SocketFailed;
}
int failErrno() { return fail(errorFromErrno(errno)); }

// address is taken as already in network byte order; only the port is converted.
sockaddr_in addressRecord(uint32_t address, uint16_t port)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = address;
    return a;
}

// ---- Selections: which window a socket's events go to, and what is being watched ----

struct Selection {
    int fd = -1;
    QPointer<MessageWindow> window;
    int mask = 0;
    uint64_t serial = 0;
    // False for a datagram socket, which reports Read on any readiness and never Accept or Close.
    bool stream = true;
    QSocketNotifier *read = nullptr;
    QSocketNotifier *write = nullptr;
    bool readArmed = false; // connected, listening or a datagram socket: readiness means something
    // A non-blocking connect is under way: the write notifier is on, and the next readiness on
    // either side completes it.
    bool connecting = false;
    bool wantWrite = false;  // a send would have blocked
    bool sendShut = false;   // our own sending side is shut down
    int readBusy = 0;        // a read-side event is being delivered
    // Set by removeSelection; closures that still hold the pointer then ignore this selection.
    bool removed = false;
};
using SelectionPtr = std::shared_ptr<Selection>;

// The tables below are made on first use and never destroyed: a socket or window that ends with
// the program's statics (or is never deleted at all) still finds them, in whatever order the
// statics end.
QHash<int, SelectionPtr> &selections()
{
    static auto *table = new QHash<int, SelectionPtr>;
    return *table;
}
uint64_t g_nextSerial = 0;

// Lives on the user-interface thread; posted notifications and resolution answers run through it.
QObject *relay()
{
    static QObject *r = new QObject;
    return r;
}

SelectionPtr findSelection(int fd) { return selections().value(fd); }

// Reading is watched only while it means something and no read-side event is being delivered;
// writing is watched only while a connect or a blocked send waits.
void updateNotifiers(const SelectionPtr &sel)
{
    if (sel->removed)
        return;
    sel->read->setEnabled(sel->readArmed && sel->readBusy == 0);
    sel->write->setEnabled(sel->connecting || sel->wantWrite);
}

void removeSelection(int fd)
{
    // take removes it from the table first, so isCurrent is false for every holder of this
    // selection from here on.
    const SelectionPtr sel = selections().take(fd);
    if (!sel)
        return;
    sel->removed = true;
    sel->read->setEnabled(false);
    sel->write->setEnabled(false);
    if (!QCoreApplication::instance()) {
        // The program is ending: no event loop runs, so no notifier is emitting either.
        delete sel->read;
        delete sel->write;
        return;
    }
    // A notifier may be emitting right now: it goes once the event loop has it back.
    sel->read->deleteLater();
    sel->write->deleteLater();
}

// False once removed, and also once selectEvents has put a new selection under the same
// descriptor, for example after a close and the number's reuse.
bool isCurrent(const SelectionPtr &sel) { return !sel->removed && selections().value(sel->fd) == sel; }

// Nothing reaches a window whose mask lacks the event or that has been destroyed.
void deliver(const SelectionPtr &sel, int event, int error, bool readSide)
{
    if (!(sel->mask & event))
        return;
    // Held in a QPointer so that a handler which destroys the window is noticed.
    QPointer<MessageWindow> window = sel->window;
    if (!window)
        return;
    if (readSide) {
        // No second read-side event for this socket while a handler of the first serves the
        // event loop.
        ++sel->readBusy;
        updateNotifiers(sel);
    }
    window->deliverSocket(sel->fd, event, error);
    if (readSide)
        --sel->readBusy;
    // The handler may close or reselect the socket, so the notifiers are touched again only while
    // sel is still current.
    if (isCurrent(sel))
        updateNotifiers(sel);
}

void completeConnect(const SelectionPtr &sel)
{
    int soError = 0;
    socklen_t len = sizeof soError;
    // SO_ERROR holds the outcome of the non-blocking connect: 0 on success, otherwise an errno
    // value.
    if (::getsockopt(sel->fd, SOL_SOCKET, SO_ERROR, &soError, &len) != 0)
        soError = errno;
    sel->connecting = false;
    // Only a connected socket arms reading; a failed connect leaves nothing to watch.
    sel->readArmed = soError == 0;
    updateNotifiers(sel);
    deliver(sel, EventConnect, soError == 0 ? 0 : errorFromErrno(soError), false);
    // A connected socket can be written to: the first Write event.
    if (soError == 0 && isCurrent(sel))
        deliver(sel, EventWrite, 0, false);
}

bool isListening(int fd)
{
    int on = 0;
    socklen_t len = sizeof on;
    // SO_ACCEPTCONN is nonzero only after listen; a failing query counts as not listening.
    return ::getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &on, &len) == 0 && on != 0;
}

// Sorts a read readiness into one event: a pending connect completes, datagrams give Read,
// listeners give Accept, and a stream peeks at one byte to tell data (Read) from the end of the
// stream (Close).
void onReadable(const SelectionPtr &sel)
{
    if (!isCurrent(sel))
        return;
    if (sel->connecting) {
        completeConnect(sel);
        return;
    }
    if (!sel->stream) {
        deliver(sel, EventRead, 0, true);
        return;
    }
    if (isListening(sel->fd)) {
        deliver(sel, EventAccept, 0, true);
        return;
    }
    char probe = 0;
    // MSG_PEEK leaves the byte for the handler's own receive, and MSG_DONTWAIT keeps a readiness
    // that has vanished from blocking.
    const ssize_t n = ::recv(sel->fd, &probe, 1, MSG_PEEK | MSG_DONTWAIT);
    if (n > 0) {
        deliver(sel, EventRead, 0, true);
        return;
    }
    // A readiness that has gone away is no event, and the notifier stays on.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return;
    if (n < 0 && errno == ENOTCONN) {
        // Neither connected nor listening: nothing to watch until it is.
        sel->readArmed = false;
        updateNotifiers(sel);
        return;
    }
    // The peer closed (or reset): one Close event, and no more reading.
    const int error = n == 0 ? 0 : errorFromErrno(errno);
    sel->readArmed = false;
    updateNotifiers(sel);
    deliver(sel, EventClose, error, true);
}

// A writable socket either finishes a connect or ends a blocked send; clearing wantWrite gives one
// Write event for each would-block answer from sendFailed.
void onWritable(const SelectionPtr &sel)
{
    if (!isCurrent(sel))
        return;
    if (sel->connecting) {
        completeConnect(sel);
        return;
    }
    sel->wantWrite = false;
    updateNotifiers(sel);
    deliver(sel, EventWrite, 0, false);
}

// ---- Resolution ----

struct PendingResolutions {
    // The last task number handed out.
    uint32_t nextTask = 0;
    // The window that asked for each task; an entry goes when its answer is delivered or its
    // window is destroyed.
    QHash<uint32_t, QPointer<MessageWindow>> windows;
};
PendingResolutions &pending()
{
    static auto *p = new PendingResolutions;
    return *p;
}

// Guards the copy and the replacement of installedResolver.
QMutex g_resolverMutex;
Resolver &installedResolver()
{
    static Resolver r;
    return r;
}

// Runs on the relay's thread; an answer whose window is gone, or whose task was already taken, is
// dropped.
void finishResolve(uint32_t task, const Resolution &answer)
{
    const QPointer<MessageWindow> window = pending().windows.take(task);
    if (window)
        window->deliverResolve(task, answer.error, answer.address, answer.officialName);
}

} // namespace

// ---- Errors ----

int lastError() { return t_lastError; }
void setLastError(int number) { t_lastError = number; }

// Maps errno values to the module's error numbers: 0 stays 0, and any value not listed becomes
// ErrInvalid.
int errorFromErrno(int err)
{
    switch (err) {
    case EINTR: return ErrInterrupted;
    case EACCES:
    case EPERM: return ErrAccess;
    case EFAULT: return ErrFault;
    case EINVAL: return ErrInvalid;
    case EMFILE:
    case ENFILE: return ErrTooManyFiles;
    case EAGAIN: return ErrWouldBlock;
    case EINPROGRESS: return ErrInProgress;
    case EALREADY: return ErrAlready;
    case ENOTSOCK:
    case EBADF: return ErrNotSocket;
    case EDESTADDRREQ: return ErrDestinationRequired;
    case EMSGSIZE: return ErrMessageSize;
    case EPROTOTYPE: return ErrProtocolType;
    case ENOPROTOOPT: return ErrProtocolOption;
    case EPROTONOSUPPORT: return ErrProtocolNotSupported;
    case ESOCKTNOSUPPORT: return ErrSocketTypeNotSupported;
    case EOPNOTSUPP: return ErrOperationNotSupported;
    case EPFNOSUPPORT: return ErrProtocolFamily;
    case EAFNOSUPPORT: return ErrAddressFamily;
    case EADDRINUSE: return ErrAddressInUse;
    case EADDRNOTAVAIL: return ErrAddressNotAvailable;
    case ENETDOWN: return ErrNetworkDown;
    case ENETUNREACH: return ErrNetworkUnreachable;
    case ENETRESET: return ErrNetworkReset;
    case ECONNABORTED: return ErrConnectionAborted;
    case ECONNRESET:
    case EPIPE: return ErrConnectionReset;
    case ENOBUFS:
    case ENOMEM: return ErrNoBuffers;
    case EISCONN: return ErrIsConnected;
    case ENOTCONN: return ErrNotConnected;
    case ESHUTDOWN: return ErrShutdown;
    case ETIMEDOUT: return ErrTimedOut;
    case ECONNREFUSED: return ErrConnectionRefused;
    case EHOSTDOWN: return ErrHostDown;
    case EHOSTUNREACH: return ErrHostUnreachable;
    default: return err == 0 ? 0 : ErrInvalid;
    }
}

// Maps getaddrinfo codes; EAI_SYSTEM takes the errno it left behind, and unknown codes become
// ErrNoRecovery.
int errorFromAddrInfo(int code)
{
    switch (code) {
    case 0: return 0;
    case EAI_NONAME: return ErrHostNotFound;
    case EAI_AGAIN: return ErrTryAgain;
    case EAI_FAIL: return ErrNoRecovery;
#ifdef EAI_NODATA
    case EAI_NODATA: return ErrNoData;
#endif
#ifdef EAI_ADDRFAMILY
    case EAI_ADDRFAMILY: return ErrNoData;
#endif
    case EAI_MEMORY: return ErrNoBuffers;
    case EAI_SYSTEM: return errorFromErrno(errno);
    default: return ErrNoRecovery;
    }
}

// ---- Addresses ----

std::optional<uint32_t> parseDotted(const QString &text)
{
    in_addr a{};
    if (::inet_pton(AF_INET, text.toLatin1().constData(), &a) != 1)
        return std::nullopt;
    return a.s_addr;
}

QString dottedText(uint32_t address)
{
    in_addr a{};
    a.s_addr = address;
    char buffer[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &a, buffer, sizeof buffer);
    return QString::fromLatin1(buffer);
}

QString hostNameOf(uint32_t address)
{
    const sockaddr_in a = addressRecord(address, 0);
    char host[NI_MAXHOST] = {};
    // NI_NAMEREQD turns a missing reverse name into a failure, so the result is empty rather than
    // the dotted address.
    if (::getnameinfo(reinterpret_cast<const sockaddr *>(&a), sizeof a, host, sizeof host, nullptr, 0, NI_NAMEREQD) != 0)
        return QString();
    return QString::fromLatin1(host);
}

// ---- Socket calls ----

int openSocket(SocketType type)
{
    // Close-on-exec keeps these sockets out of the programs this one starts.
    const int s = type == SocketType::Stream ? ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP)
                                             : ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, IPPROTO_UDP);
    if (s < 0)
        return failErrno();
    return s;
}

int closeSocket(int s)
{
    // The selection goes before the descriptor is closed, so no notifier is left watching a number
    // the system may hand out again.
    removeSelection(s);
    if (::close(s) != 0)
        return failErrno();
    return 0;
}

int connectTo(int s, uint32_t address, uint16_t port)
{
    const SelectionPtr sel = findSelection(s);
    // A repeated connect of a stream socket answers 0 once the first has completed: that is no
    // new connection to wait for.
    if (sel && sel->stream && isConnected(s))
        return fail(ErrIsConnected);
    const sockaddr_in a = addressRecord(address, port);
    const int r = ::connect(s, reinterpret_cast<const sockaddr *>(&a), sizeof a);
    const int err = r == 0 ? 0 : errno;
    // An unselected socket gets the system's answer; a connect still in progress maps to
    // ErrWouldBlock.
    if (!sel) {
        if (r == 0)
            return 0;
        return fail(err == EINPROGRESS ? ErrWouldBlock : errorFromErrno(err));
    }
    // A selected socket always answers "would block" and completes with the Connect event.
    switch (err) {
    // Even an immediate success answers ErrWouldBlock: setting connecting turns on the write
    // notifier, and completeConnect then delivers Connect followed by Write.
    case 0:
    case EINPROGRESS:
        sel->connecting = true;
        updateNotifiers(sel);
        return fail(ErrWouldBlock);
    // These failures arrive as a posted Connect event carrying the error, after the caller already
    // has the would-block answer.
    case ECONNREFUSED:
    case ETIMEDOUT:
    case ENETUNREACH:
    case EHOSTUNREACH:
        sel->readArmed = false;
        updateNotifiers(sel);
        postEvent(s, EventConnect, errorFromErrno(err));
        return fail(ErrWouldBlock);
    // Any other error fails at once, with no event.
    default:
        return fail(errorFromErrno(err));
    }
}

namespace {
// A send that would block arms a Write event for when the socket takes more.
int sendFailed(int s, int err)
{
    const SelectionPtr sel = findSelection(s);
    if (err == EAGAIN || err == EWOULDBLOCK) {
        if (sel) {
            sel->wantWrite = true;
            updateNotifiers(sel);
        }
        return fail(ErrWouldBlock);
    }
    // EPIPE after our own shutdownSending reads as ErrShutdown; without that shutdown it reads as
    // ErrConnectionReset.
    if (err == EPIPE && sel && sel->sendShut)
        return fail(ErrShutdown);
    return fail(errorFromErrno(err));
}
} // namespace

int sendBytes(int s, const char *data, int length)
{
    // MSG_NOSIGNAL keeps a closed peer from raising SIGPIPE, so the error comes back as EPIPE
    // instead.
    const ssize_t n = ::send(s, data, size_t(length), MSG_NOSIGNAL);
    return n >= 0 ? int(n) : sendFailed(s, errno);
}

int sendBytesTo(int s, const char *data, int length, uint32_t address, uint16_t port)
{
    const sockaddr_in a = addressRecord(address, port);
    const ssize_t n = ::sendto(s, data, size_t(length), MSG_NOSIGNAL, reinterpret_cast<const sockaddr *>(&a), sizeof a);
    return n >= 0 ? int(n) : sendFailed(s, errno);
}

int receiveBytes(int s, char *buffer, int length)
{
    const ssize_t n = ::recv(s, buffer, size_t(length), 0);
    if (n < 0)
        return failErrno();
    return int(n);
}

int receiveBytesFrom(int s, char *buffer, int length, uint32_t *address, uint16_t *port)
{
    sockaddr_in from{};
    socklen_t len = sizeof from;
    // address and port must not be null; they are filled only on success, the address in network
    // byte order.
    const ssize_t n = ::recvfrom(s, buffer, size_t(length), 0, reinterpret_cast<sockaddr *>(&from), &len);
    if (n < 0)
        return failErrno();
    *address = from.sin_addr.s_addr;
    *port = ntohs(from.sin_port);
    return int(n);
}

int bindTo(int s, uint32_t address, uint16_t port)
{
    // A port of a listener closed a moment ago can be taken again at once, as on Windows.
    if (intOption(s, IntOption::Type) == int(SocketType::Stream)) {
        const int on = 1;
        ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    }
    const sockaddr_in a = addressRecord(address, port);
    if (::bind(s, reinterpret_cast<const sockaddr *>(&a), sizeof a) != 0)
        return failErrno();
    return 0;
}

int listenOn(int s, int backlog)
{
    if (::listen(s, backlog) != 0)
        return failErrno();
    // After listen, a read readiness means an incoming connection, so a selected socket starts
    // watching for Accept.
    if (const SelectionPtr sel = findSelection(s)) {
        sel->readArmed = true;
        updateNotifiers(sel);
    }
    return 0;
}

int acceptOn(int s)
{
    // The accepted socket is non-blocking and has no selection of its own until selectEvents is
    // called on it; a failure returns InvalidSocket rather than SocketFailed.
    const int c = ::accept4(s, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (c < 0) {
        failErrno();
        return InvalidSocket;
    }
    return c;
}

int shutdownSending(int s)
{
    if (::shutdown(s, SHUT_WR) != 0)
        return failErrno();
    // Remembered so that a later EPIPE on send can be told apart as our own shutdown.
    if (const SelectionPtr sel = findSelection(s))
        sel->sendShut = true;
    return 0;
}

namespace {
int addressOf(int s, uint32_t *address, uint16_t *port, bool peer)
{
    sockaddr_in a{};
    socklen_t len = sizeof a;
    const int r = peer ? ::getpeername(s, reinterpret_cast<sockaddr *>(&a), &len) : ::getsockname(s, reinterpret_cast<sockaddr *>(&a), &len);
    if (r != 0)
        return failErrno();
    *address = a.sin_addr.s_addr;
    *port = ntohs(a.sin_port);
    return 0;
}

int optionName(IntOption option)
{
    switch (option) {
    case IntOption::ReceiveBuffer: return SO_RCVBUF;
    case IntOption::SendBuffer: return SO_SNDBUF;
    case IntOption::Type: return SO_TYPE;
    case IntOption::Broadcast: return SO_BROADCAST;
    }
    // An out-of-range option reads the socket type.
    return SO_TYPE;
}
} // namespace

bool isConnected(int s)
{
    sockaddr_in a{};
    socklen_t len = sizeof a;
    // A socket counts as connected exactly when the system gives it a peer address.
    return ::getpeername(s, reinterpret_cast<sockaddr *>(&a), &len) == 0;
}

int localAddress(int s, uint32_t *address, uint16_t *port) { return addressOf(s, address, port, false); }
int peerAddress(int s, uint32_t *address, uint16_t *port) { return addressOf(s, address, port, true); }

int intOption(int s, IntOption option)
{
    int value = 0;
    socklen_t len = sizeof value;
    if (::getsockopt(s, SOL_SOCKET, optionName(option), &value, &len) != 0)
        return failErrno();
    if (option == IntOption::Type)
        return value == SOCK_STREAM ? int(SocketType::Stream) : value == SOCK_DGRAM ? int(SocketType::Datagram) : value;
    return value;
}

int setIntOption(int s, IntOption option, int value)
{
    if (::setsockopt(s, SOL_SOCKET, optionName(option), &value, sizeof value) != 0)
        return failErrno();
    return 0;
}

// ---- Notifications ----

MessageWindow::MessageWindow(SocketProcedure onSocket, ResolveProcedure onResolve)
    : m_onSocket(std::move(onSocket)), m_onResolve(std::move(onResolve))
{
    // Creates the relay now, on the constructing thread, which is the thread its queued calls will
    // run on.
    relay();
}

MessageWindow::~MessageWindow()
{
    // The descriptors are collected first because removeSelection changes the table being walked.
    QList<int> mine;
    for (auto it = selections().cbegin(); it != selections().cend(); ++it)
        if (it.value()->window == this)
            mine.append(it.key());
    for (int fd : mine)
        removeSelection(fd);
    // This window's pending resolutions are forgotten, so finishResolve drops their answers.
    auto &w = pending().windows;
    for (auto it = w.begin(); it != w.end();)
        it = it.value() == this ? w.erase(it) : std::next(it);
}

// The procedure is called from a copy: it may end the window while it runs.
void MessageWindow::deliverSocket(int socket, int event, int error)
{
    const SocketProcedure procedure = m_onSocket;
    // An exception from the procedure is swallowed so that it never crosses the event loop.
    try {
        if (procedure)
            procedure(socket, event, error);
    } catch (...) {
    }
}

void MessageWindow::deliverResolve(uint32_t task, int error, uint32_t address, const QByteArray &name)
{
    const ResolveProcedure procedure = m_onResolve;
    try {
        if (procedure)
            procedure(task, error, address, name);
    } catch (...) {
    }
}

int selectEvents(int s, MessageWindow *window, int mask)
{
    // No window or an empty mask just ends any selection and succeeds.
    if (!window || mask == 0) {
        removeSelection(s);
        return 0;
    }
    // Fails with the system's error when s is not a socket, before anything is changed.
    const int type = intOption(s, IntOption::Type);
    if (type == SocketFailed)
        return SocketFailed;
    const int flags = ::fcntl(s, F_GETFL);
    // Selected sockets are made non-blocking, because the events assume it.
    if (flags < 0 || ::fcntl(s, F_SETFL, flags | O_NONBLOCK) != 0)
        return failErrno();
    // Any earlier selection of s is replaced, not added to.
    removeSelection(s);

    auto sel = std::make_shared<Selection>();
    sel->fd = s;
    sel->window = window;
    sel->mask = mask;
    sel->serial = ++g_nextSerial;
    sel->stream = type == int(SocketType::Stream);
    uint32_t address = 0;
    uint16_t port = 0;
    // A datagram socket, a listener or a connected socket (an accepted one) is watched at once.
    sel->readArmed = !sel->stream || isListening(s) || peerAddress(s, &address, &port) == 0;
    // These notifiers have no parent: the selection owns them until removeSelection deletes them.
    sel->read = new QSocketNotifier(s, QSocketNotifier::Read);
    sel->write = new QSocketNotifier(s, QSocketNotifier::Write);
    // The closures hold only a weak pointer, so a pending activation of a removed selection finds
    // nothing, or finds the removed flag set.
    const std::weak_ptr<Selection> weak = sel;
    // With the relay as the context object, the lambda runs on the relay's thread.
    QObject::connect(sel->read, &QSocketNotifier::activated, relay(), [weak] {
        if (const SelectionPtr p = weak.lock())
            onReadable(p);
    });
    QObject::connect(sel->write, &QSocketNotifier::activated, relay(), [weak] {
        if (const SelectionPtr p = weak.lock())
            onWritable(p);
    });
    selections().insert(s, sel);
    updateNotifiers(sel);
    return 0;
}

bool isSelected(int s) { return selections().contains(s); }

// Posts the event through the relay; it is delivered later only if the same selection is still
// current and its mask has the event.
bool postEvent(int s, int event, int error)
{
    const SelectionPtr sel = findSelection(s);
    if (!sel) {
        fail(ErrNotSocket);
        return false;
    }
    const std::weak_ptr<Selection> weak = sel;
    QMetaObject::invokeMethod(
        relay(),
        [weak, event, error] {
            const SelectionPtr p = weak.lock();
            if (p && isCurrent(p))
                deliver(p, event, error, false);
        },
        Qt::QueuedConnection);
    return true;
}

uint32_t resolveHost(MessageWindow *window, const QByteArray &name)
{
    if (!window) {
        fail(ErrInvalid);
        return 0;
    }
    QObject *target = relay();
    PendingResolutions &p = pending();
    // 0 is skipped on wrap-around, because resolveHost returns 0 for failure.
    if (++p.nextTask == 0)
        ++p.nextTask;
    const uint32_t task = p.nextTask;
    Resolver resolver;
    {
        QMutexLocker lock(&g_resolverMutex);
        // The resolver is copied under the lock, so the thread runs a fixed copy even if
        // setResolver replaces it meanwhile.
        resolver = installedResolver();
    }
    if (!resolver)
        resolver = &systemResolve;
    // The task is registered before the thread starts, so even a fast answer finds its window.
    p.windows.insert(task, window);
    try {
        // The name and the resolver are copied into the thread; the answer is queued back to the
        // relay's thread, where finishResolve runs.
        std::thread([task, name, resolver, target] {
            Resolution answer;
            try {
                answer = resolver(name);
            } catch (...) {
                // A throwing resolver becomes ErrNoRecovery instead of ending the thread.
                answer.error = ErrNoRecovery;
            }
            QMetaObject::invokeMethod(target, [task, answer] { finishResolve(task, answer); }, Qt::QueuedConnection);
        }).detach();
    } catch (const std::system_error &) {
        // If the thread cannot be created, the registration is undone and ErrNoBuffers is
        // reported.
        p.windows.remove(task);
        fail(ErrNoBuffers);
        return 0;
    }
    return task;
}

Resolution systemResolve(const QByteArray &name)
{
    Resolution r;
    // A service the user has not set yet is not looked up: it is not found, as the resolver
    // would have said, without asking it.
    if (isUnsetHostName(QString::fromLatin1(name))) {
        r.error = ErrHostNotFound;
        return r;
    }
    addrinfo hints{};
    // IPv4 only; the SOCK_STREAM hint keeps one entry per address, and AI_CANONNAME asks for the
    // official name.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_CANONNAME;
    addrinfo *list = nullptr;
    const int rc = ::getaddrinfo(name.constData(), nullptr, &hints, &list);
    if (rc != 0 || !list) {
        r.error = rc != 0 ? errorFromAddrInfo(rc) : ErrNoData;
        if (list)
            ::freeaddrinfo(list);
        return r;
    }
    // Only the first address is kept, already in network byte order.
    r.address = reinterpret_cast<const sockaddr_in *>(list->ai_addr)->sin_addr.s_addr;
    // Without a canonical name, the name that was asked for is returned.
    r.officialName = list->ai_canonname ? QByteArray(list->ai_canonname) : name;
    ::freeaddrinfo(list);
    return r;
}

Resolver setResolver(Resolver resolver)
{
    // Installs resolver for later resolveHost calls and returns the one it replaces; an empty
    // resolver sends resolveHost back to systemResolve.
    QMutexLocker lock(&g_resolverMutex);
    Resolver previous = std::move(installedResolver());
    installedResolver() = std::move(resolver);
    return previous;
}

} // namespace platform::sockets
