#pragma once
// The one place that lets the window system run in the middle of a long operation.

namespace vb {

// Handles the events that are waiting (paints, timers, input, network) and returns.
void serveEventLoop();
// Waits until at least one event arrives and handles it; for loops that wait on a transfer.
void serveEventLoopWaiting();
// As serveEventLoopWaiting, but keyboard and mouse input stays queued.
void serveEventLoopWaitingNoInput();

} // namespace vb
