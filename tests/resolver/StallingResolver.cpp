#include "StallingResolver.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <mutex>
#include <netdb.h>

namespace {

// However a test goes, no call stays held longer than this.
constexpr auto kCeiling = std::chrono::seconds(60);

struct Stall {
    std::mutex mutex;
    std::condition_variable changed;
    unsigned round = 0; // a release starts the next round; a call is held until its round ends
    int calls = 0;
    int held = 0;
};

// Never destroyed: a held call may still wait on it while the program exits.
Stall &state()
{
    static Stall *const stall = [] {
        std::atexit(stall::release);
        return new Stall;
    }();
    return *stall;
}

bool isStalledName(const char *node)
{
    const size_t length = std::strlen(node);
    const size_t domain = std::strlen(stall::kDomain);
    return length > domain && node[length - domain - 1] == '.' && std::strcmp(node + length - domain, stall::kDomain) == 0;
}

} // namespace

extern "C" int getaddrinfo(const char *node, const char *service, const struct addrinfo *hints, struct addrinfo **result)
{
    if (node && isStalledName(node)) {
        Stall &s = state();
        std::unique_lock lock(s.mutex);
        const unsigned round = s.round;
        ++s.calls;
        ++s.held;
        s.changed.wait_for(lock, kCeiling, [&] { return s.round != round; });
        --s.held;
        s.changed.notify_all();
        return EAI_NONAME;
    }
    using Real = int (*)(const char *, const char *, const struct addrinfo *, struct addrinfo **);
    static const auto real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "getaddrinfo"));
    return real(node, service, hints, result);
}

namespace stall {

int calls()
{
    Stall &s = state();
    std::lock_guard lock(s.mutex);
    return s.calls;
}

int held()
{
    Stall &s = state();
    std::lock_guard lock(s.mutex);
    return s.held;
}

void release()
{
    Stall &s = state();
    std::unique_lock lock(s.mutex);
    ++s.round;
    s.changed.notify_all();
    s.changed.wait_for(lock, std::chrono::seconds(10), [&] { return s.held == 0; });
}

} // namespace stall
