#pragma once
// A step a test takes while the program serves the event loop further down the stack (a search,
// a lookup or a refresh that waits for its page): the step runs at the moment the test means (the
// fixture server saw the request, the list holds its rows), however slow the machine is.
//
//     WhenReady pick([&] { return w->lstItems->count() == 25; }, [&] { w->lstItems->setCurrentRow(3); });
//     w->cmdSearch_Click();
//     EXPECT_TRUE(pick.ran());
//
// A step taken while the fixture server holds the page the program waits for: HeldReply.h.

#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class WhenReady {
public:
    // Runs step once, from the event loop, as soon as ready() holds. Should the moment not come
    // within ceilingMs, the test fails and the step runs all the same (it may release a held
    // reply the program waits for).
    WhenReady(std::function<bool()> ready, std::function<void()> step, int ceilingMs = 30000)
        : m_ready(std::move(ready)), m_step(std::move(step)), m_ceilingMs(ceilingMs)
    {
        m_clock.start();
        m_poll->setInterval(1);
        QObject::connect(m_poll.get(), &QTimer::timeout, [this] { check(); });
        m_poll->start();
    }
    // The step does not run after the test's scope ended.
    ~WhenReady() = default;
    WhenReady(const WhenReady &) = delete;
    WhenReady &operator=(const WhenReady &) = delete;

    bool ran() const { return m_ran; }

private:
    void check()
    {
        const bool ready = m_ready();
        if (!ready && !m_clock.hasExpired(m_ceilingMs))
            return;
        m_poll->stop();
        if (!ready)
            ADD_FAILURE() << "the moment this step waits for did not come within " << m_ceilingMs << " ms";
        m_ran = true;
        m_step();
    }

    std::function<bool()> m_ready;
    std::function<void()> m_step;
    int m_ceilingMs;
    QElapsedTimer m_clock;
    std::unique_ptr<QTimer> m_poll = std::make_unique<QTimer>();
    bool m_ran = false;
};
