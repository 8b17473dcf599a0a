#include "core/Combat.h"

#include "runtime/Numbers.h"
#include "runtime/VbError.h"


namespace {

// Rounded to two decimals on the scaled double, halves to the even neighbour.
double roundTo2(double value) { return vb::RoundHalfEven(value * 100) / 100; }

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
