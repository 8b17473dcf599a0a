/*
 * Tests the mdlRuneScape high-score readers, the page address and the experience curve. A lite
 * reply is wrapped in a LitePage and read by line index with GetRank, GetLvl and GetXp. A bad
 * index or a missing field gives empty text and one log line, while a not-found page gives empty
 * text with no log. The page address is fetched from a FixtureHttpServer set as the game
 * high-scores host. NextLevelExp and NextLevel are checked against known points and against the
 * 32-bit overflow of their running sum.
 */
#include "core/Hosts.h"
#include "core/mdlFunctions.h"
#include "core/mdlRuneScape.h"
#include "runtime/Text.h"

#include "FixtureHttpServer.h"
#include "TestSandbox.h"

#include <gtest/gtest.h>

using namespace mdlRuneScape;

namespace {
// Line 0 Overall, 1 unranked, 2 below level 30, 3 level 30, 4 trailing text, 5 two fields (a
// mini-game line), 6 ends with CR as in a CR LF reply.
const QString kLite = QStringLiteral("1200,1500,30000000\n"
                                     "-1,1,-1\n"
                                     "500,29,900\n"
                                     "500,30,950\n"
                                     "42x,55 ,13034431abc\n"
                                     "77,12\n"
                                     "9,99,14000000\r\n");

enum Reader { Rank, Lvl, Xp };
// A fresh LitePage is built on every call, so each case reads the reply on its own; the final
// return is reached only for a value outside the enum.
QString read(Reader r, int index, const QString &reply)
{
    const LitePage lite(reply);
    switch (r) {
    case Rank: return GetRank(index, lite);
    case Lvl: return GetLvl(index, lite);
    case Xp: return GetXp(index, lite);
    }
    return QString();
}
} // namespace

TEST(HighScoreFields, ReadersAndThresholds)
{
    TestSandbox sb;
    struct Case {
        Reader reader;
        int index;
        const char *expected;
    };
    const Case cases[] = {
        {Rank, 0, "1200"},      {Lvl, 0, "1500"},   {Xp, 0, "30000000"},
        {Rank, 1, "Not Ranked"}, {Lvl, 1, ""},      {Xp, 1, "Unavailable"},
        {Lvl, 2, ""},           {Lvl, 3, "30"},     {Xp, 3, "950"},
        {Rank, 4, "42"},        {Lvl, 4, "55"},     {Xp, 4, "13034431"},
        {Rank, 5, "77"},        {Lvl, 5, ""},       {Xp, 6, "14000000"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(read(c.reader, c.index, kLite).toStdString(), c.expected) << c.reader << " line " << c.index;
    EXPECT_TRUE(sb.errorLogLines().isEmpty());
}

TEST(HighScoreFields, MissingLineOrFieldIsLoggedAndEmpty)
{
    TestSandbox sb;
    const LitePage lite(kLite);
    EXPECT_EQ(GetXp(5, lite), QString());   // a two-field line
    EXPECT_EQ(GetRank(8, lite), QString()); // past the last line
    EXPECT_EQ(GetLvl(-1, lite), QString());
    const QStringList log = sb.errorLogLines();
    ASSERT_EQ(log.size(), 3);
    // The log line names the procedure, its argument and "Subscript out of range".
    EXPECT_TRUE(log[0].endsWith(QLatin1String("Error in procedure mdlRuneScape.GetXp(5): Subscript out of range"))) << log[0].toStdString();
    EXPECT_TRUE(log[1].contains(QLatin1String("mdlRuneScape.GetRank(8): ")));
    EXPECT_TRUE(log[2].contains(QLatin1String("mdlRuneScape.GetLvl(-1): ")));
}

TEST(HighScoreFields, PlayerNotFoundGivesEmptyWithoutLogging)
{
    TestSandbox sb;
    // Both an HTML page and the text "NOT FOUND" count as a player who was not found.
    for (const QString &text : {QStringLiteral("<html><h1>Page not found</h1></html>"), QStringLiteral("NOT FOUND")}) {
        const LitePage reply(text);
        EXPECT_EQ(GetRank(0, reply), QString());
        EXPECT_EQ(GetLvl(0, reply), QString());
        EXPECT_EQ(GetXp(0, reply), QString());
    }
    EXPECT_TRUE(sb.errorLogLines().isEmpty());
}

TEST(HighScoreFields, LitePageAddressEncodesTheName)
{
    TestSandbox sb;
    FixtureHttpServer server;
    HostSettings hosts = Hosts::current();
    hosts.gamehighscores = server.baseUrl();
    Hosts::set(hosts);
    // The route only matches if the space is sent as %20 and the ampersand as %26, so the name
    // cannot split the query.
    server.route("/index_lite.ws?player=Bob%20the%26Great", FixtureResponse::ok(vb::toAnsi(kLite)));

    const QString lite = mdlFunctions::GetHTMLFromURL(LiteHighScoresAddress(QStringLiteral("Bob the&Great")));
    EXPECT_EQ(GetLvl(3, LitePage(lite)), QLatin1String("30"));
}

TEST(ExperienceCurve, NextLevelExp)
{
    TestSandbox sb;
    struct Case {
        int level, experience, expected;
    };
    // The result is the experience still needed for the next level: (98, 13034430) gives 1, and a
    // passed target goes negative; for a level of 0 or below the target is 0, so (0, 5) gives -5.
    const Case cases[] = {
        {1, 0, 83},         {2, 0, 174},       {9, 0, 1154},  {97, 0, 11805606}, {98, 0, 13034431},
        {98, 13034430, 1},  {99, 0, 14391160}, {99, 14391161, -1}, {0, 5, -5}, {-3, 7, -7},
    };
    for (const Case &c : cases)
        EXPECT_EQ(NextLevelExp(c.level, c.experience), c.expected) << c.level << ", " << c.experience;
    EXPECT_TRUE(sb.errorLogLines().isEmpty());
}

TEST(ExperienceCurve, NextLevel)
{
    struct Case {
        int experience, expected;
    };
    // The level is capped at 99 from 11805606 on, and any experience under 83, even a negative
    // one, gives 2.
    const Case cases[] = {{-5, 2}, {0, 2}, {82, 2}, {83, 3}, {173, 3}, {174, 4}, {11805605, 98}, {11805606, 99}, {13034431, 99}, {200000000, 99}};
    for (const Case &c : cases)
        EXPECT_EQ(NextLevel(c.experience), c.expected) << c.experience;
}

// The running sum is 32 bits: past level 135 the addition overflows; the walk stops there with
// one log line, however high the level, and the result comes from the sum to level 135.
TEST(ExperienceCurve, SumOverflowIsLoggedOnceAndKeepsTheSum)
{
    // A new sandbox per level means each log holds just that call's line.
    for (int32_t level : {137, 936, 9999, 2147483647}) {
        TestSandbox sb;
        EXPECT_EQ(NextLevelExp(level, 0), 508438379) << level; // floor(sum to level 135 / 4)
        const QStringList log = sb.errorLogLines();
        ASSERT_EQ(log.size(), 1) << level;
        // The log line carries both arguments, so the level shows up in it as passed.
        EXPECT_TRUE(log[0].endsWith(QStringLiteral("mdlRuneScape.NextLevelExp(%1, 0): Overflow").arg(level))) << log[0].toStdString();
    }
}
