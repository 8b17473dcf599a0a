#pragma once
// The one place that lets the window system run in the middle of a long operation.

namespace vb {

// Handles the events that are waiting (paints, timers, input, network) and returns.
void serveEventLoop();
// As serveEventLoop, but at most once a screen frame (16 ms): for loops that add to a list item
// by item, so the window stays responsive without repainting after every item.
void serveEventLoopPaced();
// The clock serveEventLoopPaced reads, in milliseconds from any start (tests stand one of their
// own in); nullptr puts the steady clock back. Either way the pace starts afresh.
using PaceClock = long long (*)();
void setPaceClock(PaceClock clock);
// Waits until at least one event arrives and handles it; for loops that wait on a transfer.
void serveEventLoopWaiting();
// As serveEventLoopWaiting, but keyboard and mouse input stays queued.
void serveEventLoopWaitingNoInput();

// True while a handler further down the stack is serving the event loop (or a modal box or
// dialog runs its own loop): an object whose handler may be on the stack must not be deleted now.
bool servingEventLoop();

// Ends the program: every wait that serves the event loop stops, and the application's event
// loop returns. Tests replace what ending does, so the test program goes on.
void End();
bool endRequested();
void setEndAction(void (*action)());
// Clears the request (tests).
void resetEnd();

} // namespace vb
