// The item pricer of the main window: searches the fan site's price guide for items whose name
// holds the typed text, lists up to 200 of them and shows the price of the one clicked.
//
// The page is searched in a lower-cased copy for lower-case markers; names and prices are cut
// from the page as received. Positions count from 1.

#include "main_window/frmMain.h"

#include "core/Hosts.h"
#include "core/mdlFunctions.h"
#include "runtime/EventLoop.h"
#include "runtime/Numbers.h"
#include "runtime/Text.h"
#include "runtime/VbError.h"
#include "skins/skinButton.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

namespace {

const QString kSearching = QStringLiteral("Searching, Please Wait...");
const QString kNoMatches = QStringLiteral("No Matches Found.");

// The price guide shows this many results on its first page, the only one read.
constexpr int kMaxRows = 200;

// One result row of the price guide, found from the position where the row starts.
struct PriceRow {
    QString name;
    QString price;
    bool found = false; // the name and the price were both there
    int next = 0;       // where the following row starts; 0 when there is none
};

// The position of marker in lower at or after from, plus skip; 0 when the marker is missing.
int after(const QString &lower, int from, const QString &marker, int skip)
{
    const int p = vb::InStr(from, lower, marker);
    return p == 0 ? 0 : p + skip;
}

// Reads the row starting at start: the name is the third plain cell, the price the third plain
// cell after the next cell with attributes, and the row ends after the link of the cell after
// that.
PriceRow readRow(const QString &page, const QString &lower, int start)
{
    PriceRow row;
    int p0 = start;
    for (int i = 0; i < 3 && p0; ++i)
        p0 = after(lower, p0, QStringLiteral("<td>"), 4);
    int p1 = p0 ? vb::InStr(p0, lower, QStringLiteral("</td>")) : 0;
    if (!p1)
        return row;
    row.name = vb::Mid(page, p0, p1 - p0);

    p0 = after(lower, p1, QStringLiteral("<td "), 4);
    for (int i = 0; i < 2 && p0; ++i)
        p0 = after(lower, p0, QStringLiteral("<td>"), 4);
    p1 = p0 ? vb::InStr(p0, lower, QStringLiteral("</td>")) : 0;
    if (!p1)
        return row;
    row.price = vb::Mid(page, p0, p1 - p0);
    row.found = true;

    p0 = after(lower, p1, QStringLiteral("<td "), 4);
    p0 = p0 ? after(lower, p0, QStringLiteral("<td>"), 4) : 0;
    p1 = p0 ? after(lower, p0, QStringLiteral("<a href=\""), 9) : 0;
    const int p2 = p1 ? after(lower, p1, QStringLiteral("\">"), 2) : 0;
    row.next = p2 ? vb::InStr(p2, lower, QStringLiteral("</a>")) : 0;
    return row;
}

} // namespace

void frmMain::connectItemPricer()
{
    connect(cmdPrice, &skinButton::Click, this, &frmMain::cmdPrice_Click);
    // Enter in the search box searches; the key types nothing.
    connect(txtItem, &QLineEdit::returnPressed, this, &frmMain::cmdPrice_Click);
    // A row picked with the pointer or the arrow keys (not the focus moving into the list).
    connect(lstItem, &QListWidget::itemSelectionChanged, this, &frmMain::lstItem_Click);
}

QString frmMain::SiteDownNotice() { return Hosts::current().fansitename + QStringLiteral(" appears to be down."); }

void frmMain::cmdPrice_Click()
{
    vb::Procedure proc("frmMain.cmdPrice_Click");
    auto enableInputs = [&] {
        proc.step([&] { txtItem->setEnabled(true); });
        proc.step([&] { cmdPrice->setEnabled(true); });
    };
    // Emptying the list is not a pick of a row.
    auto clearItems = [&] {
        const QSignalBlocker quiet(lstItem);
        lstItem->clear();
    };
    auto showOnly = [&](const QString &text) {
        proc.step([&] { lblItem->setText(text); });
        proc.step([&] { lstItem->addItem(text); });
        enableInputs();
    };

    proc.step([&] { txtItem->setEnabled(false); });
    proc.step([&] { cmdPrice->setEnabled(false); });
    proc.step([&] { lblPrice->clear(); });
    proc.step(clearItems);
    proc.step([&] { lstPrice->clear(); });
    proc.step([&] { lblItem->setText(kSearching); });
    proc.step([&] { lstItem->addItem(kSearching); });
    vb::serveEventLoop();
    if (!stillLoaded())
        return;

    QString page;
    proc.step([&] {
        const Hosts::Query query = {
            {QStringLiteral("search_terms"), vb::Trim(txtItem->text())},
            {QStringLiteral("search_area"), QStringLiteral("1")},
            {QStringLiteral("price_low"), QString()},
            {QStringLiteral("price_high"), QString()},
            {QStringLiteral("member"), QStringLiteral("1")},
            {QStringLiteral("all_prices"), QStringLiteral("true")},
            {QStringLiteral("sortby"), QStringLiteral("name")},
            {QStringLiteral("sort"), QStringLiteral("ASC")},
            {QStringLiteral("ppage"), QStringLiteral("200")},
        };
        page = mdlFunctions::GetHTMLFromURL(Hosts::url(Hosts::current().fansite, QStringLiteral("/priceguide.php"), query));
    });
    if (!stillLoaded())
        return;
    proc.step(clearItems);

    const QString lower = vb::LCaseAscii(page);
    if (mdlFunctions::PageNotFound(page)) {
        showOnly(SiteDownNotice());
        return;
    }

    // "Viewing 1 - 200 of 1,234 results": the total as the site writes it.
    QString total;
    proc.step([&] {
        const int p0 = vb::InStr(lower, QStringLiteral("viewing ")) + 8;
        const int p1 = vb::InStr(p0, lower, QStringLiteral(" of ")) + 4;
        const int p2 = vb::InStr(p1, lower, QStringLiteral(" results"));
        total = vb::Trim(vb::Mid(page, p1, p2 - p1));
    });
    if (vb::Val(total) == 0 || vb::InStr(lower, QStringLiteral("your search did not return any results")) > 0) {
        showOnly(kNoMatches);
        return;
    }

    int start = 0;
    proc.step([&] { start = vb::InStr(lower, QStringLiteral("search results: start")); });
    QString countText;
    proc.step([&] { countText = vb::CDbl(total) > kMaxRows ? QString::number(kMaxRows) : total; });
    int rows = 0;
    proc.step([&] { rows = vb::CLng(vb::Val(countText)); });

    // A page holding fewer rows than its total says ends at its last whole row.
    for (int r = 0; r < rows && start > 0; ++r) {
        PriceRow row;
        proc.step([&] { row = readRow(page, lower, start); });
        if (!row.found)
            break;
        start = row.next;
        proc.step([&] { lstItem->addItem(row.name); });
        proc.step([&] { lstPrice->addItem(row.price); });
        vb::serveEventLoop();
        if (!stillLoaded())
            return;
    }

    proc.step([&] {
        if (vb::CDbl(total) <= kMaxRows)
            lblItem->setText(QStringLiteral("Browsing ") + total + QStringLiteral(" item(s)."));
        else
            lblItem->setText(QStringLiteral("Browsing 200 of ") + total + QStringLiteral(" item(s)."));
    });
    enableInputs();
    proc.step([&] { txtItem->setFocus(); });
}

void frmMain::lstItem_Click()
{
    vb::Procedure proc("frmMain.lstItem_Click");
    proc.step([&] {
        const int index = lstItem->currentRow();
        if (lstItem->count() == 0 || index < 0)
            return;
        const QString clicked = vb::LCaseAscii(lstItem->item(index)->text());
        for (const QString &notice : {kNoMatches, kSearching, SiteDownNotice()})
            if (vb::InStr(clicked, vb::LCaseAscii(notice)) > 0)
                return;
        const QListWidgetItem *price = lstPrice->item(index);
        lblPrice->setText(price ? price->text() : QString());
    });
}
