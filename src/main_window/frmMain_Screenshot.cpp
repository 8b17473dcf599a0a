// "Take Screenshot (PrtScn Key)": the game area (765 x 503 pixels at the client area's top-left
// corner) when RSScreenOnly is set, otherwise the whole screen, saved at once by the screenshot
// rule. The game area is drawn from the window's own widgets, so it is the same wherever the
// window stands and whatever covers it.

#include "main_window/frmMain.h"

#include "core/Display.h"
#include "core/Settings.h"
#include "core/mdlScreenshot.h"
#include "platform/ScreenGrabber.h"
#include "runtime/VbError.h"

#include <QPainter>

void frmMain::mnuScreenshot_Click()
{
    vb::Procedure proc("frmMain.mnuScreenshot_Click");
    proc.step([&] {
        picScreenshot = QImage();
        if (mdlRuneScape::RSScreenOnly) {
            const QSize gameArea = mdlFunctions::GameArea();
            QImage area(gameArea, QImage::Format_RGB32);
            area.fill(Qt::black);
            centralWidget()->render(&area, QPoint(), QRegion(QRect(QPoint(), gameArea)));
            picScreenshot = area;
        } else {
            picScreenshot = platform::screenGrabber().grabScreen();
        }
    });
    proc.step([&] {
        if (picScreenshot.isNull())
            vb::raise("The screen could not be read");
        mdlScreenshot::SaveScreenshot(picScreenshot);
    });
}
