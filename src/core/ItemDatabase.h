#pragma once
// The fan site's item database ("/items.php"): its search addresses and the readers of its result
// list pages and of a single item's page. Pure functions: page text in, rows out.

#include "core/DatabaseSearch.h"

namespace ItemDatabase {

// A row's fields, in the order of the item page's lists.
enum Field { Name, Picture, Info, Members, Tradeable, Quest, FieldCount };

// The search area of the area box's text: lower case, "obtained from" searched as "obtain".
QString SearchArea(const QString &boxText);
// Result page n (from 1) of a search; terms already trimmed.
QUrl Address(int n, const QString &boxText, const QString &terms);

QVector<DatabaseSearch::Row> Rows(const MarkerScanner &page, int start, int count, const QString &base);
DatabaseSearch::Row Single(const MarkerScanner &page, const QString &base);

// The item pages for the shared search.
const DatabaseSearch::Pages &Pages();

} // namespace ItemDatabase
