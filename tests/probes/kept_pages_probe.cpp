// Run by the fetch tests: makes an application object, prefetches a page from a fixture server of
// its own and leaves it untaken, ends the application object; then the same with a second
// application object. Every page kept must go with the application object it was kept under.
// Exit code 1: a transfer was still alive after an application object ended; 2: the prefetch
// never reached the server.

#include "FixtureHttpServer.h"
#include "platform/Http.h"
#include "platform/HttpTransfer.h"

#include <QCoreApplication>
#include <QTest>
#include <cstdio>

namespace {
// One application object's life: a page prefetched and never taken. 0 when it went with it.
int keepAnUntakenPage(int argc, char **argv, int round)
{
    {
        QCoreApplication app(argc, argv);
        FixtureHttpServer server;
        server.route("/page", FixtureResponse::ok("never taken"));
        platform::prefetch(server.url(QStringLiteral("/page")), "t");
        if (!QTest::qWaitFor([&] { return server.requestCount("/page") == 1; }, 30000))
            return 2;
    }
    const qsizetype alive = platform::HttpTransfer::alive().size();
    if (alive == 0)
        return 0;
    std::fprintf(stderr, "%lld transfers alive after application object %d ended\n", static_cast<long long>(alive), round);
    return 1;
}
} // namespace

int main(int argc, char **argv)
{
    for (int round = 1; round <= 2; ++round)
        if (const int code = keepAnUntakenPage(argc, argv, round))
            return code;
    return 0;
}
