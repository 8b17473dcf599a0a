#pragma once
// The download window ("Live Downloader"): fetches the program's new installer from the maker's
// web host into the program folder, with a log of what happens, a progress bar with a byte count
// and Cancel. Open then fetches the launcher. The launcher is a Windows program: it is never run
// here; once it is downloaded the program folder opens in the file manager, the window unloads
// and the main window shows.
//
// Each download runs through a new OrosDL held in mydl, whose events the window handles; the
// transfer serves the event loop, so Cancel, closing the window and every other window stay live
// while it runs.

#include <QWidget>
#include <cstdint>

class OrosDL;
class QCloseEvent;
class QLabel;
class QPlainTextEdit;
class skinButton;
class vbProgress;

class frmDownload : public QWidget {
    Q_OBJECT

public:
    // The files, saved in the program folder.
    static constexpr const char *InstallerFile = "tavrolaportableinstall.exe";
    // The launcher's name is mdlFunctions::LauncherFileName (the start-up deletes it).

    explicit frmDownload(QWidget *parent = nullptr);

    // Downloads the installer into strSaveLocation and reports; true on success.
    bool ShowDownLoad(const QString &strSaveLocation);
    // The same for the launcher, with its own completion texts.
    bool ShowDownLoad2(const QString &strSaveLocation);
    // Asks the running download to stop; nothing happens when none runs.
    void EchoCancelRequest();

    // A byte count as text: "1023 bytes", "2 KB", "1.00 MB", "1.0 GB"; "" below 0.
    static QString FormatBytes(double Bytes);

    // The log as the window holds it: each line followed by CR LF.
    QString detailsText() const { return m_details; }

    vbProgress *pbProgress = nullptr;
    QPlainTextEdit *txtDetails = nullptr;
    QLabel *lblDownloaded = nullptr;
    skinButton *cmdDownload = nullptr;
    skinButton *cmdCancel = nullptr;
    skinButton *cmdOpen = nullptr;

    // The running download's downloader; nullptr between downloads.
    OrosDL *mydl = nullptr;
    bool Downloading = false;
    bool CancelRequested = false;

public slots:
    void Form_Load();
    void cmdDownload_Click();
    void cmdOpen_Click();
    void cmdCancel_Click();

    // The downloader's events.
    void mydl_OroDLStart();
    void mydl_OroDLDone();
    void mydl_OroDLCrash(int32_t ErrNumber, const QString &ErrText, bool Cancelled);
    void mydl_OroDLCancelled();
    void mydl_OroDLProg(int32_t BytesRead, int32_t BytesTotal);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    struct Texts;
    bool download(const char *procName, const QString &path, const QString &strSaveLocation, const Texts &texts);
    void addDetail(const QString &line);
    void clearDetails();
    void Form_Unload();
    bool stillLoaded() const;

    QString m_details;
    bool m_unloading = false;
};
