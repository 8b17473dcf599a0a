// World switching: ConnectWorld, the world controls, the switch boxes and buttons, least and most
// full, and the detail and Java choices that go into the client page's address.

#include "main_window/frmMain.h"

#include "core/Hosts.h"
#include "core/Settings.h"
#include "core/Version.h"
#include "core/mdlRuneScape.h"
#include "panels/ServerInfoPanel.h"
#include "platform/GameBrowser.h"
#include "platform/MessageBoxes.h"
#include "runtime/EventLoop.h"
#include "runtime/Numbers.h"
#include "runtime/Text.h"
#include "runtime/VbError.h"
#include "skins/skinButton.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using namespace mdlRuneScape;

namespace {
// Shared by ConnectWorld and the switch boxes; the upper bound in the text follows kMaxWorld.
void invalidWorldBox()
{
    platform::msgBox(QStringLiteral("Invalid world number.\r\nPlease choose a world between 1 and ") + QString::number(kMaxWorld) + QLatin1Char('.'),
                     platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QStringLiteral("Invalid World"));
}
// A world whose field reads "unknown", in any letter case, counts as offline.
bool isOffline(const QString &field) { return vb::LCaseAscii(field) == QLatin1String("unknown"); }
} // namespace

// The list includes cheDisableWorlds itself, so DisableWorldControls greys it too, and callers
// that must keep it usable enable it again afterwards.
QList<QWidget *> frmMain::worldControls() const
{
    return {cheDisableWorlds, cmdHome,  cmdFreeLeast, cmdFreeLeast2, cmdMemLeast, cmdMemLeast2, cmdFreeMost, cmdFreeMost2,
            cmdMemMost,       cmdMemMost2, txtWorld,  txtWorld2,     cmdSwitch,   cmdSwitch2,   cboFree,     cboMembers};
}

void frmMain::EnableWorldControls()
{
    for (QWidget *w : worldControls())
        w->setEnabled(true);
}

void frmMain::DisableWorldControls()
{
    for (QWidget *w : worldControls())
        w->setEnabled(false);
}

// Returns false only when it refuses the world (out of range, or marked offline while live
// switching is off), before anything changes. Otherwise it disables the world controls, shows the
// world, loads the client page, refreshes the server panel and gives the controls back; it also
// returns true when the form closed midway, with the controls left disabled.
bool frmMain::ConnectWorld(int World)
{
    if (World < 1 || World > kMaxWorld) {
        invalidWorldBox();
        return false;
    }
    // With live switching on, the prefix comes from LiveSwitch, so the table's offline mark is not
    // consulted.
    if (!UseLiveSwitch && isOffline(Worlds[World].Prefix)) {
        platform::msgBox(QStringLiteral("That world appears to be offline.\r\nIf you are sure that the world exists then try going to File > Options > "
                                        "Settings and tick the box that says \"Use Live Connect\"."),
                         platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QStringLiteral("World Offline"));
        return false;
    }
    vb::Procedure proc("frmMain.ConnectWorld", World);
    proc.step([&] { DisableWorldControls(); });
    // LowDetail is 1 for low detail and 0 for high, as setDetail sets it.
    const QString detail = LowDetail != 0 ? QStringLiteral("Low Detail") : QStringLiteral("High Detail");
    proc.step([&] { serverInfo->ShowWorld(World, Worlds[World].Type, Worlds[World].Location); });
    QString prefix;
    proc.step([&] { prefix = UseLiveSwitch ? LiveSwitch(World) : Worlds[World].Prefix; });
    // The form can close while the steps above run; the rest is skipped then.
    if (!stillLoaded())
        return true;
    proc.step([&] {
        setWindowTitle(QStringLiteral("Tavrola Portable v") + QString::fromLatin1(ProgramVersion) +
                       QStringLiteral(" by Dovrin | Hosted by Orvik | Current World: ") + QString::number(World) + QStringLiteral(" (") + detail +
                       QLatin1Char(')'));
    });
    proc.step([&] {
        const QString address = QStringLiteral("http://") + prefix + QLatin1Char('.') + Hosts::current().gameworlds + QStringLiteral("/l") +
                                QString::number(LowDetail) + QStringLiteral(",p") + QString::number(JavaMode) + QStringLiteral(",j1");
        navigateGame(QUrl(address));
    });
    proc.step([&] { serverInfo->RefreshPlayers(); });
    // The form is checked again after the refresh, which may take a while.
    if (!stillLoaded())
        return true;
    proc.step([&] {
        // With "disable worlds" ticked only that box comes back, so the user can untick it to get
        // the rest.
        if (cheDisableWorlds->checkState() == Qt::Unchecked) {
            EnableWorldControls();
        } else {
            cheDisableWorlds->setEnabled(true);
        }
    });
    return true;
}

// Accepts the trimmed text only as a number from 1 to kMaxWorld, so " 12 " passes as world 12,
// then refuses a world whose Location reads unknown; either refusal clears the box and focuses it
// again. hideSwitcher is true for the switcher panel's box, whose panel closes before connecting.
void frmMain::switchFromBox(QLineEdit *box, bool hideSwitcher)
{
    const QString text = vb::Trim(box->text());
    if (!vb::IsNumeric(text) || vb::CDbl(text) < 1 || vb::CDbl(text) > kMaxWorld) {
        invalidWorldBox();
        box->clear();
        box->setFocus();
        return;
    }
    const int n = static_cast<int>(vb::Val(box->text()));
    if (isOffline(Worlds[n].Location)) {
        platform::msgBox(QStringLiteral("Sorry world ") + QString::number(n) + QStringLiteral(" is currently offline.\r\nPlease try selecting a different world."),
                         platform::MsgButtons::OK, platform::MsgIcon::Exclamation, QStringLiteral("World Offline"));
        box->clear();
        box->setFocus();
        return;
    }
    if (hideSwitcher)
        fraWorldSwitcher->hide();
    ConnectWorld(n);
}

void frmMain::cmdSwitch_Click() { switchFromBox(txtWorld, true); }
void frmMain::cmdSwitch2_Click() { switchFromBox(txtWorld2, false); }
void frmMain::cmdHide_Click() { fraWorldSwitcher->hide(); }

// The world controls are disabled first and given back on each path that connects nothing: when
// GetWorld yields 0 or when ConnectWorld refuses. If the form closed during GetWorld nothing more
// happens; fromSwitcher closes the switcher panel before connecting.
void frmMain::leastMost_Click(skinButton *, const char *code, bool fromSwitcher)
{
    DisableWorldControls();
    const int32_t world = GetWorld(QString::fromLatin1(code));
    if (!stillLoaded())
        return;
    if (world == 0) {
        EnableWorldControls();
        return;
    }
    if (fromSwitcher)
        fraWorldSwitcher->hide();
    // A world that ConnectWorld refuses gives the world controls back.
    if (!ConnectWorld(world)) {
        if (cheDisableWorlds->checkState() == Qt::Unchecked)
            EnableWorldControls();
        else
            cheDisableWorlds->setEnabled(true);
    }
}

// Each switch button is usable only while its box holds text.
void frmMain::txtWorld_Change() { cmdSwitch->setEnabled(!txtWorld->text().isEmpty()); }
void frmMain::txtWorld2_Change() { cmdSwitch2->setEnabled(!txtWorld2->text().isEmpty()); }

// Index 0 is low detail: it ticks mnuDetail[0], unticks the detail box and sets LowDetail to 1;
// index 1 is the reverse with LowDetail 0. touchBox is false when the box itself started the
// change, so its state is not written back.
void frmMain::setDetail(int Index, bool touchBox)
{
    mnuDetail[Index == 0 ? 1 : 0]->setChecked(false);
    mnuDetail[Index]->setChecked(true);
    if (touchBox)
        cheDetail->setCheckState(Index == 0 ? Qt::Unchecked : Qt::Checked);
    LowDetail = Index == 0 ? 1 : 0;
}

void frmMain::mnuDetail_Click(int Index) { setDetail(Index, true); }
void frmMain::cheDetail_Click() { setDetail(cheDetail->checkState() == Qt::Unchecked ? 0 : 1, false); }

// Unchecks every item, serving the event loop after each, then maps the index through codes to
// JavaMode: indexes 1 and 2 both give 1, index 3 gives 2. An index outside the menu raises a
// subscript error after the items are already unchecked.
void frmMain::mnuJava_Click(int Index)
{
    for (int i = 0; i < mnuJava.size(); ++i) {
        mnuJava[i]->setChecked(false);
        vb::serveEventLoop();
    }
    static const int codes[] = {0, 1, 1, 2};
    if (Index < 0 || Index >= mnuJava.size())
        vb::raise(vb::kSubscriptOutOfRange);
    JavaMode = codes[Index];
    mnuJava[Index]->setChecked(true);
}

// An index outside the menu reports unchecked instead of raising.
bool frmMain::JavaItemChecked(int Index) const { return Index >= 0 && Index < mnuJava.size() && mnuJava[Index]->isChecked(); }

// Checks just the given item; an index outside the menu leaves all of them unchecked.
void frmMain::CheckJavaItem(int Index)
{
    for (int i = 0; i < mnuJava.size(); ++i)
        mnuJava[i]->setChecked(i == Index);
}

void frmMain::SetDetailBox(Qt::CheckState state) { cheDetail->setCheckState(state); }

// Ticked, every world control but this box is disabled; unticked, all come back.
void frmMain::cheDisableWorlds_Click()
{
    if (cheDisableWorlds->checkState() == Qt::Unchecked) {
        EnableWorldControls();
    } else {
        DisableWorldControls();
        cheDisableWorlds->setEnabled(true);
    }
}

// Item 8 shows the world switcher panel and focuses its box when the panel is hidden; every other
// item goes to the Servers menu handler.
void frmMain::mnuServers_Click(int Index)
{
    if (Index == 8) {
        if (fraWorldSwitcher->isHidden()) {
            fraWorldSwitcher->show();
            fraWorldSwitcher->raise();
            txtWorld->setFocus();
        }
    } else {
        runMenuHandler("frmMain.mnuServers_Click", MenuArray::Servers, Index);
    }
}
