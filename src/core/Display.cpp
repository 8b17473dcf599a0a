/*
 * Checks the screen width, switches the display mode and works out the sizes and tooltip the main
 * window uses. CheckResolution reads the width from platform::displayModes() and either offers
 * 1024 x 768 or asks a loaded main window for its compact layout. ChangeResOrTell wraps ChangeRes,
 * which asks the display to set the mode and reports whether it did. The game-only sizes are
 * computed from a window size in twips minus a fixed frame and menu bar. The home tooltip reads
 * mdlRuneScape::HomeWorld each time it is built.
 */
#include "core/Display.h"

#include "core/Settings.h"
#include "core/WindowPorts.h"
#include "platform/DisplayModes.h"
#include "platform/MessageBoxes.h"
#include "runtime/EventLoop.h"
#include "runtime/Units.h"
#include "runtime/VbError.h"


namespace mdlFunctions {

void CheckResolution(bool prompt)
{
    vb::Procedure proc("mdlFunctions.CheckResolution", prompt);
    proc.step([&] {
        const int width = platform::displayModes().screenSize().width();
        // A screen at least 1024 pixels wide, or a call without prompt, returns at once and does
        // not touch the layout.
        if (width >= 1024 || !prompt)
            return;
        const platform::MsgAnswer answer = platform::msgBox(
            QStringLiteral("It appears you're running a screen resolution smaller than 1024 x 768.\r\n"
                           "Tavrola Portable is made for a screen resolution of 1024 x 768 or larger.\r\n\r\n"
                           "Would you like to change your screen resolution to 1024 x 768?\r\n"
                           "(You can change your screen resolution back at anytime by going to File > Options > Settings)"),
            platform::MsgButtons::YesNo, platform::MsgIcon::Exclamation, QStringLiteral("Screen Resolution"));
        // Yes goes through ChangeResOrTell, so a refused switch is reported in a box, and the
        // compact layout is not applied.
        if (answer == platform::MsgAnswer::Yes) {
            ChangeResOrTell(1024, 768);
            return;
        }
        // Any other answer picks the compact layout, but only when a main window is loaded, since
        // loaded() may return null.
        if (MainWindowPort *main = MainWindowPort::loaded())
            main->ShowCompactLayout();
    });
}

bool ChangeRes(int width, int height)
{
    bool changed = false;
    vb::Procedure proc("mdlFunctions.ChangeRes", width, height);
    proc.step([&] {
        platform::DisplayModes &display = platform::displayModes();
        const QList<QSize> modes = display.modes();
        for (qsizetype i = 0; i < modes.size(); ++i)
            vb::serveEventLoop();
        // changed starts false, so the function returns true only when setMode ran and reported
        // success.
        changed = display.setMode(QSize(width, height));
    });
    return changed;
}

bool ChangeResOrTell(int width, int height)
{
    if (ChangeRes(width, height))
        return true;
    platform::msgBox(QStringLiteral("The display cannot switch to %1 x %2.").arg(width).arg(height), platform::MsgButtons::OK,
                     platform::MsgIcon::Information, QStringLiteral("Screen Resolution"));
    return false;
}

QSize GameArea() { return {765, 503}; }

QSize GameOnlyGamePart()
{
    // Windows XP's frame (4-pixel borders, a 26-pixel title bar) and menu bar (20 pixels).
    constexpr int kBorder = 4;
    constexpr int kTitleBar = 26;
    constexpr int kMenuBar = 20;
    // At 774 x 557 pixels: 774 - 8 gives 766 wide, and 557 - 8 - 26 - 20 gives 503 high.
    return {vb::twipsToPixels(11610) - 2 * kBorder, vb::twipsToPixels(8355) - 2 * kBorder - kTitleBar - kMenuBar};
}

// For example, a 20-pixel menu bar gives 766 x 523.
QSize GameOnlyClientSize(int menuBarHeight) { return GameOnlyGamePart() + QSize(0, menuBarHeight); }

QString HomeToolTip()
{
    // A HomeWorld below 1 counts as not set; 42 gives "Load your home world. (Your home world is
    // 42)".
    return mdlRuneScape::HomeWorld < 1
               ? QStringLiteral("Load your home world. (No home world set)")
               : QStringLiteral("Load your home world. (Your home world is ") + QString::number(mdlRuneScape::HomeWorld) + QLatin1Char(')');
}

} // namespace mdlFunctions
