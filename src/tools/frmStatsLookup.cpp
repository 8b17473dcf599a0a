#include "tools/frmStatsLookup.h"

#include "core/Combat.h"
#include "core/Hosts.h"
#include "core/UsernameHistory.h"
#include "core/mdlFunctions.h"
#include "core/mdlRuneScape.h"
#include "platform/Forms.h"
#include "platform/MessageBoxes.h"
#include "runtime/EventLoop.h"
#include "runtime/Numbers.h"
#include "runtime/Text.h"
#include "runtime/VbError.h"
#include "skins/ControlKind.h"
#include "skins/ThemeEngine.h"
#include "skins/skinButton.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>

using namespace mdlRuneScape;
using namespace HighScoreText;

namespace {

QLabel *newLabel(QWidget *parent, const QString &name, const QString &text, const QRect &box)
{
    auto *l = new QLabel(parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setText(text);
    l->setGeometry(box);
    return l;
}

QLineEdit *newNameBox(QWidget *parent, const QString &name, const QRect &box)
{
    auto *t = new QLineEdit(parent);
    t->setObjectName(name);
    t->setMaxLength(12);
    t->setGeometry(box);
    return t;
}

skinButton *newButton(QWidget *parent, const QString &name, const QString &caption, const QString &tip, const QRect &box)
{
    skinButton *b = skinButton::standard(parent, name, caption);
    b->setGeometry(box);
    b->setToolTip(tip);
    return b;
}

} // namespace

frmStatsLookup::frmStatsLookup(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmStatsLookup"));
    setWindowTitle(QStringLiteral("Statistics Lookup"));
    setFixedSize(552, 212);
    layOut();

    connect(cmdLookup, &skinButton::Click, this, &frmStatsLookup::cmdLookup_Click);
    connect(cmdClearHS, &skinButton::Click, this, &frmStatsLookup::cmdClearHS_Click);
    connect(cmdCompare, &skinButton::Click, this, &frmStatsLookup::cmdCompare_Click);
    connect(cmdCompare2, &skinButton::Click, this, &frmStatsLookup::cmdCompare2_Click);
    connect(cmdClose, &skinButton::Click, this, &frmStatsLookup::cmdClose_Click);
    connect(cmdMiniGames, &skinButton::Click, this, &frmStatsLookup::cmdMiniGames_Click);
    connect(cmdMiniGames2, &skinButton::Click, this, &frmStatsLookup::cmdMiniGames2_Click);
    connect(txtUsername, &QLineEdit::textChanged, this, &frmStatsLookup::txtUsername_Change);
    connect(txtUsername1, &QLineEdit::returnPressed, this, &frmStatsLookup::cmdCompare2_Click);
    connect(txtUsername2, &QLineEdit::returnPressed, this, &frmStatsLookup::cmdCompare2_Click);
    // A click, or a selection moved by the keys, is the list's Click.
    connect(lstUsernames, &QListWidget::itemClicked, this, &frmStatsLookup::lstUsernames_Click);
    connect(lstUsernames, &QListWidget::currentRowChanged, this, &frmStatsLookup::lstUsernames_Click);

    // A pointer move over a level label shows its detail; over the window's background and the
    // controls below it clears the detail. The detail labels themselves leave it as it is.
    m_clearing = {fraMiniGames, Image2, lblClass, lblCombat, lblExperience};
    m_clearing += QVector<QWidget *>(lblDisplay.cbegin(), lblDisplay.cend());
    m_clearing += QVector<QWidget *>(Skill.cbegin(), Skill.cend());
    setMouseTracking(true);
    for (QLabel *l : std::as_const(lblLevel)) {
        l->setMouseTracking(true);
        l->installEventFilter(this);
    }
    for (QWidget *w : std::as_const(m_clearing)) {
        w->setMouseTracking(true);
        w->installEventFilter(this);
    }
    txtUsername->installEventFilter(this);
    lstUsernames->installEventFilter(this);

    mdlFunctions::LayOutInBuiltInTheme(this);
}

// The controls in pixels: the name box and its buttons along the top, the skill grid on the
// left, the detail on the right.
void frmStatsLookup::layOut()
{
    const QStringList captions = {QStringLiteral("Username:"), QStringLiteral("Skill:"),   QStringLiteral("Rank:"),
                                  QStringLiteral("Experience:"), QStringLiteral("Exp To Next Level:"), QStringLiteral("Combat:"),
                                  QStringLiteral("Overall:"),  QStringLiteral("Class:")};
    lblDisplay.append(newLabel(this, QStringLiteral("lblDisplay"), captions[0], {8, 10, 60, 16}));
    txtUsername = newNameBox(this, QStringLiteral("txtUsername"), {70, 8, 110, 20});
    cmdLookup = newButton(this, QStringLiteral("cmdLookup"), QStringLiteral("Lookup"),
                          QStringLiteral("Retreive the above usernames statistics."), {186, 8, 60, 20});
    cmdCompare = newButton(this, QStringLiteral("cmdCompare"), QStringLiteral("Compare"),
                           QStringLiteral("Compare two players statistics against each other."), {250, 8, 64, 20});
    cmdClearHS = newButton(this, QStringLiteral("cmdClearHS"), QStringLiteral("C"),
                           QStringLiteral("Clear the username look up history."), {318, 8, 20, 20});
    cmdMiniGames = newButton(this, QStringLiteral("cmdMiniGames"), QString(),
                             QStringLiteral("Display the usernames mini game highscores."), {520, 8, 24, 20});
    cmdMiniGames->setPicture(style()->standardIcon(QStyle::SP_ArrowRight).pixmap(16, 16).toImage());
    cmdMiniGames2 = newButton(this, QStringLiteral("cmdMiniGames2"), QString(),
                              QStringLiteral("Display the usernames skill highscores."), {520, 8, 24, 20});
    cmdMiniGames2->setPicture(style()->standardIcon(QStyle::SP_ArrowLeft).pixmap(16, 16).toImage());
    cmdMiniGames2->hide();

    fraMiniGames = new QGroupBox(QStringLiteral("Mini Games"), this);
    fraMiniGames->setObjectName(QStringLiteral("fraMiniGames"));
    fraMiniGames->setGeometry(6, 32, 244, 164);
    fraMiniGames->hide();
    for (int i = 0; i < kSkillCount; ++i) {
        QRect box;
        QWidget *parent = this;
        if (i == Overall) {
            lblDisplay.append(newLabel(this, QStringLiteral("lblDisplay"), captions[6], {256, 134, 110, 16}));
            box = {370, 134, 60, 16};
        } else if (i <= Construction) {
            const int col = (i - 1) / 8, row = (i - 1) % 8;
            auto *picture = new QLabel(this);
            picture->setObjectName(QStringLiteral("Skill"));
            skins::setControlKind(picture, skins::kind::image);
            picture->setGeometry(8 + col * 82, 34 + row * 20, 16, 16);
            picture->setToolTip(skillTag(i));
            Skill.append(picture);
            box = {28 + col * 82, 34 + row * 20, 56, 16};
        } else {
            const int row = i - DuelTournament;
            parent = fraMiniGames;
            newLabel(fraMiniGames, QString(), skillTag(i) + QLatin1Char(':'), {8, 24 + row * 24, 140, 16});
            box = {150, 24 + row * 24, 80, 16};
        }
        QLabel *level = newLabel(parent, QStringLiteral("lblLevel"), QString(), box);
        level->setProperty("Tag", skillTag(i));
        level->setProperty("Index", i);
        lblLevel.append(level);
    }
    struct Detail { QLabel **target; const char *name; int caption; int y; };
    const Detail details[] = {
        {&lblSkillName, "lblSkillName", 1, 34}, {&lblRank, "lblRank", 2, 54}, {&lblExperience, "lblExperience", 3, 74},
        {&lblNextXp, "lblNextXp", 4, 94}, {&lblCombat, "lblCombat", 5, 114}, {&lblClass, "lblClass", 7, 154},
    };
    for (const Detail &d : details) {
        lblDisplay.append(newLabel(this, QStringLiteral("lblDisplay"), captions[d.caption], {256, d.y, 110, 16}));
        *d.target = newLabel(this, QString::fromLatin1(d.name), QString(), {370, d.y, 170, 16});
    }
    Image2 = new QLabel(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    skins::setControlKind(Image2, skins::kind::image);
    Image2->setGeometry(470, 130, 72, 60);

    lstUsernames = new QListWidget(this);
    lstUsernames->setObjectName(QStringLiteral("lstUsernames"));
    lstUsernames->setSortingEnabled(true);
    lstUsernames->setGeometry(70, 28, 110, 100);
    lstUsernames->hide();

    fraCompare = new QGroupBox(QStringLiteral("Compare"), this);
    fraCompare->setObjectName(QStringLiteral("fraCompare"));
    fraCompare->setGeometry(256, 30, 290, 100);
    fraCompare->hide();
    newLabel(fraCompare, QString(), QStringLiteral("Compare:"), {8, 22, 60, 16});
    txtUsername1 = newNameBox(fraCompare, QStringLiteral("txtUsername1"), {70, 20, 110, 20});
    txtUsername1->setToolTip(QStringLiteral("Enter a first username."));
    newLabel(fraCompare, QString(), QStringLiteral("With:"), {8, 46, 60, 16});
    txtUsername2 = newNameBox(fraCompare, QStringLiteral("txtUsername2"), {70, 44, 110, 20});
    txtUsername2->setToolTip(QStringLiteral("Enter a second username."));
    cmdCompare2 = newButton(fraCompare, QStringLiteral("cmdCompare2"), QStringLiteral("Compare"),
                            QStringLiteral("Compare the above two usernames statistics against each other."), {190, 20, 90, 20});
    cmdClose = newButton(fraCompare, QStringLiteral("cmdClose"), QStringLiteral("Close"),
                         QStringLiteral("Close this sub-window."), {190, 44, 90, 20});
}

bool frmStatsLookup::stillLoaded() const { return platform::Forms::loaded(objectName()) == this; }

// ---- Opening and closing ----

void frmStatsLookup::Form_Load()
{
    Load_Username_List();
    mdlFunctions::ThemePrologue(this);
}

void frmStatsLookup::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
    if (stillLoaded())
        platform::Forms::unload(objectName());
}

void frmStatsLookup::Form_Unload() { Save_Username_List(); }

// ---- Events of the controls ----

bool frmStatsLookup::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove: {
        const int index = lblLevel.indexOf(qobject_cast<QLabel *>(watched));
        if (index >= 0) {
            lblLevel_MouseMove(index);
            return true;
        }
        if (m_clearing.contains(qobject_cast<QWidget *>(watched))) {
            ClearSkillInfo();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (watched == txtUsername) {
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
        break;
    }
    case QEvent::FocusOut:
        if (watched == lstUsernames && !lstUsernames->isHidden())
            lstUsernames->hide();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void frmStatsLookup::mouseMoveEvent(QMouseEvent *event)
{
    ClearSkillInfo();
    QWidget::mouseMoveEvent(event);
}

// ---- Lookup ----

void frmStatsLookup::cmdLookup_Click()
{
    vb::Procedure proc("frmStatsLookup.cmdLookup_Click");
    QString name;
    proc.step([&] { name = vb::Trim(txtUsername->text()); });
    if (name.isEmpty())
        return;
    proc.step([&] {
        if (!lstUsernames->isHidden())
            lstUsernames->hide();
    });
    proc.step([&] { ResetLookup(); });
    if (!stillLoaded())
        return;
    proc.step([&] { Add_Username(name); });
    proc.step([] { vb::serveEventLoop(); });
    if (!stillLoaded())
        return;

    QString page;
    proc.step([&] { page = mdlFunctions::GetHTMLFromURL(LiteHighScoresAddress(name)); });
    if (!stillLoaded())
        return;
    if (mdlFunctions::PageNotFound(page)) {
        EnableLookup();
        return;
    }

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
        auto level = [&](int index) { return vb::CLng(vb::Val(lblLevel[index]->text())); };
        const CombatResult combat = Calculate_Combat(objectName(), level(Attack), level(Defence), level(Strength), level(Hitpoints),
                                                     level(Ranged), level(Magic), level(Prayer));
        lblClass->setText(combat.combatClass);
        lblCombat->setText(combat.level);
    });
    proc.step([&] { EnableLookup(); });
}

void frmStatsLookup::ResetLookup()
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

// Unlike the main window's panel, the focus stays where it is.
void frmStatsLookup::EnableLookup()
{
    cmdLookup->setEnabled(true);
    txtUsername->setEnabled(true);
}

// ---- Hover detail ----

void frmStatsLookup::lblLevel_MouseMove(int Index)
{
    vb::Procedure proc("frmStatsLookup.lblLevel_MouseMove", Index);
    const QString caption = lblLevel[Index]->text();
    proc.step([&] { lblSkillName->setText(lblLevel[Index]->property("Tag").toString()); });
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

void frmStatsLookup::ClearSkillInfo()
{
    lblSkillName->clear();
    lblRank->clear();
    lblExperience->clear();
    lblNextXp->clear();
}

// ---- History and completion ----

void frmStatsLookup::Add_Username(const QString &name) { UsernameHistory::addUnlessPresent(lstUsernames, name); }

void frmStatsLookup::txtUsername_Change()
{
    vb::Procedure proc("frmStatsLookup.txtUsername_Change");
    proc.step([&] {
        const bool empty = txtUsername->text().isEmpty();
        if (lstUsernames->isHidden() == !empty)
            lstUsernames->setVisible(!empty);
        cmdLookup->setEnabled(!empty);
    });
    if (bUpdatingName)
        return;
    bNoListClick = true;
    bUpdatingName = true;
    proc.step([&] { lstUsernames->setCurrentRow(UsernameHistory::findPrefix(lstUsernames, txtUsername->text())); });
    proc.step([&] {
        if (bNoAutoComplete || lstUsernames->currentRow() < 0)
            return;
        // The completed tail is selected, so the next typed character replaces it.
        const int typed = txtUsername->text().size();
        txtUsername->setText(lstUsernames->currentItem()->text());
        txtUsername->setSelection(typed, txtUsername->text().size() - typed);
    });
    bNoAutoComplete = false;
    bUpdatingName = false;
    bNoListClick = false;
}

bool frmStatsLookup::txtUsername_KeyPress(int KeyAscii)
{
    if (KeyAscii == 8 || KeyAscii == 46)
        bNoAutoComplete = true;
    if (KeyAscii != 13)
        return true;
    bNoListClick = true;
    cmdLookup_Click();
    return false;
}

void frmStatsLookup::lstUsernames_Click()
{
    if (bNoListClick || lstUsernames->currentRow() < 0)
        return;
    txtUsername->setText(lstUsernames->currentItem()->text());
    lstUsernames->hide();
}

void frmStatsLookup::cmdClearHS_Click()
{
    if (!UsernameHistory::confirmClear())
        return;
    lstUsernames->clear();
    Save_Username_List();
}

void frmStatsLookup::Save_Username_List()
{
    vb::Procedure proc("frmStatsLookup.Save_Username_List");
    const QStringList names = UsernameHistory::names(lstUsernames);
    proc.step([&] { UsernameHistory::write(names); });
}

void frmStatsLookup::Load_Username_List()
{
    vb::Procedure proc("frmStatsLookup.Load_Username_List");
    QStringList names;
    proc.step([&] { names = UsernameHistory::read(); });
    for (const QString &name : std::as_const(names)) {
        UsernameHistory::addEntry(lstUsernames, name);
        vb::serveEventLoop();
        if (!stillLoaded())
            return;
    }
}

// ---- Comparison and mini-games ----

void frmStatsLookup::cmdCompare_Click()
{
    txtUsername2->setText(vb::Trim(txtUsername->text()));
    txtUsername1->clear();
    fraCompare->show();
    txtUsername1->setFocus();
}

void frmStatsLookup::cmdCompare2_Click()
{
    const QString first = vb::Trim(txtUsername1->text());
    const QString second = vb::Trim(txtUsername2->text());
    if (first.isEmpty() || second.isEmpty())
        return;
    fraCompare->hide();
    const QUrl address = Hosts::url(Hosts::current().gamehighscores, QStringLiteral("/lang/en/aff/runescape/compare.ws"),
                                    {{QStringLiteral("user1"), first}, {QStringLiteral("user2"), second}, {QStringLiteral("submit"), QStringLiteral("Compare")}});
    mdlFunctions::OpenURL(address.toString(QUrl::FullyEncoded), this);
}

void frmStatsLookup::cmdClose_Click() { fraCompare->hide(); }

void frmStatsLookup::cmdMiniGames_Click()
{
    cmdMiniGames2->show();
    cmdMiniGames->hide();
    fraMiniGames->show();
}

void frmStatsLookup::cmdMiniGames2_Click()
{
    cmdMiniGames->show();
    cmdMiniGames2->hide();
    fraMiniGames->hide();
}
