#pragma once
// The program's knowledge of the game: the built-in world table, the readers of the game
// operator's live world list and front page, the lite high-score field readers and the
// experience curve. The settings globals of this module live in Settings.h.

#include "core/Settings.h"

#include <QList>
#include <QString>
#include <QStringView>
#include <QUrl>
#include <array>
#include <cstdint>
#include <utility>

namespace mdlRuneScape {

// ---- World table ----

struct WorldInfo {
    QString Location; // "US West 1", "Netherlands 2", ...
    QString Prefix;   // first label of the world server's host name
    QString Type;     // "Free" or "Members"
    QString Country;  // "us", "ca", "uk", "nl", "swe", "fin", "au" or "ger"
};

// The highest valid world number, the table's upper bound.
inline constexpr int32_t kMaxWorld = 159;

// Entries 0 to kMaxWorld; entry 0 stays empty. Filled once by PrepareData. Offline worlds carry
// "unknown" in every field.
inline std::array<WorldInfo, kMaxWorld + 1> Worlds;

// "prefix,country,location,type" of a world; "" outside 1 to kMaxWorld.
QString GetWorldData(int32_t world);
// Fills Worlds(1) to Worlds(kMaxWorld) from the built-in rows.
void PrepareData();

// ---- Live world list and front page ----

// Sort codes of the live world list.
inline constexpr const char *LeastFullFree = "MPLWA";
inline constexpr const char *MostFullFree = "MpLWA";
inline constexpr const char *LeastFullMembers = "mPLWA";
inline constexpr const char *MostFullMembers = "mpLWA";
inline constexpr const char *WorldListOrder = "WmpLA"; // the list read for one world's entry

// The live world list sorted by a code.
QUrl SortedWorldListAddress(const QString &code);
// The worlds listed on the German world list page (122, 139 and 140).
bool IsGermanWorld(int32_t world);
// The list that holds a world's entry: the German page for the German worlds, otherwise the
// default page sorted by WorldListOrder.
QUrl WorldListAddress(int32_t world);
// The front page: total players and the latest news item.
QUrl FrontPageAddress();

// The world after the second " e(" of the sorted list; 0 when none.
int32_t GetWorld(const QString &code);
// The same from a fetched list sorted by code.
int32_t WorldOfSortedList(const QString &code, const QString &page);
// The world's server prefix from the live list; the table's prefix (after the "Live Switch
// Error" box) when the list has no usable entry for it.
QString LiveSwitch(int32_t world);
// The server prefix of a world's entry in a fetched world list, as LiveSwitch reads it (and logs
// its failures); "" when the entry is missing or its prefix is not a plain host label.
QString LivePrefix(int32_t world, const QString &page);
// Player count of a world in a fetched world list, grouped; "Unavailable" when not listed.
QString ServerPlayers(int32_t world, const QString &page);
// Activity of a world in a fetched world list; "None Set" for "-", "Unavailable" when not listed.
QString ServerAct(int32_t world, const QString &page);
// Total players from the front page, grouped; "Unavailable" when the page has no number.
QString GlobalPlayers();
QString GlobalPlayersOf(const QString &frontPage);
// Fills the news globals from the front page. A relative link is resolved against the front page.
void FetchNews();
// The same from a fetched front page and its address.
void ReadNews(const QString &frontPage, const QUrl &address);

// The latest news item; empty until FetchNews runs.
inline QString NewsDate;
inline QString NewsTitle;
inline QString NewsText;
inline QString NewsLink;

// ---- Lite high scores ----

// The line order of the lite high-score page; indexes every per-skill table and control array.
enum SkillIndex : int32_t {
    Overall = 0,
    Attack,
    Defence,
    Strength,
    Hitpoints,
    Ranged,
    Prayer,
    Magic,
    Cooking,
    Woodcutting,
    Fletching,
    Fishing,
    Firemaking,
    Crafting,
    Smithing,
    Mining,
    Herblore,
    Agility,
    Thieving,
    Slayer,
    Farming,
    Runecrafting,
    Hunter,
    Construction,
    DuelTournament,
    BountyHunter,
    BountyHunterRogue,
};
inline constexpr int32_t kSkillCount = 27;

// The lite high-score page of a player.
QUrl LiteHighScoresAddress(const QString &player);

// A lite high-score reply, read once: whether it says "not found", and where its skill lines
// (0 to kSkillCount - 1) lie. A lookup reads every field from one LitePage, so its cost grows
// with the reply once, not once per field.
class LitePage {
public:
    explicit LitePage(const QString &reply);
    // The reply says "not found" in any letter case.
    bool saysNotFound() const { return m_notFound; }
    // Line `index` as the reply holds it (lines end at LF); false when the reply has no such line
    // or the index is not a skill line.
    bool line(int32_t index, QStringView &text) const;

private:
    QString m_reply;
    bool m_notFound = false;
    QList<std::pair<qsizetype, qsizetype>> m_lines; // start and end of each skill line present
};

// One field of line `index` of a lite page: "" for a page that says "not found".
QString GetRank(int32_t index, const LitePage &lite); // "Not Ranked" below 0
QString GetLvl(int32_t index, const LitePage &lite);  // "" below 30
QString GetXp(int32_t index, const LitePage &lite);   // "Unavailable" below 1

// ---- Experience curve ----

// Experience still needed for level + 1.
int32_t NextLevelExp(int32_t level, int32_t experience);
// The level an experience total works towards: 2 to 99.
int32_t NextLevel(int32_t experience);

} // namespace mdlRuneScape
