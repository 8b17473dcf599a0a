#pragma once
// The fan site's price guide: the address of a search and the reader of its first page of
// results. The reader's functions are pure: page text in, values out; a field that cannot be cut
// throws (the caller logs it and goes on).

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

} // namespace PriceGuide
