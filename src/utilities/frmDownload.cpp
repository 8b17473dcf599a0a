/*
 * Runs the update download window: one button downloads the installer, another the launcher, and a
 * third cancels. Each download creates its own OrosDL and keeps it in mydl while the transfer
 * runs, so Cancel and closing the window can reach it. The downloader's events become log lines,
 * progress bar values and a caption. The flags Downloading, CancelRequested and m_unloading are
 * shared by handlers that run inside each other while the event loop is served during the
 * transfer. After a successful launcher download the window unloads itself and the main window
 * shows.
 */
#include "utilities/frmDownload.h"

#include "core/Hosts.h"
#include "core/WindowPorts.h"
#include "core/mdlFunctions.h"
#include "platform/Forms.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramFolder.h"
#include "runtime/EventLoop.h"
#include "runtime/Numbers.h"
#include "runtime/VbError.h"
#include "skins/Controls.h"
#include "skins/ThemeEngine.h"
#include "skins/skinButton.h"
#include "skins/vbProgress.h"
#include "utilities/OrosDL.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTimer>
#include <cmath>

// What a finished download says; the installer's and the launcher's differ.
struct frmDownload::Texts {
    // tip and label are the progress bar's tooltip and the caption after success; enablesOpen
    // decides whether Open becomes clickable.
    const char *tip;
    const char *label;
    bool enablesOpen;
};

frmDownload::frmDownload(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDownload"));
    setWindowTitle(QStringLiteral("Live Downloader"));
    setFixedSize(392, 262);

    pbProgress = skins::place(new vbProgress(this), QStringLiteral("pbProgress"), {8, 8, 376, 22},
                              QStringLiteral("Click \"Download\" to start downloading this update."));
    lblDownloaded = skins::label(this, QStringLiteral("lblDownloaded"), QStringLiteral("Click Download to Begin."), {8, 36, 376, 16});
    txtDetails = skins::place(new QPlainTextEdit(this), QStringLiteral("txtDetails"), {8, 58, 376, 160}, QStringLiteral("Download status."));
    txtDetails->setReadOnly(true);

    cmdDownload = skins::button(this, QStringLiteral("cmdDownload"), QStringLiteral("Download"), {8, 228, 120, 26},
                                QStringLiteral("Begin downloading the update."));
    cmdCancel = skins::button(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"), {136, 228, 120, 26},
                              QStringLiteral("Cancel the download."));
    cmdCancel->setEnabled(false);
    cmdOpen = skins::button(this, QStringLiteral("cmdOpen"), QStringLiteral("Open"), {264, 228, 120, 26},
                            QStringLiteral("Open the update you just downloaded."));
    cmdOpen->setEnabled(false);
    connect(cmdDownload, &skinButton::Click, this, &frmDownload::cmdDownload_Click);
    connect(cmdCancel, &skinButton::Click, this, &frmDownload::cmdCancel_Click);
    connect(cmdOpen, &skinButton::Click, this, &frmDownload::cmdOpen_Click);

    mdlFunctions::LayOutInBuiltInTheme(this);
}

// False once this window is unloading, or when the registry no longer holds this very object under
// its name.
bool frmDownload::stillLoaded() const { return !m_unloading && platform::Forms::loaded(objectName()) == this; }

void frmDownload::Form_Load() { mdlFunctions::ThemePrologue(this); }

QString frmDownload::FormatBytes(double Bytes)
{
    // A negative size gives an empty text.
    if (Bytes < 0)
        return QString();
    if (Bytes < 1024)
        return vb::NumberText(Bytes) + QStringLiteral(" bytes");
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    // Halves are rounded away from zero, as the number formats "###0", "###0.00" and "###0.0" do.
    auto fixed = [&](double value, int decimals) {
        const double scale = std::pow(10.0, decimals);
        return locale.toString(std::round(value * scale) / scale, 'f', decimals);
    };
    // Example: 2560 bytes is 2.5 KB, shown "3 KB"; 1536000 bytes is 1.46484375 MB, shown "1.46
    // MB"; 1048575 bytes stays in KB and is shown "1024 KB".
    if (Bytes < 1048576)
        return fixed(Bytes / 1024, 0) + QStringLiteral(" KB");
    if (Bytes < 1073741824)
        return fixed(Bytes / 1048576, 2) + QStringLiteral(" MB");
    return fixed(Bytes / 1073741824, 1) + QStringLiteral(" GB");
}

void frmDownload::addDetail(const QString &line)
{
    // m_details keeps the whole log with CR LF line ends, while the text box adds its own line
    // break for each append.
    m_details += line + QStringLiteral("\r\n");
    txtDetails->appendPlainText(line);
}

void frmDownload::clearDetails()
{
    m_details.clear();
    txtDetails->clear();
}

void frmDownload::cmdDownload_Click()
{
    vb::Procedure proc("frmDownload.cmdDownload_Click");
    proc.step([&] { cmdCancel->setEnabled(true); });
    proc.step([&] { cmdDownload->setEnabled(false); });
    proc.step([&] { lblDownloaded->setText(QStringLiteral("Connecting...")); });
    proc.step([&] { clearDetails(); });
    bool ok = false;
    // The installer is saved to the path programPath gives for InstallerFile.
    proc.step([&] { ok = ShowDownLoad(platform::programPath(QString::fromLatin1(InstallerFile))); });
    // A failed or cancelled download may be tried again.
    if (!ok)
        proc.step([&] { cmdDownload->setEnabled(true); });
}

void frmDownload::cmdOpen_Click()
{
    vb::Procedure proc("frmDownload.cmdOpen_Click");
    proc.step([&] { cmdOpen->setEnabled(false); });
    proc.step([&] { cmdCancel->setEnabled(true); });
    proc.step([&] { lblDownloaded->setText(QStringLiteral("Connecting...")); });
    proc.step([&] { pbProgress->setValue(0); });
    proc.step([&] { clearDetails(); });
    bool ok = false;
    proc.step([&] { ok = ShowDownLoad2(platform::programPath(QString::fromLatin1(mdlFunctions::LauncherFileName))); });
    // The window may have been closed while the download served events; in that case nothing here
    // is touched.
    if (!stillLoaded())
        return;
    if (ok) {
        // The launcher is a Windows program and is never run here: the folder it was saved in opens
        // in the file manager, and the program goes on.
        proc.step([&] { mdlFunctions::OpenFile(platform::programFolder(), this, true); });
        // Nothing is left to do here: the window goes, and the main window shows (loaded first
        // when the download was offered at start-up), as when the update window closes.
        m_unloading = true;
        hide();
        platform::Forms::unload(objectName());
        MainWindowPort::ShowWhenIdle();
    } else {
        // Nothing was opened; both downloads may be tried again.
        proc.step([&] { cmdOpen->setEnabled(true); });
        proc.step([&] { cmdDownload->setEnabled(true); });
    }
}

void frmDownload::cmdCancel_Click()
{
    if (platform::msgBox(QStringLiteral("Are you sure you want to cancel this update?"), platform::MsgButtons::YesNo,
                         platform::MsgIcon::Question, QStringLiteral("Cancel Update")) != platform::MsgAnswer::Yes)
        return;
    // Download is enabled again once the cancelled transfer has returned (at the end of the
    // download), so a click cannot start a second download while this one winds down.
    Downloading = false;
    // download() reads this flag after the transfer returns, to log a user cancellation rather
    // than a failure.
    CancelRequested = true;
    EchoCancelRequest();
    // Lets the abort, and the events it raises, be handled before the click handler returns.
    vb::serveEventLoop();
}

void frmDownload::EchoCancelRequest()
{
    // mydl is set only while download() holds a downloader, so a cancel after that does nothing.
    vb::passOver([&] {
        if (mydl)
            mydl->KillOro();
    });
}

bool frmDownload::ShowDownLoad(const QString &strSaveLocation)
{
    static const Texts installer{"Download completed, click \"Open\" to run it.", "Download Completed.", true};
    // The same flow as ShowDownLoad2; only the server path and the texts differ.
    return download("frmDownload.ShowDownLoad", QStringLiteral("/tavrolaportable/tavrolaportable.exe"), strSaveLocation, installer);
}

bool frmDownload::ShowDownLoad2(const QString &strSaveLocation)
{
    static const Texts launcher{"Download completed.", "Downloaded completed.", false};
    return download("frmDownload.ShowDownLoad2", QStringLiteral("/tavrolaportable/tvplauncher.exe"), strSaveLocation, launcher);
}

bool frmDownload::download(const char *procName, const QString &path, const QString &strSaveLocation, const Texts &texts)
{
    vb::Procedure proc(procName, strSaveLocation);
    const QString address = Hosts::url(Hosts::current().maker, path).toString();
    // A new downloader for each call, parented to the window, with its signals connected again
    // each time.
    auto *dl = new OrosDL(this);
    connect(dl, &OrosDL::OroDLStart, this, &frmDownload::mydl_OroDLStart);
    connect(dl, &OrosDL::OroDLDone, this, &frmDownload::mydl_OroDLDone);
    connect(dl, &OrosDL::OroDLCrash, this, &frmDownload::mydl_OroDLCrash);
    connect(dl, &OrosDL::OroDLCancelled, this, &frmDownload::mydl_OroDLCancelled);
    connect(dl, &OrosDL::OroDLProg, this, &frmDownload::mydl_OroDLProg);
    connect(dl, &OrosDL::OroDLDetail, this, &frmDownload::addDetail);
    // Set before the event loop is served, so a Cancel from here on can reach this downloader.
    mydl = dl;
    CancelRequested = false;
    Downloading = true;
    vb::serveEventLoop();

    bool ok = false;
    proc.step([&] { pbProgress->setValue(0); });
    proc.step([&] { addDetail(QStringLiteral("Search for cached file...")); });
    proc.step([&] {
        // DeleteOroCache returns 0, so this step logs that no cached copy was found.
        addDetail(dl->DeleteOroCache(address) == 1 ? QStringLiteral("Found cached file and deleted it.")
                                                    : QStringLiteral("Did not find cached copy of requested file."));
    });
    proc.step([&] { addDetail(QStringLiteral("Connecting to ") + Hosts::current().makerhosting + QStringLiteral("...")); });
    // The box gives only a code: why the file could not be saved goes to the log.
    const QMetaObject::Connection fileFailures =
        connect(dl, &OrosDL::OroDLFileFailure, this, [&proc](const QString &reason) { proc.fail(reason); });
    proc.step([&] { ok = dl->StartTheStinkinDownLoad(address, strSaveLocation); });
    // Disconnected as soon as the transfer returns, so the lambda, which holds proc by reference,
    // cannot run after proc is gone.
    disconnect(fileFailures);

    // Three outcomes: success, a failure after the Cancel button set CancelRequested, and any
    // other failure.
    if (ok) {
        proc.step([&] { addDetail(QStringLiteral("Download completed!")); });
        proc.step([&] { pbProgress->setToolTip(QString::fromLatin1(texts.tip)); });
        proc.step([&] { lblDownloaded->setText(QString::fromLatin1(texts.label)); });
        proc.step([&] {
            if (texts.enablesOpen)
                cmdOpen->setEnabled(true);
        });
    } else if (CancelRequested) {
        proc.step([&] { addDetail(QStringLiteral("Download failed! (User cancelled)")); });
        proc.step([&] { lblDownloaded->setText(QStringLiteral("Download Cancelled.")); });
        proc.step([&] { pbProgress->setValue(0); });
        proc.step([&] { pbProgress->setToolTip(QStringLiteral("Download Cancelled.")); });
    } else {
        proc.step([&] { addDetail(QStringLiteral("Download failed!")); });
        proc.step([&] { pbProgress->setValue(0); });
        proc.step([&] { pbProgress->setToolTip(QStringLiteral("Download Failed.")); });
        proc.step([&] { lblDownloaded->setText(QStringLiteral("Download Failed.")); });
    }
    proc.step([&] { cmdCancel->setEnabled(false); });
    // Reset after the transfer, so a later close of the window no longer tries to cancel.
    Downloading = false;
    mydl = nullptr;
    // Deleted once control returns to the event loop, not at once.
    dl->deleteLater();
    return ok;
}

void frmDownload::mydl_OroDLStart() { addDetail(QStringLiteral("Beginning file transfer...")); }

void frmDownload::mydl_OroDLDone() { addDetail(QStringLiteral("Download completed successfully.")); }

void frmDownload::mydl_OroDLCrash(int32_t ErrNumber, const QString &ErrText, bool Cancelled)
{
    // A stop after KillOro arrives flagged as Cancelled and is only logged.
    if (Cancelled) {
        addDetail(QStringLiteral("Download was cancelled successfully."));
        return;
    }
    addDetail(QStringLiteral("An error has occurred!"));
    // Any other failure is shown in a message box with the code and its text.
    platform::msgBox(QStringLiteral("An error has occurred.\r\nError Number: ") + QString::number(ErrNumber) +
                         QStringLiteral("\r\nError Description: ") + ErrText,
                     platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QStringLiteral("Download Error"));
}

void frmDownload::mydl_OroDLCancelled()
{
    lblDownloaded->setText(QStringLiteral("Cancelling..."));
    addDetail(QStringLiteral("Cancelling download..."));
}

void frmDownload::mydl_OroDLProg(int32_t BytesRead, int32_t BytesTotal)
{
    // Counts out of range are dropped: a negative count, or more bytes read than the total.
    if (BytesRead < 0 || BytesRead > BytesTotal)
        return;
    vb::Procedure proc("frmDownload.mydl_OroDLProg", BytesRead, BytesTotal);
    proc.step([&] { pbProgress->setMax(BytesTotal); });
    proc.step([&] { pbProgress->setValue(BytesRead); });
    // Example: 512 of 2048 bytes shows "Downloaded 512 bytes of 2 KB".
    proc.step([&] { lblDownloaded->setText(QStringLiteral("Downloaded ") + FormatBytes(BytesRead) + QStringLiteral(" of ") + FormatBytes(BytesTotal)); });
    // The bar's own percentage, so the tip and the caption agree.
    proc.step([&] { pbProgress->setToolTip(QString::number(pbProgress->percent()) + QStringLiteral("% complete.")); });
    // Served on each progress event, so the Cancel button and the window still respond during the
    // transfer.
    vb::serveEventLoop();
}

void frmDownload::closeEvent(QCloseEvent *event)
{
    event->accept();
    // Already unloading, as after a successful Open, so the unload and the end check are not
    // repeated.
    if (m_unloading)
        return;
    m_unloading = true;
    Form_Unload();
    platform::Forms::unload(objectName());
    // Opened from the start-up, this may be the program's last window (the main window was never
    // loaded): with no window left there is nothing to come back to, and the program ends.
    QTimer::singleShot(0, qApp, [] {
        // Checked on a later turn of the event loop, once this close has finished.
        if (!vb::endRequested() && platform::Forms::loadedNames().isEmpty())
            vb::End();
    });
}

void frmDownload::Form_Unload()
{
    // Only a running download needs to be cancelled.
    if (!Downloading)
        return;
    // Closing the window cancels the download.
    cmdDownload->setEnabled(true);
    Downloading = false;
    // CancelRequested is not set here, unlike in cmdCancel_Click, so download() logs this ending
    // as a failure.
    EchoCancelRequest();
    vb::serveEventLoop();
}
