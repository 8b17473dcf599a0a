/*
 * Builds a high-score panel of labels, boxes and buttons on the parent widget at an origin offset,
 * wires their events, and keeps the lookup state. A lookup disables the name box, reads the lite
 * high-score page for the name, fills lblLevel and SkillData by skill index, then works out the
 * combat level and class and enables the box again. Pointer moves over a level label show that
 * skill's rank and experience from SkillData; moves over the other listed controls clear them. The
 * name box completes from a sorted username history, coordinated by the flags bUpdatingName,
 * bNoListClick and bNoAutoComplete, and m_historyFilling keeps a partly loaded history from being
 * written. After each served event loop the handlers check hostLoaded, because the host may have
 * closed meanwhile.
 */
#include "panels/HighScorePanel.h"

#include "core/Combat.h"
#include "core/Hosts.h"
#include "core/Links.h"
#include "core/UsernameHistory.h"
#include "core/mdlFunctions.h"
#include "core/mdlRuneScape.h"
#include "panels/SkillPictures.h"
#include "platform/KeyCodes.h"
#include "runtime/EventLoop.h"
#include "runtime/Numbers.h"
#include "runtime/Text.h"
#include "runtime/VbError.h"
#include "skins/ButtonPictures.h"
#include "skins/Controls.h"
#include "skins/skinButton.h"

#include <QApplication>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>

using namespace mdlRuneScape;
using namespace HighScoreText;

// layOut must come first: connectControls connects and hooks the widgets it creates.
HighScorePanel::HighScorePanel(QWidget *parent, Options options) : QObject(parent), m_parent(parent), m_options(std::move(options))
{
    layOut();
    connectControls();
}

// The controls in pixels from the panel's corner: the name box and its buttons along the top, the
// skill grid on the left, the detail on the right.
void HighScorePanel::layOut()
{
    QWidget *panel = m_parent;
    const QPoint origin = m_options.origin;
    // at() shifts a rectangle by the options' origin; children of the frames take plain
    // rectangles, as they sit in their frame's own coordinates.
    auto at = [origin](int x, int y, int w, int h) { return QRect(QPoint(x, y) + origin, QSize(w, h)); };
    const QStringList captions = {QStringLiteral("Username:"), QStringLiteral("Skill:"),   QStringLiteral("Rank:"),
                                  QStringLiteral("Experience:"), QStringLiteral("Exp To Next Level:"), QStringLiteral("Combat:"),
                                  QStringLiteral("Overall:"),  QStringLiteral("Class:")};
    const QString display = QStringLiteral("lblDisplay");

    lblDisplay.append(skins::label(panel, display, captions[0], at(8, 10, 60, 16)));
    txtUsername = skins::textBox(panel, QStringLiteral("txtUsername"), 12, at(70, 8, 110, 20), m_options.nameBoxTip);
    cmdLookup = skins::button(panel, QStringLiteral("cmdLookup"), QStringLiteral("Lookup"), at(186, 8, 60, 20),
                              QStringLiteral("Retreive the above usernames statistics."));
    cmdCompare = skins::button(panel, QStringLiteral("cmdCompare"), QStringLiteral("Compare"), at(250, 8, 64, 20),
                               QStringLiteral("Compare two players statistics against each other."));
    cmdClearHS = skins::button(panel, QStringLiteral("cmdClearHS"), QStringLiteral("C"), at(318, 8, 20, 20),
                               QStringLiteral("Clear the username look up history."));
    // Both mini-game buttons share one rectangle; only one is visible at a time, and each click
    // swaps them.
    cmdMiniGames = skins::button(panel, QStringLiteral("cmdMiniGames"), QString(), at(520, 8, 24, 20),
                                 QStringLiteral("Display the usernames mini game highscores."));
    cmdMiniGames->setPicture(skins::pictures::draw(skins::pictures::Picture::ArrowRight));
    cmdMiniGames2 = skins::button(panel, QStringLiteral("cmdMiniGames2"), QString(), at(520, 8, 24, 20),
                                  QStringLiteral("Display the usernames skill highscores."));
    cmdMiniGames2->setPicture(skins::pictures::draw(skins::pictures::Picture::ArrowLeft));
    cmdMiniGames2->hide();

    // Each skill index gets exactly one level label, appended in index order, so lblLevel[i]
    // belongs to skill i.
    for (int i = 0; i < kSkillCount; ++i) {
        QLabel *level = nullptr;
        if (i == Overall) {
            lblDisplay.append(skins::label(panel, display, captions[6], at(256, 134, 110, 16)));
            level = skins::label(panel, QStringLiteral("lblLevel"), QString(), at(370, 134, 60, 16));
        } else if (i <= Construction) {
            // Eight rows per column counting from index 1: i = 9 gives column 1, row 0, so its
            // picture sits at x 90, y 34 and its level at x 110, both plus the origin.
            const int col = (i - 1) / 8, row = (i - 1) % 8;
            QLabel *picture = skins::image(panel, QStringLiteral("Skill"), at(8 + col * 82, 34 + row * 20, 16, 16), skillTag(i));
            picture->setPixmap(SkillPictures::picture(i));
            Skill.append(picture);
            level = skins::label(panel, QStringLiteral("lblLevel"), QString(), at(28 + col * 82, 34 + row * 20, 56, 16));
        } else {
            // The mini-game panel is shown over the skill grid: built after it, it lies above it.
            if (i == DuelTournament) {
                // The frame is made when the loop reaches DuelTournament; the later indexes add
                // their rows to it.
                fraMiniGames = skins::frame(panel, QStringLiteral("fraMiniGames"), QStringLiteral("Mini Games"), at(6, 32, 244, 164));
                fraMiniGames->hide();
            }
            // Rows lie 24 pixels apart from y 24: DuelTournament at 24, the next index at 48.
            const int row = i - DuelTournament;
            skins::label(fraMiniGames, QString(), skillTag(i) + QLatin1Char(':'), {8, 24 + row * 24, 140, 16});
            level = skins::label(fraMiniGames, QStringLiteral("lblLevel"), QString(), {150, 24 + row * 24, 80, 16});
        }
        // Tag gives the skill name shown on hover; Index records the skill number.
        level->setProperty("Tag", skillTag(i));
        level->setProperty("Index", i);
        lblLevel.append(level);
    }
    // Each entry writes the label it makes into the member that target points at, with its caption
    // index and row.
    struct Detail { QLabel **target; const char *name; int caption; int y; };
    const Detail details[] = {
        {&lblSkillName, "lblSkillName", 1, 34}, {&lblRank, "lblRank", 2, 54}, {&lblExperience, "lblExperience", 3, 74},
        {&lblNextXp, "lblNextXp", 4, 94}, {&lblCombat, "lblCombat", 5, 114}, {&lblClass, "lblClass", 7, 154},
    };
    for (const Detail &d : details) {
        lblDisplay.append(skins::label(panel, display, captions[d.caption], at(256, d.y, 110, 16)));
        // The class is short and ends before the panel's picture below the detail.
        const int width = d.target == &lblClass ? 96 : 170;
        *d.target = skins::label(panel, QString::fromLatin1(d.name), QString(), at(370, d.y, width, 16));
    }
    Image2 = skins::image(panel, QStringLiteral("Image2"), at(470, 130, 72, 60));

    // The drop-down under the name box, hidden until text is typed.
    lstUsernames = skins::listBox(panel, QStringLiteral("lstUsernames"), at(70, 28, 110, 100));
    lstUsernames->setSortingEnabled(true);
    lstUsernames->hide();

    fraCompare = skins::frame(panel, QStringLiteral("fraCompare"), QStringLiteral("Compare"), at(256, 30, 290, 100));
    fraCompare->hide();
    skins::label(fraCompare, QString(), QStringLiteral("Compare:"), {8, 22, 60, 16});
    txtUsername1 = skins::textBox(fraCompare, QStringLiteral("txtUsername1"), 12, {70, 20, 110, 20}, QStringLiteral("Enter a first username."));
    skins::label(fraCompare, QString(), QStringLiteral("With:"), {8, 46, 60, 16});
    txtUsername2 = skins::textBox(fraCompare, QStringLiteral("txtUsername2"), 12, {70, 44, 110, 20}, QStringLiteral("Enter a second username."));
    cmdCompare2 = skins::button(fraCompare, QStringLiteral("cmdCompare2"), QStringLiteral("Compare"), {190, 20, 90, 20},
                                QStringLiteral("Compare the above two usernames statistics against each other."));
    cmdClose = skins::button(fraCompare, QStringLiteral("cmdClose"), QStringLiteral("Close"), {190, 44, 90, 20},
                             QStringLiteral("Close this sub-window."));
}

void HighScorePanel::connectControls()
{
    connect(cmdLookup, &skinButton::Click, this, &HighScorePanel::cmdLookup_Click);
    connect(cmdClearHS, &skinButton::Click, this, &HighScorePanel::cmdClearHS_Click);
    connect(cmdCompare, &skinButton::Click, this, &HighScorePanel::cmdCompare_Click);
    connect(cmdCompare2, &skinButton::Click, this, &HighScorePanel::cmdCompare2_Click);
    connect(cmdClose, &skinButton::Click, this, &HighScorePanel::cmdClose_Click);
    connect(cmdMiniGames, &skinButton::Click, this, &HighScorePanel::cmdMiniGames_Click);
    connect(cmdMiniGames2, &skinButton::Click, this, &HighScorePanel::cmdMiniGames2_Click);
    connect(txtUsername, &QLineEdit::textChanged, this, &HighScorePanel::txtUsername_Change);
    // Enter in either compare box starts the comparison.
    connect(txtUsername1, &QLineEdit::returnPressed, this, &HighScorePanel::cmdCompare2_Click);
    connect(txtUsername2, &QLineEdit::returnPressed, this, &HighScorePanel::cmdCompare2_Click);
    // A click, or a selection moved by the keys, is the list's Click.
    connect(lstUsernames, &QListWidget::itemClicked, this, &HighScorePanel::lstUsernames_Click);
    connect(lstUsernames, &QListWidget::currentRowChanged, this, &HighScorePanel::lstUsernames_Click);

    // A pointer move over a level label shows its detail; over the panel's background and the
    // other controls below it clears the detail.
    m_clearing = {m_parent, fraMiniGames, Image2, lblClass, lblCombat, lblExperience};
    // Whether the three detail labels also clear the detail is an option of the host.
    if (m_options.detailLabelsClearDetail)
        m_clearing += {lblNextXp, lblRank, lblSkillName};
    // The caption labels and skill pictures clear the detail as well.
    m_clearing += QVector<QWidget *>(lblDisplay.cbegin(), lblDisplay.cend());
    m_clearing += QVector<QWidget *>(Skill.cbegin(), Skill.cend());
    const auto hook = [this](QObject *watched, QEvent *event) { return controlEvent(watched, event); };
    // Mouse tracking lets moves without a button held reach the hooks.
    for (QLabel *l : std::as_const(lblLevel)) {
        l->setMouseTracking(true);
        m_hooks.add(l, hook);
    }
    for (QWidget *w : std::as_const(m_clearing)) {
        w->setMouseTracking(true);
        m_hooks.add(w, hook);
    }
    // The name box and drop-down are hooked for keys and focus only; they are not in m_clearing.
    m_hooks.add(txtUsername, hook);
    m_hooks.add(lstUsernames, hook);
}

// Gives "<hostName>.<handler>"; callers keep the result in a local, so the pointer from constData
// stays valid while their Procedure lives.
QByteArray HighScorePanel::procName(const char *handler) const { return m_options.hostName.toLatin1() + '.' + handler; }

// ---- Events of the controls ----

bool HighScorePanel::controlEvent(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        // qobject_cast yields null for anything but a label, and indexOf does not find it.
        const int index = lblLevel.indexOf(qobject_cast<QLabel *>(watched));
        if (index >= 0) {
            lblLevel_MouseMove(index);
            // Returning true consumes the move.
            return true;
        }
        if (m_clearing.contains(qobject_cast<QWidget *>(watched))) {
            ClearSkillInfo();
            return true;
        }
        break;
    }
    case QEvent::KeyPress:
        if (watched == txtUsername) {
            // keyAscii 0 means no character key; a key is swallowed only when txtUsername_KeyPress
            // returns false, which it does only for code 13.
            const int keyAscii = platform::keyAscii(*static_cast<QKeyEvent *>(event));
            return keyAscii != 0 && !txtUsername_KeyPress(keyAscii);
        }
        if (watched == lstUsernames)
            lstUsernames_Click(); // copies the entry selected before the key moves the selection
        break;
    case QEvent::FocusOut:
        if (watched == lstUsernames && !lstUsernames->isHidden())
            lstUsernames->hide();
        // The drop-down belongs to the name box: it closes when the focus leaves the box for
        // anything but the drop-down itself.
        if (watched == txtUsername && QApplication::focusWidget() != lstUsernames && !lstUsernames->isHidden())
            lstUsernames->hide();
        break;
    default:
        break;
    }
    return false;
}

// ---- Lookup ----

void HighScorePanel::cmdLookup_Click()
{
    const QByteArray procText = procName("cmdLookup_Click");
    vb::Procedure proc(procText.constData());
    QString name;
    proc.step([&] { name = vb::Trim(txtUsername->text()); });
    // A blank or all-space name does nothing.
    if (name.isEmpty())
        return;
    proc.step([&] {
        if (!lstUsernames->isHidden())
            lstUsernames->hide();
    });
    proc.step([&] { ResetLookup(); });
    // ResetLookup serves the event loop once per label, so the host may have closed by now.
    if (!hostLoaded())
        return;
    // The name enters the history before the page is read, so a name whose page is not found is
    // kept as well.
    proc.step([&] { Add_Username(name); });
    proc.step([] { vb::serveEventLoop(); });
    if (!hostLoaded())
        return;

    QString page;
    proc.step([&] { page = mdlFunctions::GetHTMLFromURL(LiteHighScoresAddress(name)); });
    if (!hostLoaded())
        return;
    // On a missing page the cleared labels stay empty and only the controls come back.
    if (mdlFunctions::PageNotFound(page)) {
        EnableLookup();
        return;
    }

    // The page is parsed once here and then read per skill index.
    const LitePage lite(page);
    for (int i = 0; i < kSkillCount; ++i) {
        proc.step([&] { lblLevel[i]->setText(GetLvl(i, lite)); });
        proc.step([&] { lblLevel[i]->setText(levelCaption(lblLevel[i]->text())); });
        proc.step([&] { SkillData[i].Rank = GetRank(i, lite); });
        // Mini-game indexes have no experience, so their hover detail shows N/A.
        proc.step([&] { SkillData[i].Exp = i >= DuelTournament ? QStringLiteral("N/A") : GetXp(i, lite); });
        proc.step([] { vb::serveEventLoop(); });
        if (!hostLoaded())
            return;
    }

    proc.step([&] {
        // Val of an empty label gives 0, so a skill left blank counts as level 0 in the combat
        // calculation.
        auto level = [&](int index) { return vb::CLng(vb::Val(lblLevel[index]->text())); };
        const CombatResult combat = Calculate_Combat(m_options.hostName, level(Attack), level(Defence), level(Strength), level(Hitpoints),
                                                     level(Ranged), level(Magic), level(Prayer));
        lblClass->setText(combat.combatClass);
        lblCombat->setText(combat.level);
    });
    proc.step([&] { EnableLookup(); });
}

// Disables lookup and clears each level label, serving the event loop after each so the clearing
// shows; SkillData is left as it is and overwritten per skill by the lookup.
void HighScorePanel::ResetLookup()
{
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

void HighScorePanel::EnableLookup()
{
    cmdLookup->setEnabled(true);
    txtUsername->setEnabled(true);
    // The host's options decide whether the name box takes the focus for the next name.
    if (m_options.focusNameBoxAfterLookup)
        txtUsername->setFocus();
}

// ---- Hover detail ----

void HighScorePanel::lblLevel_MouseMove(int Index)
{
    const QByteArray procText = procName("lblLevel_MouseMove");
    vb::Procedure proc(procText.constData(), Index);
    const QString caption = lblLevel[Index]->text();
    proc.step([&] { lblSkillName->setText(lblLevel[Index]->property("Tag").toString()); });
    // A blank level means the name is not ranked in that skill, and the stored data is then not
    // shown.
    if (vb::Trim(caption).isEmpty()) {
        lblRank->setText(QStringLiteral("Not Ranked"));
        lblExperience->setText(QStringLiteral("N/A"));
        lblNextXp->setText(QStringLiteral("N/A"));
        return;
    }
    const SkillEntry &data = SkillData[Index];
    proc.step([&] { lblRank->setText(shownField(data.Rank)); });
    proc.step([&] { lblExperience->setText(shownField(data.Exp)); });
    proc.step([&] { lblNextXp->setText(nextLevelText(Index, caption, data.Exp)); });
}

void HighScorePanel::ClearSkillInfo()
{
    lblSkillName->clear();
    lblRank->clear();
    lblExperience->clear();
    lblNextXp->clear();
}

// ---- History and completion ----

void HighScorePanel::Add_Username(const QString &name) { UsernameHistory::addUnlessPresent(lstUsernames, name); }

// The first step runs on every change, including the one completion makes: the drop-down and
// Lookup follow whether the box is empty.
void HighScorePanel::txtUsername_Change()
{
    const QByteArray procText = procName("txtUsername_Change");
    vb::Procedure proc(procText.constData());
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
    // Completion calls setText, which raises this handler again; bUpdatingName stops that nested
    // call here.
    if (bUpdatingName)
        return;
    // setCurrentRow emits currentRowChanged; bNoListClick keeps lstUsernames_Click from copying
    // the row into the box and hiding the list.
    bNoListClick = true;
    bUpdatingName = true;
    proc.step([&] { lstUsernames->setCurrentRow(UsernameHistory::findPrefix(lstUsernames, txtUsername->text())); });
    proc.step([&] {
        if (bNoAutoComplete || lstUsernames->currentRow() < 0)
            return;
        // The completed tail is selected, so the next typed character replaces it.
        const int typed = txtUsername->text().size();
        // With "ab" typed and "abcd" listed, for example, the box becomes "abcd" with "cd"
        // selected, from 2 for a length of 2.
        txtUsername->setText(lstUsernames->currentItem()->text());
        txtUsername->setSelection(typed, txtUsername->text().size() - typed);
    });
    // bNoAutoComplete lasts for a single change only.
    bNoAutoComplete = false;
    bUpdatingName = false;
    bNoListClick = false;
}

// Returns whether the key goes on to the box. Codes 8 and 46 suppress completion for the change
// they cause, so deleting is not undone by completion.
bool HighScorePanel::txtUsername_KeyPress(int KeyAscii)
{
    switch (KeyAscii) {
    case 8:
    case 46:
        bNoAutoComplete = true;
        return true;
    // Code 13 looks up and is swallowed; bNoListClick stays set until the next name-box change
    // ends, so selection changes in the list meanwhile do not copy into the box.
    case 13:
        bNoListClick = true;
        cmdLookup_Click();
        return false;
    default:
        return true;
    }
}

void HighScorePanel::lstUsernames_Click()
{
    // Ignored while completion moves the selection or when no row is current.
    if (bNoListClick || lstUsernames->currentRow() < 0)
        return;
    txtUsername->setText(lstUsernames->currentItem()->text());
    lstUsernames->hide();
}

void HighScorePanel::cmdClearHS_Click()
{
    if (!UsernameHistory::confirmClear())
        return;
    lstUsernames->clear();
    // The cleared list is the whole history now: a fill still running stops.
    m_historyFilling = false;
    // Writes the now empty list over the stored history.
    Save_Username_List();
}

void HighScorePanel::Save_Username_List()
{
    // A list whose fill did not finish holds part of the file: it never replaces the file.
    if (m_historyFilling)
        return;
    const QByteArray procText = procName("Save_Username_List");
    vb::Procedure proc(procText.constData());
    const QStringList names = UsernameHistory::names(lstUsernames);
    proc.step([&] { UsernameHistory::write(names); });
}

void HighScorePanel::Load_Username_List()
{
    const QByteArray procText = procName("Load_Username_List");
    vb::Procedure proc(procText.constData());
    QStringList names;
    proc.step([&] { names = UsernameHistory::read(); });
    // Set before the first entry, so any save during the fill is skipped.
    m_historyFilling = true;
    for (const QString &name : std::as_const(names)) {
        UsernameHistory::addEntry(lstUsernames, name);
        vb::serveEventLoop();
        // The host closed (the fill stays unfinished) or the history was cleared meanwhile.
        if (!hostLoaded() || !m_historyFilling)
            return;
    }
    // Only a fill that reached its end lets saves through again.
    m_historyFilling = false;
}

// ---- Comparison and mini-games ----

void HighScorePanel::cmdCompare_Click()
{
    // The current name goes into the second box, and the first is cleared for the other player.
    txtUsername2->setText(vb::Trim(txtUsername->text()));
    txtUsername1->clear();
    fraCompare->show();
    txtUsername1->setFocus();
}

void HighScorePanel::cmdCompare2_Click()
{
    const QString first = vb::Trim(txtUsername1->text());
    const QString second = vb::Trim(txtUsername2->text());
    // Both names are needed; otherwise the sub-window stays open.
    if (first.isEmpty() || second.isEmpty())
        return;
    fraCompare->hide();
    // The comparison opens as a web page on the current host's high-score site, with both names
    // and submit=Compare in the query.
    const QUrl address = Hosts::url(Hosts::current().gamehighscores, QStringLiteral("/lang/en/aff/runescape/compare.ws"),
                                    {{QStringLiteral("user1"), first}, {QStringLiteral("user2"), second}, {QStringLiteral("submit"), QStringLiteral("Compare")}});
    vb::passOver([&] { Links::openPage(address); });
}

void HighScorePanel::cmdClose_Click() { fraCompare->hide(); }

void HighScorePanel::cmdMiniGames_Click()
{
    // Shows the mini-game frame over the skill grid and swaps in the back arrow.
    cmdMiniGames2->show();
    cmdMiniGames->hide();
    fraMiniGames->show();
}

void HighScorePanel::cmdMiniGames2_Click()
{
    cmdMiniGames->show();
    cmdMiniGames2->hide();
    fraMiniGames->hide();
}
