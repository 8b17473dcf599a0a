#pragma once
// Combat level and class from seven skill levels, shared by every window that shows them.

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
