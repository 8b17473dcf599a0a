// The database window on the loopback fan site: page switching (also through the menu's port),
// the search controls during a search, rows and links picked in the middle of one, closing the
// window while it reads, the detail display, the link labels through the shell recorder, and the
// item and monster pictures with their cache.

#include "DatabaseFixturePages.h"
#include "FixtureHttpServer.h"
#include "HeldReply.h"
#include "HostileAddresses.h"
#include "TestSandbox.h"
#include "core/Hosts.h"
#include "core/ItemDatabase.h"
#include "core/MonsterDatabase.h"
#include "core/PriceGuide.h"
#include "core/WindowPorts.h"
#include "platform/Forms.h"
#include "skins/PictureBox.h"
#include "skins/skinButton.h"
#include "tools/ToolsForms.h"
#include "tools/frmDatabase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <mutex>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

// Collects the row texts in order, so a whole list can be compared in one expectation.
QStringList entries(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// A FIFO in the picture cache. Should the window open it, the open would wait for a writer for
// ever: past a ceiling a writer comes and goes, so the test ends (and fails) instead of hanging.
class CachedFifo {
public:
    // Creates the FIFO at the cache path with owner-only rights, and starts the watchdog thread at
    // once.
    explicit CachedFifo(const QString &path) : m_path(path.toStdString())
    {
        ::mkfifo(m_path.c_str(), 0600);
        m_watchdog = std::thread([this] {
            std::unique_lock lock(m_mutex);
            // With the predicate, wait_for returns true as soon as the destructor sets m_done. A
            // test that finishes within 30 seconds therefore never opens the FIFO from this side.
            if (m_wake.wait_for(lock, std::chrono::seconds(30), [this] { return m_done; }))
                return;
            while (!m_done) {
                struct stat st {};
                // lstat does not follow a symlink, and S_ISFIFO ensures only a FIFO still at the
                // path is touched.
                if (::lstat(m_path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode)) {
                    // A write-only, non-blocking open of a FIFO fails while no reader has it open.
                    // Success therefore means the window is reading it, and closing the descriptor
                    // right away gives that reader end of file, so it stops waiting.
                    const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                    if (fd >= 0) {
                        m_opened = true;
                        ::close(fd);
                    }
                }
                // wait_for releases the mutex while it sleeps, so the destructor can take it to
                // set m_done. The loop checks again every 10 ms.
                m_wake.wait_for(lock, std::chrono::milliseconds(10));
            }
        });
    }
    ~CachedFifo()
    {
        {
            // m_done is set under the mutex, so the watchdog's predicate cannot miss it between
            // its check and its wait.
            std::lock_guard lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        // The thread must be joined before the members it uses are destroyed.
        m_watchdog.join();
    }
    // The window opened the FIFO (and waited for the ceiling).
    bool opened() const { return m_opened; }

private:
    std::string m_path;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    // Guarded by m_mutex. It is read only by the watchdog and written only by the destructor.
    bool m_done = false;
    // Atomic because the test thread reads it through opened() without taking the mutex.
    std::atomic<bool> m_opened{false};
    std::thread m_watchdog;
};

} // namespace

// Each test gets a fresh sandbox and a fan-site server on its own loopback address. The window
// reaches the server through the host settings applied in SetUp.
class DatabaseWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        HostSettings h = Hosts::defaults();
        h.fansite = fansite.baseUrl();
        // The site name shows up in the window's messages, as in "Fan Base appears to be down.".
        h.fansitename = QStringLiteral("Fan Base");
        Hosts::set(h);
        registerToolsForms();
    }

    // The window is shown and made active so that hasFocus and isVisible hold in the tests.
    frmDatabase *open()
    {
        auto *w = platform::Forms::get<frmDatabase>(QStringLiteral("frmDatabase"));
        w->show();
        QApplication::setActiveWindow(w);
        return w;
    }
    // Routes by the path and query of a full address, the same form that requests() records.
    void route(const QUrl &address, const QByteArray &body) { fansite.route(fixture::targetOf(address), FixtureResponse::ok(body)); }
    // The three item pages of a search for "rune" with 53 results.
    void routeThreeItemPages()
    {
        // 25 rows per page: page 1 gets rows 1 to 25, page 2 rows 26 to 50, and page 3 rows 51 to
        // min(75, 53) = 53.
        for (int n = 1; n <= 3; ++n)
            route(ItemDatabase::Address(n, QStringLiteral("Name"), QStringLiteral("rune")),
                  fixture::itemListPage("53", n, 3, fixture::itemRows(n * 25 - 24, std::min(n * 25, 53))));
    }
    // The target of item page n for the "rune" name search, used to hold a reply or to count
    // requests.
    static QByteArray itemPage(int n) { return fixture::targetOf(ItemDatabase::Address(n, QStringLiteral("Name"), QStringLiteral("rune"))); }
    void searchItems(frmDatabase *w, const char *text = "rune")
    {
        w->txtIDSearch->setText(QString::fromLatin1(text));
        w->cmdIDSearch_Click();
    }
    QList<QByteArray> targets() const
    {
        QList<QByteArray> out;
        for (const FixtureRequest &r : fansite.requests())
            out << r.target;
        return out;
    }
    // Counts repeated requests too, so a second download of the same picture would show.
    int requestsFor(const QByteArray &target) const { return int(targets().count(target)); }
    QStringList webCalls() const
    {
        QStringList out;
        // Calls of any kind other than a web address get an "other: " prefix, so opening a link as
        // a local path cannot pass for a web call.
        for (const platform::ShellRecorder::Call &c : sb.shell.calls())
            out << (c.kind == platform::ShellRecorder::Call::WebAddress ? c.target : QStringLiteral("other: ") + c.target);
        return out;
    }
    // An absolute address on the fixture site, in the form the shell recorder gets.
    QString site(const char *path) const { return fansite.baseUrl() + QString::fromLatin1(path); }

    TestSandbox sb;
    FixtureHttpServer fansite{QHostAddress(QStringLiteral("127.0.0.5"))};
};

TEST_F(DatabaseWindow, OpensOnTheMarketPage)
{
    frmDatabase *w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Market Price Database"));
    EXPECT_TRUE(w->cmdMarket->Value());
    EXPECT_FALSE(w->cmdItem->Value());
    EXPECT_TRUE(w->fraMarketDB->isVisible());
    EXPECT_FALSE(w->fraItemDB->isVisible());
    EXPECT_EQ(w->cboIDSearch->currentText(), QStringLiteral("Name"));
    EXPECT_EQ(w->cboIPSearch->currentText(), QStringLiteral("All Categories"));
    EXPECT_EQ(w->cboSearch->currentText(), QStringLiteral("Name"));
    // The market category box has ten entries, "All Categories" among them.
    EXPECT_EQ(w->cboIPSearch->count(), 10);
    // All three search boxes are empty, so their buttons start disabled.
    for (skinButton *search : {w->cmdIDSearch, w->cmdIPPrice, w->cmdSearch})
        EXPECT_FALSE(search->isEnabled());
    // The picture cache is the Images folder in the sandbox, and the window creates it.
    EXPECT_EQ(w->ImagePath, sb.path(QStringLiteral("Images")));
    EXPECT_TRUE(QFileInfo(w->ImagePath).isDir());
    EXPECT_EQ(w->cmdItem->toolTip(), QStringLiteral("Switch to the Item Database."));
    EXPECT_EQ(w->cheIPPages->toolTip(), QStringLiteral("Tick this box if you want to receive the first 200 results."));
}

TEST_F(DatabaseWindow, ThePictureCacheFallsBackToTheProgramFolder)
{
    // A file named Images stands where the folder would go, so the window uses the program folder
    // for its cache instead.
    sb.writeFile(QStringLiteral("Images"), "not a folder");
    frmDatabase *w = open();
    EXPECT_EQ(w->ImagePath, sb.folder());
}

TEST_F(DatabaseWindow, PageSwitching)
{
    frmDatabase *w = open();
    // The menu reaches the window through the port, and the port is the window itself, so these
    // handlers are the window's own.
    DatabaseWindowPort *menu = DatabaseWindowPort::get();
    ASSERT_EQ(menu, static_cast<DatabaseWindowPort *>(w));
    struct Case {
        void (DatabaseWindowPort::*handler)();
        const char *caption;
        skinButton *pressed;
        QGroupBox *frame;
        QLineEdit *focus;
    };
    // The last case comes back to the Item page after a full round, to check that switching back
    // restores it.
    const Case cases[] = {
        {&DatabaseWindowPort::cmdItem_Click, "Item Database", w->cmdItem, w->fraItemDB, w->txtIDSearch},
        {&DatabaseWindowPort::cmdMonster_Click, "Monster Database", w->cmdMonster, w->fraMonsterDB, w->txtSearch},
        {&DatabaseWindowPort::cmdMarket_Click, "Market Price Database", w->cmdMarket, w->fraMarketDB, w->txtIPItem},
        {&DatabaseWindowPort::cmdItem_Click, "Item Database", w->cmdItem, w->fraItemDB, w->txtIDSearch},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.caption);
        (menu->*c.handler)();
        EXPECT_EQ(w->windowTitle(), QString::fromLatin1(c.caption));
        for (skinButton *b : {w->cmdItem, w->cmdMarket, w->cmdMonster})
            EXPECT_EQ(b->Value(), b == c.pressed) << b->objectName().toStdString();
        for (QGroupBox *f : {w->fraItemDB, w->fraMarketDB, w->fraMonsterDB})
            EXPECT_EQ(f->isVisible(), f == c.frame) << f->objectName().toStdString();
        // Each page puts the focus on its own search box.
        EXPECT_TRUE(c.focus->hasFocus());
    }

    // Clicking the pressed page button leaves it pressed and keeps the page; another one turns it.
    QTest::mouseClick(w->cmdItem, Qt::LeftButton);
    EXPECT_TRUE(w->cmdItem->Value());
    EXPECT_TRUE(w->fraItemDB->isVisible());
    QTest::mouseClick(w->cmdMonster, Qt::LeftButton);
    EXPECT_TRUE(w->cmdMonster->Value());
    EXPECT_FALSE(w->cmdItem->Value());
    EXPECT_TRUE(w->fraMonsterDB->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Monster Database"));
}

TEST_F(DatabaseWindow, TheSearchButtonFollowsTheText)
{
    frmDatabase *w = open();
    w->cmdItem_Click();
    QTest::keyClicks(w->txtIDSearch, QStringLiteral(" "));
    // A single space is enough to enable the button.
    EXPECT_TRUE(w->cmdIDSearch->isEnabled()); // not trimmed for this
    w->txtIDSearch->clear();
    EXPECT_FALSE(w->cmdIDSearch->isEnabled());

    // A blank search text fetches nothing and puts the focus back.
    w->txtIDSearch->setText(QStringLiteral("   "));
    w->lstIDItem->setFocus();
    // The focus starts on the list, so regaining it shows the blank search moved it back.
    w->cmdIDSearch_Click();
    EXPECT_TRUE(fansite.requests().isEmpty());
    EXPECT_TRUE(w->txtIDSearch->hasFocus());

    // Enter in the search box runs the search.
    routeThreeItemPages();
    w->txtIDSearch->setText(QStringLiteral("rune"));
    QTest::keyClick(w->txtIDSearch, Qt::Key_Return);
    // All three pages are read in one search, giving 53 rows.
    EXPECT_EQ(w->lstIDItem->count(), 53);
    EXPECT_EQ(w->txtIDSearch->text(), QStringLiteral("rune"));
}

TEST_F(DatabaseWindow, SearchControlsAreOffDuringASearch)
{
    frmDatabase *w = open();
    // Per page: the search box, the area box, the search button, the first-page box, the address
    // of the single result page, its content, and the handler that starts the search.
    struct Case { QLineEdit *text; QComboBox *area; skinButton *search; QCheckBox *firstPage; QUrl address; QByteArray page; void (frmDatabase::*run)(); };
    const Case cases[] = {
        {w->txtIDSearch, w->cboIDSearch, w->cmdIDSearch, w->cheIDPages, ItemDatabase::Address(1, "Name", "rune"),
         fixture::itemListPage("3", 1, 1, fixture::itemRows(1, 3)), &frmDatabase::cmdIDSearch_Click},
        {w->txtIPItem, w->cboIPSearch, w->cmdIPPrice, w->cheIPPages, PriceGuide::MarketAddress(1, "All Categories", "rune"),
         fixture::marketPage("3", 1, 1, 1, 3), &frmDatabase::cmdIPPrice_Click},
        {w->txtSearch, w->cboSearch, w->cmdSearch, w->chePages, MonsterDatabase::Address(1, "Name", "rune"),
         fixture::monsterListPage("3", 1, 1, fixture::monsterRows(1, 3)), &frmDatabase::cmdSearch_Click},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text->objectName().toStdString());
        const QByteArray target = fixture::targetOf(c.address);
        route(c.address, c.page);
        c.text->setText(QStringLiteral("rune"));
        // The four search controls of the page plus the three page buttons. All seven must be off
        // while the page is on its way.
        std::vector<QWidget *> controls = {c.text, c.area, c.search, c.firstPage, w->cmdItem, w->cmdMarket, w->cmdMonster};
        int offMeanwhile = 0;
        // While the page is on its way.
        HeldReply meanwhile(fansite, target, [&] {
            for (QWidget *control : controls)
                offMeanwhile += control->isEnabled() ? 0 : 1;
            // The menu can still turn the page; the page buttons stay off.
            w->cmdItem_Click();
        });
        (w->*c.run)();
        EXPECT_TRUE(meanwhile.ran());
        EXPECT_EQ(offMeanwhile, 7);
        // When the search ends, every one of the seven controls is enabled again.
        for (QWidget *control : controls)
            EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Item Database"));
        EXPECT_TRUE(w->fraItemDB->isVisible());
    }
}

TEST_F(DatabaseWindow, ARowPickedDuringTheSearch)
{
    routeThreeItemPages();
    frmDatabase *w = open();
    w->cmdItem_Click();
    QString pickedMeanwhile;
    // Page 1 is listed and page 2 is on its way.
    HeldReply pick(
        fansite, itemPage(2),
        [&] {
            // Row 3 is the fourth row, "Item 4". Its details are shown even though the search is
            // still running.
            w->lstIDItem->setCurrentRow(3);
            pickedMeanwhile = w->lblIDName->text();
        },
        1, [&] { return w->lstIDItem->count() == 25; });
    searchItems(w);
    EXPECT_TRUE(pick.ran());
    EXPECT_EQ(pickedMeanwhile, QStringLiteral("Item 4"));
    EXPECT_EQ(w->lstIDItem->count(), 53);
    EXPECT_EQ(w->lstIDQuest->count(), 53);
    // Appending pages 2 and 3 keeps the earlier pick and its details.
    EXPECT_EQ(w->lblIDName->text(), QStringLiteral("Item 4"));
    // lstIDQuest is filled row by row with lstIDItem, so both end up with 53 rows.
    EXPECT_EQ(w->lblIDDownloading->text(), QStringLiteral("Browsing 53 item(s)."));
    EXPECT_TRUE(w->txtIDSearch->hasFocus());
}

TEST_F(DatabaseWindow, ClosingTheWindowStopsTheSearch)
{
    routeThreeItemPages();
    frmDatabase *w = open();
    w->cmdItem_Click();
    QPointer<frmDatabase> alive = w;
    // Closed while page 2 is on its way.
    HeldReply closing(fansite, itemPage(2), [&] { w->close(); });
    searchItems(w);
    EXPECT_TRUE(closing.ran());
    EXPECT_FALSE(platform::Forms::isLoaded(QStringLiteral("frmDatabase")));
    // The search stops at its next check, so page 3 is never requested.
    EXPECT_EQ(requestsFor(itemPage(3)), 0);
    // The window is unloaded but not deleted yet, and it still holds page 1's 25 rows.
    ASSERT_TRUE(alive);
    EXPECT_EQ(w->lstIDItem->count(), 25);
    // Deleted once its search has returned.
    EXPECT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 30000));
}

TEST_F(DatabaseWindow, ItemDetailsAndLinks)
{
    // Three links: one relative to the fan site with encoded ampersands, one javascript: address,
    // and one absolute address on another host.
    QByteArray rows = fixture::itemRow(1, "Rune Axe", "/items.php?id=1&amp;x=y&amp;z=w") + fixture::itemRow(2, "Evil", "javascript:alert(1)") +
                      fixture::itemRow(3, "Elsewhere", "http://evil.example/x");
    route(ItemDatabase::Address(1, "Name", "rune"), fixture::itemListPage("3", 1, 1, rows));
    frmDatabase *w = open();
    w->cmdItem_Click();
    searchItems(w);
    ASSERT_EQ(entries(w->lstIDItem), (QStringList{"Rune Axe", "Evil", "Elsewhere"}));

    w->lstIDItem->setCurrentRow(0);
    EXPECT_EQ(w->lblIDName->text(), QStringLiteral("Rune Axe"));
    EXPECT_EQ(w->lblIDMembers->text(), QStringLiteral("Yes"));
    EXPECT_EQ(w->lblIDTrade->text(), QStringLiteral("Yes"));
    EXPECT_EQ(w->lblIDQuest->text(), QStringLiteral("Quest 1"));
    EXPECT_EQ(w->lblIDInfo->text(), QStringLiteral("Click Here"));
    EXPECT_EQ(w->lblIDInfo->cursor().shape(), Qt::PointingHandCursor);
    QTest::mouseClick(w->lblIDInfo, Qt::LeftButton);
    // The relative link is resolved against the fan site, and its "&amp;" entities are decoded
    // into plain ampersands.
    EXPECT_EQ(webCalls(), QStringList{site("/items.php?id=1&x=y&z=w")});

    // Links that leave the fan site are not shown as links and open nothing.
    for (int row : {1, 2}) {
        w->lstIDItem->setCurrentRow(row);
        EXPECT_EQ(w->lblIDInfo->text(), QString()) << row;
        EXPECT_TRUE(w->lblIDInfo->Tag.isEmpty()) << row;
        EXPECT_EQ(w->lblIDInfo->cursor().shape(), Qt::ArrowCursor) << row;
        QTest::mouseClick(w->lblIDInfo, Qt::LeftButton);
    }
    EXPECT_EQ(webCalls().size(), 1);

    // A new search empties the details and the link.
    route(ItemDatabase::Address(1, "Name", "none"), fixture::itemListPage("0", 1, 1, {}));
    searchItems(w, "none");
    EXPECT_EQ(entries(w->lstIDItem), QStringList{"No Matches Found."});
    EXPECT_EQ(w->lblIDName->text(), QString());
    EXPECT_TRUE(w->lblIDInfo->Tag.isEmpty());
    // The message row is no result: picking it changes nothing.
    const int before = fansite.requests().size();
    w->lstIDItem->setCurrentRow(0);
    EXPECT_EQ(w->lblIDName->text(), QString());
    EXPECT_EQ(w->lblIDInfo->text(), QString());
    EXPECT_EQ(fansite.requests().size(), before);
    EXPECT_TRUE(sb.errorLogLines().isEmpty());
}

// A link label opens its address only as a web address, never as a local file or folder, a
// program or another scheme, whatever a page put there.
TEST_F(DatabaseWindow, ALinkOpensOnlyAWebAddress)
{
    frmDatabase *w = open();
    // The six link labels of all three pages, each with its click handler.
    const std::pair<LinkLabel *, void (frmDatabase::*)()> links[] = {
        {w->lblIDInfo, &frmDatabase::lblIDInfo_Click},     {w->lblIPCategory, &frmDatabase::lblIPCategory_Click},
        {w->lblIPHistory, &frmDatabase::lblIPHistory_Click}, {w->lblIPInfo, &frmDatabase::lblIPInfo_Click},
        {w->lblIPReport, &frmDatabase::lblIPReport_Click}, {w->lblInfo, &frmDatabase::lblInfo_Click},
    };
    QStringList opened;
    for (const auto &[label, click] : links) {
        SCOPED_TRACE(label->objectName().toStdString());
        for (const QString &address : hostileAddresses(sb)) {
            // The hostile address goes straight into Tag, the way a parsed page would put it
            // there. The recorded calls must then stay equal to the list of links opened so far.
            label->Tag = address;
            (w->*click)();
            EXPECT_EQ(webCalls().join(u' ').toStdString(), opened.join(u' ').toStdString()) << address.toStdString();
        }
        // A fan-site address opens exactly once as a web address. It is added to opened, so the
        // next label is compared against the full list.
        label->Tag = site("/items.php?id=1");
        (w->*click)();
        opened << site("/items.php?id=1");
        EXPECT_EQ(webCalls().join(u' ').toStdString(), opened.join(u' ').toStdString());
    }
}

TEST_F(DatabaseWindow, MarketDetailsAndLinks)
{
    // Row 7 is not for members, its price went down, and its category contains an encoded
    // ampersand. Row 8 is for members with no change, and its other fields keep the fixture's
    // defaults.
    const QByteArray rows = fixture::marketRow(7, "Rune Axe", false, fixture::Change::Down, "Cooking, Food &amp; Apparel") +
                            fixture::marketRow(8, "Rune Bar", true, fixture::Change::None);
    // The search address is built from the plain category name with a single ampersand.
    route(PriceGuide::MarketAddress(1, "Cooking, Food & Apparel", "rune"), fixture::marketPage("2", 1, 1, 1, 2, rows));
    frmDatabase *w = open();
    w->cboIPSearch->setCurrentIndex(w->cboIPSearch->findText(QStringLiteral("Cooking, Food & Apparel")));
    w->txtIPItem->setText(QStringLiteral("rune"));
    w->cmdIPPrice_Click();
    ASSERT_EQ(targets().size(), 1);
    // The chosen category goes into the request as search_area=3.
    EXPECT_TRUE(targets()[0].contains("&search_area=3&"));
    ASSERT_EQ(entries(w->lstIPItem), (QStringList{"Rune Axe", "Rune Bar"}));
    EXPECT_EQ(w->lblIPItem->text(), QStringLiteral("Browsing 2 item(s)."));

    w->lstIPItem->setCurrentRow(0);
    EXPECT_EQ(w->lblIPName->text(), QStringLiteral("Rune Axe"));
    // The price is shown with a thousands separator and the "gp" unit.
    EXPECT_EQ(w->lblIPPrice->text(), QStringLiteral("7,000 gp"));
    EXPECT_EQ(w->lblIPPriceChange->text(), QStringLiteral("Decreased by 7"));
    EXPECT_EQ(w->lblIPMembers->text(), QStringLiteral("No"));
    // The category shows one ampersand; its list keeps the text as the site wrote it.
    EXPECT_EQ(w->lblIPCategory->text(), QStringLiteral("Cooking, Food & Apparel"));
    EXPECT_EQ(w->lstIPCategory->item(0)->text(), QStringLiteral("Cooking, Food &amp; Apparel"));
    // All four market links are live for this row. Each is clicked once, which gives the four web
    // calls below in order.
    for (LinkLabel *link : {w->lblIPCategory, w->lblIPHistory, w->lblIPInfo, w->lblIPReport}) {
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor) << link->objectName().toStdString();
        QTest::mouseClick(link, Qt::LeftButton);
    }
    EXPECT_EQ(w->lblIPReport->text(), QStringLiteral("Click Here"));
    EXPECT_EQ(webCalls(), (QStringList{site("/priceguide.php?cat=4"), site("/graph.php?id=7"), site("/priceguide.php?report=7&show=1"),
                                       site("/report.php?id=7&y=2")}));

    w->lstIPItem->setCurrentRow(1);
    // The second row has no price change and belongs to another category.
    EXPECT_EQ(w->lblIPPriceChange->text(), QStringLiteral("No Change"));
    EXPECT_EQ(w->lblIPMembers->text(), QStringLiteral("Yes"));
    EXPECT_EQ(w->lblIPCategory->text(), QStringLiteral("Armour & Weapons"));
    EXPECT_TRUE(sb.errorLogLines().isEmpty());
}

TEST_F(DatabaseWindow, MarketMessagesGoIntoTheStatusToo)
{
    // A body that is not a result page counts as the site being down. The message uses the site
    // name from SetUp.
    route(PriceGuide::MarketAddress(1, "All Categories", "rune"), "<html>Page Not Found</html>");
    frmDatabase *w = open();
    w->txtIPItem->setText(QStringLiteral("rune"));
    w->cmdIPPrice_Click();
    EXPECT_EQ(entries(w->lstIPItem), QStringList{"Fan Base appears to be down."});
    EXPECT_EQ(w->lblIPItem->text(), QStringLiteral("Fan Base appears to be down."));
    // Picking the message row fills no details.
    w->lstIPItem->setCurrentRow(0);
    EXPECT_EQ(w->lblIPName->text(), QString());
}

TEST_F(DatabaseWindow, ItemPictures)
{
    QByteArray rows;
    for (int i = 1; i <= 3; ++i)
        rows += fixture::itemRow(i, "Item " + fixture::num(i));
    route(ItemDatabase::Address(1, "Name", "rune"), fixture::itemListPage("3", 1, 1, rows));
    fansite.route("/img/items/2.gif", FixtureResponse::ok(fixture::tinyGif()));
    QDir().mkpath(sb.path(QStringLiteral("Images")));
    // The cache file name is the picture's address path with its slashes turned into underscores:
    // "/img/items/1.gif" becomes "img_items_1.gif".
    sb.writeFile(QStringLiteral("Images/img_items_1.gif"), fixture::tinyGif());
    frmDatabase *w = open();
    w->cmdItem_Click();
    searchItems(w);

    // In the cache: shown without a download.
    w->lstIDItem->setCurrentRow(0);
    EXPECT_EQ(requestsFor("/img/items/1.gif"), 0);
    EXPECT_TRUE(w->fraPic->isVisible());
    EXPECT_FALSE(w->wbPic->pixmap().isNull());
    EXPECT_FALSE(w->lblIDLoading->isVisible());

    // Not yet cached: downloaded into the cache, then shown.
    w->lstIDItem->setCurrentRow(1);
    EXPECT_EQ(requestsFor("/img/items/2.gif"), 1);
    // The download is written to the cache unchanged, byte for byte.
    EXPECT_EQ(sb.readFile(QStringLiteral("Images/img_items_2.gif")), fixture::tinyGif());
    EXPECT_TRUE(w->fraPic->isVisible());

    // A picture the site does not have: "Loading Image..." stays, no picture frame.
    w->lstIDItem->setCurrentRow(2);
    // The missing picture is asked for once, and its failure leaves the loading text up with no
    // frame.
    EXPECT_EQ(requestsFor("/img/items/3.gif"), 1);
    EXPECT_TRUE(w->lblIDLoading->isVisible());
    EXPECT_FALSE(w->fraPic->isVisible());

    // The frame stays across a new search until the next pick.
    w->lstIDItem->setCurrentRow(0);
    ASSERT_TRUE(w->fraPic->isVisible());
    searchItems(w);
    EXPECT_TRUE(w->fraPic->isVisible());
    // The new search downloads no picture, and the earlier download is not repeated.
    EXPECT_EQ(requestsFor("/img/items/2.gif"), 1);
}

// A cache entry that is no file with a picture in it counts as missing: an empty file, or one that is
// not a regular file (a FIFO would keep its reader waiting for ever). It is fetched again, and never
// opened; nor is it handed to the picture viewer.
TEST_F(DatabaseWindow, ACacheEntryThatIsNoPictureFileIsFetchedAgain)
{
    // Two item rows whose cache entries are spoiled, plus one monster row used later for the
    // picture click.
    route(ItemDatabase::Address(1, "Name", "rune"), fixture::itemListPage("2", 1, 1, fixture::itemRow(1, "Empty") + fixture::itemRow(2, "Fifo")));
    route(MonsterDatabase::Address(1, "Name", "g"), fixture::monsterListPage("1", 1, 1, fixture::monsterPictureRow(1, "Goblin")));
    for (const char *picture : {"/img/items/1.gif", "/img/items/2.gif", "/img/npcimg/1.gif"})
        fansite.route(picture, FixtureResponse::ok(fixture::tinyGif()));
    QDir().mkpath(sb.path(QStringLiteral("Images")));
    // An empty cache file must count as missing.
    sb.writeFile(QStringLiteral("Images/img_items_1.gif"), QByteArray());
    // The FIFO stands where picture 2 would be cached. Reading it would block until the watchdog's
    // ceiling.
    CachedFifo fifo(sb.path(QStringLiteral("Images/img_items_2.gif")));
    frmDatabase *w = open();
    w->cmdItem_Click();
    searchItems(w);
    ASSERT_EQ(entries(w->lstIDItem), (QStringList{"Empty", "Fifo"}));

    const std::pair<const char *, const char *> pictures[] = {{"/img/items/1.gif", "Images/img_items_1.gif"},
                                                              {"/img/items/2.gif", "Images/img_items_2.gif"}};
    for (int row = 0; row < 2; ++row) {
        const auto &[address, file] = pictures[row];
        SCOPED_TRACE(address);
        w->lstIDItem->setCurrentRow(row);
        // Each spoiled entry is downloaded exactly once, replaced by the real picture, and then
        // shown.
        EXPECT_EQ(requestsFor(address), 1);
        EXPECT_EQ(sb.readFile(QString::fromLatin1(file)), fixture::tinyGif());
        EXPECT_FALSE(w->wbPic->pixmap().isNull());
        EXPECT_FALSE(w->lblIDLoading->isVisible());
    }
    // The watchdog only finds a reader if the window opened the FIFO, so this shows it never did.
    EXPECT_FALSE(fifo.opened());

    // A FIFO where the monster's picture was: a click on the picture opens nothing.
    w->cmdMonster_Click();
    w->txtSearch->setText(QStringLiteral("g"));
    w->cmdSearch_Click();
    w->lstMonsters->setCurrentRow(0);
    ASSERT_FALSE(w->picMonster->Picture().isNull());
    // Once the monster's picture has been downloaded and shown, its cache file is swapped for a
    // FIFO. The click must then neither open that FIFO nor pass it to the shell.
    ASSERT_TRUE(QFile::remove(sb.path(QStringLiteral("Images/img_npcimg_1.gif"))));
    CachedFifo monsterFifo(sb.path(QStringLiteral("Images/img_npcimg_1.gif")));
    w->picMonster_Click();
    EXPECT_TRUE(sb.shell.calls().empty());
    EXPECT_FALSE(monsterFifo.opened());
}

TEST_F(DatabaseWindow, MonsterPictures)
{
    // Five monsters: Goblin with the default picture, Imp with an upper-case ".PNG" address,
    // Chicken without a picture, Rat whose "picture" is a shell script, and Ghost whose picture is
    // not routed.
    const QByteArray rows = fixture::monsterPictureRow(1, "Goblin") + fixture::monsterPictureRow(2, "Imp", "/img/npcimg/IMP.PNG") +
                            fixture::monsterNoPictureRow(3, "Chicken") + fixture::monsterPictureRow(4, "Rat", "/img/npcimg/rat.gif") +
                            fixture::monsterPictureRow(5, "Ghost");
    route(MonsterDatabase::Address(1, "Name", "g"), fixture::monsterListPage("5", 1, 1, rows));
    fansite.route("/img/npcimg/1.gif", FixtureResponse::ok(fixture::tinyGif()));
    fansite.route("/img/npcimg/nopic.gif", FixtureResponse::ok(fixture::tinyGif()));
    fansite.route("/img/npcimg/rat.gif", FixtureResponse::ok("#!/bin/sh\necho not a picture\n"));
    frmDatabase *w = open();
    w->cmdMonster_Click();

    // Before any search a click on the picture opens nothing.
    w->picMonster_Click();
    // Before any pick there is no picture to open.
    EXPECT_TRUE(sb.shell.calls().empty());

    w->txtSearch->setText(QStringLiteral("g"));
    w->cmdSearch_Click();
    ASSERT_EQ(entries(w->lstMonsters), (QStringList{"Goblin", "Imp", "Chicken", "Rat", "Ghost"}));
    // The picture box stays hidden until a row is picked.
    EXPECT_FALSE(w->picMonster->isVisible());

    w->lstMonsters->setCurrentRow(0);
    EXPECT_EQ(w->lblName->text(), QStringLiteral("Goblin"));
    EXPECT_EQ(w->lblCombat->text(), QStringLiteral("1"));
    EXPECT_EQ(w->lblHp->text(), QStringLiteral("10"));
    EXPECT_EQ(w->lblMembers->text(), QStringLiteral("Yes"));
    EXPECT_EQ(w->lblLocation->text(), QStringLiteral("Cave 1"));
    EXPECT_TRUE(w->picMonster->isVisible());
    EXPECT_FALSE(w->picMonster->Picture().isNull());
    EXPECT_FALSE(w->lblLoading->isVisible());
    // The picture opens in the picture viewer; the link in the browser.
    QTest::mouseClick(w->picMonster, Qt::LeftButton);
    QTest::mouseClick(w->lblInfo, Qt::LeftButton);
    ASSERT_EQ(sb.shell.calls().size(), 2u);
    // The picture is opened as a local path, pointing at its file in the cache.
    EXPECT_EQ(sb.shell.calls()[0].kind, platform::ShellRecorder::Call::LocalPath);
    EXPECT_EQ(sb.shell.calls()[0].target, sb.path(QStringLiteral("Images/img_npcimg_1.gif")));
    EXPECT_EQ(sb.shell.calls()[1].target, site("/monsters.php?id=1"));

    // A ".png" address, whatever its letter case: the notice, and nothing downloaded.
    w->lstMonsters->setCurrentRow(1);
    EXPECT_TRUE(w->lblError->isVisible());
    EXPECT_FALSE(w->lblLoading->isVisible());
    EXPECT_TRUE(w->picMonster->Picture().isNull());
    // The ".png" check ignores letter case, and the address is never requested.
    EXPECT_EQ(requestsFor("/img/npcimg/IMP.PNG"), 0);

    // The site's no-picture picture for a monster without one.
    w->lstMonsters->setCurrentRow(2);
    EXPECT_FALSE(w->lblError->isVisible());
    // lstImage runs parallel to the monster list, so row 2 holds the site's no-picture address for
    // Chicken.
    EXPECT_EQ(w->lstImage->item(2)->text(), site("/img/npcimg/nopic.gif"));
    EXPECT_EQ(requestsFor("/img/npcimg/nopic.gif"), 1);
    EXPECT_FALSE(w->picMonster->Picture().isNull());

    // A downloaded "picture" that is none is never handed to the desktop.
    w->lstMonsters->setCurrentRow(3);
    EXPECT_EQ(requestsFor("/img/npcimg/rat.gif"), 1);
    // The bytes do not decode as a picture, so none is shown, and a click adds no shell call.
    EXPECT_TRUE(w->picMonster->Picture().isNull());
    w->picMonster_Click();
    EXPECT_EQ(sb.shell.calls().size(), 2u);

    // A failed download: "Loading Image..." over a blank picture, the box still shown.
    w->lstMonsters->setCurrentRow(4);
    // The download of Ghost's unrouted picture fails.
    EXPECT_TRUE(w->lblLoading->isVisible());
    EXPECT_TRUE(w->picMonster->isVisible());
    EXPECT_TRUE(w->picMonster->Picture().isNull());
    w->picMonster_Click();
    EXPECT_EQ(sb.shell.calls().size(), 2u);

    // A new search hides the picture and empties the status.
    route(MonsterDatabase::Address(1, "Name", "zz"), "");
    w->txtSearch->setText(QStringLiteral("zz"));
    w->cmdSearch_Click();
    EXPECT_FALSE(w->picMonster->isVisible());
    // An empty body counts as the site being down.
    EXPECT_EQ(entries(w->lstMonsters), QStringList{"Fan Base appears to be down."});
    // No page count was read, so the status keeps the first-page text with "?" for the total.
    EXPECT_EQ(w->lblDownloading->text(), QStringLiteral("Downloading page 1 of ?..."));
    EXPECT_TRUE(sb.errorLogLines().isEmpty());
}

TEST_F(DatabaseWindow, TheLatestPickWins)
{
    QByteArray rows = fixture::monsterPictureRow(1, "Slow") + fixture::monsterPictureRow(2, "Fast");
    route(MonsterDatabase::Address(1, "Name", "g"), fixture::monsterListPage("2", 1, 1, rows));
    fansite.route("/img/npcimg/1.gif", FixtureResponse::ok(fixture::tinyGif()));
    fansite.route("/img/npcimg/2.gif", FixtureResponse::ok(fixture::tinyGif()));
    frmDatabase *w = open();
    w->cmdMonster_Click();
    w->txtSearch->setText(QStringLiteral("g"));
    w->cmdSearch_Click();
    // The second pick arrives while the first waits to download: the first shows nothing after it.
    QMetaObject::invokeMethod(w, [&] { w->lstMonsters->setCurrentRow(1); }, Qt::QueuedConnection);
    w->lstMonsters->setCurrentRow(0);
    EXPECT_EQ(w->lblName->text(), QStringLiteral("Fast"));
    // The pick of row 0 finds a newer pick has come and stops before asking for its picture, so
    // only the picture for "Fast" is downloaded and shown.
    EXPECT_EQ(requestsFor("/img/npcimg/1.gif"), 0);
    EXPECT_EQ(requestsFor("/img/npcimg/2.gif"), 1);
    EXPECT_TRUE(w->picMonster->isVisible());
    EXPECT_FALSE(w->lblLoading->isVisible());
}
