// The price guide's first page of results: the total, the "no results" words and the rows.
// Properties: no crash; no more rows than asked; every text is cut from the page, so none is longer
// than the page (cuts may overlap: on a broken page the total and a row's name can share
// characters).

#include "FuzzSupport.h"
#include "core/PriceGuide.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const MarkerScanner page(fuzz::text(data, size));
    FUZZ_CHECK(page.page().size() == qsizetype(size));
    QString total;
    int count = PriceGuide::kFirstPageRows;
    vb::passOver([&] { total = PriceGuide::Total(page); });
    vb::passOver([&] { count = PriceGuide::RowCount(total); });
    FUZZ_CHECK(count <= PriceGuide::kFirstPageRows);
    PriceGuide::SaysNoResults(page);
    QVector<PriceGuide::Row> rows;
    vb::passOver([&] { rows = PriceGuide::Rows(page, count); });
    FUZZ_CHECK(rows.size() <= qMax(count, 0));
    FUZZ_CHECK(total.size() <= qsizetype(size));
    for (const PriceGuide::Row &row : std::as_const(rows))
        FUZZ_CHECK(row.name.size() <= qsizetype(size) && row.price.size() <= qsizetype(size));
    return 0;
}
