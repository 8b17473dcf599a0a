#pragma once
// The combat formulas: the combat level and class from seven skill levels (shared by every window
// that shows them) and the maximum melee hit from the Strength level, the strength bonus and the
// five choices of the maximum-hit calculator.

#include <QString>
#include <cstdint>

struct CombatResult {
    QString level;       // up to two decimals with the locale's decimal point, or "Unknown"
    QString combatClass; // "Melee", "Mage", "Range" or "Unknown"
};

// Levels in this order (Magic before Prayer); 0 stands for a missing level. A failure is logged
// as windowName + ".Calculate_Combat(" + the seven levels + ")".
CombatResult Calculate_Combat(const QString &windowName, int32_t Attack, int32_t Defence, int32_t Strength, int32_t Hitpoints,
                              int32_t Ranged, int32_t Magic, int32_t Prayer);

// The maximum-hit calculator's five choices, as their boxes show them. Each is looked up in its own
// table in lower case; a text no row names (an empty box too) counts as the table's last row:
// attack style 0, potion 1, prayer 0, special attack none, other bonus 1.15.
struct MaxHitChoices {
    QString attackStyle; // Aggressive +3, Controlled +1
    QString potion;      // Strength x1.125, Super Strength x1.2
    QString prayer;      // Burst of Str 5% up to Piety 23%
    QString special;     // Dragon Dagger, Dragon Halberd, Dragon Long, Dragon Mace, Full Dharoks, Rune Claws
    QString other;       // None 1, anything else (Black Mask, Salve Amulet) 1.15
};

// The maximum hit as a whole number ("10" for 10.95); "Unknown" when the Strength level and the
// strength bonus are both 0.
QString Calculate_MaxHit(double strength, double bonus, const MaxHitChoices &choices);
