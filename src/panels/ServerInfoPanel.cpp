/*
 * Builds the server information frame: six caption and value label rows, a Refresh button, an Auto
 * Refresh box and a 60-second timer. The host sets the world, type and location through ShowWorld.
 * RefreshPlayers reads the German world list and then the default one, picks the page that matches
 * the world lblWorld holds afterwards, and fills the player count, the activity and the global
 * total. Refresh and Auto Refresh stay disabled while a refresh runs. After each fetch or
 * event-loop pass the handler stops if the host is no longer loaded.
 */
#include "panels/ServerInfoPanel.h"

#include "core/mdlFunctions.h"
#include "core/mdlRuneScape.h"
#include "platform/MessageBoxes.h"
#include "runtime/EventLoop.h"
#include "runtime/Numbers.h"
#include "runtime/VbError.h"
#include "skins/Controls.h"
#include "skins/skinButton.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>

using namespace mdlRuneScape;

namespace {
// A world of the German list: its address is the German list's.
constexpr int32_t kGermanListWorld = 139;
// A world of the default list.
constexpr int32_t kDefaultListWorld = 1;
} // namespace

ServerInfoPanel::ServerInfoPanel(QWidget *parent, const QRect &box, std::function<bool()> hostLoaded)
    : QObject(parent), m_hostLoaded(std::move(hostLoaded))
{
    fraServerInfo = skins::frame(parent, QStringLiteral("fraServerInfo"), QStringLiteral("Server Information"), box);
    // value points at the member pointer, so the loop stores each new value label into its field.
    struct Line { const char *caption; const char *name; QLabel **value; };
    const Line lines[] = {
        {"World:", "lblWorld", &lblWorld},           {"Type:", "lblType", &lblType},
        {"Location:", "lblLocation", &lblLocation},  {"Players:", "lblWorldPlayers", &lblWorldPlayers},
        {"Activity:", "lblActivity", &lblActivity},  {"Total Players:", "lblTotalPlayers", &lblTotalPlayers},
    };
    // The rows go 20 pixels apart, from y 20 to y 120, above the buttons at y 156.
    int y = 20;
    for (const Line &line : lines) {
        // Caption labels get no name; only the value labels are named.
        skins::label(fraServerInfo, QString(), QString::fromLatin1(line.caption), QRect(8, y, 84, 16));
        *line.value = skins::label(fraServerInfo, QString::fromLatin1(line.name), QStringLiteral("Unavailable"), QRect(94, y, 148, 16));
        y += 20;
    }
    cmdRefresh = skins::button(fraServerInfo, QStringLiteral("cmdRefresh"), QStringLiteral("Refresh"), QRect(8, 156, 80, 20),
                               QStringLiteral("Refresh the above server information."));
    cheRefresh = skins::checkBox(fraServerInfo, QStringLiteral("cheRefresh"), QStringLiteral("Auto Refresh"), QRect(96, 156, 144, 20),
                                 QStringLiteral("Tick this box to automatically refresh the above server information every 60 seconds."));
    tmrRefresh = new QTimer(this);
    tmrRefresh->setObjectName(QStringLiteral("tmrRefresh"));
    // 60000 ms matches the tooltip's 60 seconds; the timer runs only once the box is ticked.
    tmrRefresh->setInterval(60000);

    connect(cmdRefresh, &skinButton::Click, this, &ServerInfoPanel::cmdRefresh_Click);
    connect(cheRefresh, &QCheckBox::stateChanged, this, &ServerInfoPanel::cheRefresh_Click);
    connect(tmrRefresh, &QTimer::timeout, this, &ServerInfoPanel::tmrRefresh_Timer);
}

void ServerInfoPanel::ShowWorld(int32_t World, const QString &Type, const QString &Location)
{
    lblWorld->setText(QString::number(World));
    lblType->setText(Type);
    lblLocation->setText(Location);
}

// Each list's address comes from one world known to be on it.
ServerInfoPanel::WorldLists ServerInfoPanel::worldLists() { return {WorldListAddress(kGermanListWorld), WorldListAddress(kDefaultListWorld)}; }

void ServerInfoPanel::RefreshPlayers()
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
    // Value labels start as "Unavailable", so a refresh before the first ShowWorld call lands
    // here.
    if (!vb::IsNumeric(lblWorld->text())) {
        // No world loaded yet: the panel waits for the next world switch to refresh it.
        lblWorldPlayers->setText(QStringLiteral("0"));
        platform::msgBox(QStringLiteral("An error has occurred.\r\nPlease try choosing another world."), platform::MsgButtons::OK,
                         platform::MsgIcon::Critical, QStringLiteral("Unexpected Error"));
        return;
    }
    // Both lists are read at every refresh, the German one first.
    const WorldLists lists = worldLists();
    QString germanPage, defaultPage;
    // This lets the "Loading..." texts paint before the first fetch.
    vb::serveEventLoop();
    if (!m_hostLoaded())
        return;
    proc.step([&] { germanPage = mdlFunctions::GetHTMLFromURL(lists.german); });
    if (!m_hostLoaded())
        return;
    vb::serveEventLoop();
    if (!m_hostLoaded())
        return;
    proc.step([&] { defaultPage = mdlFunctions::GetHTMLFromURL(lists.standard); });
    if (!m_hostLoaded())
        return;
    // The world that the label holds now: a switch may have happened while the lists were read.
    int32_t world = 0;
    // The world is read again after both fetches, because the label may have changed while they
    // ran.
    proc.step([&] { world = vb::CLng(lblWorld->text()); });
    // Only one of the two pages is used, chosen by the world's list.
    const QString &page = IsGermanWorld(world) ? germanPage : defaultPage;
    proc.step([&] { lblWorldPlayers->setText(ServerPlayers(world, page)); });
    proc.step([&] { lblActivity->setText(ServerAct(world, page)); });
    QString total;
    proc.step([&] { total = GlobalPlayers(); });
    // The host is checked again before the last label is written.
    if (!m_hostLoaded())
        return;
    proc.step([&] { lblTotalPlayers->setText(total); });
    proc.step([&] {
        cmdRefresh->setEnabled(true);
        cheRefresh->setEnabled(true);
    });
}

void ServerInfoPanel::cmdRefresh_Click() { RefreshPlayers(); }

void ServerInfoPanel::cheRefresh_Click()
{
    if (cheRefresh->checkState() == Qt::Checked) {
        // QTimer::start restarts an active timer, so the check keeps a running countdown intact.
        if (!tmrRefresh->isActive())
            tmrRefresh->start();
    } else if (cheRefresh->checkState() == Qt::Unchecked) {
        tmrRefresh->stop();
    }
}

void ServerInfoPanel::tmrRefresh_Timer()
{
    // Timer ticks are skipped until a world number is shown, so they never reach the error message
    // in RefreshPlayers.
    if (vb::IsNumeric(lblWorld->text()))
        cmdRefresh_Click();
}
