// The download window: the installer and launcher downloads with their log, progress, byte count
// and outcome texts; cancel; failures and the retry; Open, which opens the program folder, runs
// nothing and hands over to the main window; closing during a download; the byte-count texts.

#include "BrokenReplies.h"
#include "HeldReply.h"
#include "StandInWindows.h"
#include "UpdateFixture.h"
#include "skins/skinButton.h"
#include "skins/vbProgress.h"
#include "utilities/frmDownload.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace {

QByteArray body(int size)
{
    // Qt::Uninitialized skips the zero fill, since the loop below writes every byte.
    QByteArray b(size, Qt::Uninitialized);
    // Byte i is 'A' + i % 23, so each position has a known letter and a saved file that drops,
    // repeats or shifts a piece no longer compares equal to the body.
    for (int i = 0; i < size; ++i)
        b[i] = char('A' + i % 23);
    return b;
}

// Sends the body in 8192-byte pieces, 5 ms apart, so the transfer spans many turns of the event
// loop and the watcher can see the bar and the label move. For example, 120000 bytes are 14 full
// pieces (114688 bytes) and one of 5312, about 75 ms in all. With withLength false, noLength is
// set and the window gets no total to measure progress against.
FixtureResponse dripping(const QByteArray &bytes, bool withLength = true)
{
    FixtureResponse r = FixtureResponse::ok(bytes);
    r.dripBytes = 8192;
    r.dripIntervalMs = 5;
    r.noLength = !withLength;
    return r;
}

// The first piece at once, the rest once the test releases the installer's path.
FixtureResponse firstPieceOnly(const QByteArray &bytes)
{
    FixtureResponse r = dripping(bytes);
    // Holding after exactly one piece means the bar has moved once and the transfer is still open
    // when the watcher's action runs. The action itself lets the rest go.
    r.holdAfterBytes = r.dripBytes;
    return r;
}

// Watches the window while a download runs (every few milliseconds of the transfer's event loop):
// records the byte labels it shows and runs an action once, when the bar first moves.
struct Watcher {
    // Fires every millisecond while the transfer's event loop runs, so short-lived label texts are
    // still caught.
    QTimer timer;
    // Only a change of text is appended, so a label shown over many ticks is recorded once.
    QStringList labels;
    std::function<void()> onFirstProgress;
    explicit Watcher(frmDownload *f)
    {
        timer.setInterval(1);
        // The window is the context: the watching ends when the window is deleted.
        QObject::connect(&timer, &QTimer::timeout, f, [this, f] {
            const QString text = f->lblDownloaded->text();
            if (labels.isEmpty() || labels.last() != text)
                labels << text;
            if (onFirstProgress && f->pbProgress->Value() > 0) {
                // The action is moved out and cleared before it runs. An action that spins the
                // event loop itself, such as a mouse click that raises a box or closes the window,
                // would otherwise be run again by the next tick.
                auto action = std::move(onFirstProgress);
                onFirstProgress = nullptr;
                action();
            }
        });
        timer.start();
    }
};

// These are the paths served by the fixture. The installer is fetched from tavrolaportable.exe but
// saved as tavrolaportableinstall.exe (see installer()).
const char *const kInstallerPath = "/tavrolaportable/tavrolaportable.exe";
const char *const kLauncherPath = "/tavrolaportable/tvplauncher.exe";

// These are the six lines every download logs before its outcome. The tests compare only the part
// of the log after kOpening.size(), which is 6 lines.
const QStringList kOpening = {
    QStringLiteral("Search for cached file..."),
    QStringLiteral("Did not find cached copy of requested file."),
    QStringLiteral("Connecting to http://hosting.test..."),
    QStringLiteral("Retrieving file information..."),
    QStringLiteral("Beginning file transfer..."),
    QStringLiteral("Retrieving file priority..."),
};

class DownloadWindow : public UpdateFixture {
protected:
    frmDownload *open()
    {
        auto *f = platform::Forms::get<frmDownload>(QStringLiteral("frmDownload"));
        f->show();
        return f;
    }
    QStringList log(const frmDownload *f) const
    {
        // Every line ends with CR LF, so the split yields one empty element after the last line.
        // For example, "a\r\nb\r\n" gives ["a", "b", ""], which becomes ["a", "b"]. An empty log
        // gives [""], which becomes an empty list.
        QStringList lines = f->detailsText().split(QStringLiteral("\r\n"));
        EXPECT_TRUE(lines.last().isEmpty()) << "every line ends with CR LF";
        lines.removeLast();
        return lines;
    }
    QString installer() const { return sb.path(QStringLiteral("tavrolaportableinstall.exe")); }
    QString launcher() const { return sb.path(QStringLiteral("tvplauncher.exe")); }
    // The download failed as a failed download does, with "Download Failure." in its one box.
    void expectDownloadFailure(const frmDownload *f) const
    {
        // ASSERT_EQ in a void helper returns from the helper only. The calling test goes on, but
        // it is already marked failed.
        ASSERT_EQ(sb.boxes.shown().size(), 1u);
        EXPECT_EQ(sb.boxes.shown()[0].title, QStringLiteral("Download Error"));
        EXPECT_EQ(sb.boxes.shown()[0].text,
                  QStringLiteral("An error has occurred.\r\nError Number: -2146697208\r\nError Description: Download Failure."));
        // Only the tail is compared, because the six opening lines are the same for every
        // download.
        EXPECT_EQ(log(f).mid(kOpening.size()), (QStringList{QStringLiteral("An error has occurred!"), QStringLiteral("Download failed!")}));
        EXPECT_EQ(f->lblDownloaded->text(), QStringLiteral("Download Failed."));
        EXPECT_EQ(f->pbProgress->toolTip(), QStringLiteral("Download Failed."));
        EXPECT_FALSE(f->cmdOpen->isEnabled());
    }
};

} // namespace

TEST_F(DownloadWindow, OpensReadyToDownload)
{
    // This checks a freshly opened window: its texts and tooltips, only Download enabled, and an
    // empty log.
    frmDownload *f = open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Live Downloader"));
    EXPECT_EQ(f->lblDownloaded->text(), QStringLiteral("Click Download to Begin."));
    EXPECT_EQ(f->pbProgress->toolTip(), QStringLiteral("Click \"Download\" to start downloading this update."));
    EXPECT_EQ(f->txtDetails->toolTip(), QStringLiteral("Download status."));
    EXPECT_EQ(f->cmdDownload->toolTip(), QStringLiteral("Begin downloading the update."));
    EXPECT_EQ(f->cmdCancel->toolTip(), QStringLiteral("Cancel the download."));
    EXPECT_EQ(f->cmdOpen->toolTip(), QStringLiteral("Open the update you just downloaded."));
    EXPECT_TRUE(f->cmdDownload->isEnabled());
    EXPECT_FALSE(f->cmdCancel->isEnabled());
    EXPECT_FALSE(f->cmdOpen->isEnabled());
    EXPECT_EQ(f->detailsText(), QString());
}

TEST_F(DownloadWindow, DownloadsTheInstallerWithProgress)
{
    // The same download runs once with a length and once without. The streamed message names the
    // failing run.
    for (const bool withLength : {true, false}) {
        const QByteArray bytes = body(120000);
        maker.route(kInstallerPath, dripping(bytes, withLength));
        frmDownload *f = open();
        Watcher watch(f);
        // The checks that follow run as soon as the click returns. They rely on the click coming
        // back only once the transfer has ended, with the watcher's timer served by the event loop
        // that runs meanwhile.
        QTest::mouseClick(f->cmdDownload, Qt::LeftButton);

        QFile saved(installer());
        ASSERT_TRUE(saved.open(QIODevice::ReadOnly)) << withLength;
        EXPECT_EQ(saved.readAll(), bytes) << withLength;
        const QStringList done{QStringLiteral("Download completed successfully."), QStringLiteral("Download completed!")};
        EXPECT_EQ(log(f), kOpening + done) << withLength;
        // detailsText() keeps the CR LF endings, while the text box shows the same lines joined by
        // plain newlines.
        EXPECT_EQ(f->txtDetails->toPlainText(), log(f).join(QLatin1Char('\n'))) << withLength;
        EXPECT_EQ(f->lblDownloaded->text(), QStringLiteral("Download Completed.")) << withLength;
        EXPECT_EQ(f->pbProgress->toolTip(), QStringLiteral("Download completed, click \"Open\" to run it.")) << withLength;
        EXPECT_TRUE(f->cmdOpen->isEnabled()) << withLength;
        EXPECT_FALSE(f->cmdCancel->isEnabled()) << withLength;
        EXPECT_FALSE(f->cmdDownload->isEnabled()) << withLength;
        EXPECT_FALSE(f->Downloading) << withLength;
        EXPECT_EQ(f->mydl, nullptr) << withLength;

        // Only the byte-count texts are kept. The others, such as "Connecting...", are left out.
        const QStringList counts = watch.labels.filter(QStringLiteral("Downloaded "));
        if (withLength) {
            EXPECT_GE(counts.size(), 2) << "the count grows while the body arrives";
            for (const QString &count : counts)
                EXPECT_TRUE(count.endsWith(QStringLiteral(" KB of 117 KB"))) << count.toStdString();
            // With a known length, the bar's maximum becomes the byte count, and the bar ends
            // full.
            EXPECT_EQ(f->pbProgress->Max(), bytes.size());
            EXPECT_EQ(f->pbProgress->Value(), bytes.size());
        } else {
            // An unknown total leaves the bar and the byte count as they were.
            EXPECT_TRUE(counts.isEmpty()) << counts.join(QStringLiteral(" | ")).toStdString();
            EXPECT_EQ(f->pbProgress->Max(), 100);
            EXPECT_EQ(f->pbProgress->Value(), 0);
        }
        EXPECT_EQ(watch.labels.first(), QStringLiteral("Connecting...")) << withLength;
        // The window is unloaded and the saved installer removed, so the second run starts from a
        // new window and no file.
        platform::Forms::unload(QStringLiteral("frmDownload"));
        settle();
        QFile::remove(installer());
    }
    // These checks cover both runs: no box appeared and nothing was written to the error log.
    EXPECT_TRUE(sb.boxes.shown().empty());
    EXPECT_TRUE(sb.errorLogLines().isEmpty());
}

TEST_F(DownloadWindow, CancelAsksFirst)
{
    // 400000 bytes leave most of the body still held when the first piece moves the bar.
    maker.route(kInstallerPath, firstPieceOnly(body(400000)));
    for (const platform::MsgAnswer answer : {platform::MsgAnswer::No, platform::MsgAnswer::Yes}) {
        sb.boxes.clear();
        // Each answer starts with no boxes and no installer, so the Yes case's missing file can
        // only come from the cancel.
        QFile::remove(installer());
        frmDownload *f = open();
        Watcher watch(f);
        watch.onFirstProgress = [&] {
            // The held rest of the body is let go when the lambda returns, after the cancel click
            // and its box. With No, the download then runs on to the end.
            const ReleaseAtScopeEnd release(maker, kInstallerPath);
            // The answer must be queued before the click, because the click raises the box that
            // takes it.
            sb.boxes.queue(answer);
            QTest::mouseClick(f->cmdCancel, Qt::LeftButton);
        };
        f->cmdDownload_Click();

        ASSERT_FALSE(sb.boxes.shown().empty());
        EXPECT_EQ(sb.boxes.shown()[0].title, QStringLiteral("Cancel Update"));
        EXPECT_EQ(sb.boxes.shown()[0].text, QStringLiteral("Are you sure you want to cancel this update?"));
        EXPECT_EQ(sb.boxes.shown()[0].icon, platform::MsgIcon::Question);
        EXPECT_EQ(sb.boxes.shown()[0].buttons, platform::MsgButtons::YesNo);
        // The question is the only box. A cancelled download adds no error box of its own.
        EXPECT_EQ(sb.boxes.shown().size(), 1u) << "no error box for a cancelled download";
        // Cancel is disabled after both answers: after No because the download has completed,
        // after Yes because it was cancelled.
        EXPECT_FALSE(f->cmdCancel->isEnabled());
        if (answer == platform::MsgAnswer::No) {
            EXPECT_EQ(f->lblDownloaded->text(), QStringLiteral("Download Completed."));
            EXPECT_TRUE(QFile::exists(installer()));
        } else {
            QStringList tail = log(f).mid(kOpening.size());
            EXPECT_EQ(tail, (QStringList{QStringLiteral("Cancelling download..."), QStringLiteral("Download was cancelled successfully."),
                                         QStringLiteral("Download failed! (User cancelled)")}));
            EXPECT_EQ(f->lblDownloaded->text(), QStringLiteral("Download Cancelled."));
            EXPECT_EQ(f->pbProgress->toolTip(), QStringLiteral("Download Cancelled."));
            // A cancel resets the bar to 0 and enables Download again for a new attempt.
            EXPECT_EQ(f->pbProgress->Value(), 0);
            EXPECT_TRUE(f->cmdDownload->isEnabled());
            EXPECT_FALSE(f->cmdOpen->isEnabled());
            EXPECT_FALSE(QFile::exists(installer())) << "nothing of a cancelled download is written";
        }
        platform::Forms::unload(QStringLiteral("frmDownload"));
        settle();
    }
}

TEST_F(DownloadWindow, AFailedDownloadShowsTheErrorOnceAndMayBeTriedAgain)
{
    struct Case {
        bool refused;
        QString box;
    };
    const Case cases[] = {
        {false, QStringLiteral("An error has occurred.\r\nError Number: -2146697210\r\nError Description: File Not Found.")},
        {true, QStringLiteral("An error has occurred.\r\nError Number: -2146697212\r\nError Description: Cannot Connect")},
    };
    for (const Case &c : cases) {
        sb.boxes.clear();
        // With no routes left, the reachable server has nothing at the installer's path. Each case
        // therefore fails before the retry adds the route.
        maker.clearRoutes();
        makerAt(c.refused ? refusedHost() : maker.baseUrl());
        frmDownload *f = open();
        f->cmdDownload_Click();

        ASSERT_EQ(sb.boxes.shown().size(), 1u) << c.refused;
        EXPECT_EQ(sb.boxes.shown()[0].title, QStringLiteral("Download Error"));
        EXPECT_EQ(sb.boxes.shown()[0].text, c.box);
        EXPECT_EQ(sb.boxes.shown()[0].icon, platform::MsgIcon::Exclamation);
        EXPECT_EQ(log(f).mid(kOpening.size()), (QStringList{QStringLiteral("An error has occurred!"), QStringLiteral("Download failed!")}));
        EXPECT_EQ(f->lblDownloaded->text(), QStringLiteral("Download Failed."));
        EXPECT_EQ(f->pbProgress->toolTip(), QStringLiteral("Download Failed."));
        EXPECT_FALSE(f->cmdOpen->isEnabled());
        EXPECT_FALSE(f->cmdCancel->isEnabled());
        EXPECT_TRUE(f->cmdDownload->isEnabled()) << "a failed download may be tried again";
        EXPECT_FALSE(QFile::exists(installer()));

        // The retry, once the file is there.
        makerAt(maker.baseUrl());
        maker.route(kInstallerPath, FixtureResponse::ok("installer"));
        f->cmdDownload_Click();
        EXPECT_EQ(f->lblDownloaded->text(), QStringLiteral("Download Completed."));
        EXPECT_EQ(sb.readFile(QStringLiteral("tavrolaportableinstall.exe")), QByteArray("installer"));
        // The box count is still 1, so the retry added no box, and the window left behind by the
        // failure could download again.
        EXPECT_EQ(sb.boxes.shown().size(), 1u);
        platform::Forms::unload(QStringLiteral("frmDownload"));
        settle();
        QFile::remove(installer());
    }
}

// A link at the installer's name, wherever it points, is not written through: the download fails
// as any failed download does, before anything is asked of the server, and the link and the file
// it points to stay as they were.
TEST_F(DownloadWindow, ALinkAtTheInstallersNameFailsTheDownload)
{
    // The route exists so that any request would succeed. That any request would succeed makes the
    // empty request list at the end meaningful.
    maker.route(kInstallerPath, FixtureResponse::ok("installer"));
    QTemporaryDir outside;
    const QString victim = outside.filePath(QStringLiteral("victim.txt"));
    sb.writeFile(QStringLiteral("inside.txt"), "inside");
    struct Case {
        const char *name;
        QString pointsTo;
    };
    const Case cases[] = {
        {"to a file outside the program folder", victim},
        {"to a file inside it", sb.path(QStringLiteral("inside.txt"))},
        {"to nothing yet", outside.filePath(QStringLiteral("missing.txt"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(installer());
        // The victim file is written anew for each case, so its content after the run shows
        // whether this case wrote through the link.
        QFile::remove(victim);
        {
            QFile v(victim);
            ASSERT_TRUE(v.open(QIODevice::WriteOnly));
            v.write("victim");
        }
        ASSERT_TRUE(QFile::link(c.pointsTo, installer()));
        sb.boxes.clear();
        maker.clearRequests();
        // The error log's size is taken before the run, so exactly one new line can be required.
        const qsizetype logged = sb.errorLogLines().size();
        frmDownload *f = open();
        f->cmdDownload_Click();

        expectDownloadFailure(f);
        EXPECT_TRUE(maker.requests().isEmpty());
        // The box gives only a code: the log says which file was refused, and why, in one line.
        ASSERT_EQ(sb.errorLogLines().size(), logged + 1);
        EXPECT_TRUE(sb.errorLogLines().last().endsWith(QStringLiteral("Error in procedure frmDownload.ShowDownLoad(") + installer() +
                                                       QStringLiteral("): The file is a link")))
            << sb.errorLogLines().last().toStdString();
        // The link still points where it did, so the download neither replaced nor removed it.
        EXPECT_EQ(QFileInfo(installer()).symLinkTarget(), c.pointsTo);
        EXPECT_EQ(sb.readFile(QStringLiteral("inside.txt")), QByteArray("inside"));
        QFile v(victim);
        ASSERT_TRUE(v.open(QIODevice::ReadOnly));
        EXPECT_EQ(v.readAll(), QByteArray("victim"));
        // The dangling case must not create the file its link names.
        EXPECT_FALSE(QFileInfo::exists(outside.filePath(QStringLiteral("missing.txt"))));
        platform::Forms::unload(QStringLiteral("frmDownload"));
        settle();
    }
}

// A reply that cannot hold the whole installer (Qt's HTTP layer reports none of these as an error)
// fails as any failed download does, and the installer downloaded before stays as it was.
TEST_F(DownloadWindow, AReplyThatCannotBeWholeFailsTheDownload)
{
    // This local body hides the helper function body() for the rest of the test. Each reply is
    // built from 100000 'i' bytes.
    const QByteArray body(100000, 'i');
    struct Case {
        const char *name;
        QByteArray reply;
    };
    const Case cases[] = {
        {"a first chunk size that is no number", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n" + body},
        {"a first chunk size past 64 bits", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n10000000000000000\r\n" + body},
        {"two Content-Length headers that disagree", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\nContent-Length: 100000\r\n\r\n" + body},
        {"an empty body", "HTTP/1.1 200 OK\r\nContent-Length: 0\r\n\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The earlier installer is written before each case, so any partial overwrite by the
        // failed reply would show.
        sb.writeFile(QStringLiteral("tavrolaportableinstall.exe"), "earlier installer");
        sb.boxes.clear();
        // rawReply sends exactly these bytes, headers included, so the framing errors reach the
        // client as written.
        maker.route(kInstallerPath, FixtureResponse::rawReply(c.reply));
        frmDownload *f = open();
        f->cmdDownload_Click();

        expectDownloadFailure(f);
        EXPECT_EQ(sb.readFile(QStringLiteral("tavrolaportableinstall.exe")), QByteArray("earlier installer"));
        platform::Forms::unload(QStringLiteral("frmDownload"));
        settle();
    }
}

// The same for replies whose server ends them in good order although they cannot be whole: chunked
// bodies cut off before their last chunk, chunk sizes that are no size, a chunk longer than its
// size, bodies compressed as a content or a transfer coding, cut short or whole
// (support/BrokenReplies.h). The whole forms replace the earlier installer with the whole body;
// every request asks for no compression.
TEST_F(DownloadWindow, AReplyCutOffOrMisframedLeavesTheEarlierInstaller)
{
    for (const BrokenReply &c : brokenReplies()) {
        SCOPED_TRACE(c.name);
        sb.writeFile(QStringLiteral("tavrolaportableinstall.exe"), "earlier installer");
        sb.boxes.clear();
        maker.route(kInstallerPath, c.response);
        frmDownload *f = open();
        f->cmdDownload_Click();

        const QByteArray saved = sb.readFile(QStringLiteral("tavrolaportableinstall.exe"));
        // The whole replies must replace the file and raise no box. The cut-off ones must fail and
        // keep the earlier file.
        if (c.whole) {
            EXPECT_EQ(f->lblDownloaded->text(), QStringLiteral("Download Completed."));
            EXPECT_TRUE(sb.boxes.shown().empty());
            // This compares with == rather than EXPECT_EQ, so a mismatch reports only the saved
            // size and not megabytes of body.
            EXPECT_TRUE(saved == c.body) << saved.size() << " bytes";
        } else {
            expectDownloadFailure(f);
            EXPECT_EQ(saved, QByteArray("earlier installer"));
        }
        platform::Forms::unload(QStringLiteral("frmDownload"));
        settle();
    }
    // This runs over every request recorded across all cases.
    for (const FixtureRequest &request : maker.requests())
        EXPECT_EQ(request.header("Accept-Encoding"), QByteArray("identity"));
}

// After Open the window goes and the user carries on in the main window, loaded first when the
// download was offered at start-up.
TEST_F(DownloadWindow, OpenDownloadsTheLauncherOpensTheProgramFolderAndShowsTheMainWindow)
{
    maker.route(kInstallerPath, FixtureResponse::ok("installer"));
    maker.route(kLauncherPath, FixtureResponse::ok("launcher"));
    platform::Forms::registerForm(QStringLiteral("frmMain"), [] { return new StandInMainWindow; });
    for (const bool mainLoaded : {false, true}) {
        SCOPED_TRACE(mainLoaded);
        if (mainLoaded)
            platform::Forms::get(QStringLiteral("frmMain"))->hide();
        // The count is taken before the run, so only this run's shell call is examined.
        const size_t shellCalls = sb.shell.calls().size();
        frmDownload *f = open();
        f->cmdDownload_Click();
        ASSERT_TRUE(f->cmdOpen->isEnabled());
        QTest::mouseClick(f->cmdOpen, Qt::LeftButton);

        EXPECT_EQ(sb.readFile(QStringLiteral("tvplauncher.exe")), QByteArray("launcher"));
        const QStringList done{QStringLiteral("Download completed successfully."), QStringLiteral("Download completed!")};
        // The log still ends with the installer's two lines, so fetching the launcher adds no log
        // lines.
        EXPECT_EQ(log(f), kOpening + done);
        EXPECT_EQ(f->lblDownloaded->text(), QStringLiteral("Downloaded completed."));
        EXPECT_EQ(f->pbProgress->toolTip(), QStringLiteral("Download completed."));
        ASSERT_EQ(sb.shell.calls().size(), shellCalls + 1);
        EXPECT_EQ(sb.shell.calls().back().kind, platform::ShellRecorder::Call::LocalPath);
        EXPECT_EQ(sb.shell.calls().back().target, sb.folder()) << "the folder opens; nothing is started";
        // These checks read f before settle(). After settle() the test looks only at the main
        // window.
        EXPECT_FALSE(platform::Forms::isLoaded(QStringLiteral("frmDownload")));
        EXPECT_FALSE(f->isVisible());
        settle();
        const QWidget *main = platform::Forms::loaded(QStringLiteral("frmMain"));
        ASSERT_NE(main, nullptr);
        EXPECT_TRUE(main->isVisible());
        // ends() is the fixture's count of program ends, and it must stay 0 here.
        EXPECT_EQ(ends(), 0) << "the program goes on";
        EXPECT_TRUE(sb.boxes.shown().empty());
        // The main window is unloaded so the second run can load it afresh.
        platform::Forms::unload(QStringLiteral("frmMain"));
        settle();
    }
}

TEST_F(DownloadWindow, AFailedOpenOpensNothingAndMayBeTriedAgain)
{
    maker.route(kInstallerPath, FixtureResponse::ok("installer"));
    frmDownload *f = open();
    f->cmdDownload_Click();
    // No route exists for the launcher, so Open's download of it fails.
    f->cmdOpen_Click();

    EXPECT_TRUE(sb.shell.calls().empty());
    ASSERT_EQ(sb.boxes.shown().size(), 1u);
    EXPECT_EQ(sb.boxes.shown()[0].title, QStringLiteral("Download Error"));
    EXPECT_EQ(f->lblDownloaded->text(), QStringLiteral("Download Failed."));
    EXPECT_TRUE(f->cmdOpen->isEnabled());
    EXPECT_TRUE(f->cmdDownload->isEnabled());
    EXPECT_FALSE(QFile::exists(launcher()));
    settle();
    // The window is still shown after settle(), so a failed Open does not hand over to the main
    // window.
    EXPECT_TRUE(f->isVisible()) << "the window stays for another try";

    maker.route(kLauncherPath, FixtureResponse::ok("launcher"));
    f->cmdOpen_Click();
    // Once the launcher is served, a second Open makes exactly one shell call. The first attempt
    // made none.
    EXPECT_EQ(sb.shell.calls().size(), 1u);
    EXPECT_EQ(ends(), 0);
}

TEST_F(DownloadWindow, ClosingDuringADownloadCancelsIt)
{
    maker.route(kInstallerPath, firstPieceOnly(body(400000)));
    for (const bool mainLoaded : {false, true}) {
        // The end count and the end state are reset each run, so the expected 0 or 1 belongs to
        // this run alone.
        ends() = 0;
        vb::resetEnd();
        // Only the second run loads a main window. In the first, the download window is the only
        // window.
        if (mainLoaded) {
            platform::Forms::registerForm(QStringLiteral("frmMain"), [] { return new StandInMainWindow; });
            platform::Forms::get(QStringLiteral("frmMain"));
        }
        frmDownload *f = open();
        Watcher watch(f);
        // Closing from the first progress shuts a window whose download is still running. The held
        // rest of the body is let go when the lambda returns.
        watch.onFirstProgress = [&, f] {
            const ReleaseAtScopeEnd release(maker, kInstallerPath);
            f->close();
        };
        f->cmdDownload_Click();

        EXPECT_FALSE(platform::Forms::isLoaded(QStringLiteral("frmDownload"))) << mainLoaded;
        EXPECT_TRUE(sb.boxes.shown().empty()) << mainLoaded;
        EXPECT_FALSE(QFile::exists(installer())) << mainLoaded;
        // f is still readable before settle(), so the log of the closed window can be checked.
        EXPECT_TRUE(log(f).contains(QStringLiteral("Download was cancelled successfully."))) << mainLoaded;
        settle();
        // From the start-up the download window may be the last window: the program then ends.
        EXPECT_EQ(ends(), mainLoaded ? 0 : 1) << mainLoaded;
    }
}

TEST_F(DownloadWindow, ProgressShowsTheCountAndThePercentage)
{
    frmDownload *f = open();
    struct Case {
        int32_t read, total;
        const char *label; // empty: ignored
        const char *tip;
    };
    // Each case clears both texts first, so an empty expectation means the call wrote nothing. A
    // negative read, or a read past the total, is skipped. 1/8 is 12.5% and shows 12, while 3/8 is
    // 37.5% and shows 38, so percentage halves go to the even neighbour. 1536 of 3 MB is about
    // 0.05%, which shows 0%.
    const Case cases[] = {
        {1, 8, "Downloaded 1 bytes of 8 bytes", "12% complete."},
        {3, 8, "Downloaded 3 bytes of 8 bytes", "38% complete."},
        {1536, 3 * 1048576, "Downloaded 2 KB of 3.00 MB", "0% complete."},
        {5, 5, "Downloaded 5 bytes of 5 bytes", "100% complete."},
        {-1, 5, "", ""},
        {6, 5, "", ""},
    };
    for (const Case &c : cases) {
        f->lblDownloaded->clear();
        f->pbProgress->setToolTip(QString());
        f->mydl_OroDLProg(c.read, c.total);
        EXPECT_EQ(f->lblDownloaded->text(), QString::fromLatin1(c.label)) << c.read << "/" << c.total;
        EXPECT_EQ(f->pbProgress->toolTip(), QString::fromLatin1(c.tip)) << c.read << "/" << c.total;
    }
}

TEST(FormatBytes, OneTextForEachRange)
{
    struct Case {
        double bytes;
        const char *text;
    };
    // The ranges are: below 1024, whole bytes; below 1048576, KB rounded to a whole number; below
    // 1073741824, MB with two decimals; above that, GB with one decimal; negative, empty. 1048575
    // is 1023.999 KB, which rounds up to "1024 KB" without moving to MB. 1073741823 likewise gives
    // "1024.00 MB".
    const Case cases[] = {
        {-1, ""},
        {0, "0 bytes"},
        {512, "512 bytes"},
        {1023, "1023 bytes"},
        {1024, "1 KB"},
        {1536, "2 KB"},
        {2560, "3 KB"}, // halves away from zero
        {1048575, "1024 KB"},
        {1048576, "1.00 MB"},
        {3 * 1048576.0, "3.00 MB"},
        {1073741823, "1024.00 MB"},
        {1073741824, "1.0 GB"},
        {5000 * 1073741824.0, "5000.0 GB"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(frmDownload::FormatBytes(c.bytes), QString::fromLatin1(c.text)) << c.bytes;

    // The decimal separator follows the default QLocale. Here German gives a comma.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(frmDownload::FormatBytes(1048576), QStringLiteral("1,00 MB"));
    EXPECT_EQ(frmDownload::FormatBytes(5000 * 1073741824.0), QStringLiteral("5000,0 GB"));
    // The default is set back so later tests format with a point. Failed EXPECTs do not stop the
    // test, so this line always runs.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}
