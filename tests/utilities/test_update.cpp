// The update window: the version check and its outcomes, the release notes, the hand-over to the
// download window, and the main window it shows when it closes.

#include "HeldReply.h"
#include "StandInWindows.h"
#include "UpdateFixture.h"
#include "skins/skinButton.h"
#include "utilities/frmUpdate.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Status texts for the three outcomes of a check: no newer version, a newer version found, and a
// failed fetch.
const QString kNoUpdates = QStringLiteral("There are no new updates available for Tavrola Portable at this time.");
const QString kFound = QStringLiteral("There is a new update available, please read the \"Update Notes\" and see if you would like to download the latest version.");
const QString kNoConnection = QStringLiteral("Could not connect to the update server. Please try again later.");
// Status text shown before any check.
const QString kBeforeCheck = QStringLiteral("Click the \"Connect\" button to begin to check for new updates for Tavrola Portable.");

// Builds on UpdateFixture, whose maker serves the routed replies to the window's requests and
// records each request it gets.
class UpdateWindow : public UpdateFixture {
protected:
    void SetUp() override
    {
        UpdateFixture::SetUp();
        // Registers frmMain with a factory that keeps the window it makes in main, so a test can
        // find the main window by name after the updater closes.
        platform::Forms::registerForm(QStringLiteral("frmMain"), [this] { return main = new StandInMainWindow; });
        // Each test starts with a two-line notes file using LF line ends; the window turns each LF
        // into CR LF, as TheNotesShowLineByLine shows.
        maker.route("/tavrolaportable/updateinfo.txt", FixtureResponse::ok("first line\nsecond line\n"));
    }
    // The form is shown so visibility checks and simulated clicks work on it.
    frmUpdate *open()
    {
        auto *f = platform::Forms::get<frmUpdate>(QStringLiteral("frmUpdate"));
        f->show();
        return f;
    }
    // Routes the version file with any status and body.
    void version(int status, const QByteArray &body) { maker.route("/tavrolaportable/updateversion.txt", FixtureResponse::withStatus(status, body)); }

    // Stays null until frmMain's factory has run.
    StandInMainWindow *main = nullptr;
};

} // namespace

TEST_F(UpdateWindow, OpensBeforeACheck)
{
    frmUpdate *f = open();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Updater"));
    // "1.0" is the running version that the published version is compared against.
    EXPECT_EQ(f->lblCurrent->text(), QStringLiteral("1.0"));
    EXPECT_EQ(f->lblLatest->text(), QString());
    EXPECT_EQ(f->lblStatus->text(), kBeforeCheck);
    EXPECT_TRUE(f->cmdConnect->isVisible());
    EXPECT_TRUE(f->cmdConnect->isEnabled());
    EXPECT_FALSE(f->cmdDownload->isVisible());
    // Download sits on Connect's geometry, and only one of the two shows at a time.
    EXPECT_EQ(f->cmdDownload->geometry(), f->cmdConnect->geometry()) << "Download takes Connect's place";
    EXPECT_EQ(f->txtNotes->toolTip(), QStringLiteral("Information about the available update are displayed here."));
    EXPECT_EQ(f->cmdConnect->toolTip(), QStringLiteral("Connect to the update server to check for updates."));
    EXPECT_EQ(f->cmdDownload->toolTip(), QStringLiteral("Open the live downloader to download this update."));
    EXPECT_EQ(f->cmdClose->toolTip(), QStringLiteral("Close this window."));
    // Opening the window makes no request; the check waits for Connect.
    EXPECT_TRUE(maker.requests().isEmpty());
}

TEST_F(UpdateWindow, ConnectComparesThePublishedVersion)
{
    enum Outcome { NoUpdate, Update, NoConnection };
    struct Case {
        int status;
        QByteArray body;
        Outcome outcome;
    };
    // The published version is compared as a number with 1.0. "1.01", "1.1 beta" and "1.1\r\n"
    // count as newer. An HTML page with a 200 status holds no number, reads as 0 and gives no
    // update. An empty 200 body counts as a failed connection, like the 404.
    const Case cases[] = {
        {200, "1.0", NoUpdate},
        {200, "0.9", NoUpdate},
        {200, "1.1", Update},
        {200, "1.01", Update},
        {200, "1.1 beta", Update},
        {200, "1.1\r\n", Update},
        // A page that arrived but holds no number reads 0.
        {200, "<html>Oops, Page Not Found</html>", NoUpdate},
        {200, "", NoConnection},
        {404, "<html>404 Page Not Found</html>", NoConnection},
    };
    for (const Case &c : cases) {
        // The label joins status and body so a failed expectation names its case.
        const std::string label = std::to_string(c.status) + " " + c.body.toStdString();
        version(c.status, c.body);
        frmUpdate *f = open();
        QTest::mouseClick(f->cmdConnect, Qt::LeftButton);
        // The reply as it came; a failed fetch brought none.
        EXPECT_EQ(f->lblLatest->text(), c.status == 200 ? QString::fromLatin1(c.body) : QString()) << label;
        switch (c.outcome) {
        case NoUpdate:
            EXPECT_EQ(f->lblStatus->text(), kNoUpdates) << label;
            // With no update the notes hold a fixed text, and Connect is disabled so the check
            // cannot be repeated in this window.
            EXPECT_EQ(f->notesText(), QStringLiteral("No updates available.")) << label;
            EXPECT_TRUE(f->cmdConnect->isVisible()) << label;
            EXPECT_FALSE(f->cmdConnect->isEnabled()) << label;
            EXPECT_FALSE(f->cmdDownload->isVisible()) << label;
            break;
        case Update:
            EXPECT_EQ(f->lblStatus->text(), kFound) << label;
            // Each LF of the served notes becomes CR LF.
            EXPECT_EQ(f->notesText(), QStringLiteral("first line\r\nsecond line\r\n")) << label;
            EXPECT_TRUE(f->cmdDownload->isVisible()) << label;
            EXPECT_FALSE(f->cmdConnect->isVisible()) << label;
            // Connect is hidden while Download shows, but it stays enabled.
            EXPECT_TRUE(f->cmdConnect->isEnabled()) << label;
            break;
        case NoConnection:
            EXPECT_EQ(f->lblStatus->text(), kNoConnection) << label;
            // After a failure the notes stay empty and Connect stays usable for another try.
            EXPECT_EQ(f->notesText(), QString()) << label;
            EXPECT_TRUE(f->cmdConnect->isVisible()) << label;
            EXPECT_TRUE(f->cmdConnect->isEnabled()) << label;
            EXPECT_FALSE(f->cmdDownload->isVisible()) << label;
            break;
        }
        // Each case unloads the window and lets events run, so the next case opens a new window;
        // AReopenedWindowStartsAgain shows that a reopened window starts from the beginning.
        platform::Forms::unload(QStringLiteral("frmUpdate"));
        settle();
    }
    // None of the outcomes, failures included, writes to the error log.
    EXPECT_TRUE(sb.errorLogLines().isEmpty());
}

TEST_F(UpdateWindow, ARefusedConnectionCanBeTriedAgain)
{
    // The window first targets a host that refuses connections, and then, in the same window, the
    // maker's own address again.
    makerAt(refusedHost());
    frmUpdate *f = open();
    f->cmdConnect_Click();
    EXPECT_EQ(f->lblStatus->text(), kNoConnection);
    // Connect stays enabled after the failure, so the second click in this window can find the
    // update.
    EXPECT_TRUE(f->cmdConnect->isEnabled());

    makerAt(maker.baseUrl());
    version(200, "1.1");
    f->cmdConnect_Click();
    EXPECT_EQ(f->lblStatus->text(), kFound);
    EXPECT_TRUE(f->cmdDownload->isVisible());
}

TEST_F(UpdateWindow, TheNotesShowLineByLine)
{
    struct Case {
        QByteArray served;
        QString held;
        QString shown;
    };
    // Each LF gets a CR before it even when a CR is already there, so "a\r\nb" is held as
    // "a\r\r\nb"; the text box shows "a\nb" either way.
    const Case cases[] = {
        {"first line\nsecond line\n", QStringLiteral("first line\r\nsecond line\r\n"), QStringLiteral("first line\nsecond line\n")},
        // Notes that already end their lines with CR LF gain a CR, as the rule says; they show the same.
        {"a\r\nb", QStringLiteral("a\r\r\nb"), QStringLiteral("a\nb")},
    };
    for (const Case &c : cases) {
        maker.route("/tavrolaportable/updateinfo.txt", FixtureResponse::ok(c.served));
        frmUpdate *f = open();
        // CallUpdate puts the window in the found state for the given version and fetches the
        // notes; MissingNotesStillOfferTheDownload shows lblLatest set to that version.
        f->CallUpdate(QStringLiteral("1.1"));
        EXPECT_EQ(f->notesText(), c.held);
        EXPECT_EQ(f->txtNotes->toPlainText(), c.shown);
        platform::Forms::unload(QStringLiteral("frmUpdate"));
        settle();
    }
}

// A version number is short: a version reply longer than 64 characters holds no version (no
// update, nothing shown as the latest version). The notes shown are the notes file's first 64 KiB.
TEST_F(UpdateWindow, HugeRepliesAreReadOnlyAsFarAsTheyMatter)
{
    // longest is "1.1" plus 61 spaces, 64 bytes, the most a version reply may hold; tooLong is
    // "9.9" plus 2<<20 = 2,097,152 spaces.
    const QByteArray longest = "1.1" + QByteArray(61, ' ');
    const QByteArray tooLong = "9.9" + QByteArray(2 << 20, ' ');
    QByteArray notes;
    // Lines of 21 bytes are added until the notes pass 1 MiB, far beyond the 64 KiB that is shown.
    while (notes.size() < (1 << 20))
        notes += "A line of the notes.\n";
    maker.route("/tavrolaportable/updateinfo.txt", FixtureResponse::ok(notes));

    version(200, tooLong);
    frmUpdate *f = open();
    f->cmdConnect_Click();
    EXPECT_EQ(f->lblLatest->text(), QString());
    // Although 9.9 is newer than 1.0, the oversized reply gives no update and no latest version.
    EXPECT_EQ(f->lblStatus->text(), kNoUpdates);
    platform::Forms::unload(QStringLiteral("frmUpdate"));
    settle();

    version(200, longest);
    f = open();
    f->cmdConnect_Click();
    // The 64-byte reply is shown with its trailing spaces, and 1.1 counts as newer.
    EXPECT_EQ(f->lblLatest->text(), QString::fromLatin1(longest));
    EXPECT_EQ(f->lblStatus->text(), kFound);
    // 64 * 1024 = 65536 bytes: 3120 whole lines (65520 bytes) plus the first 16 bytes of the next,
    // so the cut falls in the middle of a line.
    const QString shown = QString::fromLatin1(notes.left(64 * 1024));
    EXPECT_EQ(f->txtNotes->toPlainText(), shown);
    // The held notes are the shown text with each LF turned into CR LF.
    EXPECT_EQ(f->notesText(), QString(shown).replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
    EXPECT_TRUE(sb.errorLogLines().isEmpty());
}

TEST_F(UpdateWindow, MissingNotesStillOfferTheDownload)
{
    // With no routes the notes file cannot be fetched, yet the window still offers the download,
    // with empty notes.
    maker.clearRoutes();
    frmUpdate *f = open();
    f->CallUpdate(QStringLiteral("1.1"));
    EXPECT_EQ(f->lblLatest->text(), QStringLiteral("1.1"));
    EXPECT_EQ(f->notesText(), QString());
    EXPECT_EQ(f->lblStatus->text(), kFound);
    EXPECT_TRUE(f->cmdDownload->isVisible());
}

// For the Close button and for the close box, with frmMain either not loaded or loaded but hidden,
// a visible frmMain must be loaded once the updater has closed.
TEST_F(UpdateWindow, ClosingWithoutADownloadShowsTheMainWindow)
{
    enum How { CloseButton, CloseBox };
    for (const How how : {CloseButton, CloseBox}) {
        for (const bool mainLoaded : {false, true}) {
            if (mainLoaded)
                platform::Forms::get(QStringLiteral("frmMain"))->hide();
            frmUpdate *f = open();
            if (how == CloseButton)
                QTest::mouseClick(f->cmdClose, Qt::LeftButton);
            else
                f->close();
            // The updater is unloaded at once; frmMain is checked only after events have run.
            EXPECT_FALSE(platform::Forms::isLoaded(QStringLiteral("frmUpdate")));
            settle();
            QWidget *shown = platform::Forms::loaded(QStringLiteral("frmMain"));
            ASSERT_NE(shown, nullptr) << how << mainLoaded;
            EXPECT_TRUE(shown->isVisible()) << how << mainLoaded;
            // frmMain is unloaded so the next pass starts without it.
            platform::Forms::unload(QStringLiteral("frmMain"));
            settle();
        }
    }
}

// Unlike a plain close, Download unloads the updater and shows frmDownload without loading
// frmMain.
TEST_F(UpdateWindow, DownloadHandsOverToTheDownloadWindow)
{
    version(200, "1.1");
    frmUpdate *f = open();
    f->cmdConnect_Click();
    QTest::mouseClick(f->cmdDownload, Qt::LeftButton);
    settle();
    EXPECT_FALSE(platform::Forms::isLoaded(QStringLiteral("frmUpdate")));
    QWidget *download = platform::Forms::loaded(QStringLiteral("frmDownload"));
    ASSERT_NE(download, nullptr);
    EXPECT_TRUE(download->isVisible());
    EXPECT_FALSE(platform::Forms::isLoaded(QStringLiteral("frmMain"))) << "the main window is not loaded by this window";
}

TEST_F(UpdateWindow, AReopenedWindowStartsAgain)
{
    version(200, "1.0");
    frmUpdate *f = open();
    f->cmdConnect_Click();
    // A no-update check disables Connect; the reopened window must enable it again and clear the
    // status, latest version and notes.
    ASSERT_FALSE(f->cmdConnect->isEnabled());
    f->close();
    settle();
    f = open();
    EXPECT_TRUE(f->cmdConnect->isEnabled());
    EXPECT_EQ(f->lblStatus->text(), kBeforeCheck);
    EXPECT_EQ(f->lblLatest->text(), QString());
    EXPECT_EQ(f->notesText(), QString());
}

TEST_F(UpdateWindow, ClosingDuringTheCheckStopsIt)
{
    const QByteArray version = "/tavrolaportable/updateversion.txt";
    maker.route(version, FixtureResponse::ok("1.1"));
    frmUpdate *f = open();
    // The callback closes the form during the version fetch; ran() shows it ran before
    // cmdConnect_Click returned.
    HeldReply closing(maker, version, [&] { f->close(); });
    f->cmdConnect_Click();
    EXPECT_TRUE(closing.ran());
    EXPECT_FALSE(platform::Forms::isLoaded(QStringLiteral("frmUpdate")));
    // The status keeps the connecting text, so the outcome of the version reply was never applied
    // to the closed window.
    EXPECT_EQ(f->lblStatus->text(), QStringLiteral("Please wait, connecting to the update server to download the latest Updates file."));
    settle();
    // Only the version request was made; the notes were never requested.
    EXPECT_EQ(maker.requests().size(), 1) << "the notes were not fetched";
    // Closing in the middle of a check still loads the main window, as a plain close does.
    EXPECT_TRUE(platform::Forms::isLoaded(QStringLiteral("frmMain")));
    EXPECT_TRUE(sb.errorLogLines().isEmpty());
}
