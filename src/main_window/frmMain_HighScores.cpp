// The high-score panel of the main window: looks up a player's lite high scores, shows the 27
// levels with the detail of the skill under the pointer and the combat level, keeps the history
// of looked-up names (with completion in the name box) in Usernames.tvd, and opens the game
// operator's comparison page for two names.

#include "main_window/frmMain.h"

#include "core/Combat.h"
#include "core/HighScoreText.h"
#include "core/Hosts.h"
#include "core/mdlFunctions.h"
#include "core/UsernameHistory.h"
#include "core/mdlRuneScape.h"
#include "platform/MessageBoxes.h"
#include "runtime/EventLoop.h"
#include "runtime/Numbers.h"
#include "runtime/Text.h"
#include "runtime/VbError.h"
#include "skins/skinButton.h"

#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <functional>

using namespace mdlRuneScape;
using namespace HighScoreText;

namespace {

// Hands a few widgets' events to one function of the window; true drops the event.
class EventHook : public QObject {
public:
    using Handler = std::function<bool(QObject *, QEvent *)>;
    // The hook is a child of the window, so Qt deletes it along with the window; the handler is
    // moved in and kept for the hook's whole life.
    EventHook(QObject *parent, Handler handler) : QObject(parent), m_handler(std::move(handler)) {}

protected:
    // Whatever the handler returns goes straight back to Qt: true stops the event before the
    // watched widget sees it, and false lets it through.
    bool eventFilter(QObject *watched, QEvent *event) override { return m_handler(watched, event); }

private:
    Handler m_handler;
};

} // namespace

// Connects the buttons and name boxes, then installs one shared EventHook on the level labels, the
// clearing widgets, the name box and the history list, so pointer, key and focus handling for the
// panel lives in one place.
void frmMain::connectHighScores()
{
    connect(cmdLookup, &skinButton::Click, this, &frmMain::cmdLookup_Click);
    connect(cmdClearHS, &skinButton::Click, this, &frmMain::cmdClearHS_Click);
    connect(cmdCompare, &skinButton::Click, this, &frmMain::cmdCompare_Click);
    connect(cmdCompare2, &skinButton::Click, this, &frmMain::cmdCompare2_Click);
    connect(cmdClose, &skinButton::Click, this, &frmMain::cmdClose_Click);
    connect(cmdMiniGames, &skinButton::Click, this, &frmMain::cmdMiniGames_Click);
    connect(cmdMiniGames2, &skinButton::Click, this, &frmMain::cmdMiniGames2_Click);
    connect(txtUsername, &QLineEdit::textChanged, this, &frmMain::txtUsername_Change);
    // Enter in either comparison box runs the comparison, which does nothing until both names are
    // filled in.
    connect(txtUsername1, &QLineEdit::returnPressed, this, &frmMain::cmdCompare2_Click);
    connect(txtUsername2, &QLineEdit::returnPressed, this, &frmMain::cmdCompare2_Click);
    // A click, or a selection moved by the keys, is the list's Click.
    connect(lstUsernames, &QListWidget::itemClicked, this, &frmMain::lstUsernames_Click);
    // currentRowChanged also fires when txtUsername_Change moves the row by code, so
    // lstUsernames_Click checks bNoListClick to ignore those moves.
    connect(lstUsernames, &QListWidget::currentRowChanged, this, &frmMain::lstUsernames_Click);

    // A pointer move over a level label shows its detail; over the rest of the panel it clears it.
    QList<QWidget *> clearing = {fraHighScores, fraMiniGames, Image2, lblClass, lblCombat, lblExperience, lblNextXp, lblRank, lblSkillName};
    // The detail labels and the Skill labels also clear the detail, so moving from one level label
    // to the next passes through a clearing widget.
    for (QLabel *l : std::as_const(lblDisplay))
        clearing.append(l);
    for (QLabel *l : std::as_const(Skill))
        clearing.append(l);

    // clearing is captured by copy, so the list lives inside the hook after this function returns.
    auto *hook = new EventHook(this, [this, clearing](QObject *watched, QEvent *event) {
        switch (event->type()) {
        case QEvent::MouseMove: {
            // qobject_cast gives null for a watched object that is not a QLabel, and indexOf then
            // returns -1, so only the level labels reach lblLevel_MouseMove.
            const int index = lblLevel.indexOf(qobject_cast<QLabel *>(watched));
            if (index >= 0) {
                lblLevel_MouseMove(index);
                return true;
            }
            if (clearing.contains(qobject_cast<QWidget *>(watched))) {
                ClearSkillInfo();
                return true;
            }
            return false;
        }
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (watched == txtUsername) {
                // The key is turned into a KeyAscii code: Enter gives 13, Backspace 8 and a typed
                // period 46, and any other key gives 0 and passes straight through. Enter is
                // dropped because txtUsername_KeyPress returns false for 13. Backspace and period
                // go through but set bNoAutoComplete, so the text change they cause is not
                // completed.
                int keyAscii = 0;
                if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
                    keyAscii = 13;
                else if (key->key() == Qt::Key_Backspace)
                    keyAscii = 8;
                else if (key->text() == QLatin1String("."))
                    keyAscii = 46;
                return keyAscii != 0 && !txtUsername_KeyPress(keyAscii);
            }
            if (watched == lstUsernames)
                lstUsernames_Click(); // copies the entry selected before the key moves the selection
            // Returning false lets the key move the selection, and currentRowChanged then copies
            // the newly selected entry as well.
            return false;
        }
        case QEvent::FocusOut:
            // Focus leaving the list hides it, so the completion list never stays open behind
            // other controls.
            if (watched == lstUsernames && !lstUsernames->isHidden())
                lstUsernames->hide();
            return false;
        default:
            return false;
        }
    });
    // Mouse tracking is needed for MouseMove to arrive while no button is held.
    for (QLabel *l : std::as_const(lblLevel)) {
        l->setMouseTracking(true);
        l->installEventFilter(hook);
    }
    for (QWidget *w : std::as_const(clearing)) {
        w->setMouseTracking(true);
        w->installEventFilter(hook);
    }
    // The name box and the list get only key and focus handling from the hook; neither is in
    // clearing or lblLevel.
    txtUsername->installEventFilter(hook);
    lstUsernames->installEventFilter(hook);
}

// ---- Lookup ----

void frmMain::cmdLookup_Click()
{
    vb::Procedure proc("frmMain.cmdLookup_Click");
    QString name;
    proc.step([&] { name = vb::Trim(txtUsername->text()); });
    // A blank name returns before any control is disabled or cleared.
    if (name.isEmpty())
        return;
    proc.step([&] {
        if (!lstUsernames->isHidden())
            lstUsernames->hide();
    });
    proc.step([&] { ResetLookup(); });
    // stillLoaded is checked after every step that serves events or waits on the network, because
    // the window may have been unloaded in the meantime.
    if (!stillLoaded())
        return;
    // The name joins the history before the page is fetched, so it is kept even if the lookup then
    // finds no page.
    proc.step([&] { Add_Username(name); });
    proc.step([] { vb::serveEventLoop(); });
    if (!stillLoaded())
        return;

    QString page;
    proc.step([&] { page = mdlFunctions::GetHTMLFromURL(LiteHighScoresAddress(name)); });
    if (!stillLoaded())
        return;
    // With no page found, the inputs are enabled again and the levels stay blank, as ResetLookup
    // left them.
    if (mdlFunctions::PageNotFound(page)) {
        EnableLookup();
        return;
    }

    // For each skill the raw level is stored, then rewritten through levelCaption, and rank and
    // experience go into SkillData. Skills from DuelTournament on get "N/A" for experience instead
    // of a parsed value.
    for (int i = 0; i < kSkillCount; ++i) {
        proc.step([&] { lblLevel[i]->setText(GetLvl(i, page)); });
        proc.step([&] { lblLevel[i]->setText(levelCaption(lblLevel[i]->text())); });
        proc.step([&] { SkillData[i].Rank = GetRank(i, page); });
        proc.step([&] { SkillData[i].Exp = i >= DuelTournament ? QStringLiteral("N/A") : GetXp(i, page); });
        proc.step([] { vb::serveEventLoop(); });
        if (!stillLoaded())
            return;
    }

    proc.step([&] {
        // Each level is read back from its caption with Val and CLng, so an empty caption counts
        // as 0.
        auto level = [&](int index) { return vb::CLng(vb::Val(lblLevel[index]->text())); };
        const CombatResult combat = Calculate_Combat(objectName(), level(Attack), level(Defence), level(Strength), level(Hitpoints),
                                                     level(Ranged), level(Magic), level(Prayer));
        lblClass->setText(combat.combatClass);
        lblCombat->setText(combat.level);
    });
    proc.step([&] { EnableLookup(); });
}

void frmMain::ResetLookup()
{
    // Disabling the inputs first stops a second lookup from starting while serveEventLoop runs
    // below.
    cmdLookup->setEnabled(false);
    txtUsername->setEnabled(false);
    if (!lstUsernames->isHidden())
        lstUsernames->hide();
    for (QLabel *level : std::as_const(lblLevel)) {
        level->clear();
        vb::serveEventLoop();
    }
    lblCombat->clear();
    lblClass->clear();
}

void frmMain::EnableLookup()
{
    cmdLookup->setEnabled(true);
    txtUsername->setEnabled(true);
    txtUsername->setFocus();
}

// ---- Hover detail ----

void frmMain::lblLevel_MouseMove(int Index)
{
    vb::Procedure proc("frmMain.lblLevel_MouseMove", Index);
    const QString caption = lblLevel[Index]->text();
    // The skill name comes from the label's "Tag" property, not from its caption.
    proc.step([&] { lblSkillName->setText(lblLevel[Index]->property("Tag").toString()); });
    // An empty caption means no lookup has filled this skill yet, either a cleared panel or an
    // unknown name, so fixed placeholders are shown.
    if (vb::Trim(caption).isEmpty()) {
        lblRank->setText(QStringLiteral("Not Ranked"));
        lblExperience->setText(QStringLiteral("N/A"));
        lblNextXp->setText(QStringLiteral("N/A"));
        return;
    }
    // The reference into SkillData is used by the steps below; nothing between here and their end
    // writes to SkillData.
    const SkillEntry &data = SkillData[Index];
    proc.step([&] { lblRank->setText(shownField(data.Rank)); });
    proc.step([&] { lblExperience->setText(shownField(data.Exp)); });
    proc.step([&] { lblNextXp->setText(nextLevelText(Index, caption, data.Exp)); });
}

void frmMain::ClearSkillInfo()
{
    lblSkillName->clear();
    lblRank->clear();
    lblExperience->clear();
    lblNextXp->clear();
}

// ---- History and completion ----

void frmMain::Add_Username(const QString &name)
{
    UsernameHistory::addUnlessPresent(lstUsernames, name);
}

void frmMain::txtUsername_Change()
{
    vb::Procedure proc("frmMain.txtUsername_Change");
    // Visibility of the list and the Lookup button follows the text on every change, including the
    // nested change caused by the completion below.
    proc.step([&] {
        if (txtUsername->text().isEmpty()) {
            if (!lstUsernames->isHidden())
                lstUsernames->hide();
            cmdLookup->setEnabled(false);
        } else {
            if (lstUsernames->isHidden())
                lstUsernames->show();
            cmdLookup->setEnabled(true);
        }
    });
    // The setText further down raises textChanged again, and bUpdatingName makes that nested call
    // stop here, after the visibility update.
    if (bUpdatingName)
        return;
    // bNoListClick keeps the currentRowChanged raised by setCurrentRow from copying the list entry
    // over what is being typed.
    bNoListClick = true;
    bUpdatingName = true;
    proc.step([&] { lstUsernames->setCurrentRow(UsernameHistory::findPrefix(lstUsernames, txtUsername->text())); });
    proc.step([&] {
        // Completion is skipped after Backspace or a period (bNoAutoComplete) and when no history
        // entry matches.
        if (bNoAutoComplete || lstUsernames->currentRow() < 0)
            return;
        // The completed tail is selected, so the next typed character replaces it.
        const int typed = txtUsername->text().size();
        txtUsername->setText(lstUsernames->currentItem()->text());
        // With "ab" typed and the entry "abcde", the box becomes "abcde" and characters 2 to 4
        // ("cde") are selected, so setSelection gets (2, 3).
        txtUsername->setSelection(typed, txtUsername->text().size() - typed);
    });
    // All three flags are reset here, so the next keystroke completes normally again.
    bNoAutoComplete = false;
    bUpdatingName = false;
    bNoListClick = false;
}

// The return value says whether the key reaches the box: true for Backspace, period and any other
// code, false only for Enter. Enter also sets bNoListClick, which stays set until the next
// txtUsername_Change clears it.
bool frmMain::txtUsername_KeyPress(int KeyAscii)
{
    switch (KeyAscii) {
    case 8:
    case 46:
        bNoAutoComplete = true;
        return true;
    case 13:
        bNoListClick = true;
        cmdLookup_Click();
        return false;
    default:
        return true;
    }
}

void frmMain::lstUsernames_Click()
{
    if (bNoListClick || lstUsernames->currentRow() < 0)
        return;
    // setText raises txtUsername_Change, which shows the list again, so the hide has to come after
    // it.
    txtUsername->setText(lstUsernames->currentItem()->text());
    lstUsernames->hide();
}

void frmMain::cmdClearHS_Click()
{
    // Nothing is cleared unless the user confirms; after clearing, the empty list is written out.
    if (!UsernameHistory::confirmClear())
        return;
    lstUsernames->clear();
    Save_Username_List();
}

void frmMain::Save_Username_List()
{
    vb::Procedure proc("frmMain.Save_Username_List");
    // The names are collected from the list before the write step runs.
    const QStringList names = UsernameHistory::names(lstUsernames);
    proc.step([&] { UsernameHistory::write(names); });
}

void frmMain::Load_Username_List()
{
    vb::Procedure proc("frmMain.Load_Username_List");
    QStringList names;
    proc.step([&] { names = UsernameHistory::read(); });
    for (const QString &name : std::as_const(names)) {
        // addEntry is used rather than addUnlessPresent, so the entries are taken as they were
        // saved.
        UsernameHistory::addEntry(lstUsernames, name);
        vb::serveEventLoop();
    }
}

// ---- Comparison and mini-games ----

void frmMain::cmdCompare_Click()
{
    // The name from the main box becomes the second comparison name, and focus goes to the empty
    // first box.
    txtUsername2->setText(vb::Trim(txtUsername->text()));
    txtUsername1->clear();
    fraCompare->show();
    txtUsername1->setFocus();
}

void frmMain::cmdCompare2_Click()
{
    const QString first = vb::Trim(txtUsername1->text());
    const QString second = vb::Trim(txtUsername2->text());
    if (first.isEmpty() || second.isEmpty())
        return;
    fraCompare->hide();
    // The query carries both names and a submit value, and FullyEncoded percent-encodes names that
    // contain spaces or other reserved characters before the address is opened.
    const QUrl address = Hosts::url(Hosts::current().gamehighscores, QStringLiteral("/lang/en/aff/runescape/compare.ws"),
                                    {{QStringLiteral("user1"), first}, {QStringLiteral("user2"), second}, {QStringLiteral("submit"), QStringLiteral("Compare")}});
    mdlFunctions::OpenURL(address.toString(QUrl::FullyEncoded), this);
}

void frmMain::cmdClose_Click() { fraCompare->hide(); }

// The two mini-game buttons swap places, so only one of them is shown at a time, matching whether
// fraMiniGames is open.
void frmMain::cmdMiniGames_Click()
{
    cmdMiniGames2->show();
    cmdMiniGames->hide();
    fraMiniGames->show();
}

void frmMain::cmdMiniGames2_Click()
{
    cmdMiniGames->show();
    cmdMiniGames2->hide();
    fraMiniGames->hide();
}
