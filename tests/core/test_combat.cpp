#include "core/Combat.h"

#include "TestSandbox.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(CombatLevel, LevelAndClass)
{
    TestSandbox sb;
    struct Case {
        int a, d, s, h, r, m, p;
        const char *level, *combatClass;
    };
    const Case cases[] = {
        {99, 99, 99, 99, 99, 99, 99, "126.13", "Melee"},
        {40, 40, 40, 40, 90, 1, 40, "68.93", "Range"},
        // Range is exactly 4216.5 hundredths: the half goes to the even neighbour.
        {1, 31, 1, 30, 30, 1, 99, "42.16", "Range"},
        // Summed strictly left to right the range value is just below 36.975.
        {1, 31, 1, 39, 30, 1, 39, "36.97", "Range"},
        {1, 1, 1, 1, 1, 1, 1, "1.27", "Melee"},
        // Whole values are written without decimals.
        {0, 1, 0, 83, 0, 94, 29, "70", "Mage"},
        // Ties: Melee equals Mage (138.621 own terms each); Mage equals Range above Melee.
        {300, 40, 125, 40, 0, 287, 40, "163.54", "Melee"},
        {1, 40, 1, 40, 161, 163, 40, "103.65", "Mage"},
        // A missing Defence, Hitpoints or Prayer.
        {99, 0, 99, 99, 99, 99, 99, "Unknown", "Unknown"},
        {99, 99, 99, 0, 99, 99, 99, "Unknown", "Unknown"},
        {99, 99, 99, 99, 99, 99, 0, "Unknown", "Unknown"},
        // No style has its levels: Attack or Strength missing, no Ranged, no Magic.
        {0, 50, 70, 50, 0, 0, 50, "Unknown", "Unknown"},
        {70, 50, 0, 50, 0, 0, 50, "Unknown", "Unknown"},
    };
    for (const Case &c : cases) {
        const CombatResult r = Calculate_Combat(QStringLiteral("frmTest"), c.a, c.d, c.s, c.h, c.r, c.m, c.p);
        EXPECT_EQ(r.level.toStdString(), c.level) << c.a << ',' << c.d << ',' << c.s << ',' << c.h << ',' << c.r << ',' << c.m << ',' << c.p;
        EXPECT_EQ(r.combatClass.toStdString(), c.combatClass) << c.level;
    }
    EXPECT_TRUE(sb.errorLogLines().isEmpty());
}

TEST(CombatLevel, UsesTheLocaleDecimalPoint)
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const CombatResult r = Calculate_Combat(QStringLiteral("frmTest"), 99, 99, 99, 99, 99, 99, 99);
    QLocale::setDefault(previous);
    EXPECT_EQ(r.level.toStdString(), "126,13");
}
