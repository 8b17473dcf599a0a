// The socket support module: its error texts and port conversions, the message window that lives
// exactly while a socket is registered, the started state over live objects, registration
// failure, and resolutions that outlive (or are replaced by) the object that asked.

#include "SocketTestKit.h"
#include "TestSandbox.h"
#include "platform/Sockets.h"
#include "utilities/CSocket.h"
#include "utilities/mdlSocketSupport.h"

#include <QDateTime>
#include <atomic>
#include <memory>
#include <gtest/gtest.h>
#include <netdb.h>
#include <thread>

using namespace sockettest;
namespace sk = platform::sockets;

namespace {

// Answers names from a table on the resolver's thread; a name may be held back until released.
class TableResolver {
public:
    // setResolver hands back the resolver it replaces, which the destructor restores.
    TableResolver()
    {
        // The flag is shared with the resolver's threads, which may outlive this object.
        m_previous = sk::setResolver([release = m_release](const QByteArray &name) {
            // "held.test" holds its resolver thread, checking the flag every millisecond until
            // release(); every other name is answered at once.
            if (name == "held.test")
                while (!release->load())
                    std::this_thread::sleep_for(std::chrono::milliseconds(1));
            sk::Resolution r;
            // This error reaches the socket as 11001, "Host not found.", in the test at 712.
            if (name == "no.such.host") {
                r.error = sk::ErrHostNotFound;
                return r;
            }
            // Every other name resolves to the loopback address in network order, with ".official"
            // appended to form the official name, e.g. "second.test.official".
            r.address = htonl(INADDR_LOOPBACK);
            r.officialName = name + ".official";
            return r;
        });
        // Counted right after the resolver is installed: the member plus the resolver's stored
        // copy, so later equality means no resolution is in flight.
        m_copiesAtRest = m_release.use_count();
    }
    ~TableResolver()
    {
        // The flag is set before the previous resolver is restored, so a held thread cannot wait
        // forever once the test is over.
        release();
        sk::setResolver(m_previous);
    }
    void release() { *m_release = true; }
    // Every resolution started has been answered and its answer handed to the event loop: each
    // resolution's thread holds a copy of the flag until it is done.
    bool allAnswered() const { return m_release.use_count() == m_copiesAtRest; }

private:
    // The flag is shared so that it outlives this object for any thread still waiting on it.
    std::shared_ptr<std::atomic<bool>> m_release = std::make_shared<std::atomic<bool>>(false);
    sk::Resolver m_previous;
    long m_copiesAtRest = 0;
};

} // namespace

// Numbers outside the table, such as 10059, 0 and 40006, all get "Unknown error."
TEST(SocketSupport, ErrorTextsAndTheUnknownNumbers)
{
    const struct {
        int number;
        const char *text;
    } cases[] = {
        {10004, "Interrupted function call."},
        {10035, "Resource temporarily unavailable."},
        {10047, "Address family not supported by protocol family."},
        {10054, "Connection reset by peer."},
        {10061, "Connection refused."},
        {10093, "Successful WSAStartup not yet performed."},
        {11001, "Host not found."},
        {11004, "Valid name, no data record of requested type."},
        {10059, "Unknown error."},
        {0, "Unknown error."},
        {40006, "Unknown error."},
    };
    for (const auto &c : cases)
        EXPECT_EQ(mdlSocketSupport::GetErrorDescription(c.number), QString::fromLatin1(c.text)) << c.number;
}

TEST(SocketSupport, PortsAsSixteenBitValues)
{
    const struct {
        int64_t port;
        int16_t asInteger;
    } cases[] = {{0, 0}, {80, 80}, {32767, 32767}, {32768, -32768}, {65535, -1}};
    for (const auto &c : cases) {
        EXPECT_EQ(mdlSocketSupport::UnsignedToInteger(c.port), c.asInteger) << c.port;
        EXPECT_EQ(mdlSocketSupport::IntegerToUnsigned(c.asInteger), c.port) << c.port;
    }
    // Anything outside 0 to 65535 raises SocketError with number 6 and "Overflow", as the catch
    // below checks.
    for (const int64_t outside : {int64_t(-1), int64_t(65536), int64_t(70000)}) {
        try {
            mdlSocketSupport::UnsignedToInteger(outside);
            ADD_FAILURE() << outside << " did not raise";
        } catch (const mdlSocketSupport::SocketError &e) {
            EXPECT_EQ(e.number(), 6);
            EXPECT_EQ(e.description(), QStringLiteral("Overflow"));
        }
    }
}

TEST(SocketSupport, SystemErrorsMapOntoTheWindowsNumbers)
{
    const struct {
        int err;
        int number;
    } errnos[] = {{ECONNREFUSED, 10061}, {ECONNRESET, 10054}, {EMFILE, 10024}, {EAGAIN, 10035},
                  {EADDRINUSE, 10048}, {ETIMEDOUT, 10060}, {ENOTSOCK, 10038}, {EHOSTUNREACH, 10065}};
    // Each errno maps to the number shown, e.g. ECONNREFUSED to 10061, whose text in the first
    // test is "Connection refused."
    for (const auto &c : errnos)
        EXPECT_EQ(sk::errorFromErrno(c.err), c.number) << c.err;
    // Lookup failures go through errorFromAddrInfo and are numbered apart from the errno values.
    EXPECT_EQ(sk::errorFromAddrInfo(EAI_NONAME), 11001);
    EXPECT_EQ(sk::errorFromAddrInfo(EAI_AGAIN), 11002);
    EXPECT_EQ(sk::errorFromAddrInfo(EAI_FAIL), 11003);
}

TEST(SocketSupport, TheMessageWindowLivesExactlyWhileASocketIsRegistered)
{
    EXPECT_FALSE(mdlSocketSupport::MessageWindowExists());
    // Unregistering an unknown handle fails both before and while sockets are registered.
    EXPECT_FALSE(mdlSocketSupport::UnregisterSocket(-1));
    {
        // Creating the objects starts the service but makes no window; the window follows the
        // count of registered sockets, which Bind raises and CloseSocket lowers.
        CSocket first;
        CSocket second;
        EXPECT_TRUE(mdlSocketSupport::WinsockStarted());
        EXPECT_FALSE(mdlSocketSupport::MessageWindowExists()) << "no socket yet";
        first.Bind();
        EXPECT_TRUE(mdlSocketSupport::MessageWindowExists());
        second.Bind();
        EXPECT_EQ(mdlSocketSupport::RegisteredSockets(), 2);
        EXPECT_FALSE(mdlSocketSupport::UnregisterSocket(-1));
        first.CloseSocket();
        EXPECT_TRUE(mdlSocketSupport::MessageWindowExists()) << "the second socket keeps it";
        second.CloseSocket();
        EXPECT_FALSE(mdlSocketSupport::MessageWindowExists());
        EXPECT_TRUE(mdlSocketSupport::WinsockStarted()) << "two objects still live";
    }
    EXPECT_FALSE(mdlSocketSupport::WinsockStarted());
}

TEST(SocketSupport, ReleasingAnIdleObjectLeavesTheServiceToTheOthers)
{
    // idle is never bound; destroying it while busy lives leaves the service running, and busy can
    // bind again and gets a handle.
    auto idle = std::make_unique<CSocket>();
    CSocket busy;
    busy.Bind();
    busy.CloseSocket();
    idle.reset();
    EXPECT_TRUE(mdlSocketSupport::WinsockStarted());
    busy.Bind();
    EXPECT_NE(busy.SocketHandle(), -1);
}

TEST(SocketSupport, AFailedRegistrationLeavesNothingBehind)
{
    CSocket object;
    // A real descriptor that is not a socket makes registration fail with 10038, recorded in Err()
    // with its text and source.
    const int notASocket = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    EXPECT_FALSE(mdlSocketSupport::RegisterSocket(notASocket, &object));
    ::close(notASocket);
    EXPECT_EQ(mdlSocketSupport::Err().Number, 10038);
    EXPECT_EQ(mdlSocketSupport::Err().Description, QStringLiteral("Socket operation on nonsocket."));
    EXPECT_EQ(mdlSocketSupport::Err().Source, QStringLiteral("mdlSocketSupport.RegisterSocket"));
    // The failed registration leaves no entry and no window.
    EXPECT_EQ(mdlSocketSupport::RegisteredSockets(), 0);
    EXPECT_FALSE(mdlSocketSupport::MessageWindowExists());
}

TEST(SocketSupport, AnUnknownHostReachesTheSocketAsHostNotFound)
{
    TableResolver resolver;
    CSocket s;
    EventLog log(&s);
    s.Connect(QStringLiteral("no.such.host"), 80);
    // Connect returns while the name is resolved on another thread; the answer arrives through the
    // event loop, which spinUntil keeps running.
    EXPECT_EQ(s.State(), CSocket::sckResolvingHost);
    ASSERT_TRUE(spinUntil([&] { return !log.events.isEmpty(); }));
    EXPECT_EQ(log.events, QStringList{QStringLiteral("error 11001 Host not found.")});
    EXPECT_EQ(s.State(), CSocket::sckError);
    // No resolution stays pending once the answer has been delivered.
    EXPECT_EQ(mdlSocketSupport::PendingResolutions(), 0);
    EXPECT_NE(s.SocketHandle(), -1) << "a failed resolution keeps the socket until CloseSocket";
    s.CloseSocket();
    EXPECT_EQ(s.SocketHandle(), -1);
}

TEST(SocketSupport, AnObjectReleasedDuringItsResolutionGetsNothing)
{
    TableResolver resolver;
    // keeper's window must survive the late answer that no object asks for anymore.
    CSocket keeper; // keeps the message window alive
    keeper.Bind();
    auto asking = std::make_unique<CSocket>();
    asking->Connect(QStringLiteral("held.test"), 80);
    EXPECT_EQ(mdlSocketSupport::PendingResolutions(), 1);
    // Destroying the object removes its pending resolution at once, from 1 to 0, although the held
    // thread is still running.
    asking.reset();
    EXPECT_EQ(mdlSocketSupport::PendingResolutions(), 0);
    resolver.release();
    // The late answer comes in and is ignored.
    ASSERT_TRUE(spinUntil([&] { return resolver.allAnswered(); }));
    // The thread has handed its answer over; this delivers it with no object left to receive it.
    QCoreApplication::sendPostedEvents();
    EXPECT_TRUE(mdlSocketSupport::MessageWindowExists());
}

TEST(SocketSupport, ASecondResolutionReplacesTheFirst)
{
    TableResolver resolver;
    RawListener server;
    CSocket s;
    EventLog log(&s);
    // Two Connects on one object keep a single pending resolution; "second.test" is answered
    // first, while "held.test" is still held.
    s.Connect(QStringLiteral("held.test"), server.port());
    s.Connect(QStringLiteral("second.test"), server.port());
    EXPECT_EQ(mdlSocketSupport::PendingResolutions(), 1);
    ASSERT_TRUE(spinUntil([&] { return log.has(QStringLiteral("connect")); }));
    // The first thread is released only after the connect, so its late answer must be dropped: the
    // host stays the second name and the log holds one "connect".
    resolver.release();
    ASSERT_TRUE(spinUntil([&] { return resolver.allAnswered(); }));
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(s.RemoteHost(), QStringLiteral("second.test.official"));
    EXPECT_EQ(s.State(), CSocket::sckConnected);
    EXPECT_EQ(log.events, QStringList{QStringLiteral("connect")});
}

TEST(SocketSupport, TheSystemResolverFindsLocalhost)
{
    // This goes through the system lookup; an empty name fails with 11001.
    const sk::Resolution r = sk::systemResolve("localhost");
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(r.address, htonl(INADDR_LOOPBACK));
    EXPECT_EQ(sk::systemResolve("").error, 11001);
    // A service left unset is not found, and never asked of the resolver.
    for (const char *unset : {"imagehost.invalid", "IMAGEHOST.INVALID", "invalid"}) {
        // Upper case and the bare top-level name get the same answer: 11001 and address 0.
        const sk::Resolution none = sk::systemResolve(unset);
        EXPECT_EQ(none.error, 11001) << unset;
        EXPECT_EQ(none.address, 0u) << unset;
    }
}
