#include "tools/frmCombatMaxCalc.h"

#include "core/Combat.h"
#include "core/mdlFunctions.h"
#include "core/mdlRuneScape.h"
#include "platform/Forms.h"
#include "runtime/EventLoop.h"
#include "runtime/Numbers.h"
#include "runtime/Text.h"
#include "runtime/VbError.h"
#include "skins/ThemeEngine.h"
#include "skins/skinButton.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

using namespace mdlRuneScape;

namespace {

// The skill boxes' captions, by skill index (entry 0 unused).
const char *const kSkillNames[] = {"", "Attack", "Defence", "Strength", "Hitpoints", "Ranged", "Prayer", "Magic"};

// One row of a choice's factor table: the lower-case item text and its factors. The last row of
// each table is taken by any text no other row matches.
struct AttackRow { const char *text; double A; };
struct FactorRow { const char *text; double factor; };
struct SpecialRow { const char *text; double M, H, D; };

const AttackRow kAttack[] = {{"aggressive", 3}, {"controlled", 1}, {"", 0}};
const FactorRow kPotion[] = {{"strength", 1.125}, {"super strength", 1.2}, {"", 1}};
const FactorRow kPrayer[] = {{"burst of str", 0.05}, {"super human str", 0.1}, {"ultimate str", 0.15},
                             {"chivalry", 0.18},     {"piety", 0.23},          {"", 0}};
const SpecialRow kSpecial[] = {{"dragon dagger", 1.1, 0, 1}, {"dragon halberd", 1, 2, 1}, {"dragon long", 1.15, 0, 1},
                               {"dragon mace", 1.45, 0, 1},  {"full dharoks", 1, 0, 2.012}, {"rune claws", 1.1, 0, 1},
                               {"", 1, 0, 1}};
const FactorRow kOther[] = {{"none", 1}, {"", 1.15}};

// The row of a table for a choice box's text, compared in lower case.
template <class Row, size_t N>
const Row &rowFor(const Row (&table)[N], const QComboBox *box)
{
    const QString text = vb::LCaseAscii(box->currentText());
    for (size_t i = 0; i + 1 < N; ++i)
        if (text == QLatin1String(table[i].text))
            return table[i];
    return table[N - 1];
}

QLabel *makeLabel(QWidget *parent, const QString &name, const QString &caption, QRect geometry)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(geometry);
    return label;
}

QLineEdit *makeNumberBox(QWidget *parent, const QString &name, int maxLength, const QString &tip, QRect geometry)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setMaxLength(maxLength);
    box->setToolTip(tip);
    box->setGeometry(geometry);
    mdlFunctions::installNumbersOnly(box);
    return box;
}

skinButton *makeButton(QWidget *parent, const char *name, const char *caption, const char *tip, QRect geometry)
{
    skinButton *b = skinButton::standard(parent, QString::fromLatin1(name), QString::fromLatin1(caption));
    b->setToolTip(QString::fromLatin1(tip));
    b->setGeometry(geometry);
    return b;
}

// The choice boxes start with no item chosen; the maximum-hit page gives them their defaults.
QComboBox *makeChoice(QWidget *parent, const char *name, std::initializer_list<const char *> items, const char *tip, QRect geometry)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    for (const char *item : items)
        box->addItem(QString::fromLatin1(item));
    box->setCurrentIndex(-1);
    box->setToolTip(QString::fromLatin1(tip));
    box->setGeometry(geometry);
    return box;
}

// Chooses the item when the box has none chosen yet.
void defaultChoice(QComboBox *box, const char *item)
{
    if (box->currentText().isEmpty())
        box->setCurrentIndex(box->findText(QString::fromLatin1(item)));
}

} // namespace

frmCombatMaxCalc::frmCombatMaxCalc(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmCombatMaxCalc"));
    setWindowTitle(QStringLiteral("Combat Calculator"));
    setFixedSize(250, 296);
    buildControls();
    mdlFunctions::LayOutInBuiltInTheme(this);
}

void frmCombatMaxCalc::buildControls()
{
    makeLabel(this, QStringLiteral("Label1"), QStringLiteral("Username:"), {6, 10, 66, 16});
    txtUsername = new QLineEdit(this);
    txtUsername->setObjectName(QStringLiteral("txtUsername"));
    txtUsername->setMaxLength(12);
    txtUsername->setToolTip(QStringLiteral("Enter a username to look up."));
    txtUsername->setGeometry(74, 8, 100, 20);
    cmdLookup = makeButton(this, "cmdLookup", "Retrieve", "Retreive the adjacent usernames statistics.", {178, 8, 64, 20});
    cmdCombat = makeButton(this, "cmdCombat", "Combat", "Switch to the Combat Calculator.", {8, 36, 115, 22});
    cmdMaxHit = makeButton(this, "cmdMaxHit", "Max Hit", "Switch to the Max Hit Calculator.", {127, 36, 115, 22});
    // The page buttons stay pressed while their page shows.
    cmdCombat->setCheckBoxBehaviour(true);
    cmdMaxHit->setCheckBoxBehaviour(true);
    cmdCombat->setValue(true);

    buildCombatPage();
    buildMaxHitPage();
    fraMax->hide();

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
    fraCombat = new QGroupBox(this);
    fraCombat->setObjectName(QStringLiteral("fraCombat"));
    fraCombat->setGeometry(8, 64, 234, 224);

    txtSkill.fill(nullptr, Magic + 1);
    for (int i = Attack; i <= Magic; ++i) {
        const QString skill = QString::fromLatin1(kSkillNames[i]);
        const int y = 14 + (i - 1) * 26;
        makeLabel(fraCombat, QStringLiteral("lblSkill"), skill, {10, y + 2, 70, 16});
        txtSkill[i] = makeNumberBox(fraCombat, QStringLiteral("txtSkill"), 2,
                                    QStringLiteral("Enter your %1 level.").arg(skill.toLower()), {84, y, 32, 20});
    }
    makeLabel(fraCombat, QStringLiteral("Label2"), QStringLiteral("Combat:"), {130, 16, 96, 16});
    lblCombat = makeLabel(fraCombat, QStringLiteral("lblCombat"), QString(), {130, 36, 96, 16});
    makeLabel(fraCombat, QStringLiteral("Label3"), QStringLiteral("Class:"), {130, 64, 96, 16});
    lblClass = makeLabel(fraCombat, QStringLiteral("lblClass"), QString(), {130, 84, 96, 16});
    cmdCalc = makeButton(fraCombat, "cmdCalc", "Calculate",
                         "Using the statistics above this will give you an approximate combat level.", {130, 194, 94, 22});
}

void frmCombatMaxCalc::buildMaxHitPage()
{
    fraMax = new QGroupBox(this);
    fraMax->setObjectName(QStringLiteral("fraMax"));
    fraMax->setGeometry(8, 64, 234, 224);

    makeLabel(fraMax, QStringLiteral("Label4"), QStringLiteral("Strength"), {10, 16, 110, 16});
    txtStr = makeNumberBox(fraMax, QStringLiteral("txtStr"), 2, QStringLiteral("Enter your strength level."), {124, 14, 40, 20});
    makeLabel(fraMax, QStringLiteral("Label5"), QStringLiteral("Equipment Bonus"), {10, 40, 110, 16});
    txtBonus = makeNumberBox(fraMax, QStringLiteral("txtBonus"), 3, QStringLiteral("Enter your equipments strength bonus."),
                             {124, 38, 40, 20});

    struct Choice { QComboBox **box; const char *name, *caption, *tip; std::initializer_list<const char *> items; };
    const Choice choices[] = {
        {&cboAttack, "cboAttack", "Attack Style:", "Choose an attack style.", {"Accurate", "Aggressive", "Controlled", "Defensive"}},
        {&cboPotion, "cboPotion", "Potion Type:", "Choose a potion type.", {"None", "Strength", "Super Strength"}},
        {&cboPrayer, "cboPrayer", "Prayer Type:", "Choose a prayer type.",
         {"None", "Burst of Str", "Super Human Str", "Ultimate Str", "Chivalry", "Piety"}},
        {&cboSpecial, "cboSpecial", "Special Attacks:", "Choose a special attack.",
         {"None", "Dragon Dagger", "Dragon Halberd", "Dragon Long", "Dragon Mace", "Full Dharoks", "Rune Claws"}},
        {&cboOther, "cboOther", "Other Bonuses:", "Select any other bonuses you may have.", {"None", "Black Mask", "Salve Amulet"}},
    };
    int y = 66;
    for (const Choice &c : choices) {
        makeLabel(fraMax, QStringLiteral("lblChoice"), QString::fromLatin1(c.caption), {10, y + 2, 100, 16});
        *c.box = makeChoice(fraMax, c.name, c.items, c.tip, {112, y, 114, 20});
        y += 24;
    }
    cmdCalc2 = makeButton(fraMax, "cmdCalc2", "Calculate",
                          "Using the information above this will give you your approximate max hit.", {10, 194, 94, 22});
    makeLabel(fraMax, QStringLiteral("Label6"), QStringLiteral("Max Hit:"), {114, 198, 52, 16});
    lblMaxHit = makeLabel(fraMax, QStringLiteral("lblMaxHit"), QString(), {168, 198, 56, 16});
}

void frmCombatMaxCalc::Form_Load() { mdlFunctions::ThemePrologue(this); }

void frmCombatMaxCalc::closeEvent(QCloseEvent *event)
{
    event->accept();
    platform::Forms::unload(objectName());
}

bool frmCombatMaxCalc::stillLoaded() const { return platform::Forms::loaded(objectName()) == this; }

// ---- Pages ----

void frmCombatMaxCalc::cmdCombat_Click()
{
    setWindowTitle(QStringLiteral("Combat Calculator"));
    cmdCombat->setValue(true);
    cmdMaxHit->setValue(false);
    fraCombat->show();
    fraMax->hide();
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
    if (txtUsername->text().isEmpty())
        cmdLookup->setEnabled(false);
    else if (!cmdLookup->Enabled())
        cmdLookup->setEnabled(true);
}

void frmCombatMaxCalc::setLookupControls(bool enabled)
{
    cmdLookup->setEnabled(enabled);
    txtUsername->setEnabled(enabled);
    cmdCombat->setEnabled(enabled);
    cmdMaxHit->setEnabled(enabled);
}

void frmCombatMaxCalc::ClearStats()
{
    for (int i = Attack; i <= Magic; ++i) {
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
    vb::Procedure proc("frmCombatMaxCalc.cmdLookup_Click");
    QString name;
    proc.step([&] { name = vb::Trim(txtUsername->text()); });
    if (name.isEmpty())
        return;

    proc.step([&] { setLookupControls(false); });
    proc.step([&] { ClearStats(); });
    if (!stillLoaded())
        return;
    proc.step([] { vb::serveEventLoop(); });
    if (!stillLoaded())
        return;

    QString page;
    proc.step([&] { page = mdlFunctions::GetHTMLFromURL(LiteHighScoresAddress(name)); });
    if (!stillLoaded())
        return;
    if (mdlFunctions::PageNotFound(page)) {
        proc.step([&] { setLookupControls(true); });
        return;
    }

    for (int i = Attack; i <= Magic; ++i) {
        proc.step([&] {
            const QString level = GetLvl(i, page);
            txtSkill[i]->setText(level);
            if (i == Strength)
                txtStr->setText(level);
        });
        proc.step([] { vb::serveEventLoop(); });
        if (!stillLoaded())
            return;
    }

    proc.step([&] { cmdCalc_Click(); });
    proc.step([&] { setLookupControls(true); });
    proc.step([&] { txtUsername->setFocus(); });
}

// ---- Calculations ----

void frmCombatMaxCalc::cmdCalc_Click()
{
    auto level = [this](int index) { return vb::CLng(vb::Val(txtSkill[index]->text())); };
    const CombatResult combat = Calculate_Combat(objectName(), level(Attack), level(Defence), level(Strength), level(Hitpoints),
                                                 level(Ranged), level(Magic), level(Prayer));
    lblClass->setText(combat.combatClass);
    lblCombat->setText(combat.level);
}

void frmCombatMaxCalc::cmdCalc2_Click()
{
    vb::Procedure proc("frmCombatMaxCalc.cmdCalc2_Click");
    double S = 0, B = 0;
    proc.step([&] { S = vb::Val(txtStr->text()); });
    proc.step([&] { B = vb::Val(txtBonus->text()); });
    if (S == 0 && B == 0) {
        proc.step([&] { lblMaxHit->setText(QStringLiteral("Unknown")); });
        return;
    }
    const double A = rowFor(kAttack, cboAttack).A;
    const double P = rowFor(kPotion, cboPotion).factor;
    const double R = rowFor(kPrayer, cboPrayer).factor;
    const SpecialRow &special = rowFor(kSpecial, cboSpecial);
    const double O = rowFor(kOther, cboOther).factor;
    const double hit = ((S * P + S * R + A) * (B * 0.00175 + 0.1) + 1.05 + special.H) * special.D * O * special.M;
    proc.step([&] { lblMaxHit->setText(vb::NumberText(vb::Int(hit))); });
}
