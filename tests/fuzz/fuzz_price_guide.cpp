// The price guide's first page of results: the total, the "no results" words and the rows.
// Properties: no crash; no more rows than asked; the rows' texts are cut from the page, so together
// they are no longer than the page.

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
    qsizetype cut = total.size();
    for (const PriceGuide::Row &row : std::as_const(rows))
        cut += row.name.size() + row.price.size();
    FUZZ_CHECK(cut <= qsizetype(size));
    return 0;
}
