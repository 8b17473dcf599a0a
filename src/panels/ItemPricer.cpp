/*
 * Builds the item pricer's frame, hidden, with a search box, a Price button, a result list, a
 * hidden price list that runs parallel to it, and two labels. A search starts from the button or
 * from Enter in the box. cmdPrice_Click disables the inputs, shows a searching notice and fetches
 * the results page. ListResults then fills lstItem and lstPrice together, so row i of one list
 * belongs to row i of the other. Clicking a row shows the price at the same index. Each stage
 * checks m_hostLoaded after serving the event loop and stops there if the host window has gone.
 */
#include "panels/ItemPricer.h"

#include "core/PriceGuide.h"
#include "core/mdlFunctions.h"
#include "runtime/EventLoop.h"
#include "runtime/Numbers.h"
#include "runtime/Text.h"
#include "runtime/VbError.h"
#include "skins/Controls.h"
#include "skins/skinButton.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>

namespace {
// The notices are also rows of lstItem, so lstItem_Click checks for them to tell a notice from a
// result.
const QString kSearching = QStringLiteral("Searching, Please Wait...");
const QString kNoMatches = QStringLiteral("No Matches Found.");
} // namespace

ItemPricer::ItemPricer(QWidget *parent, const QRect &box, std::function<bool()> hostLoaded)
    : QObject(parent), m_hostLoaded(std::move(hostLoaded))
{
    fraItemPricer = skins::frame(parent, QStringLiteral("fraItemPricer"), QStringLiteral("Item Pricer"), box);
    fraItemPricer->hide();
    txtItem = skins::textBox(fraItemPricer, QStringLiteral("txtItem"), 25, QRect(8, 22, 160, 20),
                             QStringLiteral("Enter part or all of the item name you would like to search for."));
    cmdPrice = skins::button(fraItemPricer, QStringLiteral("cmdPrice"), QStringLiteral("Price"), QRect(172, 22, 68, 20),
                             QStringLiteral("Begin searching the Market Price Database."));
    lblItem = skins::label(fraItemPricer, QStringLiteral("lblItem"), QString(), QRect(8, 46, 232, 16));
    lstItem = skins::listBox(fraItemPricer, QStringLiteral("lstItem"), QRect(8, 64, 232, 156), QStringLiteral("Your search results are displayed here."));
    // The prices, row by row beside the names; never shown (it keeps a new child's place).
    lstPrice = skins::listBox(fraItemPricer, QStringLiteral("lstPrice"), QRect(0, 0, 100, 30));
    lstPrice->hide();
    lblPrice = skins::label(fraItemPricer, QStringLiteral("lblPrice"), QString(), QRect(8, 224, 232, 16));

    connect(cmdPrice, &skinButton::Click, this, &ItemPricer::cmdPrice_Click);
    // Enter in the search box searches; the key types nothing.
    connect(txtItem, &QLineEdit::returnPressed, this, &ItemPricer::cmdPrice_Click);
    // A row picked with the pointer or the arrow keys (not the focus moving into the list).
    connect(lstItem, &QListWidget::itemSelectionChanged, this, &ItemPricer::lstItem_Click);
}

QString ItemPricer::SiteDownNotice() { return DatabaseSearch::SiteDownNotice(); }

void ItemPricer::cmdPrice_Click()
{
    vb::Procedure proc("frmMain.cmdPrice_Click");
    // The inputs stay disabled while the fetch is pending, so a second search cannot start;
    // ListResults enables them again when it reaches one of its ends.
    proc.step([&] { txtItem->setEnabled(false); });
    proc.step([&] { cmdPrice->setEnabled(false); });
    proc.step([&] { lblPrice->clear(); });
    proc.step([&] { clearItems(); });
    proc.step([&] { lstPrice->clear(); });
    proc.step([&] { lblItem->setText(kSearching); });
    proc.step([&] { lstItem->addItem(kSearching); });
    // Serving the event loop paints the searching notice before the fetch. The host may close
    // meanwhile, so it is checked before any control is touched.
    vb::serveEventLoop();
    if (!m_hostLoaded())
        return;

    QString text;
    proc.step([&] { text = mdlFunctions::GetHTMLFromURL(PriceGuide::SearchAddress(txtItem->text())); });
    if (!m_hostLoaded())
        return;
    ListResults(text);
}

void ItemPricer::ListResults(const QString &text)
{
    // It uses the same procedure name as cmdPrice_Click, so its texts read as part of the one
    // search.
    vb::Procedure proc("frmMain.cmdPrice_Click");
    auto enableInputs = [&] {
        proc.step([&] { txtItem->setEnabled(true); });
        proc.step([&] { cmdPrice->setEnabled(true); });
    };
    auto showOnly = [&](const QString &notice) {
        proc.step([&] { lblItem->setText(notice); });
        proc.step([&] { lstItem->addItem(notice); });
        enableInputs();
    };
    // Removes the searching row that cmdPrice_Click added, without firing lstItem_Click.
    proc.step([&] { clearItems(); });

    if (mdlFunctions::PageNotFound(text)) {
        showOnly(SiteDownNotice());
        return;
    }
    const MarkerScanner page(text);

    QString total;
    proc.step([&] { total = PriceGuide::Total(page); });
    // A total that reads as zero, or a page that says it has no results, gives a single no-matches
    // row instead of an empty list.
    if (vb::Val(total) == 0 || PriceGuide::SaysNoResults(page)) {
        showOnly(kNoMatches);
        return;
    }

    int count = 0;
    proc.step([&] { count = PriceGuide::RowCount(total); });
    const QVector<PriceGuide::Row> rows = PriceGuide::Rows(page, count);
    // Each name and its price are added at the same index, which lstItem_Click relies on.
    for (const PriceGuide::Row &row : rows) {
        proc.step([&] { lstItem->addItem(row.name); });
        proc.step([&] { lstPrice->addItem(row.price); });
        // Responsive while filling, without repainting the list after every row.
        vb::serveEventLoopPaced();
        if (!m_hostLoaded())
            return;
    }

    proc.step([&] {
        // With a total of "57" this reads "Browsing 57 item(s)."; a total above
        // PriceGuide::kFirstPageRows such as "1234" reads "Browsing 200 of 1234 item(s).".
        if (vb::CDbl(total) <= PriceGuide::kFirstPageRows)
            lblItem->setText(QStringLiteral("Browsing ") + total + QStringLiteral(" item(s)."));
        else
            lblItem->setText(QStringLiteral("Browsing 200 of ") + total + QStringLiteral(" item(s)."));
    });
    enableInputs();
    // Focus is set after enableInputs because a disabled box cannot take it.
    proc.step([&] { txtItem->setFocus(); });
}

void ItemPricer::clearItems()
{
    // Emptying the list is not a pick of a row.
    const QSignalBlocker quiet(lstItem);
    lstItem->clear();
}

void ItemPricer::lstItem_Click()
{
    vb::Procedure proc("frmMain.lstItem_Click");
    proc.step([&] {
        // currentRow is -1 when no row is current.
        const int index = lstItem->currentRow();
        if (lstItem->count() == 0 || index < 0)
            return;
        // The compare ignores ASCII case and looks for containment, so a notice row never shows a
        // price.
        const QString clicked = vb::LCaseAscii(lstItem->item(index)->text());
        for (const QString &notice : {kNoMatches, kSearching, SiteDownNotice()})
            if (vb::InStr(clicked, vb::LCaseAscii(notice)) > 0)
                return;
        // QListWidget::item returns null for an index past lstPrice's rows; the price label is
        // then emptied.
        const QListWidgetItem *price = lstPrice->item(index);
        lblPrice->setText(price ? price->text() : QString());
    });
}
