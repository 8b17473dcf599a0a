/*
 * Runs OrosDL downloads against a local FixtureHttpServer and checks the signals each one emits.
 * EventLog connects to the OrosDL signals and records them as an ordered list of words, while
 * keeping every progress pair and detail line apart. Each test routes a path on the server, calls
 * StartTheStinkinDownLoad, which has finished the transfer by the time it returns, and then
 * compares the event text, the progress pairs and the target file. Cancelling and a second start
 * are both done from inside a progress handler, while the first transfer is still running.
 */
#include "FixtureHttpServer.h"
#include "HeldReply.h"
#include "TestSandbox.h"
#include "utilities/OrosDL.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Records the downloader's events in order, as text.
struct EventLog {
    QStringList events;
    // Each OroDLProg pair in arrival order, read by the checks below as (bytes read so far, total
    // size).
    QList<QPair<int32_t, int32_t>> progress;
    QStringList details; // the status lines for the download window's log

    // Joins the words with " | " so a whole run compares as one string, e.g. "start | progress |
    // done".
    std::string text() const { return events.join(QStringLiteral(" | ")).toStdString(); }

    explicit EventLog(OrosDL &dl)
    {
        QObject::connect(&dl, &OrosDL::OroDLStart, [this] { events << QStringLiteral("start"); });
        QObject::connect(&dl, &OrosDL::OroDLDetail, [this](const QString &line) { details << line; });
        QObject::connect(&dl, &OrosDL::OroDLDone, [this] { events << QStringLiteral("done"); });
        QObject::connect(&dl, &OrosDL::OroDLCancelled, [this] { events << QStringLiteral("cancelled"); });
        QObject::connect(&dl, &OrosDL::OroDLCrash, [this](int32_t number, const QString &text, bool cancelled) {
            // The code is printed as unsigned hex, so a negative int32 shows as its 32-bit pattern
            // such as 800c0006; the cancelled flag prints as 0 or 1.
            events << QStringLiteral("crash %1 %2 %3").arg(uint32_t(number), 0, 16).arg(text).arg(cancelled);
        });
        QObject::connect(&dl, &OrosDL::OroDLProg, [this](int32_t read, int32_t total) {
            // Only the first of a run of progress signals adds a word, so a transfer in many
            // pieces still reads "start | progress | done" while progress keeps every pair.
            if (events.isEmpty() || events.last() != QLatin1String("progress"))
                events << QStringLiteral("progress");
            progress.append({read, total});
        });
    }
};

// The bytes cycle through 'a' to 'z' (index 27 is 'b'), so a missing or misplaced piece changes
// the file's content.
QByteArray body(int size)
{
    QByteArray b(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        b[i] = char('a' + i % 26);
    return b;
}

// Sets a 4096-byte drip every 5 ms; the first test depends on this to see at least two progress
// signals for a 100000-byte body.
FixtureResponse dripping(const QByteArray &bytes)
{
    FixtureResponse r = FixtureResponse::ok(bytes);
    r.dripBytes = 4096;
    r.dripIntervalMs = 5;
    return r;
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    // An absent or unreadable file compares as "<missing>", which equals none of the bodies, so
    // the byte checks fail with a readable value.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

class OrosDLTest : public ::testing::Test {
protected:
    TestSandbox sb;
    FixtureHttpServer server{QHostAddress(QStringLiteral("127.0.0.2"))};
};

} // namespace

TEST_F(OrosDLTest, DownloadsTheFileWithProgressAndLogsItsCallbacks)
{
    const QByteArray bytes = body(100000);
    server.route("/setup.exe", dripping(bytes));
    OrosDL dl;
    EventLog ev(dl);
    const QString target = sb.path(QStringLiteral("setup.exe"));

    // The call returns after the transfer ends, so the events, the progress pairs and the file are
    // final when the checks run.
    EXPECT_TRUE(dl.StartTheStinkinDownLoad(server.baseUrl() + QStringLiteral("/setup.exe"), target));

    EXPECT_EQ(ev.text(), "start | progress | done");
    ASSERT_GE(ev.progress.size(), 2); // the body came in pieces
    // Every pair reports the full size as the total, and the bytes read never exceed it or go
    // backwards.
    for (qsizetype i = 0; i < ev.progress.size(); ++i) {
        EXPECT_EQ(ev.progress[i].second, bytes.size());
        EXPECT_LE(ev.progress[i].first, bytes.size());
        if (i > 0) {
            EXPECT_GE(ev.progress[i].first, ev.progress[i - 1].first);
        }
    }
    EXPECT_EQ(ev.progress.last(), qMakePair(int32_t(bytes.size()), int32_t(bytes.size())));
    EXPECT_EQ(fileBytes(target), bytes);
    // A successful transfer logs exactly these two detail lines, in this order.
    EXPECT_EQ(ev.details, (QStringList{QStringLiteral("Retrieving file information..."), QStringLiteral("Retrieving file priority...")}));
    // DeleteOroCache returns 0 for the address that was just downloaded.
    EXPECT_EQ(dl.DeleteOroCache(server.baseUrl() + QStringLiteral("/setup.exe")), 0);

    // The same object serves the next transfer.
    EXPECT_TRUE(dl.StartTheStinkinDownLoad(server.baseUrl() + QStringLiteral("/setup.exe"), sb.path(QStringLiteral("again.exe"))));
    EXPECT_EQ(fileBytes(sb.path(QStringLiteral("again.exe"))), bytes);
}

TEST_F(OrosDLTest, AFailedTransferReportsItsCodeAndLeavesTheOldFile)
{
    FixtureResponse broken = FixtureResponse::ok(body(50000));
    // The connection closes after 1000 of the 50000 bytes, so one progress signal comes before the
    // failure.
    broken.closeAfterBodyBytes = 1000;
    server.route("/broken", broken);
    server.route("/gone", FixtureResponse::withStatus(404, "Not Found"));
    server.route("/locked", FixtureResponse::withStatus(401, "Who are you"));
    server.route("/error", FixtureResponse::withStatus(500, "Oops"));
    // closedPort gives a port with no listener, so the connection is refused.
    const QString refused = QStringLiteral("http://127.0.0.1:%1/x").arg(FixtureHttpServer::closedPort());
    struct Case {
        QString address;
        const char *events; // after the start
    };
    // Each case gives the events after "start". Only the broken transfer shows progress, and every
    // crash carries the cancelled flag 0.
    const Case cases[] = {
        {server.baseUrl() + QStringLiteral("/gone"), "crash 800c0006 File Not Found. 0"},
        {server.baseUrl() + QStringLiteral("/locked"), "crash 800c0009 Authentication Failure. 0"},
        {server.baseUrl() + QStringLiteral("/error"), "crash 800c0008 Download Failure. 0"},
        {server.baseUrl() + QStringLiteral("/broken"), "progress | crash 800c0008 Download Failure. 0"},
        {refused, "crash 800c0004 Cannot Connect 0"},
        {QStringLiteral("http://maker.invalid/setup.exe"), "crash 800c0004 Cannot Connect 0"}, // an unset host is never asked
        {QStringLiteral("file:///etc/passwd"), "crash 800c000d Unknown Protocol. 0"},
        {QStringLiteral("not an address"), "crash 800c0002 Invalid URL. 0"},
    };
    const QString target = sb.path(QStringLiteral("setup.exe"));
    // The target already holds other content, which each failed case must leave as it was.
    sb.writeFile(QStringLiteral("setup.exe"), "old installer");
    for (const Case &c : cases) {
        // A fresh object and log for each case keep one failure's state from reaching the next.
        OrosDL dl;
        EventLog ev(dl);
        EXPECT_FALSE(dl.StartTheStinkinDownLoad(c.address, target)) << c.events;
        EXPECT_EQ(ev.text(), "start | " + std::string(c.events));
        EXPECT_EQ(fileBytes(target), QByteArray("old installer")) << c.events;
    }
}

TEST_F(OrosDLTest, CancelMidTransferLeavesNoFile)
{
    FixtureResponse firstPieceOnly = dripping(body(400000));
    // Holding after the first 4096 bytes keeps the transfer running when the handler cancels, so
    // the cancel always lands mid-transfer.
    firstPieceOnly.holdAfterBytes = firstPieceOnly.dripBytes; // the rest comes at the release
    server.route("/setup.exe", firstPieceOnly);
    OrosDL dl;
    EventLog ev(dl);
    // The download window's Cancel button, pressed while the first piece is shown.
    QObject::connect(&dl, &OrosDL::OroDLProg, &dl, [&] {
        if (ev.progress.size() == 1) {
            // The held bytes are released at the end of this block, after KillOro has run.
            const ReleaseAtScopeEnd release(server, "/setup.exe");
            dl.KillOro();
        }
    });
    const QString target = sb.path(QStringLiteral("setup.exe"));

    EXPECT_FALSE(dl.StartTheStinkinDownLoad(server.baseUrl() + QStringLiteral("/setup.exe"), target));

    // The cancel yields "cancelled" followed by a crash with the flag 1, the call returns false,
    // and the partial file is gone.
    EXPECT_EQ(ev.text(), "start | progress | cancelled | crash 80004004 Unknown. 1");
    EXPECT_EQ(ev.progress.size(), 1);
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(OrosDLTest, ASecondStartWhileOneRunsIsRefused)
{
    const QByteArray bytes = body(60000);
    server.route("/setup.exe", dripping(bytes));
    OrosDL dl;
    EventLog ev(dl);
    int refusals = 0;
    // Starts a second download from the first progress signal, while the first transfer is still
    // running; the refusal must come back as false.
    QObject::connect(&dl, &OrosDL::OroDLProg, &dl, [&] {
        if (ev.progress.size() == 1 && !dl.StartTheStinkinDownLoad(server.baseUrl() + QStringLiteral("/setup.exe"), sb.path(QStringLiteral("other.exe"))))
            ++refusals;
    });

    EXPECT_TRUE(dl.StartTheStinkinDownLoad(server.baseUrl() + QStringLiteral("/setup.exe"), sb.path(QStringLiteral("setup.exe"))));

    EXPECT_EQ(refusals, 1);
    EXPECT_EQ(ev.text(), "start | progress | done");
    EXPECT_EQ(fileBytes(sb.path(QStringLiteral("setup.exe"))), bytes);
    EXPECT_FALSE(QFile::exists(sb.path(QStringLiteral("other.exe"))));
    // The server saw one request, so the refused start never reached it.
    EXPECT_EQ(server.requests().size(), 1);
}

TEST_F(OrosDLTest, KillOroWithoutATransferLogsAndStillRaisesCancelled)
{
    OrosDL dl;
    EventLog ev(dl);
    // With no transfer running, KillOro still raises the cancelled signal and logs one detail
    // line.
    dl.KillOro();
    EXPECT_EQ(ev.text(), "cancelled");
    EXPECT_EQ(ev.details, QStringList{QStringLiteral("File binding error ignored.")});
}
