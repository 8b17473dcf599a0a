#pragma once
// The update window ("Updater"): compares the running version with the latest one the maker
// publishes, shows the release notes of a newer version and hands over to the download window.
// The start-up opens it with a newer version already found (CallUpdate before it is shown); the
// menus open it for the user to press Connect. Closing it without a download shows the main
// window, loading it first when the start-up has not.

#include "core/WindowPorts.h"

#include <QWidget>

class QCloseEvent;
class QLabel;
class QPlainTextEdit;
class skinButton;

class frmUpdate : public QWidget, public UpdateWindowPort {
    Q_OBJECT

public:
    explicit frmUpdate(QWidget *parent = nullptr);

    // ---- UpdateWindowPort ----
    QWidget *form() override { return this; }
    // Shows `latest` as the latest version, fetches and shows its release notes and offers
    // Download in place of Connect.
    void CallUpdate(const QString &latest) override;

    // The release notes as the window holds them (ReleaseNotes of the notes file).
    QString notesText() const { return m_notes; }

    QLabel *lblCurrent = nullptr;
    QLabel *lblLatest = nullptr;
    QLabel *lblStatus = nullptr;
    QPlainTextEdit *txtNotes = nullptr;
    skinButton *cmdConnect = nullptr;
    skinButton *cmdDownload = nullptr;
    skinButton *cmdClose = nullptr;

public slots:
    void Form_Load();
    void cmdConnect_Click();
    void cmdDownload_Click();
    void cmdClose_Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    // Unloads the window; when the download window is not showing, the main window is shown.
    void Unload();
    void Form_Unload();
    void setNotes(const QString &notes);
    bool stillLoaded() const;

    bool m_unloading = false;
    QString m_notes;
};
