/*
 * Builds and runs the two-page combat and maximum-hit calculator. The constructor builds both
 * pages in the same rectangle and shows the combat page. cmdCombat_Click and cmdMaxHit_Click
 * switch which frame is visible and which page button shows pressed. A lookup fetches the lite
 * high-score page and writes seven skill levels into the combat page and the Strength level into
 * the maximum-hit page. It then runs the combat calculation. While the lookup serves the event
 * loop, the name box and the lookup and page buttons are disabled, and each pause is followed by a
 * stillLoaded check.
 */
#include "tools/frmCombatMaxCalc.h"

#include "core/Combat.h"
#include "core/mdlFunctions.h"
#include "core/mdlRuneScape.h"
#include "platform/Forms.h"
#include "runtime/EventLoop.h"
#include "runtime/Numbers.h"
#include "runtime/Text.h"
#include "runtime/VbError.h"
#include "skins/Controls.h"
#include "skins/ThemeEngine.h"
#include "skins/skinButton.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using namespace mdlRuneScape;

namespace {

// The skill boxes' captions, by skill index (entry 0 unused).
const char *const kSkillNames[] = {"", "Attack", "Defence", "Strength", "Hitpoints", "Ranged", "Prayer", "Magic"};

// Chooses the item when the box has none chosen yet.
void defaultChoice(QComboBox *box, const char *item)
{
    // An empty currentText means nothing is chosen. findText returns -1 for an item not in the
    // list, and setCurrentIndex(-1) then leaves the box with no choice.
    if (box->currentText().isEmpty())
        box->setCurrentIndex(box->findText(QString::fromLatin1(item)));
}

} // namespace

frmCombatMaxCalc::frmCombatMaxCalc(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCombatMaxCalc"));
    setWindowTitle(QStringLiteral("Combat Calculator"));
    setFixedSize(250, 296);
    // buildControls runs before the built-in theme layout, so every control already exists when
    // the window is laid out.
    buildControls();
    mdlFunctions::LayOutInBuiltInTheme(this);
}

void frmCombatMaxCalc::buildControls()
{
    skins::label(this, QStringLiteral("Label1"), QStringLiteral("Username:"), {6, 10, 66, 16});
    txtUsername = skins::textBox(this, QStringLiteral("txtUsername"), 12, {74, 8, 100, 20}, QStringLiteral("Enter a username to look up."));
    cmdLookup = skins::button(this, QStringLiteral("cmdLookup"), QStringLiteral("Retrieve"), {178, 8, 64, 20},
                              QStringLiteral("Retreive the adjacent usernames statistics."));
    cmdCombat = skins::button(this, QStringLiteral("cmdCombat"), QStringLiteral("Combat"), {8, 36, 115, 22},
                              QStringLiteral("Switch to the Combat Calculator."));
    cmdMaxHit = skins::button(this, QStringLiteral("cmdMaxHit"), QStringLiteral("Max Hit"), {127, 36, 115, 22},
                              QStringLiteral("Switch to the Max Hit Calculator."));
    // The page buttons stay pressed while their page shows.
    cmdCombat->setCheckBoxBehaviour(true);
    cmdMaxHit->setCheckBoxBehaviour(true);
    // The combat page is the one shown first, so its button starts pressed.
    cmdCombat->setValue(true);

    buildCombatPage();
    buildMaxHitPage();
    // Both frames share one rectangle, so only one of them may be visible at a time.
    fraMax->hide();

    // Connected only after both pages are built, because cmdCalc and cmdCalc2 are created by the
    // page builders and are null before that.
    connect(cmdLookup, &skinButton::Click, this, &frmCombatMaxCalc::cmdLookup_Click);
    connect(cmdCombat, &skinButton::Click, this, &frmCombatMaxCalc::cmdCombat_Click);
    connect(cmdMaxHit, &skinButton::Click, this, &frmCombatMaxCalc::cmdMaxHit_Click);
    connect(cmdCalc, &skinButton::Click, this, &frmCombatMaxCalc::cmdCalc_Click);
    connect(cmdCalc2, &skinButton::Click, this, &frmCombatMaxCalc::cmdCalc2_Click);
    connect(txtUsername, &QLineEdit::textChanged, this, &frmCombatMaxCalc::txtUsername_Change);
    // Enter in the name box starts the lookup (the key itself goes nowhere).
    connect(txtUsername, &QLineEdit::returnPressed, this, &frmCombatMaxCalc::cmdLookup_Click);
}

void frmCombatMaxCalc::buildCombatPage()
{
    fraCombat = skins::frame(this, QStringLiteral("fraCombat"), QString(), {8, 64, 234, 224});

    // Sized Magic + 1 so each box sits at its skill index; entry 0 stays null.
    txtSkill.fill(nullptr, Magic + 1);
    for (int i = Attack; i <= Magic; ++i) {
        // kSkillNames must list the skills in the order of their indices, since each caption and
        // tooltip comes from it.
        const QString skill = QString::fromLatin1(kSkillNames[i]);
        // Rows are 26 pixels apart: Attack sits at 14 and Magic at 14 + 6 × 26 = 170, ending at
        // 190, above the Calculate button at 194.
        const int y = 14 + (i - 1) * 26;
        skins::label(fraCombat, QStringLiteral("lblSkill"), skill, {10, y + 2, 70, 16});
        txtSkill[i] = skins::textBox(fraCombat, QStringLiteral("txtSkill"), 2, {84, y, 32, 20},
                                     QStringLiteral("Enter your %1 level.").arg(skill.toLower()));
        mdlFunctions::installNumbersOnly(txtSkill[i]);
    }
    skins::label(fraCombat, QStringLiteral("Label2"), QStringLiteral("Combat:"), {130, 16, 96, 16});
    lblCombat = skins::label(fraCombat, QStringLiteral("lblCombat"), QString(), {130, 36, 96, 16});
    skins::label(fraCombat, QStringLiteral("Label3"), QStringLiteral("Class:"), {130, 64, 96, 16});
    lblClass = skins::label(fraCombat, QStringLiteral("lblClass"), QString(), {130, 84, 96, 16});
    cmdCalc = skins::button(fraCombat, QStringLiteral("cmdCalc"), QStringLiteral("Calculate"), {130, 194, 94, 22},
                            QStringLiteral("Using the statistics above this will give you an approximate combat level."));
}

void frmCombatMaxCalc::buildMaxHitPage()
{
    fraMax = skins::frame(this, QStringLiteral("fraMax"), QString(), {8, 64, 234, 224});

    skins::label(fraMax, QStringLiteral("Label4"), QStringLiteral("Strength"), {10, 16, 110, 16});
    txtStr = skins::textBox(fraMax, QStringLiteral("txtStr"), 2, {124, 14, 40, 20}, QStringLiteral("Enter your strength level."));
    mdlFunctions::installNumbersOnly(txtStr);
    skins::label(fraMax, QStringLiteral("Label5"), QStringLiteral("Equipment Bonus"), {10, 40, 110, 16});
    txtBonus = skins::textBox(fraMax, QStringLiteral("txtBonus"), 3, {124, 38, 40, 20},
                              QStringLiteral("Enter your equipments strength bonus."));
    mdlFunctions::installNumbersOnly(txtBonus);

    // The choice boxes start with no item chosen; the maximum-hit page gives them their defaults.
    struct Choice { QComboBox **box; const char *name, *caption, *tip; QStringList items; };
    // Each entry holds the address of a member pointer, so the loop below stores each new box in
    // its own field.
    const Choice choices[] = {
        {&cboAttack, "cboAttack", "Attack Style:", "Choose an attack style.", {"Accurate", "Aggressive", "Controlled", "Defensive"}},
        {&cboPotion, "cboPotion", "Potion Type:", "Choose a potion type.", {"None", "Strength", "Super Strength"}},
        {&cboPrayer, "cboPrayer", "Prayer Type:", "Choose a prayer type.",
         {"None", "Burst of Str", "Super Human Str", "Ultimate Str", "Chivalry", "Piety"}},
        {&cboSpecial, "cboSpecial", "Special Attacks:", "Choose a special attack.",
         {"None", "Dragon Dagger", "Dragon Halberd", "Dragon Long", "Dragon Mace", "Full Dharoks", "Rune Claws"}},
        {&cboOther, "cboOther", "Other Bonuses:", "Select any other bonuses you may have.", {"None", "Black Mask", "Salve Amulet"}},
    };
    // The five boxes are 24 pixels apart, at 66, 90, 114, 138 and 162; the last ends at 182, above
    // the Calculate button at 194.
    int y = 66;
    for (const Choice &c : choices) {
        skins::label(fraMax, QStringLiteral("lblChoice"), QString::fromLatin1(c.caption), {10, y + 2, 100, 16});
        *c.box = skins::comboBox(fraMax, QString::fromLatin1(c.name), c.items, {112, y, 114, 20}, QString::fromLatin1(c.tip));
        y += 24;
    }
    cmdCalc2 = skins::button(fraMax, QStringLiteral("cmdCalc2"), QStringLiteral("Calculate"), {10, 194, 94, 22},
                             QStringLiteral("Using the information above this will give you your approximate max hit."));
    skins::label(fraMax, QStringLiteral("Label6"), QStringLiteral("Max Hit:"), {114, 198, 52, 16});
    lblMaxHit = skins::label(fraMax, QStringLiteral("lblMaxHit"), QString(), {168, 198, 56, 16});
}

void frmCombatMaxCalc::Form_Load() { mdlFunctions::ThemePrologue(this); }

bool frmCombatMaxCalc::stillLoaded() const { return platform::Forms::loaded(objectName()) == this; }

// ---- Pages ----

void frmCombatMaxCalc::cmdCombat_Click()
{
    setWindowTitle(QStringLiteral("Combat Calculator"));
    // Both page buttons are set explicitly, so after the call the pressed button matches the page
    // shown, whether the click or the menu got here.
    cmdCombat->setValue(true);
    cmdMaxHit->setValue(false);
    fraCombat->show();
    fraMax->hide();
    // Focus goes back to the name box whichever page is chosen.
    txtUsername->setFocus();
}

void frmCombatMaxCalc::cmdMaxHit_Click()
{
    setWindowTitle(QStringLiteral("Max Hit Calculator"));
    cmdMaxHit->setValue(true);
    cmdCombat->setValue(false);
    fraMax->show();
    fraCombat->hide();
    // Choices already made stay; only empty boxes get their defaults.
    defaultChoice(cboAttack, "Accurate");
    for (QComboBox *box : {cboPotion, cboPrayer, cboSpecial, cboOther})
        defaultChoice(box, "None");
    txtUsername->setFocus();
}

// ---- Lookup ----

void frmCombatMaxCalc::txtUsername_Change()
{
    // The button is only re-enabled when it is disabled, so typing into a non-empty box does not
    // enable it again on each keystroke.
    if (txtUsername->text().isEmpty())
        cmdLookup->setEnabled(false);
    else if (!cmdLookup->Enabled())
        cmdLookup->setEnabled(true);
}

void frmCombatMaxCalc::setLookupControls(bool enabled)
{
    cmdLookup->setEnabled(enabled);
    txtUsername->setEnabled(enabled);
    // The page buttons are disabled too, so the page cannot change while a lookup serves the event
    // loop.
    cmdCombat->setEnabled(enabled);
    cmdMaxHit->setEnabled(enabled);
}

void frmCombatMaxCalc::ClearStats()
{
    for (int i = Attack; i <= Magic; ++i) {
        // The event loop is served after each box, and clearing stops if the window is unloaded.
        // The labels are cleared only after all seven boxes; txtStr on the maximum-hit page is not
        // cleared.
        txtSkill[i]->clear();
        vb::serveEventLoop();
        if (!stillLoaded())
            return;
    }
    lblCombat->clear();
    lblClass->clear();
}

void frmCombatMaxCalc::cmdLookup_Click()
{
    // Named by a fixed string, unlike SkillCalculator's handlers, which build the name from
    // objectName.
    vb::Procedure proc("frmCombatMaxCalc.cmdLookup_Click");
    QString name;
    proc.step([&] { name = vb::Trim(txtUsername->text()); });
    // A blank or all-space name ends the click with nothing changed.
    if (name.isEmpty())
        return;

    proc.step([&] { setLookupControls(false); });
    proc.step([&] { ClearStats(); });
    if (!stillLoaded())
        return;
    // Lets the disabled controls and the emptied boxes show before the page is fetched.
    proc.step([] { vb::serveEventLoop(); });
    if (!stillLoaded())
        return;

    QString page;
    proc.step([&] { page = mdlFunctions::GetHTMLFromURL(LiteHighScoresAddress(name)); });
    if (!stillLoaded())
        return;
    // With no page, only the controls come back; the skill boxes and the result labels stay empty.
    if (mdlFunctions::PageNotFound(page)) {
        proc.step([&] { setLookupControls(true); });
        return;
    }

    const LitePage lite(page);
    for (int i = Attack; i <= Magic; ++i) {
        proc.step([&] {
            const QString level = GetLvl(i, lite);
            txtSkill[i]->setText(level);
            // The Strength level also fills the maximum-hit page's Strength box, so that page can
            // be calculated right after a lookup.
            if (i == Strength)
                txtStr->setText(level);
        });
        proc.step([] { vb::serveEventLoop(); });
        if (!stillLoaded())
            return;
    }

    // With all seven levels filled, the combat level and class are worked out at once, as if
    // Calculate had been clicked.
    proc.step([&] { cmdCalc_Click(); });
    proc.step([&] { setLookupControls(true); });
    proc.step([&] { txtUsername->setFocus(); });
}

// ---- Calculations ----

void frmCombatMaxCalc::cmdCalc_Click()
{
    // Val then CLng turns each box's leading number into a whole level; a box with no number gives
    // 0.
    auto level = [this](int index) { return vb::CLng(vb::Val(txtSkill[index]->text())); };
    // Calculate_Combat takes Magic before Prayer, unlike the boxes' index order, and also receives
    // the window's name.
    const CombatResult combat = Calculate_Combat(objectName(), level(Attack), level(Defence), level(Strength), level(Hitpoints),
                                                 level(Ranged), level(Magic), level(Prayer));
    lblClass->setText(combat.combatClass);
    lblCombat->setText(combat.level);
}

void frmCombatMaxCalc::cmdCalc2_Click()
{
    vb::Procedure proc("frmCombatMaxCalc.cmdCalc2_Click");
    // Start at 0, so a value not read counts as 0.
    double S = 0, B = 0;
    proc.step([&] { S = vb::Val(txtStr->text()); });
    proc.step([&] { B = vb::Val(txtBonus->text()); });
    // This page shows only after cmdMaxHit_Click has given each empty choice box its default, so
    // each box has an item chosen by the time this Calculate can be clicked.
    const MaxHitChoices choices{cboAttack->currentText(), cboPotion->currentText(), cboPrayer->currentText(),
                                cboSpecial->currentText(), cboOther->currentText()};
    proc.step([&] { lblMaxHit->setText(Calculate_MaxHit(S, B, choices)); });
}
