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

TEST(MaxHit, EachChoiceRowAndTheLastRowForAnyOtherText)
{
    struct Case {
        double strength, bonus;
        const char *attack, *potion, *prayer, *special, *other, *expected;
    };
    const Case cases[] = {
        // Attack style: Aggressive +3, Controlled +1, anything else 0 (10.95, 11.25, 11.05).
        {99, 0, "Accurate", "None", "None", "None", "None", "10"},
        {99, 0, "Aggressive", "None", "None", "None", "None", "11"},
        {99, 0, "Controlled", "None", "None", "None", "None", "11"},
        {99, 0, "Defensive", "None", "None", "None", "None", "10"},
        // Potions multiply the level (25.8, 27.45); an unknown potion counts as none (23.05).
        {80, 100, "Accurate", "Strength", "None", "None", "None", "25"},
        {80, 100, "Accurate", "Super Strength", "None", "None", "None", "27"},
        {80, 100, "Accurate", "Overload", "None", "None", "None", "23"},
        // Prayers add a share of the level (24.15, 25.25, 26.35, 27.01, 28.11).
        {80, 100, "Accurate", "None", "Burst of Str", "None", "None", "24"},
        {80, 100, "Accurate", "None", "Super Human Str", "None", "None", "25"},
        {80, 100, "Accurate", "None", "Ultimate Str", "None", "None", "26"},
        {80, 100, "Accurate", "None", "Chivalry", "None", "None", "27"},
        {80, 100, "Accurate", "None", "Piety", "None", "None", "28"},
        // Specials: a multiplier, the halberd's +2, Dharok's double (25.355, 25.05, 26.5075, 33.4225,
        // 46.3766, 25.355); an unknown special is none (23.05).
        {80, 100, "Accurate", "None", "None", "Dragon Dagger", "None", "25"},
        {80, 100, "Accurate", "None", "None", "Dragon Halberd", "None", "25"},
        {80, 100, "Accurate", "None", "None", "Dragon Long", "None", "26"},
        {80, 100, "Accurate", "None", "None", "Dragon Mace", "None", "33"},
        {80, 100, "Accurate", "None", "None", "Full Dharoks", "None", "46"},
        {80, 100, "Accurate", "None", "None", "Rune Claws", "None", "25"},
        {80, 100, "Accurate", "None", "None", "Granite Maul", "None", "23"},
        // Other bonuses: only "None" is 1; any other text, an empty box too, is 1.15 (26.5075).
        {80, 100, "Accurate", "None", "None", "None", "Black Mask", "26"},
        {80, 100, "Accurate", "None", "None", "None", "Salve Amulet", "26"},
        {80, 100, "Accurate", "None", "None", "None", "", "26"},
        // Texts are compared in lower case (48.33575).
        {80, 100, "AGGRESSIVE", "SUPER strength", "piety", "dragon MACE", "NONE", "48"},
        // Only both inputs at 0 give no hit (1.6125, 6.05).
        {0, 50, "Aggressive", "None", "None", "None", "None", "1"},
        {50, 0, "Accurate", "None", "None", "None", "None", "6"},
        {0, 0, "Aggressive", "Super Strength", "Piety", "Dragon Mace", "Black Mask", "Unknown"},
    };
    for (const Case &c : cases) {
        const MaxHitChoices choices{QString::fromLatin1(c.attack), QString::fromLatin1(c.potion), QString::fromLatin1(c.prayer),
                                    QString::fromLatin1(c.special), QString::fromLatin1(c.other)};
        EXPECT_EQ(Calculate_MaxHit(c.strength, c.bonus, choices).toStdString(), c.expected)
            << c.strength << ' ' << c.bonus << ' ' << c.attack << '/' << c.potion << '/' << c.prayer << '/' << c.special << '/' << c.other;
    }
}
