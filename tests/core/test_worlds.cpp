/*
 * Checks the world table that PrepareData fills. It checks chosen entries, the comma-joined text
 * GetWorldData gives and its bounds, and whole-table counts that catch slips in the data. Each
 * test starts from a freshly prepared table inside its own sandbox.
 */
#include "core/mdlRuneScape.h"

#include "TestSandbox.h"

#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <map>

using namespace mdlRuneScape;

namespace {
class WorldTable : public ::testing::Test {
protected:
    // Members are built before SetUp runs, so the sandbox is in place before PrepareData fills the
    // table.
    void SetUp() override { PrepareData(); }
    TestSandbox sb;
};
} // namespace

TEST_F(WorldTable, Entries)
{
    struct Case {
        int world;
        const char *location, *type, *country;
    };
    // Slot 0 holds only empty texts. An offline world has "unknown" in every field, for example
    // 146 and 156.
    const Case cases[] = {
        {0, "", "", ""},
        {1, "US West 1", "Free", "us"},
        {122, "Germany", "Free", "ger"},
        {123, "Swedan", "Free", "swe"},
        {139, "Germany", "Free", "ger"},
        {140, "Germany", "Members", "ger"},
        {146, "unknown", "unknown", "unknown"},
        {155, "Canada West", "Free", "ca"},
        {156, "unknown", "unknown", "unknown"},
        {159, "Canada West", "Members", "ca"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.world);
        const WorldInfo &w = Worlds[c.world];
        EXPECT_EQ(w.Location, QLatin1String(c.location));
        EXPECT_EQ(w.Type, QLatin1String(c.type));
        EXPECT_EQ(w.Country, QLatin1String(c.country));
    }
    EXPECT_TRUE(Worlds[0].Prefix.isEmpty());
    EXPECT_EQ(Worlds[146].Prefix, QLatin1String("unknown"));
    // Slot 0 is unused, so a size of 160 holds worlds 1 to 159.
    EXPECT_EQ(Worlds.size() - 1, 159u);
}

TEST_F(WorldTable, RowsAndTheirBounds)
{
    // The row text is prefix, country, location and type joined by commas. For world 1 that is the
    // prefix followed by ",us,US West 1,Free".
    EXPECT_EQ(GetWorldData(1), Worlds[1].Prefix + QLatin1String(",us,US West 1,Free"));
    EXPECT_EQ(GetWorldData(49), QLatin1String("unknown,unknown,unknown,unknown"));
    for (int outside : {0, 160, -1})
        EXPECT_EQ(GetWorldData(outside), QString()) << outside;
}

// Catches slips in the data: counts by type and country, the offline worlds, the prefix form.
TEST_F(WorldTable, WholeTableIsConsistent)
{
    std::map<QString, int> byType, byCountry;
    QSet<QString> prefixes;
    QList<int> offline;
    int highestFree = 0, highestMembers = 0;
    // A prefix is lower-case letters followed by one or two digits.
    const QRegularExpression prefixForm(QStringLiteral("^[a-z]+[0-9]{1,2}$"));
    for (int w = 1; w <= kMaxWorld; ++w) {
        SCOPED_TRACE(w);
        const WorldInfo &info = Worlds[w];
        ++byType[info.Type];
        ++byCountry[info.Country];
        // Offline worlds are counted but skip the prefix checks, since they all share "unknown".
        if (info.Prefix == QLatin1String("unknown")) {
            offline << w;
            EXPECT_EQ(GetWorldData(w), QLatin1String("unknown,unknown,unknown,unknown"));
            continue;
        }
        EXPECT_TRUE(prefixForm.match(info.Prefix).hasMatch()) << info.Prefix.toStdString();
        EXPECT_FALSE(prefixes.contains(info.Prefix)) << info.Prefix.toStdString();
        prefixes << info.Prefix;
        (info.Type == QLatin1String("Free") ? highestFree : highestMembers) = w;
    }
    // Each map sums to the 159 worlds: 80 + 70 + 9 by type, and 75 + 24 + 17 + 11 + 7 + 7 + 6 + 3
    // + 9 by country.
    const std::map<QString, int> types{{"Free", 80}, {"Members", 70}, {"unknown", 9}};
    const std::map<QString, int> countries{{"us", 75}, {"ca", 24}, {"uk", 17}, {"nl", 11}, {"swe", 7},
                                           {"fin", 7}, {"au", 6},  {"ger", 3}, {"unknown", 9}};
    EXPECT_EQ(byType, types);
    EXPECT_EQ(byCountry, countries);
    EXPECT_EQ(offline, (QList<int>{49, 60, 73, 135, 146, 147, 148, 150, 156}));
    // The loop runs upward, so the last assignment to each variable is the highest world of that
    // type.
    EXPECT_EQ(highestFree, 155);
    EXPECT_EQ(highestMembers, 159);
}
