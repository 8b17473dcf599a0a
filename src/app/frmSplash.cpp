#include "app/frmSplash.h"

#include "core/Hosts.h"
#include "core/Settings.h"
#include "core/Version.h"
#include "core/WindowPorts.h"
#include "core/mdlFunctions.h"
#include "platform/Forms.h"
#include "platform/GameBrowser.h"
#include "runtime/EventLoop.h"
#include "runtime/Numbers.h"
#include "runtime/Text.h"
#include "runtime/VbError.h"
#include "skins/Controls.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>
#include <QTimer>

namespace {
// The splash picture, drawn by the program itself.
QPixmap splashPicture(const QSize &size)
{
    QPixmap pm(size);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 0, size.height());
    g.setColorAt(0, QColor(96, 104, 116));
    g.setColorAt(1, QColor(40, 44, 52));
    p.fillRect(pm.rect(), g);
    p.setPen(QColor(230, 230, 230));
    QFont f = p.font();
    f.setPointSize(22);
    f.setBold(true);
    p.setFont(f);
    p.drawText(pm.rect().adjusted(0, 0, 0, -30), Qt::AlignCenter, QStringLiteral("Tavrola Portable"));
    f.setPointSize(10);
    f.setBold(false);
    p.setFont(f);
    p.drawText(pm.rect().adjusted(0, 40, 0, -30), Qt::AlignCenter, QStringLiteral("v") + QString::fromLatin1(ProgramVersion));
    return pm;
}
} // namespace

frmSplash::frmSplash(QWidget *parent) : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSplash"));
    setWindowTitle(QStringLiteral("Tavrola Portable"));
    const QSize pictureSize(400, 220);
    setFixedSize(pictureSize.width(), pictureSize.height() + 24);

    Image1 = skins::image(this, QStringLiteral("Image1"), QRect(QPoint(0, 0), pictureSize));
    Image1->setPixmap(splashPicture(pictureSize));

    lblLoading = skins::label(this, QStringLiteral("lblLoading"), QStringLiteral("Initializing..."),
                              {8, pictureSize.height() + 4, pictureSize.width() - 16, 16});

    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmSplash::Form_Load()
{
    if (!isVisible())
        show();
}

void frmSplash::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    if (m_drawn)
        return;
    m_drawn = true;
    // Once the splash is on the screen (the call runs after this drawing reaches it), the
    // browser's graphics set-up is done while the start waits for the web, before the main
    // window needs it.
    QMetaObject::invokeMethod(this, [] { platform::prepareBrowserDrawing(); }, Qt::QueuedConnection);
}

void frmSplash::openMainWindow()
{
    lblLoading->setText(QStringLiteral("Loading Please Wait..."));
    if (MainWindowPort *main = MainWindowPort::get())
        main->form()->show();
}

void frmSplash::openUpdateWindow(const QString &latest)
{
    // Without an update window (its failure is logged by the registry) the program still opens.
    UpdateWindowPort *update = UpdateWindowPort::get();
    if (!update) {
        openMainWindow();
        return;
    }
    update->CallUpdate(latest);
    update->form()->show();
}

void frmSplash::BeginLaunch()
{
    // Nothing may escape the start-up: each statement's failure is passed over, and the splash
    // leaves whatever window opened.
    if (!mdlRuneScape::AutoUpdate) {
        vb::passOver([&] { openMainWindow(); });
    } else {
        vb::passOver([&] { lblLoading->setText(QStringLiteral("Checking for Updates...")); });
        vb::passOver([] { vb::serveEventLoop(); });
        QString reply;
        vb::passOver([&] {
            reply = PublishedVersion(mdlFunctions::GetHTMLFromURL(Hosts::url(Hosts::current().maker, QString::fromLatin1(UpdateVersionPath))));
        });
        vb::passOver([&] {
            if (mdlFunctions::PageNotFound(reply))
                reply = QStringLiteral("0");
        });
        vb::passOver([&] {
            if (IsNewerVersion(reply))
                openUpdateWindow(reply);
            else
                openMainWindow();
        });
    }
    hide();
    platform::Forms::unload(objectName());
    // Without any window left the program has nothing to show: end it.
    QTimer::singleShot(0, qApp, [] {
        if (platform::Forms::loadedNames().isEmpty())
            QCoreApplication::quit();
    });
}
