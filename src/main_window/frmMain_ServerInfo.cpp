// The server information panel of the main window: players on the current world, its activity
// and the players online in total, read from the game operator's pages after every world switch,
// on "Refresh", and every minute while "Auto Refresh" is ticked.

#include "main_window/frmMain.h"

#include "core/mdlFunctions.h"
#include "core/mdlRuneScape.h"
#include "platform/MessageBoxes.h"
#include "runtime/EventLoop.h"
#include "runtime/Numbers.h"
#include "runtime/VbError.h"
#include "skins/skinButton.h"

#include <QCheckBox>
#include <QLabel>
#include <QTimer>

using namespace mdlRuneScape;

namespace {
// A world of the German list: its address is the German list's.
constexpr int32_t kGermanListWorld = 139;
// A world of the default list.
constexpr int32_t kDefaultListWorld = 1;
} // namespace

void frmMain::connectServerInfo()
{
    connect(cmdRefresh, &skinButton::Click, this, &frmMain::cmdRefresh_Click);
    connect(cheRefresh, &QCheckBox::stateChanged, this, &frmMain::cheRefresh_Click);
    connect(tmrRefresh, &QTimer::timeout, this, &frmMain::tmrRefresh_Timer);
}

void frmMain::RefreshPlayers()
{
    vb::Procedure proc("frmMain.RefreshPlayers");
    proc.step([&] {
        cmdRefresh->setEnabled(false);
        cheRefresh->setEnabled(false);
    });
    proc.step([&] {
        for (QLabel *label : {lblActivity, lblWorldPlayers, lblTotalPlayers})
            label->setText(QStringLiteral("Loading..."));
    });
    if (!vb::IsNumeric(lblWorld->text())) {
        // No world loaded yet: the panel waits for the next world switch to refresh it.
        lblWorldPlayers->setText(QStringLiteral("0"));
        platform::msgBox(QStringLiteral("An error has occurred.\r\nPlease try choosing another world."), platform::MsgButtons::OK,
                         platform::MsgIcon::Critical, QStringLiteral("Unexpected Error"));
        return;
    }
    // Both lists are read at every refresh, the German one first.
    const QUrl germanList = WorldListAddress(kGermanListWorld);
    QString germanPage, defaultPage;
    vb::serveEventLoop();
    if (!stillLoaded())
        return;
    proc.step([&] { germanPage = mdlFunctions::GetHTMLFromURL(germanList); });
    if (!stillLoaded())
        return;
    vb::serveEventLoop();
    if (!stillLoaded())
        return;
    proc.step([&] { defaultPage = mdlFunctions::GetHTMLFromURL(WorldListAddress(kDefaultListWorld)); });
    if (!stillLoaded())
        return;
    // The world that the label holds now: a switch may have happened while the lists were read.
    int32_t world = 0;
    const QString *page = &defaultPage;
    proc.step([&] { world = vb::CLng(lblWorld->text()); });
    proc.step([&] {
        if (WorldListAddress(world) == germanList)
            page = &germanPage;
    });
    proc.step([&] { lblWorldPlayers->setText(ServerPlayers(world, *page)); });
    proc.step([&] { lblActivity->setText(ServerAct(world, *page)); });
    QString total;
    proc.step([&] { total = GlobalPlayers(); });
    if (!stillLoaded())
        return;
    proc.step([&] { lblTotalPlayers->setText(total); });
    proc.step([&] {
        cmdRefresh->setEnabled(true);
        cheRefresh->setEnabled(true);
    });
}

void frmMain::cmdRefresh_Click() { RefreshPlayers(); }

void frmMain::cheRefresh_Click()
{
    if (cheRefresh->checkState() == Qt::Checked) {
        if (!tmrRefresh->isActive())
            tmrRefresh->start();
    } else if (cheRefresh->checkState() == Qt::Unchecked) {
        tmrRefresh->stop();
    }
}

void frmMain::tmrRefresh_Timer()
{
    if (vb::IsNumeric(lblWorld->text()))
        cmdRefresh_Click();
}
