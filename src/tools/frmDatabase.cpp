/*
 * Builds and runs the three-page database window: each build*Page call passes a PageDesign to
 * buildSearchPage, which makes the shared search controls and wires them to that page's handlers.
 * A search disables the page, clears it and hands a PageListener to DatabaseSearch::Run. The
 * listener appends each result row across the page's parallel lists, one field per list. Picking a
 * row reads that same index from every list into the detail labels and links, then fetches the
 * row's picture into the cache folder that Form_Load sets in ImagePath. A per-page pick counter
 * drops a download that a newer pick overtook.
 */
#include "tools/frmDatabase.h"

#include "core/Hosts.h"
#include "core/Links.h"
#include "core/ItemDatabase.h"
#include "core/MonsterDatabase.h"
#include "core/PriceGuide.h"
#include "core/mdlFunctions.h"
#include "platform/Forms.h"
#include "platform/ProgramFolder.h"
#include "runtime/EventLoop.h"
#include "runtime/Text.h"
#include "runtime/VbError.h"
#include "skins/Controls.h"
#include "skins/PictureBox.h"
#include "skins/ThemeEngine.h"
#include "skins/skinButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QImageReader>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QSignalBlocker>

namespace {

// The window's layout: three page buttons over the page frames; in a frame, the search row, the
// first-page-only box and the status label over the result list (left) and the details (right).
constexpr int kFrameTop = 38;
// Each frame is 584 by 394 at (8, 38), leaving an 8-pixel margin in the 600 by 440 window: 8 + 584
// + 8 = 600 and 38 + 394 + 8 = 440.
constexpr QSize kFrameSize(584, 394);
// The result list and the first detail row (Name) share this top, so the details line up with the
// list.
constexpr int kListTop = 84;
// The caption column starts just right of the result list, which ends at 10 + 262 = 272.
constexpr int kCaptionLeft = 284;
constexpr int kCaptionWidth = 82;
// Values start at 284 + 82 + 2 = 368, two pixels after the caption column.
constexpr int kValueLeft = 368;
constexpr int kValueWidth = 204;

// An out-of-range row, such as a field list shorter than the names list, gives an empty text
// rather than dereferencing a null item.
QString rowText(const QListWidget *list, int row)
{
    const QListWidgetItem *item = list->item(row);
    return item ? item->text() : QString();
}

// Without the blocker, clearing would emit itemSelectionChanged and run the page's row handler on
// a list that is being emptied.
void clearList(QListWidget *list)
{
    // Emptying a list is not a pick of a row.
    const QSignalBlocker quiet(list);
    list->clear();
}

// findText gives -1 when the entry is absent, and setCurrentIndex(-1) then leaves the box with no
// current entry.
void chooseEntry(QComboBox *box, const QString &entry) { box->setCurrentIndex(box->findText(entry)); }

// The picture in file (the first frame of an animation), made smaller to fit size when it is larger.
QImage loadPicture(const QString &file, const QSize &size)
{
    // Reading by content lets a cached file decode even when its extension does not match its
    // format.
    QImageReader reader(file);
    reader.setDecideFormatFromContent(true);
    QImage picture = reader.read();
    // Only shrinks; a smaller picture keeps its size. For example, 200x100 into 100x92 becomes
    // 100x50, keeping the aspect ratio.
    if (!picture.isNull() && (picture.width() > size.width() || picture.height() > size.height()))
        picture = picture.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return picture;
}

} // namespace

// ---- Link labels ----

LinkLabel::LinkLabel(QWidget *parent) : QLabel(parent) { setTextFormat(Qt::PlainText); }

// Clicks on release, and only for the left button inside the label, so pressing and then dragging
// off the label opens nothing.
void LinkLabel::mouseReleaseEvent(QMouseEvent *event)
{
    QLabel::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
}

// ---- What a search reports, into a page's controls ----

class frmDatabase::PageListener : public DatabaseSearch::Listener {
public:
    // Holds references only; runSearch keeps it on its own stack, so it lives no longer than the
    // search it serves.
    PageListener(const frmDatabase &window, const SearchPage &page) : m_window(window), m_page(page) {}

    void Status(const QString &text) override { m_page.status->setText(text); }
    void AddRow(const DatabaseSearch::Row &row) override
    {
        // Field i of the row goes to list i (the names list is index 0), so one row index later
        // reads every field of that result.
        for (int i = 0; i < m_page.lists.size(); ++i)
            m_page.lists[i]->addItem(row.value(i));
    }
    // A message goes only into the names list; pickedRow recognises such rows by their text and
    // refuses them.
    void AddMessage(const QString &text) override { m_page.lists.first()->addItem(text); }
    // Lets the search stop between steps once the window has been closed.
    bool StillLoaded() const override { return m_window.stillLoaded(); }

private:
    const frmDatabase &m_window;
    const SearchPage &m_page;
};

// ---- Building ----

frmDatabase::frmDatabase(QWidget *parent) : QWidget(parent)
{
    // stillLoaded looks the window up in the form registry by this name.
    setObjectName(QStringLiteral("frmDatabase"));
    setFixedSize(600, 440);
    // Each build*Page sets its page's pages pointer before calling buildSearchPage, whose checkbox
    // tip reads rowsPerPage from it.
    buildPageButtons();
    buildItemPage();
    buildMarketPage();
    buildMonsterPage();

    // Laid out showing the market page.
    setWindowTitle(QStringLiteral("Market Price Database"));
    // The pressed market button matches the only frame left visible.
    cmdMarket->setValue(true);
    fraItemDB->hide();
    fraMonsterDB->hide();
    mdlFunctions::LayOutInBuiltInTheme(this);
}

void frmDatabase::buildPageButtons()
{
    // One row per page button: where its pointer is stored, its design name, caption, tip, x
    // position and click handler.
    struct Button { skinButton **button; const char *name, *caption, *tip; int left; void (frmDatabase::*handler)(); };
    const Button buttons[] = {
        {&cmdItem, "cmdItem", "Item DB", "Switch to the Item Database.", 8, &frmDatabase::cmdItem_Click},
        {&cmdMarket, "cmdMarket", "Market Price DB", "Switch to the Market Price Database.", 140, &frmDatabase::cmdMarket_Click},
        {&cmdMonster, "cmdMonster", "Monster DB", "Switch to the Monster Database.", 272, &frmDatabase::cmdMonster_Click},
    };
    // The buttons are 128 wide at x 8, 140 and 272, leaving a 4-pixel gap (8 + 128 + 4 = 140).
    for (const Button &b : buttons) {
        *b.button = skins::button(this, QString::fromLatin1(b.name), QString::fromLatin1(b.caption), {b.left, 8, 128, 24},
                                  QString::fromLatin1(b.tip));
        (*b.button)->setCheckBoxBehaviour(true);
        // With check-box behaviour a click toggles the button; showPage then sets all three so
        // that only the chosen one is down.
        connect(*b.button, &skinButton::Click, this, b.handler);
    }
}

QGroupBox *frmDatabase::buildSearchPage(const char *frameName, SearchPage &page, const PageDesign &d)
{
    QGroupBox *frame = skins::frame(this, QString::fromLatin1(frameName), QString(), {QPoint(8, kFrameTop), kFrameSize});
    skins::label(frame, QString(), QStringLiteral("Search"), {10, 18, 44, 16});
    // The categories come from the design; Form_Load picks the starting entry.
    page.area = skins::comboBox(frame, QString::fromLatin1(d.area), d.areas, {56, 14, 190, 22},
                                QStringLiteral("Define your search further by selecting a category to search in."));
    skins::label(frame, QString(), QStringLiteral("for"), {252, 18, 22, 16});
    page.text = skins::textBox(frame, QString::fromLatin1(d.text), 0, {276, 14, 190, 22},
                               QStringLiteral("Enter part or all of the item name you would like to search for."));
    page.search = skins::button(frame, QString::fromLatin1(d.search), QStringLiteral("Search"), {472, 14, 100, 22}, QString::fromLatin1(d.searchTip));
    // Typing a search text enables the button.
    page.search->setEnabled(false);
    // Reads page.pages, so the caller must have set it before this call.
    page.firstPageOnly = skins::checkBox(frame, QString::fromLatin1(d.check), QStringLiteral("Only show results from the first page"),
                                         {10, 40, 320, 20},
                                         QStringLiteral("Tick this box if you want to receive the first %1 results.").arg(page.pages->rowsPerPage));
    page.status = skins::label(frame, QString::fromLatin1(d.status), QString(), {10, 62, 562, 18});

    QListWidget *results = skins::listBox(frame, QString::fromLatin1(d.results), {10, kListTop, 262, 298},
                                          QStringLiteral("Your search results are displayed here."));
    // The results list is lists[0]; the field lists follow in design order, matching the field
    // order of DatabaseSearch rows.
    page.lists = {results};
    for (const auto &[list, name] : d.fieldLists) {
        // A row's further fields, row by row beside the names; never shown.
        *list = skins::listBox(frame, QString::fromLatin1(name), {0, 0, 20, 20});
        (*list)->hide();
        page.lists.append(*list);
    }

    connect(page.search, &skinButton::Click, this, d.searchClick);
    connect(page.text, &QLineEdit::textChanged, this, d.textChange);
    // Enter in the search box searches; the key types nothing.
    connect(page.text, &QLineEdit::returnPressed, this, d.searchClick);
    // activated fires only on a user's choice, so the entry chosen in Form_Load does not move the
    // focus.
    connect(page.area, &QComboBox::activated, this, d.areaClick);
    // A row picked with the pointer or the arrow keys.
    connect(results, &QListWidget::itemSelectionChanged, this, d.rowClick);
    return frame;
}

QLabel *frmDatabase::detailLabel(QWidget *frame, const char *name, const char *caption, int y, int height)
{
    // Captions take one 16-pixel line; values are word-wrapped only when given more height, such
    // as 34 for two lines.
    skins::label(frame, QString(), QString::fromLatin1(caption), {kCaptionLeft, y, kCaptionWidth, 16})->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QLabel *value = skins::label(frame, QString::fromLatin1(name), QString(), {kValueLeft, y, kValueWidth, height});
    value->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    value->setWordWrap(height > 16);
    return value;
}

LinkLabel *frmDatabase::linkLabel(QWidget *frame, const char *name, const char *caption, int y, const QString &tip)
{
    skins::label(frame, QString(), QString::fromLatin1(caption), {kCaptionLeft, y, kCaptionWidth, 16})->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Uses the same columns as detailLabel, but the value is a clickable LinkLabel with its tip.
    LinkLabel *link = skins::place(new LinkLabel(frame), QString::fromLatin1(name), {kValueLeft, y, kValueWidth, 16}, tip);
    link->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The underline marks the label as a link; setLink adds the pointing-hand cursor only while it
    // holds an address.
    QFont underlined = link->font();
    underlined.setUnderline(true);
    link->setFont(underlined);
    return link;
}

void frmDatabase::buildItemPage()
{
    // Set first: buildSearchPage reads rowsPerPage from it for the checkbox tip.
    m_item.pages = &ItemDatabase::Pages();
    fraItemDB = buildSearchPage("fraItemDB", m_item,
                                {.area = "cboIDSearch", .areas = {"Name", "Quest", "Obtained From", "Examine", "Notes"}, .text = "txtIDSearch",
                                 .search = "cmdIDSearch", .searchTip = "Begin searching the Item Database.", .check = "cheIDPages",
                                 .status = "lblIDDownloading", .results = "lstIDItem",
                                 .fieldLists = {{&lstIDPicture, "lstIDPicture"}, {&lstIDInfo, "lstIDInfo"}, {&lstIDMembers, "lstIDMembers"},
                                                {&lstIDTradeable, "lstIDTradeable"}, {&lstIDQuest, "lstIDQuest"}},
                                 .searchClick = &frmDatabase::cmdIDSearch_Click, .textChange = &frmDatabase::txtIDSearch_Change,
                                 .areaClick = &frmDatabase::cboIDSearch_Click, .rowClick = &frmDatabase::lstIDItem_Click});
    // The design-name members alias the page's controls for the item-specific handlers.
    txtIDSearch = m_item.text;
    cboIDSearch = m_item.area;
    cmdIDSearch = m_item.search;
    cheIDPages = m_item.firstPageOnly;
    lblIDDownloading = m_item.status;
    lstIDItem = m_item.lists.first();

    // Rows stack from 84: Name is 34 high and ends at 118, so Members sits 4 below it at 122, then
    // 144 and 166. The 34-high Quest ends at 200, leaving the link at 204.
    lblIDName = detailLabel(fraItemDB, "lblIDName", "Name:", kListTop, 34);
    lblIDMembers = detailLabel(fraItemDB, "lblIDMembers", "Members:", 122);
    lblIDTrade = detailLabel(fraItemDB, "lblIDTrade", "Tradeable:", 144);
    lblIDQuest = detailLabel(fraItemDB, "lblIDQuest", "Quest:", 166, 34);
    lblIDInfo = linkLabel(fraItemDB, "lblIDInfo", "More Info:", 204, QStringLiteral("View more information on the selected item."));

    // The picture frame is 108x100, and the image inside it is inset by 4 on each side, giving
    // 100x92.
    fraPic = skins::frame(fraItemDB, QStringLiteral("fraPic"), QString(), {kCaptionLeft, 232, 108, 100});
    wbPic = skins::image(fraPic, QStringLiteral("wbPic"), {4, 4, 100, 92}, QStringLiteral("An inventory picture of the selected item."));
    wbPic->setAlignment(Qt::AlignCenter);
    // Stays hidden until wbPic_DocumentComplete shows it for a loaded picture.
    fraPic->hide();
    lblIDLoading = skins::label(fraItemDB, QStringLiteral("lblIDLoading"), QStringLiteral("Loading Image..."), {kCaptionLeft, 340, 200, 16});
    lblIDLoading->hide();
    connect(lblIDInfo, &LinkLabel::Click, this, &frmDatabase::lblIDInfo_Click);
}

void frmDatabase::buildMarketPage()
{
    // The market page takes its pages and its category list from PriceGuide.
    m_market.pages = &PriceGuide::MarketPages();
    fraMarketDB = buildSearchPage("fraMarketDB", m_market,
                                  {.area = "cboIPSearch", .areas = PriceGuide::MarketCategories(), .text = "txtIPItem", .search = "cmdIPPrice",
                                   .searchTip = "Begin searching the Market Price Database.", .check = "cheIPPages", .status = "lblIPItem",
                                   .results = "lstIPItem",
                                   .fieldLists = {{&lstIPPrice, "lstIPPrice"}, {&lstIPPriceChange, "lstIPPriceChange"}, {&lstIPInfo, "lstIPInfo"},
                                                  {&lstIPMembers, "lstIPMembers"}, {&lstIPGraph, "lstIPGraph"}, {&lstIPCategory, "lstIPCategory"},
                                                  {&lstIPCategoryURL, "lstIPCategoryURL"}, {&lstIPReportURL, "lstIPReportURL"}},
                                   .searchClick = &frmDatabase::cmdIPPrice_Click, .textChange = &frmDatabase::txtIPItem_Change,
                                   .areaClick = &frmDatabase::cboIPSearch_Click, .rowClick = &frmDatabase::lstIPItem_Click});
    txtIPItem = m_market.text;
    cboIPSearch = m_market.area;
    cmdIPPrice = m_market.search;
    cheIPPages = m_market.firstPageOnly;
    lblIPItem = m_market.status;
    lstIPItem = m_market.lists.first();

    lblIPName = detailLabel(fraMarketDB, "lblIPName", "Name:", kListTop, 34);
    lblIPPrice = detailLabel(fraMarketDB, "lblIPPrice", "Price:", 122);
    lblIPPriceChange = detailLabel(fraMarketDB, "lblIPPriceChange", "Change:", 144);
    lblIPMembers = detailLabel(fraMarketDB, "lblIPMembers", "Members:", 166);
    lblIPCategory = linkLabel(fraMarketDB, "lblIPCategory", "Category:", 188, QStringLiteral("View the category information on the selected item."));
    lblIPHistory = linkLabel(fraMarketDB, "lblIPHistory", "History:", 210, QStringLiteral("View a price history graph of the selected item."));
    lblIPInfo = linkLabel(fraMarketDB, "lblIPInfo", "More Info:", 232, QStringLiteral("View more information on the selected item."));
    lblIPReport = linkLabel(fraMarketDB, "lblIPReport", "Report Item:", 254, QStringLiteral("Report this item as incorrect."));

    connect(lblIPCategory, &LinkLabel::Click, this, &frmDatabase::lblIPCategory_Click);
    connect(lblIPHistory, &LinkLabel::Click, this, &frmDatabase::lblIPHistory_Click);
    connect(lblIPInfo, &LinkLabel::Click, this, &frmDatabase::lblIPInfo_Click);
    connect(lblIPReport, &LinkLabel::Click, this, &frmDatabase::lblIPReport_Click);
}

void frmDatabase::buildMonsterPage()
{
    // Same pattern as the item page, with the monster fields and a picture box instead of a framed
    // image.
    m_monster.pages = &MonsterDatabase::Pages();
    fraMonsterDB = buildSearchPage("fraMonsterDB", m_monster,
                                   {.area = "cboSearch", .areas = {"Name", "Locations", "Drops", "Attack Style", "Quest", "Race", "Notes"},
                                    .text = "txtSearch", .search = "cmdSearch", .searchTip = "Begin searching the Monster Database.",
                                    .check = "chePages", .status = "lblDownloading", .results = "lstMonsters",
                                    .fieldLists = {{&lstImage, "lstImage"}, {&lstInfo, "lstInfo"}, {&lstMembers, "lstMembers"},
                                                   {&lstCombat, "lstCombat"}, {&lstHp, "lstHp"}, {&lstLocation, "lstLocation"}},
                                    .searchClick = &frmDatabase::cmdSearch_Click, .textChange = &frmDatabase::txtSearch_Change,
                                    .areaClick = &frmDatabase::cboSearch_Click, .rowClick = &frmDatabase::lstMonsters_Click});
    txtSearch = m_monster.text;
    cboSearch = m_monster.area;
    cmdSearch = m_monster.search;
    chePages = m_monster.firstPageOnly;
    lblDownloading = m_monster.status;
    lstMonsters = m_monster.lists.first();

    // Same stacking as the item page: 84 (34 high), 122, 144, 166, then a 34-high Location ending
    // at 222 and the link at 226.
    lblName = detailLabel(fraMonsterDB, "lblName", "Name:", kListTop, 34);
    lblCombat = detailLabel(fraMonsterDB, "lblCombat", "Combat:", 122);
    lblHp = detailLabel(fraMonsterDB, "lblHp", "Hitpoints:", 144);
    lblMembers = detailLabel(fraMonsterDB, "lblMembers", "Members:", 166);
    lblLocation = detailLabel(fraMonsterDB, "lblLocation", "Location:", 188, 34);
    lblInfo = linkLabel(fraMonsterDB, "lblInfo", "More Info:", 226, QStringLiteral("View more information on the selected item."));

    // picMonster, imgBlank, lblLoading and lblError share one area; the handlers show at most one
    // message label at a time.
    picMonster = skins::place(new PictureBox(fraMonsterDB), QStringLiteral("picMonster"), {kCaptionLeft, 252, 150, 130},
                              QStringLiteral("Click this image to open it up in your default picture viewer."));
    picMonster->hide();
    // Given no pixmap here, so its empty pixmap serves to blank picMonster.
    imgBlank = skins::image(fraMonsterDB, QStringLiteral("imgBlank"), {kCaptionLeft, 252, 1, 1});
    imgBlank->hide();
    lblLoading = skins::label(fraMonsterDB, QStringLiteral("lblLoading"), QStringLiteral("Loading Image..."), {kCaptionLeft + 8, 260, 134, 16});
    lblLoading->hide();
    lblError = skins::label(fraMonsterDB, QStringLiteral("lblError"),
                            QStringLiteral("Pictures of the .png type are not supported, so this picture cannot be shown."),
                            {kCaptionLeft + 8, 260, 280, 34});
    lblError->setWordWrap(true);
    lblError->hide();

    connect(lblInfo, &LinkLabel::Click, this, &frmDatabase::lblInfo_Click);
    connect(picMonster, &PictureBox::Click, this, &frmDatabase::picMonster_Click);
}

// ---- Load, close, page selection ----

void frmDatabase::Form_Load()
{
    // A missing entry leaves that box with no current entry.
    chooseEntry(cboIDSearch, QStringLiteral("Name"));
    chooseEntry(cboIPSearch, QStringLiteral("All Categories"));
    chooseEntry(cboSearch, QStringLiteral("Name"));
    const QString images = platform::programPath(QStringLiteral("Images"));
    // mkpath can fail, for example when a plain file has the folder's name.
    if (!mdlFunctions::FileExists(images))
        QDir().mkpath(images);
    // Falls back to the program folder whenever Images is not a directory, so ImagePath always
    // names an existing directory; cachePicture and picMonster_Click build their file paths from
    // it.
    ImagePath = QFileInfo(images).isDir() ? images : platform::programFolder();
    mdlFunctions::ThemePrologue(this);
}

// True only while the form registry maps this window's object name to this very instance, so it
// turns false once this window is unloaded or replaced.
bool frmDatabase::stillLoaded() const { return platform::Forms::loaded(objectName()) == this; }

void frmDatabase::showPage(const QString &caption, skinButton *button, QGroupBox *frame, QLineEdit *text)
{
    vb::passOver([&] { setWindowTitle(caption); });
    // Set after the button's own click has flipped it: the pressed button stays pressed.
    for (skinButton *b : {cmdItem, cmdMarket, cmdMonster})
        vb::passOver([&] { b->setValue(b == button); });
    // Exactly one frame stays visible: the one for the chosen page.
    for (QGroupBox *f : {fraItemDB, fraMarketDB, fraMonsterDB})
        vb::passOver([&] { f->setVisible(f == frame); });
    // Focus goes to the chosen page's search text.
    vb::passOver([&] { text->setFocus(); });
}

void frmDatabase::cmdItem_Click() { showPage(QStringLiteral("Item Database"), cmdItem, fraItemDB, txtIDSearch); }
void frmDatabase::cmdMarket_Click() { showPage(QStringLiteral("Market Price Database"), cmdMarket, fraMarketDB, txtIPItem); }
void frmDatabase::cmdMonster_Click() { showPage(QStringLiteral("Monster Database"), cmdMonster, fraMonsterDB, txtSearch); }

// ---- The search ----

void frmDatabase::enableSearch(SearchPage &page, bool enabled)
{
    // The page buttons are disabled as well, so the page cannot be changed while a search runs.
    page.area->setEnabled(enabled);
    page.text->setEnabled(enabled);
    page.firstPageOnly->setEnabled(enabled);
    for (skinButton *button : {page.search, cmdItem, cmdMarket, cmdMonster})
        button->setEnabled(enabled);
}

// Text that is empty after trimming starts no search and only returns the focus to the search box.
void frmDatabase::runSearch(SearchPage &page, const char *procName, void (frmDatabase::*clear)())
{
    vb::Procedure proc(procName);
    if (vb::Trim(page.text->text()).isEmpty()) {
        proc.step([&] { page.text->setFocus(); });
        return;
    }
    // Controls are disabled before clearing, so no new search can start while the old results are
    // removed.
    enableSearch(page, false);
    proc.step([&] { (this->*clear)(); });

    PageListener listener(*this, page);
    const DatabaseSearch::Search search{page.area->currentText(), page.text->text(), page.firstPageOnly->isChecked()};
    // Run drives the listener: status text, rows and messages land in this page's controls as they
    // arrive.
    const DatabaseSearch::Outcome outcome = DatabaseSearch::Run(*page.pages, search, listener, proc);
    // Closed means the window is gone, so none of its controls may be touched again.
    if (outcome == DatabaseSearch::Outcome::Closed)
        return;
    enableSearch(page, true);
    // A result list ends with the focus in the search box; the other endings leave it.
    if (outcome == DatabaseSearch::Outcome::Listed || outcome == DatabaseSearch::Outcome::PageFailed)
        vb::passOver([&] { page.text->setFocus(); });
}

void frmDatabase::searchTextChanged(SearchPage &page)
{
    // Only an empty text disables the button; whitespace-only text enables it, and runSearch then
    // refuses to search.
    if (page.text->text().isEmpty())
        page.search->setEnabled(false);
    else if (!page.search->Enabled())
        page.search->setEnabled(true);
}

void frmDatabase::focusSearchText(SearchPage &page)
{
    // The focus moves only when the search box is visible, that is, on the page being shown.
    if (page.text->isVisible())
        vb::passOver([&] { page.text->setFocus(); });
}

int frmDatabase::pickedRow(const QListWidget *list)
{
    const int row = list->currentRow();
    // This rejects the -1 of no current row, an index past the end and any message row.
    if (row < 0 || row >= list->count() || DatabaseSearch::IsMessageRow(list->item(row)->text()))
        return -1;
    return row;
}

// Each page passes its own procedure name and clearing method to the shared search path.
void frmDatabase::cmdIDSearch_Click() { runSearch(m_item, "frmDatabase.cmdIDSearch_Click", &frmDatabase::ClearItemResults); }
void frmDatabase::cmdIPPrice_Click() { runSearch(m_market, "frmDatabase.cmdIPPrice_Click", &frmDatabase::ClearPriceResults); }
void frmDatabase::cmdSearch_Click() { runSearch(m_monster, "frmDatabase.cmdSearch_Click", &frmDatabase::ClearMonsterResults); }
void frmDatabase::txtIDSearch_Change() { searchTextChanged(m_item); }
void frmDatabase::txtIPItem_Change() { searchTextChanged(m_market); }
void frmDatabase::txtSearch_Change() { searchTextChanged(m_monster); }
void frmDatabase::cboIDSearch_Click() { focusSearchText(m_item); }
void frmDatabase::cboIPSearch_Click() { focusSearchText(m_market); }
void frmDatabase::cboSearch_Click() { focusSearchText(m_monster); }

// ---- Clearing ----

void frmDatabase::ClearItemResults()
{
    // All the parallel lists are cleared together, so they stay index-aligned for the next search.
    for (QListWidget *list : {lstIDItem, lstIDMembers, lstIDTradeable, lstIDQuest, lstIDInfo, lstIDPicture})
        clearList(list);
    for (QLabel *label : {lblIDName, lblIDMembers, lblIDTrade, lblIDQuest})
        label->clear();
    clearLink(lblIDInfo);
}

void frmDatabase::ClearPriceResults()
{
    for (QListWidget *list : {lstIPItem, lstIPPrice, lstIPPriceChange, lstIPGraph, lstIPReportURL, lstIPCategory, lstIPCategoryURL, lstIPMembers, lstIPInfo})
        clearList(list);
    for (QLabel *label : {lblIPName, lblIPPrice, lblIPPriceChange, lblIPMembers})
        label->clear();
    for (LinkLabel *link : {lblIPHistory, lblIPCategory, lblIPInfo, lblIPReport})
        clearLink(link);
}

void frmDatabase::ClearMonsterResults()
{
    // The picture is hidden and blanked, and both message labels are hidden, so no part of the old
    // result stays in view.
    picMonster->hide();
    picMonster->setPicture(imgBlank->pixmap().toImage());
    lblLoading->hide();
    lblError->hide();
    for (QListWidget *list : {lstMonsters, lstImage, lstInfo, lstMembers, lstCombat, lstHp, lstLocation})
        clearList(list);
    for (QLabel *label : {lblName, lblCombat, lblHp, lblMembers})
        label->clear();
    clearLink(lblInfo);
    lblLocation->clear();
    // The status line is also cleared on this page; the item and market clears leave their status
    // labels as they are.
    lblDownloading->clear();
}

// ---- Details and links ----

void frmDatabase::setLink(LinkLabel *label, const QString &address, const QString &caption)
{
    // Only fan-site addresses become links; any other address empties the label and removes its
    // link.
    if (!DatabaseSearch::IsSiteAddress(Hosts::current().fansite, address)) {
        clearLink(label);
        return;
    }
    // openLink later reads the address from Tag.
    label->Tag = address;
    label->setCursor(Qt::PointingHandCursor);
    // Text is set only when it differs, so an unchanged caption is not written again.
    if (label->text() != caption)
        label->setText(caption);
}

void frmDatabase::clearLink(LinkLabel *label)
{
    label->Tag.clear();
    label->unsetCursor();
    label->clear();
}

void frmDatabase::openLink(const LinkLabel *label)
{
    // The address comes from a page: it opens only as a web address, like a Links item.
    if (!vb::Trim(label->Tag).isEmpty())
        vb::passOver([&] { Links::openPage(label->Tag); });
}

void frmDatabase::lblIDInfo_Click() { openLink(lblIDInfo); }
void frmDatabase::lblIPCategory_Click() { openLink(lblIPCategory); }
void frmDatabase::lblIPHistory_Click() { openLink(lblIPHistory); }
void frmDatabase::lblIPInfo_Click() { openLink(lblIPInfo); }
void frmDatabase::lblIPReport_Click() { openLink(lblIPReport); }
void frmDatabase::lblInfo_Click() { openLink(lblInfo); }

void frmDatabase::lstIDItem_Click()
{
    vb::Procedure proc("frmDatabase.lstIDItem_Click");
    // The same index i is read from every parallel list of this page.
    const int i = pickedRow(lstIDItem);
    if (i < 0)
        return;
    // The old picture is hidden until the new one has loaded.
    proc.step([&] { fraPic->hide(); });
    proc.step([&] {
        lblIDName->setText(rowText(lstIDItem, i));
        lblIDMembers->setText(rowText(lstIDMembers, i));
        lblIDTrade->setText(rowText(lstIDTradeable, i));
        lblIDQuest->setText(rowText(lstIDQuest, i));
    });
    proc.step([&] { setLink(lblIDInfo, rowText(lstIDInfo, i)); });
    // This may wait on a download; a newer pick made meanwhile overtakes it.
    PrepareImage(rowText(lstIDPicture, i));
}

void frmDatabase::lstIPItem_Click()
{
    vb::Procedure proc("frmDatabase.lstIPItem_Click");
    const int i = pickedRow(lstIPItem);
    if (i < 0)
        return;
    proc.step([&] {
        lblIPName->setText(rowText(lstIPItem, i));
        lblIPPrice->setText(rowText(lstIPPrice, i));
        lblIPPriceChange->setText(rowText(lstIPPriceChange, i));
        lblIPMembers->setText(rowText(lstIPMembers, i));
    });
    // The category shows its name with an escaped ampersand as one ampersand (a label here shows
    // an ampersand as it stands).
    proc.step([&] {
        // The name is worked out before setLink, because setLink clears the text when the address
        // is not on the fan site.
        const QString name = mdlFunctions::StripAMP(rowText(lstIPCategory, i), false);
        setLink(lblIPCategory, rowText(lstIPCategoryURL, i), name);
        // Without a link, the category name still shows, as plain text.
        if (lblIPCategory->Tag.isEmpty())
            lblIPCategory->setText(name);
    });
    proc.step([&] { setLink(lblIPInfo, rowText(lstIPInfo, i)); });
    proc.step([&] { setLink(lblIPHistory, rowText(lstIPGraph, i)); });
    proc.step([&] { setLink(lblIPReport, rowText(lstIPReportURL, i)); });
}

void frmDatabase::lstMonsters_Click()
{
    vb::Procedure proc("frmDatabase.lstMonsters_Click");
    const int i = pickedRow(lstMonsters);
    if (i < 0)
        return;
    // The previous monster's picture is blanked and "Loading Image..." is shown while the new one
    // is fetched.
    proc.step([&] { picMonster->setPicture(imgBlank->pixmap().toImage()); });
    proc.step([&] { lblLoading->show(); });
    proc.step([&] {
        lblName->setText(rowText(lstMonsters, i));
        lblCombat->setText(rowText(lstCombat, i));
        lblHp->setText(rowText(lstHp, i));
        lblMembers->setText(rowText(lstMembers, i));
    });
    proc.step([&] { setLink(lblInfo, rowText(lstInfo, i)); });
    proc.step([&] { lblLocation->setText(rowText(lstLocation, i)); });
    // The image address comes from the same row index in lstImage.
    PrepareImage2(rowText(lstImage, i));
}

// ---- Pictures ----

frmDatabase::Cached frmDatabase::cachePicture(const QString &address, const int &pickCounter, int pick, QString &file)
{
    // No cache name, or an address off the fan site, yields Missing without any download.
    const QString name = DatabaseSearch::PictureCacheName(address);
    if (name.isEmpty() || !DatabaseSearch::IsSiteAddress(Hosts::current().fansite, address))
        return Cached::Missing;
    // The cache file lives in ImagePath, so Form_Load must have run first.
    file = QDir(ImagePath).filePath(name);
    // A file that is already cached is used without downloading.
    if (!DatabaseSearch::IsCachedFile(file)) {
        // pickCounter is a reference, so it sees picks made during these waits. For example, pick
        // 3 is downloading, the user picks another row, the counter becomes 4, and 4 != 3 gives
        // Overtaken.
        vb::serveEventLoop();
        if (!stillLoaded() || pickCounter != pick)
            return Cached::Overtaken;
        mdlFunctions::DownloadFileFromURL(address, file);
        if (!stillLoaded() || pickCounter != pick)
            return Cached::Overtaken;
    }
    // This is checked again after the download, since the download may not have produced a usable
    // file.
    return DatabaseSearch::IsCachedFile(file) ? Cached::Ready : Cached::Missing;
}

void frmDatabase::PrepareImage(const QString &address)
{
    vb::Procedure proc("frmDatabase.PrepareImage", address);
    // The counter is bumped on every call; cachePicture compares it with this call's own value.
    const int pick = ++m_itemPick;
    proc.step([&] { lblIDLoading->show(); });
    QString file;
    if (cachePicture(address, m_itemPick, pick, file) != Cached::Ready)
        return; // "Loading Image..." stays
    proc.step([&] { lblIDLoading->hide(); });
    // The picture is decoded from the cached file and scaled down to fit the 100x92 image.
    proc.step([&] { wbPic->setPixmap(QPixmap::fromImage(loadPicture(file, wbPic->size()))); });
    wbPic_DocumentComplete();
}

void frmDatabase::wbPic_DocumentComplete()
{
    // The picture frame is shown only while the result list has rows.
    vb::passOver([&] { fraPic->setVisible(lstIDItem->count() > 0); });
    vb::passOver([&] {
        if (lblIDLoading->isVisible())
            lblIDLoading->hide();
    });
}

void frmDatabase::PrepareImage2(const QString &address)
{
    vb::Procedure proc("frmDatabase.PrepareImage2", address);
    // The monster page has its own counter, so a pick on one page never overtakes a download on
    // the other.
    const int pick = ++m_monsterPick;
    proc.step([&] { lblError->hide(); });
    // Any address containing ".png" in any letter case gets the error message, with no download
    // and no picture.
    if (vb::LCaseAscii(address).contains(QLatin1String(".png"))) {
        proc.step([&] { picMonster->setPicture(imgBlank->pixmap().toImage()); });
        proc.step([&] { lblLoading->hide(); });
        proc.step([&] { lblError->show(); });
        return;
    }
    QString file;
    const Cached cached = cachePicture(address, m_monsterPick, pick, file);
    // An overtaken call changes nothing; the newer pick owns the controls.
    if (cached == Cached::Overtaken)
        return;
    // When the picture is Missing, "Loading Image..." stays and the box is shown blank.
    if (cached == Cached::Ready) {
        proc.step([&] { lblLoading->hide(); });
        proc.step([&] { picMonster->setPicture(loadPicture(file, picMonster->size())); });
    }
    // picMonster is shown whether the picture loaded or not.
    proc.step([&] { picMonster->show(); });
}

void frmDatabase::picMonster_Click()
{
    vb::Procedure proc("frmDatabase.picMonster_Click");
    // An empty result list means there is no picture to open.
    if (lstMonsters->count() < 1)
        return;
    // The current row of the names list selects the image address from the parallel lstImage list.
    const QString name = DatabaseSearch::PictureCacheName(rowText(lstImage, lstMonsters->currentRow()));
    if (name.isEmpty())
        return;
    // This is the same cache path that cachePicture builds from ImagePath and the cache name.
    const QString file = QDir(ImagePath).filePath(name);
    // Only a picture goes to the picture viewer: a downloaded file of any other kind is never opened.
    if (DatabaseSearch::IsPictureFile(file))
        proc.step([&] { mdlFunctions::OpenFile(file, this, true); });
}
