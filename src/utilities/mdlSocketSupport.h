#pragma once
// mdlSocketSupport: the process-wide half of the socket layer (CSocket is the per-socket half).
// It starts the socket service for the live socket objects, owns the one message window that
// receives every socket notification and every answer of a host-name resolution, keeps the
// registries that lead from a socket handle or a resolution task back to its CSocket, and turns
// error numbers into texts. Everything runs on the user-interface thread.
//
// The registries never own the objects and never hold a plain address: an entry is a guarded
// pointer, so nothing is ever delivered to an object that has ended. An object's pending
// resolutions are dropped when it starts another one or ends; an answer for a task nobody waits
// for is ignored.

#include "runtime/VbError.h"

#include <QString>
#include <cstdint>

class CSocket;

namespace mdlSocketSupport {

// A failure of the socket layer: its number, its text and where it was raised.
class SocketError : public vb::VbError {
public:
    SocketError(int number, const QString &description, const QString &source)
        : vb::VbError(description), m_number(number), m_source(source) {}
    int number() const { return m_number; }
    const QString &source() const { return m_source; }

private:
    int m_number;
    QString m_source;
};

// Raises the error number with its text from the table below.
[[noreturn]] void RaiseError(int number, const QString &source);

// What a failed registration or resolution leaves for its caller (nothing is raised there).
struct ErrorInformation {
    int Number = 0;
    QString Description;
    QString Source;
};
const ErrorInformation &Err();

// The largest datagram; starts the service for the first live object (each object calls it once
// when it is made, and CleanupWinsockService once when it ends).
int InitWinsockService();
// One object ended: the service stops when no object lives and no socket is registered.
void CleanupWinsockService();

// Routes the socket's notifications to the object. False (and Err() set) when that fails; the
// handle is then not registered.
bool RegisterSocket(int handle, CSocket *object);
// Stops the socket's notifications and forgets it; -1 or an empty registry does nothing (False).
bool UnregisterSocket(int handle);

// Starts resolving the name for the object; the task (0 when it could not start, Err() set).
// The object's earlier resolutions still pending are dropped.
uint32_t ResolveHost(const QString &name, CSocket *object);
// Drops the object's pending resolutions (the object ends).
void DropResolutions(const CSocket *object);

// The text of an error number; "Unknown error." for a number not in the table.
QString GetErrorDescription(int number);
// The zero-terminated ANSI text at the address; "" for none.
QString StringFromPointer(const char *pointer);

// A port 0 to 65535 as a 16-bit signed value (above 32767 less 65536); outside raises error 6.
int16_t UnsignedToInteger(int64_t value);
// A 16-bit signed value back to 0 to 65535.
int32_t IntegerToUnsigned(int16_t value);

// The module's state, for tests.
bool WinsockStarted();
bool MessageWindowExists();
int RegisteredSockets();
int PendingResolutions();

} // namespace mdlSocketSupport
