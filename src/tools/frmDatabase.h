#pragma once
// The database window: three pages (the item database, the market prices and the monster
// database of the fan site), each a search box over a result list with the picked row's details,
// links to the fan site and, on the item and monster pages, its picture. The three page buttons
// along the top latch like tabs; the main window's menu turns the page through DatabaseWindowPort.

#include "core/DatabaseSearch.h"
#include "core/WindowPorts.h"

#include <QLabel>
#include <QStringList>
#include <QVector>
#include <QWidget>
#include <utility>
#include <vector>

class PictureBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class skinButton;

// A label that opens the address in Tag when clicked (with a pointing hand while it holds one).
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(QWidget *parent = nullptr);
    QString Tag;

signals:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

class frmDatabase : public QWidget, public DatabaseWindowPort {
    Q_OBJECT

public:
    explicit frmDatabase(QWidget *parent = nullptr);

    // The picture cache folder: Images in the program folder (the program folder when that
    // folder cannot be made).
    QString ImagePath;

    // ---- Controls, by their design names ----
    skinButton *cmdItem = nullptr, *cmdMarket = nullptr, *cmdMonster = nullptr;
    QGroupBox *fraItemDB = nullptr, *fraMarketDB = nullptr, *fraMonsterDB = nullptr;

    // Item page.
    QLineEdit *txtIDSearch = nullptr;
    QComboBox *cboIDSearch = nullptr;
    skinButton *cmdIDSearch = nullptr;
    QCheckBox *cheIDPages = nullptr;
    QLabel *lblIDDownloading = nullptr;
    QListWidget *lstIDItem = nullptr, *lstIDPicture = nullptr, *lstIDInfo = nullptr, *lstIDMembers = nullptr,
                *lstIDTradeable = nullptr, *lstIDQuest = nullptr;
    QLabel *lblIDName = nullptr, *lblIDMembers = nullptr, *lblIDTrade = nullptr, *lblIDQuest = nullptr;
    LinkLabel *lblIDInfo = nullptr;
    QGroupBox *fraPic = nullptr;
    QLabel *wbPic = nullptr; // the item's picture, decoded from the cached file
    QLabel *lblIDLoading = nullptr;

    // Market page.
    QLineEdit *txtIPItem = nullptr;
    QComboBox *cboIPSearch = nullptr;
    skinButton *cmdIPPrice = nullptr;
    QCheckBox *cheIPPages = nullptr;
    QLabel *lblIPItem = nullptr;
    QListWidget *lstIPItem = nullptr, *lstIPPrice = nullptr, *lstIPPriceChange = nullptr, *lstIPInfo = nullptr,
                *lstIPMembers = nullptr, *lstIPGraph = nullptr, *lstIPCategory = nullptr, *lstIPCategoryURL = nullptr,
                *lstIPReportURL = nullptr;
    QLabel *lblIPName = nullptr, *lblIPPrice = nullptr, *lblIPPriceChange = nullptr, *lblIPMembers = nullptr;
    LinkLabel *lblIPCategory = nullptr, *lblIPInfo = nullptr, *lblIPHistory = nullptr, *lblIPReport = nullptr;

    // Monster page.
    QLineEdit *txtSearch = nullptr;
    QComboBox *cboSearch = nullptr;
    skinButton *cmdSearch = nullptr;
    QCheckBox *chePages = nullptr;
    QLabel *lblDownloading = nullptr;
    QListWidget *lstMonsters = nullptr, *lstImage = nullptr, *lstInfo = nullptr, *lstMembers = nullptr, *lstCombat = nullptr,
                *lstHp = nullptr, *lstLocation = nullptr;
    QLabel *lblName = nullptr, *lblCombat = nullptr, *lblHp = nullptr, *lblMembers = nullptr, *lblLocation = nullptr;
    LinkLabel *lblInfo = nullptr;
    PictureBox *picMonster = nullptr;
    QLabel *lblLoading = nullptr, *lblError = nullptr;
    QLabel *imgBlank = nullptr; // holds no picture; its empty picture blanks picMonster

    // ---- DatabaseWindowPort ----
    QWidget *form() override { return this; }
    // The page handlers (also the page buttons' clicks).
    void cmdItem_Click() override;
    void cmdMarket_Click() override;
    void cmdMonster_Click() override;

public slots:
    void Form_Load();

    void cmdIDSearch_Click();
    void txtIDSearch_Change();
    void cboIDSearch_Click();
    void lstIDItem_Click();
    void lblIDInfo_Click();
    void wbPic_DocumentComplete();

    void cmdIPPrice_Click();
    void txtIPItem_Change();
    void cboIPSearch_Click();
    void lstIPItem_Click();
    void lblIPCategory_Click();
    void lblIPHistory_Click();
    void lblIPInfo_Click();
    void lblIPReport_Click();

    void cmdSearch_Click();
    void txtSearch_Change();
    void cboSearch_Click();
    void lstMonsters_Click();
    void lblInfo_Click();
    void picMonster_Click();

private:
    // The controls that play the same part on each page.
    struct SearchPage {
        QLineEdit *text = nullptr;
        QComboBox *area = nullptr;
        skinButton *search = nullptr;
        QCheckBox *firstPageOnly = nullptr;
        QLabel *status = nullptr;
        QVector<QListWidget *> lists; // in the order of the page's row fields; the names first
        const DatabaseSearch::Pages *pages = nullptr;
    };
    class PageListener;

    void buildPageButtons();
    void buildItemPage();
    void buildMarketPage();
    void buildMonsterPage();
    // The names and handlers of a page's search controls and lists.
    using Handler = void (frmDatabase::*)();
    struct PageDesign {
        const char *area;
        QStringList areas;
        const char *text, *search, *searchTip, *check, *status, *results;
        std::vector<std::pair<QListWidget **, const char *>> fieldLists; // after the results, in field order
        Handler searchClick, textChange, areaClick, rowClick;
    };
    // A page's frame with what every page starts with: the search row, the first-page-only box,
    // the status label and the result lists, wired to the page's handlers.
    QGroupBox *buildSearchPage(const char *frameName, SearchPage &page, const PageDesign &design);
    QLabel *detailLabel(QWidget *frame, const char *name, const char *caption, int y, int height = 16);
    LinkLabel *linkLabel(QWidget *frame, const char *name, const char *caption, int y, const QString &tip);

    bool stillLoaded() const;
    void showPage(const QString &caption, skinButton *button, QGroupBox *frame, QLineEdit *text);
    // The search procedure shared by the three pages.
    void runSearch(SearchPage &page, const char *procName, void (frmDatabase::*clear)());
    void enableSearch(SearchPage &page, bool enabled);
    void searchTextChanged(SearchPage &page);
    void focusSearchText(SearchPage &page);
    // The row picked in list, when it is a result row (not a message); -1 otherwise.
    static int pickedRow(const QListWidget *list);

    void ClearItemResults();
    void ClearPriceResults();
    void ClearMonsterResults();
    void PrepareImage(const QString &address);
    void PrepareImage2(const QString &address);

    enum class Cached { Ready, Missing, Overtaken };
    // The picture's cache file, downloaded first when it is missing. Overtaken when a newer pick
    // (pickCounter no longer pick) or the window's closing came while it waited.
    Cached cachePicture(const QString &address, const int &pickCounter, int pick, QString &file);
    // A link label showing "Click Here" (or caption) for an address on the fan site; any other
    // address leaves the label empty and without a link.
    void setLink(LinkLabel *label, const QString &address, const QString &caption = QStringLiteral("Click Here"));
    static void clearLink(LinkLabel *label);
    void openLink(const LinkLabel *label);

    SearchPage m_item, m_market, m_monster;
    int m_itemPick = 0;
    int m_monsterPick = 0;
};
