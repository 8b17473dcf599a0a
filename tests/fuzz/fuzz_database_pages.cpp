// The database window's three kinds of pages: the input is read as an item, a market price and a
// monster page, each both as a single match's page (where the kind has one) and as a result list
// page (total, page count, rows), as the search reads a page in hand.
// Properties: no crash; each reading logs at most one failure per statement; every row has its
// kind's fields; no more rows than a result page holds; the total and the page count are within
// their bounds; texts are cut from the page, so none is longer than it; every address is one on
// the fan site (or empty), and every picture's cache file name a plain file name.

#include "FuzzSupport.h"
#include "core/DatabaseSearch.h"
#include "core/ItemDatabase.h"
#include "core/MonsterDatabase.h"
#include "core/PriceGuide.h"

using DatabaseSearch::Row;

namespace {

const QString kBase = QStringLiteral("http://fan.test:8080");

struct Kind {
    const DatabaseSearch::Pages &pages;
    int fields;
    QList<int> addresses; // the fields that hold an address
    int picture;          // the field that holds the picture's address; -1 for none
};

// An address as the readers make them: on the fan site or empty. Percent-encoded, so at most nine
// characters for each of the page's (a character of three bytes in UTF-8, each written %XX).
void checkAddress(const QString &address, qsizetype pageSize)
{
    FUZZ_CHECK(address.isEmpty() || DatabaseSearch::IsSiteAddress(kBase, address));
    FUZZ_CHECK(address.size() <= kBase.size() + 1 + 9 * pageSize + 32);
}

void checkPictureName(const QString &address)
{
    const QString name = DatabaseSearch::PictureCacheName(address);
    FUZZ_CHECK(name.size() <= 200);
    FUZZ_CHECK(!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')));
    FUZZ_CHECK(name != QLatin1String(".") && name != QLatin1String(".."));
}

void checkRow(const Kind &kind, const Row &row, qsizetype pageSize)
{
    // A row that could not be read at all is empty; any other has every field.
    FUZZ_CHECK(row.isEmpty() || row.size() == kind.fields);
    for (int f = 0; f < row.size(); ++f) {
        if (kind.addresses.contains(f))
            checkAddress(row[f], pageSize);
        else // a price change is a text in front of what the page says
            FUZZ_CHECK(row[f].size() <= pageSize + 16);
    }
    if (kind.picture >= 0 && kind.picture < row.size())
        checkPictureName(row[kind.picture]);
}

void readAs(const Kind &kind, const MarkerScanner &page)
{
    const qsizetype size = page.page().size();
    const DatabaseSearch::Pages &pages = kind.pages;
    fuzz::failures() = 0;
    vb::Procedure proc("fuzz.readAs");
    if (pages.single) {
        Row row;
        proc.step([&] { row = pages.single(page, kBase); });
        checkRow(kind, row, size);
    }

    QString total;
    proc.step([&] { total = pages.total(page); });
    FUZZ_CHECK(total.size() <= size);
    const long long number = DatabaseSearch::TotalNumber(total);
    FUZZ_CHECK(number >= 0 && number <= 1000000000000LL);
    QString countText;
    proc.step([&] { countText = pages.pageCountText(page); });
    FUZZ_CHECK(countText.size() <= size);
    const int count = DatabaseSearch::PageCount(pages, countText, proc);
    FUZZ_CHECK(count >= 1 && count <= 1000000);

    QVector<Row> rows;
    proc.step([&] { rows = pages.rows(page, pages.rowStart(page), pages.rowsPerPage, kBase); });
    FUZZ_CHECK(rows.size() <= pages.rowsPerPage);
    for (const Row &row : std::as_const(rows)) {
        FUZZ_CHECK(row.size() == kind.fields);
        checkRow(kind, row, size);
    }
    // One at most for each statement above, and the page count's own.
    FUZZ_CHECK(fuzz::failures() <= 5);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const Kind kinds[] = {
        {ItemDatabase::Pages(), ItemDatabase::FieldCount, {ItemDatabase::Picture, ItemDatabase::Info}, ItemDatabase::Picture},
        {PriceGuide::MarketPages(), PriceGuide::MarketFieldCount,
         {PriceGuide::MarketInfo, PriceGuide::MarketGraph, PriceGuide::MarketCategoryURL, PriceGuide::MarketReportURL}, -1},
        {MonsterDatabase::Pages(), MonsterDatabase::FieldCount, {MonsterDatabase::Image, MonsterDatabase::Info}, MonsterDatabase::Image},
    };
    const MarkerScanner page(fuzz::text(data, size));
    FUZZ_CHECK(page.page().size() == qsizetype(size));
    for (const Kind &kind : kinds)
        readAs(kind, page);
    return 0;
}
