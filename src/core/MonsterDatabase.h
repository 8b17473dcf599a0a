#pragma once
// The fan site's monster database ("/monsters.php"): its search addresses and the readers of its
// result list pages (rows with and without a picture) and of a single monster's page. Pure
// functions: page text in, rows out.

#include "core/DatabaseSearch.h"

namespace MonsterDatabase {

// A row's fields, in the order of the monster page's lists.
enum Field { Name, Image, Info, Members, Combat, Hitpoints, Location, FieldCount };

// The picture of a monster without one of its own, on the fan site.
inline const QString kNoPicturePath = QStringLiteral("/img/npcimg/nopic.gif");

// Result page n (from 1) of a search in the area of the box's text (lower case); terms trimmed.
QUrl Address(int n, const QString &boxText, const QString &terms);

QVector<DatabaseSearch::Row> Rows(const MarkerScanner &page, int start, int count, const QString &base);
DatabaseSearch::Row Single(const MarkerScanner &page, const QString &base);

// The monster pages for the shared search.
const DatabaseSearch::Pages &Pages();

} // namespace MonsterDatabase
