// World lists, world menus and home world of the main window: the free and members drop-down
// lists and the four world sub-menus of the Servers menu, filled once from the world table, and
// the home-world button with its small "S" button that stores the current world as home.

#include "main_window/frmMain.h"

#include "core/Display.h"
#include "core/Settings.h"
#include "core/mdlRuneScape.h"
#include "panels/ServerInfoPanel.h"
#include "platform/MessageBoxes.h"
#include "runtime/EventLoop.h"
#include "runtime/Numbers.h"
#include "runtime/Text.h"
#include "runtime/VbError.h"
#include "skins/skinButton.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

using namespace mdlRuneScape;

namespace {

// The last world of the first free and the first members sub-menu.
constexpr int kLastFree1 = 62;
// Worlds above these numbers go to the second sub-menu of their kind: free world 63 lands in
// mnuFree2, while members world 76 still lands in mnuMember1.
constexpr int kLastMember1 = 76;

// An OK-only box with the exclamation icon, used by the home-world messages below.
void exclamation(const QString &text, const QString &title)
{
    platform::msgBox(text, platform::MsgButtons::OK, platform::MsgIcon::Exclamation, title);
}

} // namespace

// Wires the two drop-down lists, the home button, the "S" button and the world panel's pointer
// moves to their handlers.
void frmMain::connectWorldLists()
{
    // A typed text is never added to the lists; Enter on a listed number picks it.
    for (QComboBox *list : {cboFree, cboMembers})
        list->setInsertPolicy(QComboBox::NoInsert);
    // activated fires only when the user picks an item, so filling the lists in AutoMenu starts no
    // switch.
    connect(cboFree, qOverload<int>(&QComboBox::activated), this, &frmMain::cboFree_Click);
    connect(cboMembers, qOverload<int>(&QComboBox::activated), this, &frmMain::cboMembers_Click);
    connect(cmdHome, &skinButton::Click, this, &frmMain::cmdHome_Click);
    // Both MouseOver and MouseMove show the "S" button; it hides again on leaving it or on moving
    // over the world panel, so it stays up while the pointer is on the home button or on the "S"
    // button itself.
    connect(cmdHome, &skinButton::MouseOver, this, &frmMain::cmdHome_MouseMove);
    connect(cmdHome, &skinButton::MouseMove, this, &frmMain::cmdHome_MouseMove);
    connect(cmdSetHome, &skinButton::Click, this, &frmMain::cmdSetHome_Click);
    connect(cmdSetHome, &skinButton::MouseOut, this, &frmMain::cmdSetHome_MouseOut);
    // The panel hears the pointer without a button held, as the home buttons do.
    fraWorldMenu->setMouseTracking(true);
    // The hook returns false, so the panel still receives the move itself.
    m_hooks.add(fraWorldMenu, [this](QObject *, QEvent *event) {
        if (event->type() == QEvent::MouseMove)
            fraWorldMenu_MouseMove();
        return false;
    });
}

// Each item keeps its world number in its data and in the lambda, captured by value, so triggering
// it calls the handler with that item's own world; world 5, for example, reads "World 5 - "
// followed by that world's Location.
void frmMain::addWorldItem(QMenu *menu, int world, void (frmMain::*handler)(int))
{
    QAction *item = menu->addAction(QString());
    item->setData(world);
    item->setText(QStringLiteral("World ") + QString::number(world) + QStringLiteral(" - ") + Worlds[world].Location);
    connect(item, &QAction::triggered, this, [this, world, handler] { (this->*handler)(world); });
}

// Walks worlds 1 to kMaxWorld once and in order, so each list and sub-menu comes out sorted by
// number; a world whose Type, compared without case, is neither free nor members goes into none of
// them.
void frmMain::AutoMenu()
{
    vb::Procedure proc("frmMain.AutoMenu");
    for (int i = 1; i <= kMaxWorld; ++i) {
        const QString type = vb::LCaseAscii(Worlds[i].Type);
        if (type == QLatin1String("free")) {
            proc.step([&] { cboFree->addItem(QString::number(i)); });
            proc.step([&] {
                if (i <= kLastFree1)
                    addWorldItem(mnuFree1, i, &frmMain::mnuFree1_Click);
                else
                    addWorldItem(mnuFree2, i, &frmMain::mnuFree2_Click);
            });
        } else if (type == QLatin1String("members")) {
            proc.step([&] { cboMembers->addItem(QString::number(i)); });
            proc.step([&] {
                if (i <= kLastMember1)
                    addWorldItem(mnuMember1, i, &frmMain::mnuMember1_Click);
                else
                    addWorldItem(mnuMember2, i, &frmMain::mnuMember2_Click);
            });
        }
        // The event loop is served between worlds so the window stays live; if the form closed
        // meanwhile the fill stops with the lists only partly filled.
        vb::serveEventLoopPaced();
        if (!stillLoaded())
            return;
    }
}

// Copies the chosen number into the second switch box and switches through it, which leaves the
// switcher panel as it is; the box then shows its caption, Free or Members, instead of the number.
// An item that is not a number does nothing.
void frmMain::pickFromList(QComboBox *list, int index, const QString &caption)
{
    const QString world = list->itemText(index);
    if (!vb::IsNumeric(world))
        return;
    txtWorld2->setText(world);
    list->setEditText(caption);
    cmdSwitch2_Click();
}

void frmMain::cboFree_Click(int index) { pickFromList(cboFree, index, QStringLiteral("Free")); }
void frmMain::cboMembers_Click(int index) { pickFromList(cboMembers, index, QStringLiteral("Members")); }

void frmMain::mnuFree1_Click(int Index) { ConnectWorld(Index); }
void frmMain::mnuFree2_Click(int Index) { ConnectWorld(Index); }
void frmMain::mnuMember1_Click(int Index) { ConnectWorld(Index); }
void frmMain::mnuMember2_Click(int Index) { ConnectWorld(Index); }

void frmMain::SetHomeToolTip() { cmdHome->setToolTip(mdlFunctions::HomeToolTip()); }

void frmMain::cmdHome_Click()
{
    if (!cmdSetHome->isHidden())
        cmdSetHome->hide();
    // 0 stands for no home world. A negative value passes on to ConnectWorld, which shows its
    // invalid-world box.
    if (HomeWorld == 0) {
        exclamation(QStringLiteral("There is no Home World currently set.\r\nPlease set a world by first loading a world, then mouse over the Home "
                                   "World button and click on the button with the \"S\" that appears just below it."),
                    QStringLiteral("No Home World"));
    } else if (HomeWorld > kMaxWorld) {
        exclamation(QStringLiteral("Somehow your Home World seems to be higher then the highest world number, currently ") + QString::number(kMaxWorld) +
                        QStringLiteral(".\r\nPlease set another Home World to correct this problem."),
                    QStringLiteral("Invalid Home World"));
    } else {
        ConnectWorld(HomeWorld);
    }
}

void frmMain::cmdHome_MouseMove()
{
    if (cmdSetHome->isHidden())
        cmdSetHome->show();
}

void frmMain::cmdSetHome_MouseOut()
{
    if (!cmdSetHome->isHidden())
        cmdSetHome->hide();
}

// Moving over the world panel outside the home buttons hides the "S" button.
void frmMain::fraWorldMenu_MouseMove() { cmdSetHome_MouseOut(); }

void frmMain::cmdSetHome_Click()
{
    cmdSetHome->hide();
    // Val reads the loaded world from the server panel's label; text that is no number gives 0,
    // taken as no world loaded yet.
    const int n = static_cast<int>(vb::Val(serverInfo->lblWorld->text()));
    if (n != 0) {
        HomeWorld = n;
        SetHomeToolTip();
    } else {
        exclamation(QStringLiteral("Please load a world before trying to set a Home World."), QStringLiteral("No World Loaded"));
    }
}
