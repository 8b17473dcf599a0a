#pragma once
// How the high-score panels show the lite high-score fields: the level captions, the hover
// detail of a skill and the skills' display names.

#include <QString>
#include <cstdint>

namespace HighScoreText {

// The last successful lookup's rank and experience texts of one skill.
struct SkillEntry {
    QString Exp;
    QString Rank;
};

// The display name of a skill by its index (0 Overall to 26 Bounty Hunter Rogue).
QString skillTag(int32_t index);

// A whole number with the locale's digit grouping and no decimals. Throws on overflow.
QString grouped(double value);

// A level caption as read from the page: a leading number above 0 grouped, other text unchanged.
QString levelCaption(const QString &level);

// A rank or experience field: numeric text grouped, any other text ("Not Ranked", "N/A",
// "Unavailable") unchanged.
QString shownField(const QString &text);

// The experience still needed for the next level of the skill whose level label reads caption:
// "N/A" for level 99, for Overall and for the mini-games.
QString nextLevelText(int32_t index, const QString &caption, const QString &experience);

} // namespace HighScoreText
