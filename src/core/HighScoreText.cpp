/*
 * Turns the lite high-score fields into display text: skill indexes become names, numbers are
 * rounded half-even and digit-grouped, and the next-level experience comes from
 * mdlRuneScape::NextLevelExp.
 */
#include "core/HighScoreText.h"

#include "core/mdlRuneScape.h"
#include "runtime/Numbers.h"
#include "runtime/VbError.h"

#include <cmath>

namespace HighScoreText {

QString skillTag(int32_t index)
{
    static const char *const tags[mdlRuneScape::kSkillCount] = {
        "Overall",  "Attack",     "Defence",  "Strength", "Hitpoints", "Ranged",      "Prayer",          "Magic",
        "Cooking",  "Woodcutting", "Fletching", "Fishing",  "Firemaking", "Crafting",    "Smithing",        "Mining",
        "Herblore", "Agility",    "Theiving", "Slayer",   "Farming",   "Runecrafting", "Hunter",          "Construction",
        "Duel Tournament", "Bounty Hunter", "Bounty Hunter Rogue"};
    // Any index outside 0 to kSkillCount - 1 gives an empty name.
    if (index < 0 || index >= mdlRuneScape::kSkillCount)
        return {};
    return QString::fromLatin1(tags[index]);
}

QString grouped(double value)
{
    // The negated test also raises on NaN, and 9e18 stays below the long long limit, so the cast
    // cannot overflow.
    if (!(std::fabs(value) < 9.0e18))
        vb::raise(vb::kOverflow);
    // Half-even rounding turns 2.5 into 2 and 3.5 into 4.
    return vb::GroupedNumber(static_cast<long long>(vb::RoundHalfEven(value)));
}

QString levelCaption(const QString &level)
{
    const double number = vb::Val(level);
    return number > 0 ? grouped(number) : level;
}

QString shownField(const QString &text) { return vb::IsNumeric(text) ? grouped(vb::CDbl(text)) : text; }

QString nextLevelText(int32_t index, const QString &caption, const QString &experience)
{
    using namespace mdlRuneScape;
    const double level = vb::Val(caption);
    // Indexes past Construction are the mini-game entries at the end of the tag table.
    if (level == 99 || index == Overall || index > Construction)
        return QStringLiteral("N/A");
    return grouped(NextLevelExp(vb::CLng(level), vb::CLng(vb::Val(experience))));
}

} // namespace HighScoreText
