/*
 * Keeps the process-wide socket state in one ModuleState: a count of live socket objects, one
 * message window, and two tables of guarded CSocket pointers keyed by socket handle and by
 * resolution task. RegisterSocket creates the window when needed and points a socket's events at
 * it. The window's two callbacks look up the object and post the event to it. The window is
 * destroyed whenever the socket table becomes empty, and the started flag falls only when no
 * object lives and no socket is registered. Failed registrations and resolutions record their
 * error for Err(), while RaiseError throws.
 */
#include "utilities/mdlSocketSupport.h"

#include "platform/Sockets.h"
#include "runtime/Text.h"
#include "utilities/CSocket.h"

#include <QHash>
#include <QPointer>
#include <memory>

namespace mdlSocketSupport {

namespace sk = platform::sockets;

namespace {

struct ModuleState {
    bool started = false;
    // Raised by InitWinsockService and lowered, never below zero, by CleanupWinsockService.
    int liveObjects = 0;
    std::unique_ptr<sk::MessageWindow> window;
    QHash<int, QPointer<CSocket>> sockets;         // socket handle -> object
    // An entry goes when its answer arrives, when its object starts another resolution, or through
    // DropResolutions.
    QHash<uint32_t, QPointer<CSocket>> resolutions; // resolution task -> object
    ErrorInformation err;
};
// Made on first use and never destroyed, as the socket layer's own tables are: a socket object that
// ends with the program's statics, in whatever order they end, still finds it.
ModuleState &state()
{
    static auto *s = new ModuleState;
    return *s;
}

void setErr(int number, const QString &source)
{
    state().err = {number, GetErrorDescription(number), source};
}

// The message window's procedures.
void OnSocketMessage(int handle, int event, int error)
{
    // An unknown handle and an object that has ended both give a null pointer, and the event is
    // then dropped.
    const QPointer<CSocket> object = state().sockets.value(handle);
    if (object)
        object->PostSocketEvent(event, error);
}

void OnResolveMessage(uint32_t task, int error, uint32_t address, const QByteArray &name)
{
    // take removes the entry before delivery, so a task is answered at most once and a repeated
    // answer finds nothing.
    const QPointer<CSocket> object = state().resolutions.take(task);
    if (!object)
        return;
    // On success the object gets the task with the address and the name; on failure it gets task
    // 0, no address or name, and the error number.
    if (error == 0)
        object->PostGetHostEvent(task, address, StringFromPointer(name.constData()), 0);
    else
        object->PostGetHostEvent(0, 0, QString(), error);
}

void CreateWinsockMessageWindow()
{
    state().window = std::make_unique<sk::MessageWindow>(&OnSocketMessage, &OnResolveMessage);
}

void DestroyWinsockMessageWindow() { state().window.reset(); }

} // namespace

[[noreturn]] void RaiseError(int number, const QString &source) { throw SocketError(number, GetErrorDescription(number), source); }

const ErrorInformation &Err() { return state().err; }

int InitWinsockService()
{
    ModuleState &s = state();
    // Each call counts one object and marks the service started; the largest datagram size is
    // returned either way.
    ++s.liveObjects;
    s.started = true;
    return sk::MaxUdpDatagram;
}

void CleanupWinsockService()
{
    ModuleState &s = state();
    if (s.liveObjects > 0)
        --s.liveObjects;
    // Sockets still registered keep the service marked as started even after the last object has
    // ended.
    if (s.liveObjects == 0 && s.sockets.isEmpty())
        s.started = false;
}

bool RegisterSocket(int handle, CSocket *object)
{
    ModuleState &s = state();
    // The first registration creates the window.
    if (!s.window)
        CreateWinsockMessageWindow();
    // A handle that is already registered has its earlier object replaced by this one.
    s.sockets.insert(handle, object);
    // A non-zero result is a failure: the entry is taken out again, and the window is destroyed if
    // the table is now empty, so a failed first registration leaves no window behind.
    if (sk::selectEvents(handle, s.window.get(), sk::AllEvents) != 0) {
        setErr(sk::lastError(), QStringLiteral("mdlSocketSupport.RegisterSocket"));
        s.sockets.remove(handle);
        if (s.sockets.isEmpty())
            DestroyWinsockMessageWindow();
        return false;
    }
    return true;
}

bool UnregisterSocket(int handle)
{
    ModuleState &s = state();
    if (s.sockets.isEmpty() || handle == -1)
        return false;
    // Events are switched off only for a handle that was registered; an unknown handle still
    // returns true.
    if (s.sockets.remove(handle) > 0)
        sk::selectEvents(handle, nullptr, 0);
    if (s.sockets.isEmpty())
        DestroyWinsockMessageWindow();
    return true;
}

uint32_t ResolveHost(const QString &name, CSocket *object)
{
    ModuleState &s = state();
    // The object's earlier tasks are dropped first, so only its newest resolution reaches it, and
    // a late answer for a dropped task is ignored.
    DropResolutions(object);
    const uint32_t task = sk::resolveHost(s.window.get(), vb::toAnsi(name));
    // Task 0 means the request did not start: nothing is recorded, and the error is left in Err().
    if (task == 0) {
        setErr(sk::lastError(), QStringLiteral("mdlSocketSupport.ResolveHost"));
        return 0;
    }
    s.resolutions.insert(task, object);
    return task;
}

void DropResolutions(const CSocket *object)
{
    auto &r = state().resolutions;
    for (auto it = r.begin(); it != r.end();)
        it = (it.value().isNull() || it.value().data() == object) ? r.erase(it) : std::next(it);
}

QString GetErrorDescription(int number)
{
    switch (number) {
    case 10004: return QStringLiteral("Interrupted function call.");
    case 10013: return QStringLiteral("Permission denied.");
    case 10014: return QStringLiteral("Bad address.");
    case 10022: return QStringLiteral("Invalid argument.");
    case 10024: return QStringLiteral("Too many open files.");
    case 10035: return QStringLiteral("Resource temporarily unavailable.");
    case 10036: return QStringLiteral("Operation now in progress.");
    case 10037: return QStringLiteral("Operation already in progress.");
    case 10038: return QStringLiteral("Socket operation on nonsocket.");
    case 10039: return QStringLiteral("Destination address required.");
    case 10040: return QStringLiteral("Message too long.");
    case 10041: return QStringLiteral("Protocol wrong type for socket.");
    case 10042: return QStringLiteral("Bad protocol option.");
    case 10043: return QStringLiteral("Protocol not supported.");
    case 10044: return QStringLiteral("Socket type not supported.");
    case 10045: return QStringLiteral("Operation not supported.");
    case 10046: return QStringLiteral("Protocol family not supported.");
    case 10047: return QStringLiteral("Address family not supported by protocol family.");
    case 10048: return QStringLiteral("Address already in use.");
    case 10049: return QStringLiteral("Cannot assign requested address.");
    case 10050: return QStringLiteral("Network is down.");
    case 10051: return QStringLiteral("Network is unreachable.");
    case 10052: return QStringLiteral("Network dropped connection on reset.");
    case 10053: return QStringLiteral("Software caused connection abort.");
    case 10054: return QStringLiteral("Connection reset by peer.");
    case 10055: return QStringLiteral("No buffer space available.");
    case 10056: return QStringLiteral("Socket is already connected.");
    case 10057: return QStringLiteral("Socket is not connected.");
    case 10058: return QStringLiteral("Cannot send after socket shutdown.");
    case 10060: return QStringLiteral("Connection timed out.");
    case 10061: return QStringLiteral("Connection refused.");
    case 10064: return QStringLiteral("Host is down.");
    case 10065: return QStringLiteral("No route to host.");
    case 10067: return QStringLiteral("Too many processes.");
    case 10091: return QStringLiteral("Network subsystem is unavailable.");
    case 10092: return QStringLiteral("Winsock.dll version out of range.");
    case 10093: return QStringLiteral("Successful WSAStartup not yet performed.");
    case 10101: return QStringLiteral("Graceful shutdown in progress.");
    case 10107: return QStringLiteral("System call failure.");
    case 10109: return QStringLiteral("Class type not found.");
    case 11001: return QStringLiteral("Host not found.");
    case 11002: return QStringLiteral("Nonauthoritative host not found.");
    case 11003: return QStringLiteral("This is a nonrecoverable error.");
    case 11004: return QStringLiteral("Valid name, no data record of requested type.");
    default: return QStringLiteral("Unknown error.");
    }
}

QString StringFromPointer(const char *pointer)
{
    if (!pointer)
        return QString();
    // The bytes up to the terminating zero are copied and converted from the ANSI code page.
    return vb::fromAnsi(QByteArray(pointer));
}

int16_t UnsignedToInteger(int64_t value)
{
    if (value < 0 || value > 65535)
        throw SocketError(6, QString::fromLatin1(vb::kOverflow), QStringLiteral("mdlSocketSupport.UnsignedToInteger"));
    // Values above 32767 wrap into the negative range: 65535 becomes -1, 32768 becomes -32768, and
    // 32767 stays as it is.
    return int16_t(value > 32767 ? value - 65536 : value);
}

// The inverse of UnsignedToInteger: -1 gives 65535 and -32768 gives 32768.
int32_t IntegerToUnsigned(int16_t value) { return value < 0 ? int32_t(value) + 65536 : int32_t(value); }

bool WinsockStarted() { return state().started; }
bool MessageWindowExists() { return state().window != nullptr; }
int RegisteredSockets() { return int(state().sockets.size()); }
int PendingResolutions() { return int(state().resolutions.size()); }

} // namespace mdlSocketSupport
