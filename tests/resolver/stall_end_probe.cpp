// A program that ends while a page it prefetched is still having its name resolved (a name under
// stall.test, which StallingResolver.cpp holds): it prints "ended in <n> ms", the time from main's
// return to the end of the application object, where the transfers still alive are stopped.
// Exit code 2: the name was never asked for.

#include "StallingResolver.h"
#include "platform/Http.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <cstdio>

namespace {
// Prints the time since its clock started, once the application object is gone.
struct EndReport {
    QElapsedTimer clock;
    ~EndReport()
    {
        if (clock.isValid())
            std::printf("ended in %lld ms\n", static_cast<long long>(clock.elapsed()));
    }
};
} // namespace

int main(int argc, char **argv)
{
    EndReport report;
    QCoreApplication app(argc, argv);
    platform::prefetch(QUrl(QStringLiteral("http://end.%1/page").arg(QLatin1String(stall::kDomain))), "t");
    if (!QTest::qWaitFor([] { return stall::held() > 0; }, 30000))
        return 2;
    report.clock.start();
    return 0;
}
