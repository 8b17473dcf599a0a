// The notification-area icon of the main window: added at start, removed at the exit. A
// double-click on it minimizes or maximizes the window; a right click pops up the tray menu with
// "Check for Updates", "Credits", "Maximize" or "Minimize", and "Close". The window itself is never
// hidden: "Minimize to Tray" minimizes it.

#include "main_window/frmMain.h"

#include "core/WindowPorts.h"
#include "platform/Forms.h"
#include "runtime/VbError.h"

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QPixmap>

namespace {

constexpr int kHideThisMenu = 0;
constexpr int kCheckForUpdates = 2;
constexpr int kCredits = 3;
constexpr int kMaximize = 5;
constexpr int kMinimize = 6;
constexpr int kClose = 7;

// The icon's picture, drawn by the program: "TP" on a dark rounded square.
QIcon trayPicture()
{
    QIcon icon;
    for (const int size : {16, 24, 32, 48}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(200, 204, 210), qMax(1, size / 16)));
        p.setBrush(QColor(56, 62, 72));
        p.drawRoundedRect(QRectF(0.5, 0.5, size - 1, size - 1), size / 6.0, size / 6.0);
        QFont f = p.font();
        f.setBold(true);
        f.setPixelSize(size * 9 / 16);
        p.setFont(f);
        p.setPen(QColor(240, 240, 240));
        p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("TP"));
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

} // namespace

void frmMain::connectTrayMenu()
{
    for (const int i : {kHideThisMenu, kCheckForUpdates, kCredits, kMaximize, kMinimize, kClose})
        connect(mnuSystemTray[i], &QAction::triggered, this, [this, i] { mnuSystemTray_Click(i); });
}

void frmMain::ShowProgramInTray()
{
    vb::Procedure proc("frmMain.ShowProgramInTray");
    proc.step([&] {
        if (!picIcon) {
            picIcon = platform::createTrayIcon(this);
            connect(picIcon, &platform::TrayIcon::activated, this, &frmMain::picIcon_Activated);
        }
        // A desktop without a notification area refuses the icon: the program runs on without it
        // (and the picture is not drawn for nothing).
        InTray = picIcon->isAvailable() && picIcon->add(trayPicture(), QStringLiteral("Tavrola Portalable Options"));
    });
}

void frmMain::DeleteIcon()
{
    vb::Procedure proc("frmMain.DeleteIcon", QStringLiteral("picIcon"));
    proc.step([&] {
        InTray = false;
        if (picIcon)
            picIcon->remove();
    });
}

void frmMain::SetWindowState(bool maximized)
{
    if (maximized)
        showMaximized();
    else
        showMinimized();
}

void frmMain::syncTrayItems()
{
    // Decided from the window as it is now: a window restored from the task bar is offered
    // "Minimize", not "Maximize" again.
    const bool minimized = isMinimized();
    mnuSystemTray[kMaximize]->setVisible(minimized);
    mnuSystemTray[kMinimize]->setVisible(!minimized);
}

void frmMain::picIcon_Activated(platform::TrayIcon::Activation reason)
{
    vb::Procedure proc("frmMain.picIcon_Activated", int(reason));
    proc.step([&] {
        switch (reason) {
        case platform::TrayIcon::Activation::DoubleClick:
            syncTrayItems();
            mnuSystemTray_Click(mnuSystemTray[kMaximize]->isVisible() ? kMaximize : kMinimize);
            break;
        case platform::TrayIcon::Activation::Context:
            syncTrayItems();
            // The shown one of "Maximize" and "Minimize" is the bold default item.
            mnuSystemTrayIcon->setDefaultAction(mnuSystemTray[kMaximize]->isVisible() ? mnuSystemTray[kMaximize] : mnuSystemTray[kMinimize]);
            mnuSystemTrayIcon->popup(QCursor::pos());
            break;
        default:
            break;
        }
    });
}

void frmMain::mnuSystemTray_Click(int Index)
{
    vb::Procedure proc("frmMain.mnuSystemTray_Click", Index);
    proc.step([&] {
        switch (Index) {
        case kHideThisMenu:
            // Nothing to do: the menu closes by itself.
            break;
        case kCheckForUpdates:
            if (UpdateWindowPort *update = UpdateWindowPort::get()) {
                update->form()->show();
                update->form()->raise();
                update->form()->activateWindow();
            }
            break;
        case kCredits:
            if (isMinimized())
                SetWindowState(true);
            if (QWidget *credits = platform::Forms::get(QStringLiteral("frmCredits"))) {
                credits->show();
                credits->raise();
                credits->activateWindow();
            }
            break;
        case kMaximize:
            mnuSystemTray[kMinimize]->setVisible(true);
            mnuSystemTray[kMaximize]->setVisible(false);
            SetWindowState(true);
            break;
        case kMinimize:
            mnuSystemTray[kMaximize]->setVisible(true);
            mnuSystemTray[kMinimize]->setVisible(false);
            SetWindowState(false);
            break;
        case kClose:
            close();
            break;
        default:
            break;
        }
    });
}
