/*
 * Builds the uploader window, lets the user pick an image through the drive, folder and file
 * lists, and runs one upload at a time as a stage machine fed by the socket's events.
 * cmdUpload_Click reads the file, builds the request and calls Connect; sockConnect_OnConnect
 * sends the request; sockConnect_OnDataArrival gathers the reply; sockConnect_OnClose turns it
 * into the three links. These handlers share m_stage, m_connected, m_request, m_reply and the
 * single-shot m_timeout. EndUpload is the common way out on failure, while success resets the
 * window itself. Each handler acts on the upload only in the stages it expects, so late events
 * from an ended upload change nothing.
 */
#include "utilities/frmImageUploader.h"

#include "core/Hosts.h"
#include "core/ImageUpload.h"
#include "core/ScreenshotFolder.h"
#include "core/mdlFunctions.h"
#include "platform/Clipboard.h"
#include "platform/Forms.h"
#include "platform/MessageBoxes.h"
#include "runtime/EventLoop.h"
#include "runtime/Text.h"
#include "runtime/VbError.h"
#include "skins/Controls.h"
#include "skins/FileControls.h"
#include "skins/ThemeEngine.h"
#include "skins/skinButton.h"
#include "utilities/CSocket.h"
#include "utilities/mdlSocketSupport.h"

#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <utility>

namespace {
const QString kCaption = QStringLiteral("Image Uploader");
const QString kUploadCaption = QStringLiteral("Upload");
const QString kUploadingCaption = QStringLiteral("Uploading...");
const QString kUploadingTitle = QStringLiteral("Screenshot Uploader - Uploading, please wait...");
const QString kHostedTitle = QStringLiteral("Screenshot Uploader - Hosting provided by ");
const QString kUnreadableFile = QStringLiteral("The image file could not be read.");
const QString kNoLink = QStringLiteral("The upload failed: the image host's reply holds no link to the image.");
const QString kReplyTooLarge = QStringLiteral("The upload failed: the image host's reply is too large.");
// The error number whose description Timeout shows, so a timeout reads like the socket's own
// errors.
constexpr int kTimedOut = 10060;

// Every failure text goes through this one exclamation box, titled with MessageTitle.
void message(const QString &text)
{
    platform::msgBox(text, platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QString::fromLatin1(frmImageUploader::MessageTitle));
}
} // namespace

frmImageUploader::frmImageUploader(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmImageUploader"));
    setWindowTitle(kCaption);
    setFixedSize(464, 372);
    QFont font;
    font.setFamilies({QStringLiteral("Tahoma"), skinButton::standardFontFamily()});
    font.setPointSizeF(8.25);
    setFont(font);

    drImages = skins::place(new DriveListBox(this), QStringLiteral("drImages"), {8, 8, 200, 22}, QStringLiteral("Available drives to choose from."));
    dirImages = skins::place(new DirListBox(this), QStringLiteral("dirImages"), {8, 34, 200, 152},
                             QStringLiteral("Select a folder and all the images will be displayed in the adjacent box."));
    flbImages = skins::place(new FileListBox(this), QStringLiteral("flbImages"), {216, 8, 240, 178}, QStringLiteral("Available images to upload."));
    flbImages->setPattern(QString::fromLatin1(ImagePattern));

    lblFilePath = skins::label(this, QStringLiteral("lblFilePath"), QStringLiteral("Screenshot Path and Name:"), {8, 194, 368, 16});
    txtFilePath = skins::textBox(this, QStringLiteral("txtFilePath"), 0, {8, 211, 368, 22},
                                 QStringLiteral("File path of the image you would like to upload will be displayed here."));
    cmdUpload = skins::button(this, QStringLiteral("cmdUpload"), kUploadCaption, {384, 210, 72, 24}, QStringLiteral("Begin uploading your image."));

    const char *linkLabels[] = {"Direct Link:", "Link for Forums:", "Link for Websites:"};
    const char *linkTips[] = {"Direct link of the image when uploaded will be displayed here.",
                              "Link for forums of the image when uploaded will be displayed here.",
                              "Link for websites of the image when uploaded will be displayed here."};
    for (int i = 0; i < 3; ++i) {
        // Each link row sits 44 pixels below the last: row 2 starts at 328, its box at 345 and
        // ends at 367, inside the fixed height of 372.
        const int top = 240 + i * 44;
        lblLink.append(skins::label(this, QStringLiteral("lblLink"), QString::fromLatin1(linkLabels[i]), {8, top, 368, 16}));
        txtLink.append(skins::textBox(this, QStringLiteral("txtLink"), 0, {8, top + 17, 368, 22}, QString::fromLatin1(linkTips[i])));
        cmdCopy.append(skins::button(this, QStringLiteral("cmdCopy"), QStringLiteral("Copy"), {384, top + 16, 72, 24},
                                     QStringLiteral("Copy the adjacent text to the clipboard.")));
        // The loop index is captured by value, so each Copy button copies its own row's box.
        connect(cmdCopy[i], &skinButton::Click, this, [this, i] { cmdCopy_Click(i); });
        // The filter catches mouse releases on the box so that a click selects the whole link.
        txtLink[i]->installEventFilter(this);
    }
    txtFilePath->installEventFilter(this);

    connect(cmdUpload, &skinButton::Click, this, &frmImageUploader::cmdUpload_Click);
    connect(drImages, &DriveListBox::Change, this, &frmImageUploader::drImages_Change);
    connect(dirImages, &DirListBox::Change, this, &frmImageUploader::dirImages_Change);
    connect(flbImages, &FileListBox::Click, this, &frmImageUploader::flbImages_Click);

    // The wait is single-shot and restarted by KeepWaiting on each sign of the host, so Timeout
    // fires only after DefaultTimeoutMs (30 s) with no activity.
    m_timeout = new QTimer(this);
    m_timeout->setSingleShot(true);
    m_timeout->setInterval(DefaultTimeoutMs);
    connect(m_timeout, &QTimer::timeout, this, &frmImageUploader::Timeout);

    mdlFunctions::LayOutInBuiltInTheme(this);
}

void frmImageUploader::setTimeoutMs(int ms) { m_timeout->setInterval(ms); }

// True only while the form registry still maps this window's name to this object; it is checked
// after anything that can serve the event loop or show a box, during which the window may have
// been closed.
bool frmImageUploader::stillLoaded() const { return platform::Forms::loaded(objectName()) == this; }

void frmImageUploader::Form_Load()
{
    // The socket exists only from Form_Load on, and cmdUpload_Click refuses to start without it,
    // so Form_Load must run before any upload.
    sockConnect = new CSocket(this);
    connect(sockConnect, &CSocket::OnConnect, this, &frmImageUploader::sockConnect_OnConnect);
    connect(sockConnect, &CSocket::OnDataArrival, this, &frmImageUploader::sockConnect_OnDataArrival);
    connect(sockConnect, &CSocket::OnClose, this, &frmImageUploader::sockConnect_OnClose);
    // The error event carries more arguments than the handler uses; only the number and
    // description are passed on.
    connect(sockConnect, &CSocket::OnError, this,
            [this](int number, const QString &description, int, const QString &, const QString &, int, bool *) {
                sockConnect_OnError(number, description);
            });
    // Any sign of the host (bytes taken) restarts the wait.
    connect(sockConnect, &CSocket::OnSendProgress, this, &frmImageUploader::KeepWaiting);

    const QString start = Screenshots::folder(false);
    drImages->showDriveOf(start);
    dirImages->setPath(start);
    mdlFunctions::ThemePrologue(this);
}

void frmImageUploader::closeEvent(QCloseEvent *event)
{
    event->accept();
    Form_Unload();
    platform::Forms::unload(objectName());
}

void frmImageUploader::Form_Unload()
{
    // Resetting the stage first makes any socket event or pending timeout that still arrives a
    // no-op.
    m_timeout->stop();
    m_stage = Stage::Idle;
    m_connected = false;
    if (!sockConnect)
        return;
    // The socket may be raising the event whose handler closed the window: it ends once that
    // handler is done, and nothing reaches this window from it any more.
    CSocket *socket = sockConnect;
    // The member is cleared before closing, so code still running, such as cmdUpload_Click waiting
    // on the boundary, finds no socket and stops.
    sockConnect = nullptr;
    // Cuts every connection from the socket to this window, including the error lambda and the
    // progress slot.
    socket->disconnect(this);
    vb::passOver([&] { socket->CloseSocket(); });
    vb::passOver([&] { socket->CloseSocket(); });
    mdlSocketSupport::DropResolutions(socket);
    socket->deleteLater();
}

// ---- Upload ----

void frmImageUploader::ShowUploading()
{
    cmdUpload->setEnabled(false);
    cmdUpload->setCaption(kUploadingCaption);
    setWindowTitle(kUploadingTitle);
    // Links of an earlier upload are cleared so they never sit beside a new, unfinished one.
    for (QLineEdit *box : txtLink)
        box->clear();
}

void frmImageUploader::cmdUpload_Click()
{
    vb::Procedure proc("frmImageUploader.cmdUpload_Click");
    const QString path = txtFilePath->text();
    // Every refusal is silent: a busy upload, a live connection, no socket, a blank path or a
    // missing file leave the window unchanged.
    if (m_stage != Stage::Idle || m_connected || !sockConnect || vb::Trim(path).isEmpty() || !mdlFunctions::FileExists(path))
        return;
    // The button goes first: nothing may start a second upload while this one gets ready.
    m_stage = Stage::Preparing;
    ShowUploading();
    m_reply.clear();

    QByteArray contents;
    // An empty file also lands here, since GetFileContents returns false for it.
    if (!GetFileContents(path, contents)) {
        EndUpload(kUnreadableFile);
        return;
    }
    // Making the boundary serves the event loop, so the user may close the window or another event
    // may end the upload meanwhile; the next check stops here without EndUpload in that case.
    const QByteArray boundary = ImageUpload::GetRandomString(ImageUpload::BoundaryLength, &ImageUpload::randomCode, &vb::serveEventLoop);
    if (!stillLoaded() || m_stage != Stage::Preparing || !sockConnect)
        return;
    const ImageUpload::Endpoint host = ImageUpload::endpointOf(Hosts::current().imagehost);
    // The request is built once, before connecting, and kept in m_request until
    // sockConnect_OnConnect sends it.
    m_request = ImageUpload::BuildFileUploadRequest(contents, ImageUpload::FileName, boundary, host.host.toLatin1());

    // The stage and the wait are set before Connect, so a host that never answers still ends
    // through Timeout.
    m_stage = Stage::Connecting;
    m_timeout->start();
    try {
        sockConnect->setProtocol(CSocket::sckTCPProtocol);
        sockConnect->setRemoteHost(host.host);
        sockConnect->setRemotePort(host.port);
        sockConnect->Connect(host.host, host.port);
    } catch (const vb::VbError &e) {
        proc.fail(e.description());
        EndUpload(e.description());
    }
}

bool frmImageUploader::GetFileContents(const QString &path, QByteArray &contents)
{
    vb::Procedure proc("frmImageUploader.GetFileContents", path);
    if (!QFileInfo(path).isFile()) {
        proc.fail(QStringLiteral("Not a file"));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        proc.fail(file.errorString());
        return false;
    }
    contents = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        proc.fail(file.errorString());
        return false;
    }
    // An empty file counts as a failure, like a read error.
    return !contents.isEmpty();
}

void frmImageUploader::KeepWaiting()
{
    // Outside the network stages the timer stays stopped, so progress after an upload ended cannot
    // revive the wait.
    if (m_stage == Stage::Connecting || m_stage == Stage::Transferring)
        m_timeout->start();
}

void frmImageUploader::sockConnect_OnConnect()
{
    vb::Procedure proc("frmImageUploader.sockConnect_OnConnect");
    // A connection that completes after the upload ended (stage reset by EndUpload or Form_Unload)
    // is ignored.
    if (m_stage != Stage::Connecting)
        return;
    // m_connected keeps cmdUpload_Click refusing until the connection is dropped or closed.
    m_connected = true;
    m_stage = Stage::Transferring;
    KeepWaiting();
    // The request is moved out, so it is sent only once and m_request is left empty.
    const QByteArray request = std::exchange(m_request, QByteArray());
    try {
        sockConnect->SendData(request);
    } catch (const vb::VbError &e) {
        proc.fail(e.description());
        EndUpload(e.description());
    }
}

void frmImageUploader::sockConnect_OnDataArrival(int bytesTotal)
{
    vb::Procedure proc("frmImageUploader.sockConnect_OnDataArrival", bytesTotal);
    QVariant data;
    // The bytes are taken from the socket before the stage check, so data of a stale connection is
    // drained and then thrown away.
    proc.step([&] { sockConnect->GetData(data, CSocket::vbByteArray, bytesTotal); });
    if (m_stage != Stage::Transferring)
        return;
    KeepWaiting();
    m_reply += data.toByteArray();
    // The reply is capped: once it grows past MaxReplyBytes the upload ends instead of buffering
    // more.
    if (m_reply.size() > ImageUpload::MaxReplyBytes)
        EndUpload(kReplyTooLarge);
}

void frmImageUploader::sockConnect_OnClose()
{
    vb::Procedure proc("frmImageUploader.sockConnect_OnClose");
    // The host's close marks the end of the reply, since nothing else delimits it; our side of the
    // socket is closed as well.
    proc.step([&] { sockConnect->CloseSocket(); });
    m_connected = false;
    if (m_stage != Stage::Connecting && m_stage != Stage::Transferring)
        return;
    m_timeout->stop();

    QString link;
    // The reply is logged as text along with the link extraction.
    vb::Procedure linkProc("frmImageUploader.GetLink", vb::fromAnsi(m_reply));
    linkProc.step([&] { link = ImageUpload::GetLink(m_reply); });
    m_reply.clear();
    // A reply from which GetLink gets no acceptable link, including an empty one, ends the upload
    // with kNoLink.
    if (!ImageUpload::isAcceptableLink(link)) {
        EndUpload(kNoLink);
        return;
    }
    const HostSettings &hosts = Hosts::current();
    txtLink[0]->setText(link);
    // The forum and web links are built from the same direct link plus the host's home address,
    // and its name for the web link.
    txtLink[1]->setText(ImageUpload::ForumLink(hosts.imagehosthome, link));
    txtLink[2]->setText(ImageUpload::WebLink(hosts.imagehosthome, link, hosts.imagehostname));
    // Success does not go through EndUpload: the stage, title and button are restored here, the
    // title naming the host.
    m_stage = Stage::Idle;
    setWindowTitle(kHostedTitle + hosts.imagehostname);
    cmdUpload->setCaption(kUploadCaption);
    cmdUpload->setEnabled(true);
    // With the path cleared, a second Upload click does nothing until another file is chosen.
    txtFilePath->clear();
}

void frmImageUploader::sockConnect_OnError(int, const QString &Description)
{
    // Errors are ignored only when no upload is running; in any other stage the description
    // becomes the failure message.
    if (m_stage == Stage::Idle)
        return;
    EndUpload(Description);
}

void frmImageUploader::Timeout()
{
    if (m_stage == Stage::Connecting || m_stage == Stage::Transferring)
        EndUpload(mdlSocketSupport::GetErrorDescription(kTimedOut));
}

// Only the connection is dropped here; the socket object stays for the next upload.
void frmImageUploader::DropConnection()
{
    m_connected = false;
    if (!sockConnect)
        return;
    // Closing a connected socket waits for the host's close; the second call ends it at once.
    vb::passOver([&] { sockConnect->CloseSocket(); });
    vb::passOver([&] { sockConnect->CloseSocket(); });
}

void frmImageUploader::EndUpload(const QString &text)
{
    m_timeout->stop();
    // Both buffers are cleared, so a later upload starts with no leftover request or reply.
    m_request.clear();
    m_reply.clear();
    DropConnection();
    // Nothing of this upload may come in while the box is shown.
    m_stage = Stage::Preparing;
    // An empty text ends the upload without a box.
    if (!text.isEmpty())
        message(text);
    // If the window was closed while the box was up, Form_Unload has already reset it and the
    // controls are left alone.
    if (!stillLoaded())
        return;
    m_stage = Stage::Idle;
    setWindowTitle(kCaption);
    cmdUpload->setCaption(kUploadCaption);
    cmdUpload->setEnabled(true);
}

// ---- Links and files ----

void frmImageUploader::cmdCopy_Click(int index)
{
    vb::Procedure proc("frmImageUploader.cmdCopy_Click", index);
    // The index is 0, 1 or 2, the row of the Copy button that was clicked.
    proc.step([&] { platform::setClipboardText(txtLink.at(index)->text()); });
}

void frmImageUploader::txtFilePath_Click() { txtFilePath->selectAll(); }

void frmImageUploader::txtLink_Click(int index) { txtLink.at(index)->selectAll(); }

bool frmImageUploader::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        // The box sets its cursor on the click; the whole text is selected right after.
        if (watched == txtFilePath)
            QTimer::singleShot(0, this, [this] { txtFilePath_Click(); });
        // Each link box gets the same deferred select-all as the path box, for its own row.
        for (int i = 0; i < txtLink.size(); ++i)
            if (watched == txtLink[i])
                QTimer::singleShot(0, this, [this, i] { txtLink_Click(i); });
    }
    // The event is passed on, not consumed, so the box still handles the click itself.
    return QWidget::eventFilter(watched, event);
}

void frmImageUploader::drImages_Change()
{
    // The folder list moves to the chosen drive, and the file list follows it through
    // dirImages_Change.
    vb::passOver([&] { dirImages->setPath(drImages->Drive()); });
}

void frmImageUploader::dirImages_Change() { flbImages->setPath(dirImages->Path()); }

void frmImageUploader::flbImages_Click()
{
    const QString name = flbImages->FileName();
    // With no file selected the path box keeps its text.
    if (!name.isEmpty())
        txtFilePath->setText(QDir(flbImages->Path()).filePath(name));
}
