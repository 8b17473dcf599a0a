#pragma once
// The desktop session ending (logout, shutdown) or a termination signal: the program runs its exit
// without asking, so nothing is lost and the logout is not held up.

#include <functional>

namespace platform {

// Runs handler once, from the event loop, on SIGTERM, SIGHUP or the session manager's request.
void onSessionEnd(std::function<void()> handler);

} // namespace platform
