#pragma once
// The fan site's price guide, read by the main window's item pricer (the first page of a search
// by name) and by the database window's market page (every page of a search in a category). The
// total line and the no-results notice are the same for both. The readers are pure: page text in,
// values out; a field that cannot be cut throws (the caller logs it and goes on).

#include "core/DatabaseSearch.h"
#include "core/MarkerScanner.h"

#include <QString>
#include <QUrl>
#include <QVector>

namespace PriceGuide {

// The guide shows this many results on its first page, the only one read.
inline constexpr int kFirstPageRows = 200;

// The search for items whose name holds terms (trimmed), members' items included, by name.
QUrl SearchAddress(const QString &terms);

// The result total as the site writes it ("1,234" of "Viewing 1 - 200 of 1,234 results").
// Throws when the page has no total line.
QString Total(const MarkerScanner &page);
// The site's own word that nothing matched.
bool SaysNoResults(const MarkerScanner &page);
// How many rows the first page holds by its total: the total, at most kFirstPageRows, halves
// rounded to even. Throws when the total is no number.
int RowCount(const QString &total);

// One result row: the item's name and its price, as the page writes them.
struct Row {
    QString name;
    QString price;
    friend bool operator==(const Row &, const Row &) = default;
};
// Up to count rows from the results' start marker on. A page holding fewer rows than its total
// says ends at its last whole row.
QVector<Row> Rows(const MarkerScanner &page, int count);

// ---- The market page: every result page of a search within a category ----

// A market row's fields, in the order of the market page's lists.
enum MarketField { MarketName, MarketPrice, MarketChange, MarketInfo, MarketMembers, MarketGraph, MarketCategory,
                   MarketCategoryURL, MarketReportURL, MarketFieldCount };

// The category entries in the order the market page offers them.
QStringList MarketCategories();
// The guide's number for a category entry (any letter case); any other text is 10.
int CategoryNumber(const QString &entry);
// Result page n (from 1) of a search for terms (trimmed) in the category of the entry.
QUrl MarketAddress(int n, const QString &entry, const QString &terms);
// Up to count whole rows of eight cells from start on (members icon, item link, name, price
// change, graph link, price, report link, category link); base is the fan site's address.
QVector<DatabaseSearch::Row> MarketRows(const MarkerScanner &page, int start, int count, const QString &base);

// The market pages for the shared search.
const DatabaseSearch::Pages &MarketPages();

} // namespace PriceGuide
