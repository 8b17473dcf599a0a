/*
 * Checks the maker's host for a newer program version; when there is one, it shows the release
 * notes and offers the download window. Connect fetches the published version text and compares it
 * with the running version. Only when the published version is newer does it pass on to
 * CallUpdate, which fetches the notes and swaps Connect for Download. Each fetch and each served
 * event loop is followed by stillLoaded, so a window closed in the meantime is left alone. Close,
 * Download and the close box all end in Unload, which runs once, hides the window, shows the main
 * window unless the download window is showing, and removes the entry from the forms registry.
 */
#include "utilities/frmUpdate.h"

#include "core/Hosts.h"
#include "core/Version.h"
#include "core/mdlFunctions.h"
#include "platform/Forms.h"
#include "runtime/EventLoop.h"
#include "runtime/VbError.h"
#include "skins/Controls.h"
#include "skins/ThemeEngine.h"
#include "skins/skinButton.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPlainTextEdit>

namespace {
// Looked up by name: Download shows this window, and Form_Unload checks whether it is visible.
const QString kDownloadWindow = QStringLiteral("frmDownload");
constexpr const char *kNotesPath = "/tavrolaportable/updateinfo.txt";
} // namespace

frmUpdate::frmUpdate(QWidget *parent) : QWidget(parent)
{
    setObjectName(QString::fromLatin1(FormName));
    setWindowTitle(QStringLiteral("Updater"));
    setFixedSize(400, 320);

    skins::label(this, QStringLiteral("Label1"), QStringLiteral("Current Version:"), {8, 10, 96, 16});
    lblCurrent = skins::label(this, QStringLiteral("lblCurrent"), QString(), {108, 10, 284, 16});
    skins::label(this, QStringLiteral("Label2"), QStringLiteral("Latest Version:"), {8, 30, 96, 16});
    lblLatest = skins::label(this, QStringLiteral("lblLatest"), QString(), {108, 30, 284, 16});
    lblStatus = skins::label(this, QStringLiteral("lblStatus"),
                             QStringLiteral("Click the \"Connect\" button to begin to check for new updates for Tavrola Portable."),
                             {8, 54, 384, 34});
    lblStatus->setWordWrap(true);
    lblStatus->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    skins::label(this, QStringLiteral("Label3"), QStringLiteral("Update Notes:"), {8, 94, 384, 16});
    txtNotes = skins::place(new QPlainTextEdit(this), QStringLiteral("txtNotes"), {8, 112, 384, 160},
                            QStringLiteral("Information about the available update are displayed here."));
    txtNotes->setReadOnly(true);

    // Download takes Connect's place once an update was found.
    cmdConnect = skins::button(this, QStringLiteral("cmdConnect"), QStringLiteral("Connect"), {8, 284, 120, 26},
                               QStringLiteral("Connect to the update server to check for updates."));
    cmdDownload = skins::button(this, QStringLiteral("cmdDownload"), QStringLiteral("Download"), {8, 284, 120, 26},
                                QStringLiteral("Open the live downloader to download this update."));
    cmdDownload->hide();
    cmdClose = skins::button(this, QStringLiteral("cmdClose"), QStringLiteral("Close"), {272, 284, 120, 26},
                             QStringLiteral("Close this window."));
    connect(cmdConnect, &skinButton::Click, this, &frmUpdate::cmdConnect_Click);
    connect(cmdDownload, &skinButton::Click, this, &frmUpdate::cmdDownload_Click);
    connect(cmdClose, &skinButton::Click, this, &frmUpdate::cmdClose_Click);

    mdlFunctions::LayOutInBuiltInTheme(this);
}

// False once Unload has started, or when the registry no longer holds this object, for instance
// after the user closed the window while a fetch was running.
bool frmUpdate::stillLoaded() const { return !m_unloading && platform::Forms::loaded(objectName()) == this; }

void frmUpdate::Form_Load()
{
    lblCurrent->setText(QString::fromLatin1(ProgramVersion));
    mdlFunctions::ThemePrologue(this);
}

void frmUpdate::setNotes(const QString &notes)
{
    // m_notes keeps the text as given, CR LF included, for notesText; only the displayed copy
    // loses its CRs.
    m_notes = notes;
    // The text box breaks lines at LF alone.
    txtNotes->setPlainText(QString(m_notes).remove(QLatin1Char('\r')));
}

void frmUpdate::cmdConnect_Click()
{
    vb::Procedure proc("frmUpdate.cmdConnect_Click");
    proc.step([&] {
        // Connect stays disabled while the check runs, so a second click cannot start another one;
        // a failed fetch enables it again.
        cmdConnect->setEnabled(false);
        lblStatus->setText(QStringLiteral("Please wait, connecting to the update server to download the latest Updates file."));
    });
    // Served so that the disabled button and the wait text are drawn before the fetch starts.
    vb::serveEventLoop();
    if (!stillLoaded())
        return;
    QString reply;
    proc.step([&] { reply = mdlFunctions::GetHTMLFromURL(Hosts::url(Hosts::current().maker, QString::fromLatin1(UpdateVersionPath))); });
    if (!stillLoaded())
        return;
    // The version is parsed and shown in lblLatest before the reply is judged, so the label is
    // filled even when the reply turns out empty or not newer.
    const QString version = PublishedVersion(reply);
    proc.step([&] { lblLatest->setText(version); });
    // A fetch that brought nothing (no connection, an error status, a broken transfer) is no
    // answer: the user may try again.
    if (reply.isEmpty()) {
        proc.step([&] {
            lblStatus->setText(QStringLiteral("Could not connect to the update server. Please try again later."));
            cmdConnect->setEnabled(true);
        });
        return;
    }
    // lblCurrent holds the running version, which Form_Load put there.
    if (!IsNewerVersion(version, lblCurrent->text())) {
        // A reply without a leading number (an error page), or too long to be a version, reads 0:
        // no update.
        proc.step([&] {
            lblStatus->setText(QStringLiteral("There are no new updates available for Tavrola Portable at this time."));
            setNotes(QStringLiteral("No updates available."));
        });
        return;
    }
    proc.step([&] { CallUpdate(lblLatest->text()); });
}

void frmUpdate::CallUpdate(const QString &latest)
{
    vb::Procedure proc("frmUpdate.CallUpdate", latest);
    // Set here as well because the start-up calls CallUpdate directly, without Connect having
    // filled the label.
    proc.step([&] { lblLatest->setText(latest); });
    vb::serveEventLoop();
    if (!stillLoaded())
        return;
    // A failed fetch leaves the notes empty; the download is still offered.
    QString notes;
    proc.step([&] { notes = mdlFunctions::GetHTMLFromURL(Hosts::url(Hosts::current().maker, QString::fromLatin1(kNotesPath))); });
    if (!stillLoaded())
        return;
    proc.step([&] {
        cmdDownload->show();
        cmdConnect->hide();
        cmdConnect->setEnabled(true);
    });
    proc.step([&] {
        lblStatus->setText(QStringLiteral("There is a new update available, please read the \"Update Notes\" and see if you would like "
                                          "to download the latest version."));
    });
    proc.step([&] { setNotes(ReleaseNotes(notes)); });
}

void frmUpdate::cmdDownload_Click()
{
    vb::Procedure proc("frmUpdate.cmdDownload_Click");
    // The download window is shown before Unload so that Form_Unload finds it visible and leaves
    // the main window hidden; when no download window is returned, Unload shows the main window
    // instead.
    proc.step([&] { hide(); });
    proc.step([&] {
        if (QWidget *download = platform::Forms::get(kDownloadWindow)) {
            download->show();
            download->raise();
            download->activateWindow();
        }
    });
    Unload();
}

void frmUpdate::cmdClose_Click()
{
    hide();
    Unload();
}

void frmUpdate::closeEvent(QCloseEvent *event)
{
    // The close is always accepted; if Unload has already run by Close or Download, its guard
    // turns this call into nothing.
    event->accept();
    Unload();
}

void frmUpdate::Unload()
{
    // Whichever way out comes first does the work, and setting the flag also makes stillLoaded
    // false for any handler still waiting on a fetch or event loop.
    if (m_unloading)
        return;
    m_unloading = true;
    hide();
    Form_Unload();
    platform::Forms::unload(objectName());
}

void frmUpdate::Form_Unload()
{
    // The download window, when it shows, is where the user goes on; the main window stays hidden.
    const QWidget *download = platform::Forms::loaded(kDownloadWindow);
    if (download && download->isVisible())
        return;
    // The main window is shown once this window has closed: at start-up that loads it, and its
    // start-up serves the event loop for a while.
    MainWindowPort::ShowWhenIdle();
}
