#include "core/Combat.h"

#include "runtime/Numbers.h"
#include "runtime/Text.h"
#include "runtime/VbError.h"

namespace {

// Rounded to two decimals on the scaled double, halves to the even neighbour.
double roundTo2(double value) { return vb::RoundHalfEven(value * 100) / 100; }

// One row of a maximum-hit choice's factor table: the lower-case item text and its factors. The
// last row of each table is taken by any text no other row matches.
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

// The row of a table for a choice's text, compared in lower case.
template <class Row, size_t N>
const Row &rowFor(const Row (&table)[N], const QString &choice)
{
    const QString text = vb::LCaseAscii(choice);
    for (size_t i = 0; i + 1 < N; ++i)
        if (text == QLatin1String(table[i].text))
            return table[i];
    return table[N - 1];
}

} // namespace

CombatResult Calculate_Combat(const QString &windowName, int32_t Attack, int32_t Defence, int32_t Strength, int32_t Hitpoints,
                              int32_t Ranged, int32_t Magic, int32_t Prayer)
{
    const QByteArray name = (windowName + QStringLiteral(".Calculate_Combat")).toUtf8();
    vb::Procedure proc(name.constData(), Attack, Defence, Strength, Hitpoints, Ranged, Magic, Prayer);
    const CombatResult unknown{QStringLiteral("Unknown"), QStringLiteral("Unknown")};
    if (Defence == 0 || Hitpoints == 0 || Prayer == 0)
        return unknown;

    // Each sum runs left to right: the style's own terms, then Defence, Hitpoints, Prayer.
    auto withBase = [&](double ownTerms) { return ownTerms + Defence * 0.249 + Hitpoints * 0.25 + Prayer * 0.124; };
    const double melee = Attack != 0 && Strength != 0 ? withBase(Attack * 0.32707 + Strength * 0.324) : 0.0;
    const double range = Ranged != 0 ? withBase(Ranged * 0.489) : 0.0;
    const double mage = Magic != 0 ? withBase(Magic * 0.483) : 0.0;
    if (melee == 0 && range == 0 && mage == 0)
        return unknown;

    CombatResult result;
    double best = range;
    result.combatClass = QStringLiteral("Range");
    if (melee >= mage && melee >= range) {
        best = melee;
        result.combatClass = QStringLiteral("Melee");
    } else if (mage >= melee && mage >= range) {
        best = mage;
        result.combatClass = QStringLiteral("Mage");
    }
    proc.step([&] { result.level = vb::NumberText(roundTo2(best)); });
    return result;
}

QString Calculate_MaxHit(double strength, double bonus, const MaxHitChoices &choices)
{
    const double S = strength;
    const double B = bonus;
    if (S == 0 && B == 0)
        return QStringLiteral("Unknown");
    const double A = rowFor(kAttack, choices.attackStyle).A;
    const double P = rowFor(kPotion, choices.potion).factor;
    const double R = rowFor(kPrayer, choices.prayer).factor;
    const SpecialRow &special = rowFor(kSpecial, choices.special);
    const double O = rowFor(kOther, choices.other).factor;
    const double hit = ((S * P + S * R + A) * (B * 0.00175 + 0.1) + 1.05 + special.H) * special.D * O * special.M;
    return vb::NumberText(vb::Int(hit));
}
