// A name server that never answers. curl resolves names on a thread of its own; a transfer that
// ends while its name is still being resolved must not wait for that thread on the window's
// thread. Each way a transfer ends (its no-data timeout, the shared deadline, an abort, a dropped
// prefetch, its deletion, the program's end) comes in its own time, far before the stalled name
// gives up (StallingResolver.h), and the event loop keeps turning meanwhile.

#include "ProbeRun.h"
#include "QuietCallback.h"
#include "StallingResolver.h"
#include "WhenReady.h"
#include "platform/Http.h"
#include "platform/HttpTransfer.h"
#include "platform/UrlDownload.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// How much later than its own rule says an ending may come on a busy machine; the stall lasts a minute.
constexpr qint64 kSlackMs = 5000;

// The longest the event loop went without turning, watched by a timer that ticks every 20 ms.
class TickWatch {
public:
    TickWatch()
    {
        m_sinceTick.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_longestGapMs = std::max(m_longestGapMs, m_sinceTick.restart());
            ++m_ticks;
        });
        m_timer.start(20);
    }
    // Up to the next tick from now, so a stop that has just ended counts too.
    qint64 longestGapMs()
    {
        const int ticks = m_ticks;
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_ticks > ticks; }, 30000));
        return m_longestGapMs;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceTick;
    qint64 m_longestGapMs = 0;
    int m_ticks = 0;
};

bool nameHeld() { return stall::held() > 0; }

// The status callbacks of a download that keep its binding, so the test can abort it.
struct KeepBinding : QuietCallback {
    platform::UrlBinding *binding = nullptr;
    void OnStartBinding(platform::UrlBinding *b) override { binding = b; }
};

// Each ending ends a transfer of the address while its name is held, and gives how long the span
// its limit is for took.
qint64 noDataTimeout(const QUrl &url)
{
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(platform::httpGet(url, "t", 1000).outcome, platform::HttpOutcome::NoConnection);
    return clock.elapsed();
}

qint64 sharedDeadline(const QUrl &url)
{
    QElapsedTimer clock;
    clock.start();
    platform::setSharedDeadline(QDeadlineTimer(1000));
    const platform::HttpResult page = platform::httpGet(url, "t");
    platform::setSharedDeadline(QDeadlineTimer::Forever);
    EXPECT_EQ(page.outcome, platform::HttpOutcome::NoConnection);
    return clock.elapsed();
}

qint64 abortedDownload(const QUrl &url)
{
    QTemporaryDir folder;
    KeepBinding callback;
    QElapsedTimer sinceAbort;
    WhenReady abort(nameHeld, [&] {
        sinceAbort.start();
        EXPECT_TRUE(callback.binding && callback.binding->Abort());
    });
    EXPECT_EQ(platform::urlDownloadToFile(url.toString(), folder.filePath(QStringLiteral("file.bin")), callback, "t"),
              platform::urlmon::E_ABORT);
    EXPECT_TRUE(abort.ran());
    return sinceAbort.isValid() ? sinceAbort.elapsed() : 0;
}

qint64 droppedPrefetch(const QUrl &url)
{
    QElapsedTimer clock;
    clock.start();
    platform::prefetch(url, "t", platform::kDefaultTransferTimeoutMs, 500);
    const QList<platform::HttpTransfer *> alive = platform::HttpTransfer::alive();
    const QPointer<platform::HttpTransfer> transfer = alive.isEmpty() ? nullptr : alive.last();
    EXPECT_TRUE(transfer);
    EXPECT_TRUE(QTest::qWaitFor([&] { return transfer.isNull(); }, 30000)) << "a prefetch nobody took is dropped";
    return clock.elapsed();
}

qint64 deletedTransfer(const QUrl &url)
{
    auto *transfer = new platform::HttpTransfer(url, "t", platform::kDefaultTransferTimeoutMs);
    transfer->holdBody(1024);
    transfer->start();
    EXPECT_TRUE(QTest::qWaitFor(nameHeld, 30000));
    QElapsedTimer clock;
    clock.start();
    delete transfer;
    return clock.elapsed();
}

struct Ending {
    const char *name;
    qint64 (*run)(const QUrl &url);
    int limitMs; // what the ending's own rule allows for the span run gives
};

void PrintTo(const Ending &ending, std::ostream *out) { *out << ending.name; }

const Ending kEndings[] = {
    {"NoDataTimeout", noDataTimeout, 1000},
    {"SharedDeadline", sharedDeadline, 1000},
    {"AbortedDownload", abortedDownload, 0},
    {"DroppedPrefetch", droppedPrefetch, 500},
    {"DeletedTransfer", deletedTransfer, 0},
};

class StuckResolver : public ::testing::TestWithParam<Ending> {
protected:
    void TearDown() override { stall::release(); }
};

} // namespace

TEST_P(StuckResolver, TheTransferEndsInItsTimeAndTheEventLoopKeepsTurning)
{
    const Ending &ending = GetParam();
    TickWatch watch;
    const int callsBefore = stall::calls();
    const qint64 took = ending.run(QUrl(QStringLiteral("http://%1.%2/page").arg(QLatin1String(ending.name), QLatin1String(stall::kDomain))));
    EXPECT_GT(stall::calls(), callsBefore) << "curl's resolver thread asks this program's getaddrinfo";
    EXPECT_TRUE(nameHeld()) << "the name was still being resolved when the transfer ended";
    EXPECT_LE(took, ending.limitMs + kSlackMs);
    EXPECT_LT(watch.longestGapMs(), 3000) << "the event loop stopped";
}

INSTANTIATE_TEST_SUITE_P(Endings, StuckResolver, ::testing::ValuesIn(kEndings),
                         [](const ::testing::TestParamInfo<Ending> &info) { return std::string(info.param.name); });

// A program that ends while a prefetched page's name is held (stall_end_probe.cpp) ends at once: the
// transfers still alive are stopped at the end without waiting for the resolver.
TEST(StuckResolverAtTheEnd, TheProgramEndsWithoutWaitingForTheName)
{
    const ProbeRun probe = runProbe(QStringLiteral(TP_STALL_END_PROBE), {}, 30000);
    ASSERT_TRUE(probe.ended) << "the probe still ran after 30 s";
    EXPECT_EQ(probe.status, QProcess::NormalExit);
    EXPECT_EQ(probe.code, 0) << probe.errors.toStdString();
    // The probe prints how long its end took, from main's return to after the application object's.
    const QByteArray out = probe.out.trimmed();
    ASSERT_TRUE(out.startsWith("ended in ")) << out.toStdString();
    bool number = false;
    const qint64 endMs = out.mid(int(qstrlen("ended in "))).chopped(3).toLongLong(&number);
    ASSERT_TRUE(number) << out.toStdString();
    EXPECT_LE(endMs, kSlackMs);
}
