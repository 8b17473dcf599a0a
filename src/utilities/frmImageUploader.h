#pragma once
// The image uploader ("Image Uploader"): sends one image file to the image host in one HTTP/1.0
// multipart POST over the window's own CSocket, reads the reply page until the host closes the
// connection, and shows the image's direct address, a forum (BBCode) link and a web (HTML) link,
// each with a button that copies it.
//
// An upload is a small state machine driven by the socket's events: Preparing (the file is read
// and the request built), Connecting (until OnConnect), Transferring (the request goes out, the
// reply comes in until OnClose). It ends on the reply, a socket error, a failure raised by
// Connect, the window closing, or a wait with no sign of the host for the timeout; every way out
// leaves the window ready for the next upload.

#include <QByteArray>
#include <QVector>
#include <QWidget>

class CSocket;
class DirListBox;
class DriveListBox;
class FileListBox;
class QLabel;
class QLineEdit;
class QTimer;
class skinButton;

class frmImageUploader : public QWidget {
    Q_OBJECT

public:
    enum class Stage { Idle, Preparing, Connecting, Transferring };

    // The picture types the file list shows (in any letter case).
    static constexpr const char *ImagePattern = "*.gif;*.tif;*.pcd;*.jpg;*.wmf;*.tga;*.jpeg;*.ras;*.png;*.eps;*.bmp;*.pcx";
    static constexpr const char *MessageTitle = "Screenshot Uploader";
    static constexpr int DefaultTimeoutMs = 30000;

    explicit frmImageUploader(QWidget *parent = nullptr);

    Stage stage() const { return m_stage; }
    // The longest wait without a sign of the image host (tests shorten it).
    void setTimeoutMs(int ms);

    DriveListBox *drImages = nullptr;
    DirListBox *dirImages = nullptr;
    FileListBox *flbImages = nullptr;
    QLabel *lblFilePath = nullptr;
    QLineEdit *txtFilePath = nullptr;
    // 0 direct link, 1 forum link, 2 web link.
    QVector<QLabel *> lblLink;
    QVector<QLineEdit *> txtLink;
    skinButton *cmdUpload = nullptr;
    QVector<skinButton *> cmdCopy;
    CSocket *sockConnect = nullptr;

public slots:
    void Form_Load();
    void cmdUpload_Click();
    void cmdCopy_Click(int index);
    void txtFilePath_Click();
    void txtLink_Click(int index);
    void drImages_Change();
    void dirImages_Change();
    void flbImages_Click();
    void sockConnect_OnConnect();
    void sockConnect_OnDataArrival(int bytesTotal);
    void sockConnect_OnClose();
    void sockConnect_OnError(int Number, const QString &Description);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Unload();
    bool stillLoaded() const;
    // The file's bytes; false when it is not a readable file with content.
    bool GetFileContents(const QString &path, QByteArray &contents);
    void ShowUploading();
    // Ends the upload: drops the connection, shows the message (when any) and makes the window
    // ready for the next upload.
    void EndUpload(const QString &message);
    void DropConnection();
    void KeepWaiting();
    void Timeout();

    Stage m_stage = Stage::Idle;
    bool m_connected = false;
    QByteArray m_request;
    QByteArray m_reply;
    QTimer *m_timeout = nullptr;
    QString m_caption;
};
