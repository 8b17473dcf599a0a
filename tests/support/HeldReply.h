#pragma once
// A reply the fixture server holds back while the test acts in the middle of the program's wait:
// hold the target, wait until the program asks for it, act, release. The release always comes:
// right after the act, whatever the act did (an ASSERT that returned early, an exception); when
// the moment never comes (the test fails and the act runs all the same, as a WhenReady step does);
// and when the object's scope ends first.
//
//     HeldReply closing(site, page2, [&] { w->close(); });
//     w->cmdSearch_Click();
//     EXPECT_TRUE(closing.ran());

#include "FixtureHttpServer.h"
#include "WhenReady.h"

#include <QByteArray>
#include <functional>
#include <utility>

// Releases a target's held replies when its scope ends (a step that releases after it acted).
class ReleaseAtScopeEnd {
public:
    ReleaseAtScopeEnd(FixtureHttpServer &server, QByteArray target) : m_server(server), m_target(std::move(target)) {}
    ~ReleaseAtScopeEnd() { m_server.release(m_target); }
    ReleaseAtScopeEnd(const ReleaseAtScopeEnd &) = delete;
    ReleaseAtScopeEnd &operator=(const ReleaseAtScopeEnd &) = delete;

private:
    FixtureHttpServer &m_server;
    QByteArray m_target;
};

class HeldReply {
public:
    // Holds the replies to target; act runs once the program asked for it `asks` more times than
    // it had when this was made, and alsoReady (when given) holds.
    HeldReply(FixtureHttpServer &server, const QByteArray &target, std::function<void()> act, int asks = 1,
              std::function<bool()> alsoReady = {})
        : m_release(server, target),
          m_step(
              [&server, target, wanted = server.requestCount(target) + asks, alsoReady = std::move(alsoReady)] {
                  return server.requestCount(target) >= wanted && (!alsoReady || alsoReady());
              },
              [&server, target, act = std::move(act)] {
                  const ReleaseAtScopeEnd release(server, target);
                  act();
              })
    {
        server.hold(target);
    }
    HeldReply(const HeldReply &) = delete;
    HeldReply &operator=(const HeldReply &) = delete;

    bool ran() const { return m_step.ran(); }

private:
    ReleaseAtScopeEnd m_release; // made first, so it ends last: after the step can no longer run
    WhenReady m_step;
};
