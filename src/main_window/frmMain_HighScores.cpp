// The high-score panel of the main window: looks up a player's lite high scores, shows the 27
// levels with the detail of the skill under the pointer and the combat level, keeps the history
// of looked-up names (with completion in the name box) in Usernames.tvd, and opens the game
// operator's comparison page for two names.

#include "main_window/frmMain.h"

#include "core/Combat.h"
#include "core/Hosts.h"
#include "core/mdlFunctions.h"
#include "core/mdlRuneScape.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramFolder.h"
#include "runtime/EventLoop.h"
#include "runtime/Numbers.h"
#include "runtime/Text.h"
#include "runtime/VbError.h"
#include "skins/skinButton.h"

#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QSaveFile>
#include <cmath>
#include <functional>

using namespace mdlRuneScape;

namespace {

constexpr const char *kUsernamesFile = "Usernames.tvd";

// Hands a few widgets' events to one function of the window; true drops the event.
class EventHook : public QObject {
public:
    using Handler = std::function<bool(QObject *, QEvent *)>;
    EventHook(QObject *parent, Handler handler) : QObject(parent), m_handler(std::move(handler)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override { return m_handler(watched, event); }

private:
    Handler m_handler;
};

// The history list stands in alphabetical order, ignoring letter case.
class UsernameItem : public QListWidgetItem {
public:
    explicit UsernameItem(const QString &name) : QListWidgetItem(name) {}
    bool operator<(const QListWidgetItem &other) const override
    {
        return text().compare(other.text(), Qt::CaseInsensitive) < 0;
    }
};

// A whole number as the panel shows it: digit grouping, no decimals.
QString grouped(double value)
{
    if (!(std::fabs(value) < 9.0e18))
        vb::raise(vb::kOverflow);
    return vb::GroupedNumber(static_cast<long long>(vb::RoundHalfEven(value)));
}

// A high-score field as the panel shows it: a number grouped, any other text ("Not Ranked",
// "N/A", "Unavailable") unchanged.
QString shownField(const QString &text) { return vb::IsNumeric(text) ? grouped(vb::CDbl(text)) : text; }

// The first entry, from the top, that begins with the text, ignoring case; -1 when none.
int findPrefix(const QListWidget *list, const QString &text)
{
    if (text.isEmpty())
        return -1;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->text().startsWith(text, Qt::CaseInsensitive))
            return row;
    return -1;
}

} // namespace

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
    connect(txtUsername1, &QLineEdit::returnPressed, this, &frmMain::cmdCompare2_Click);
    connect(txtUsername2, &QLineEdit::returnPressed, this, &frmMain::cmdCompare2_Click);
    // A click, or a selection moved by the keys, is the list's Click.
    connect(lstUsernames, &QListWidget::itemClicked, this, &frmMain::lstUsernames_Click);
    connect(lstUsernames, &QListWidget::currentRowChanged, this, &frmMain::lstUsernames_Click);

    // A pointer move over a level label shows its detail; over the rest of the panel it clears it.
    QList<QWidget *> clearing = {fraHighScores, fraMiniGames, Image2, lblClass, lblCombat, lblExperience, lblNextXp, lblRank, lblSkillName};
    for (QLabel *l : std::as_const(lblDisplay))
        clearing.append(l);
    for (QLabel *l : std::as_const(Skill))
        clearing.append(l);

    auto *hook = new EventHook(this, [this, clearing](QObject *watched, QEvent *event) {
        switch (event->type()) {
        case QEvent::MouseMove: {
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
            return false;
        }
        case QEvent::FocusOut:
            if (watched == lstUsernames && !lstUsernames->isHidden())
                lstUsernames->hide();
            return false;
        default:
            return false;
        }
    });
    for (QLabel *l : std::as_const(lblLevel)) {
        l->setMouseTracking(true);
        l->installEventFilter(hook);
    }
    for (QWidget *w : std::as_const(clearing)) {
        w->setMouseTracking(true);
        w->installEventFilter(hook);
    }
    txtUsername->installEventFilter(hook);
    lstUsernames->installEventFilter(hook);
}

// ---- Lookup ----

void frmMain::cmdLookup_Click()
{
    vb::Procedure proc("frmMain.cmdLookup_Click");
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
    if (LitePageMissing(page)) {
        EnableLookup();
        return;
    }

    for (int i = 0; i < kSkillCount; ++i) {
        proc.step([&] { lblLevel[i]->setText(GetLvl(i, page)); });
        proc.step([&] {
            const double level = vb::Val(lblLevel[i]->text());
            if (level > 0)
                lblLevel[i]->setText(grouped(level));
        });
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

void frmMain::ResetLookup()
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
    proc.step([&] {
        const double level = vb::Val(caption);
        if (level == 99 || Index == Overall || Index > Construction)
            lblNextXp->setText(QStringLiteral("N/A"));
        else
            lblNextXp->setText(grouped(NextLevelExp(vb::CLng(level), vb::CLng(vb::Val(data.Exp)))));
    });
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
    const QString wanted = name.toLower();
    // The event loop runs between comparisons, so the list may change under the loop.
    for (int row = 0; row < lstUsernames->count(); ++row) {
        if (lstUsernames->item(row)->text().toLower() == wanted)
            return;
        vb::serveEventLoop();
    }
    lstUsernames->addItem(new UsernameItem(name));
}

void frmMain::txtUsername_Change()
{
    vb::Procedure proc("frmMain.txtUsername_Change");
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
    if (bUpdatingName)
        return;
    bNoListClick = true;
    bUpdatingName = true;
    proc.step([&] { lstUsernames->setCurrentRow(findPrefix(lstUsernames, txtUsername->text())); });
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
    txtUsername->setText(lstUsernames->currentItem()->text());
    lstUsernames->hide();
}

void frmMain::cmdClearHS_Click()
{
    if (platform::msgBox(QStringLiteral("Once you clear the username list it is irreversible.\r\n"
                                        "Are you sure you want to clear the username list?"),
                         platform::MsgButtons::YesNo, platform::MsgIcon::Question,
                         QStringLiteral("Clear Username List")) != platform::MsgAnswer::Yes)
        return;
    lstUsernames->clear();
    Save_Username_List();
}

// Usernames.tvd: one name per line ended by CR LF, in the list's order, in the ANSI code page.
void frmMain::Save_Username_List()
{
    vb::Procedure proc("frmMain.Save_Username_List");
    QStringList names;
    for (int row = 0; row < lstUsernames->count(); ++row)
        names.append(lstUsernames->item(row)->text());
    proc.step([&] {
        // The file is replaced only once every name is written.
        QSaveFile file(platform::programPath(QString::fromLatin1(kUsernamesFile)));
        if (!file.open(QIODevice::WriteOnly))
            throw vb::VbError(file.errorString());
        for (const QString &name : std::as_const(names)) {
            file.write(vb::toAnsi(name) + "\r\n");
            vb::serveEventLoop();
        }
        if (!file.commit())
            throw vb::VbError(file.errorString());
    });
}

void frmMain::Load_Username_List()
{
    vb::Procedure proc("frmMain.Load_Username_List");
    const QString path = platform::programPath(QString::fromLatin1(kUsernamesFile));
    if (!mdlFunctions::FileExists(path))
        return;
    QStringList lines;
    proc.step([&] {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            throw vb::VbError(file.errorString());
        static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
        lines = vb::fromAnsi(file.readAll()).split(lineEnd);
    });
    for (const QString &line : std::as_const(lines)) {
        if (!vb::Trim(line).isEmpty())
            lstUsernames->addItem(new UsernameItem(line));
        vb::serveEventLoop();
    }
}

// ---- Comparison and mini-games ----

void frmMain::cmdCompare_Click()
{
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
    const QUrl address = Hosts::url(Hosts::current().gamehighscores, QStringLiteral("/lang/en/aff/runescape/compare.ws"),
                                    {{QStringLiteral("user1"), first}, {QStringLiteral("user2"), second}, {QStringLiteral("submit"), QStringLiteral("Compare")}});
    mdlFunctions::OpenURL(address.toString(QUrl::FullyEncoded), this);
}

void frmMain::cmdClose_Click() { fraCompare->hide(); }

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
