// The notification-area icon of the main window. Not built yet: the calls the rest of the window
// makes are here; of the tray menu's commands only "Minimize", which File > "Minimize to Tray"
// runs, does anything.

#include "main_window/frmMain.h"

#include "runtime/VbError.h"

#include <QAction>

void frmMain::ShowProgramInTray() {}
void frmMain::DeleteIcon() {}

void frmMain::mnuSystemTray_Click(int Index)
{
    vb::Procedure proc("frmMain.mnuSystemTray_Click", Index);
    if (Index == 6) {
        proc.step([&] { mnuSystemTray[5]->setVisible(true); });
        proc.step([&] { mnuSystemTray[6]->setVisible(false); });
        proc.step([&] { setWindowState((windowState() & ~Qt::WindowMaximized) | Qt::WindowMinimized); });
    }
}
