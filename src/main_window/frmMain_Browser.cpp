// The game page in view: the navigation filter, the applet lift or browser offsets while a page
// loads, "RuneScape Mode", "Show RuneScape Only", the resize handler and the resolution notice.

#include "main_window/frmMain.h"

#include "core/AppletWindow.h"
#include "core/Display.h"
#include "core/Hosts.h"
#include "core/Settings.h"
#include "panels/ItemPricer.h"
#include "panels/MerchantCalculator.h"
#include "panels/ServerInfoPanel.h"
#include "platform/DisplayModes.h"
#include "platform/GameBrowser.h"
#include "runtime/Numbers.h"
#include "runtime/Text.h"
#include "runtime/Units.h"
#include "runtime/VbError.h"
#include "skins/ControlKind.h"
#include "skins/skinButton.h"

#include <QAction>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>
#include <utility>

using namespace mdlRuneScape;

void frmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // The browser starts once the window is on screen: wait for the window's first exposure
    // (eventFilter).
    if (!webMain && !m_waitingForScreen && windowHandle()) {
        m_waitingForScreen = true;
        windowHandle()->installEventFilter(this);
    }
}

void frmMain::CreateBrowser()
{
    if (webMain || m_exiting)
        return;
    QWidget *client = centralWidget();
    webMain = platform::createGameBrowser(client);
    QWidget *web = webMain->widget();
    web->setObjectName(QStringLiteral("webMain"));
    skins::setControlKind(web, skins::kind::webbrowser);
    web->setGeometry(-2, -2, 770, 506);
    // Below every other control, as the first control of the window (the world switcher stands
    // above the game area).
    web->lower();
    web->show();
    webMain->setBeforeNavigate([this](const QUrl &address) { return webMain_BeforeNavigate2(address); });
    connect(webMain, &platform::GameBrowser::progressChange, this, [this] { webMain_ProgressChange(); });
    const QList<QUrl> pages = std::exchange(m_pagesForBrowser, {});
    for (const QUrl &page : pages)
        webMain->navigate(page);
}

void frmMain::navigateGame(const QUrl &address)
{
    if (webMain)
        webMain->navigate(address);
    else
        m_pagesForBrowser.append(address);
}

bool frmMain::webMain_BeforeNavigate2(const QUrl &address)
{
    // The operator's main site is refused wherever its name stands in the address.
    const QString mainHost = QUrl(Hosts::current().gameweb).host().toLower();
    return !mainHost.isEmpty() && vb::LCaseAscii(address.toString()).contains(mainHost);
}

void frmMain::webMain_ProgressChange()
{
    if (UseStealRS) {
        StealRS(this, fraWorldSwitcher);
        return;
    }
    if (!webMain)
        return;
    QWidget *web = webMain->widget();
    const QString type = vb::LCaseAscii(serverInfo->lblType->text());
    if (type == QLatin1String("free")) {
        if (web->y() != vb::twipsToPixels(-1810))
            web->move(web->x(), vb::twipsToPixels(-1810));
    } else if (type == QLatin1String("members")) {
        if (web->y() != vb::twipsToPixels(-420))
            web->move(web->x(), vb::twipsToPixels(-420));
    }
    const double world = vb::Val(serverInfo->lblWorld->text());
    if (world >= 1 && world <= 159)
        web->setGeometry(vb::twipsToPixels(-100), web->y(), vb::twipsToPixels(11700), vb::twipsToPixels(9500));
}

void frmMain::mnuFile_Click(int Index)
{
    vb::Procedure proc("frmMain.mnuFile_Click", Index);
    proc.step([&] {
        switch (Index) {
        case 5:
            if (!mnuFile[5]->isChecked()) {
                const QSize screen = platform::displayModes().screenSize();
                SavedWidth = screen.width();
                SavedHeight = screen.height();
                // A mode the display refuses is told, and leaves the item unticked.
                mnuFile[5]->setChecked(mdlFunctions::ChangeResOrTell(800, 600));
            } else {
                mdlFunctions::ChangeRes(SavedWidth, SavedHeight);
                mnuFile[5]->setChecked(false);
            }
            break;
        case 6:
            if (!mnuFile[6]->isChecked()) {
                // The client area takes the game-only size, whatever frame the window manager
                // draws around it (a maximized window is made normal first).
                showNormal();
                mnuFile[6]->setChecked(true);
                resize(gameOnlySize());
            } else {
                showMaximized();
                mnuFile[6]->setChecked(false);
            }
            break;
        default:
            runMenuCommand(MenuArray::File, Index);
            break;
        }
    });
}

void frmMain::lblResolution_DblClick()
{
    vb::Procedure proc("frmMain.lblResolution_DblClick");
    proc.step([] { mdlFunctions::ChangeResOrTell(1024, 768); });
    proc.step([&] { UndoCompactLayout(); });
    proc.step([&] {
        showNormal();
        showMaximized();
    });
}

QList<QWidget *> frmMain::compactLayoutControls() const
{
    return {fraHighScores, calculator->fraCalc, serverInfo->fraServerInfo, itemPricer->fraItemPricer, fraWorldMenu, imgStatsBorder,
            imgMenuBorder, cmdWorldMenu, cmdItemPricer, Label4, lblClient};
}

void frmMain::ShowCompactLayout()
{
    for (QWidget *w : compactLayoutControls())
        w->hide();
    tmrClock->stop();
    lblResolution->show();
}

void frmMain::UndoCompactLayout()
{
    lblResolution->hide();
    for (QWidget *w : compactLayoutControls())
        w->show();
    tmrClock->start();
}

void frmMain::Form_Resize()
{
    if (isMinimized()) {
        mnuSystemTray[5]->setVisible(true);
        mnuSystemTray[6]->setVisible(false);
    }
    const QSize gameOnly = gameOnlySize();
    if (width() > gameOnly.width() || height() > gameOnly.height())
        mnuFile[6]->setChecked(false);
}

QSize frmMain::gameOnlySize() const
{
    QMenuBar *bar = menuBar();
    int barHeight = bar->heightForWidth(mdlFunctions::GameOnlyGamePart().width());
    if (barHeight < 0)
        barHeight = bar->sizeHint().height();
    return mdlFunctions::GameOnlyClientSize(barHeight);
}

void frmMain::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        Form_Resize();
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}
