/*
 * Exercises the main window's world selectors: the Free and Members drop-down lists, the four
 * sub-menus built from the Worlds table, the Home and set-home (S) buttons, and the option that
 * draws these controls disabled. Menu items carry their world number as action data, which
 * worldItem uses to find them. A pick from any selector loads the world, seen in the server
 * panel's world label and the fake browser's last navigation. The home world lives in the
 * HomeWorld global; it is read at each click and reaches the stored settings only at exit.
 */
#include "MainWindowFixture.h"
#include "panels/ServerInfoPanel.h"
#include "runtime/Colors.h"
#include "skins/ThemeEngine.h"
#include "skins/skinButton.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <map>

using namespace mdlRuneScape;

using WorldListsTest = MainWindowFixture;

namespace {
// Returns the item texts in list order, so a comparison also checks the order.
QStringList itemsOf(const QComboBox *list)
{
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items.append(list->itemText(i));
    return items;
}
// Finds a menu item by its action data and returns nullptr when none matches. An item without data
// reads as 0, so only world numbers from 1 up are looked for.
QAction *worldItem(QMenu *menu, int world)
{
    for (QAction *item : menu->actions())
        if (item->data().toInt() == world)
            return item;
    return nullptr;
}
} // namespace

TEST_F(WorldListsTest, ListsAndMenusHoldEveryKnownWorldOnce)
{
    frmMain *w = open();
    EXPECT_EQ(w->cboFree->currentText(), QStringLiteral("Free"));
    EXPECT_EQ(w->cboMembers->currentText(), QStringLiteral("Members"));

    // Where each world of the table belongs: the split points are world numbers.
    QStringList free, members;
    // Worlds is indexed from 1 to kMaxWorld. A world whose Type is neither Free nor Members, such
    // as 49, has no expected menu and must appear in none of the four.
    for (int i = 1; i <= kMaxWorld; ++i) {
        QMenu *expected = nullptr;
        if (Worlds[i].Type == QLatin1String("Free")) {
            free.append(QString::number(i));
            // Free worlds up to 62 go to the first sub-menu and the rest to the second, so world
            // 62 lands in mnuFree1 and 63 in mnuFree2; members split after 76 the same way.
            expected = i <= 62 ? w->mnuFree1 : w->mnuFree2;
        } else if (Worlds[i].Type == QLatin1String("Members")) {
            members.append(QString::number(i));
            expected = i <= 76 ? w->mnuMember1 : w->mnuMember2;
        }
        // Each world is checked against all four menus, so a world listed twice or in the wrong
        // menu fails.
        for (QMenu *menu : {w->mnuFree1, w->mnuFree2, w->mnuMember1, w->mnuMember2})
            EXPECT_EQ(worldItem(menu, i) != nullptr, menu == expected) << "world " << i << " in " << menu->title().toStdString();
    }
    EXPECT_EQ(itemsOf(w->cboFree), free);
    EXPECT_EQ(itemsOf(w->cboMembers), members);

    // Anchors: an offline world nowhere, the last worlds of each kind in the second sub-menus.
    EXPECT_FALSE(free.contains(QStringLiteral("49")) || members.contains(QStringLiteral("49")));
    struct Case { QMenu *menu; int world; const char *caption; };
    const Case cases[] = {
        {w->mnuFree1, 1, "World 1 - US West 1"},        {w->mnuFree1, 62, "World 62 - US West 4"},
        {w->mnuFree2, 63, "World 63 - US West 4"},      {w->mnuFree2, 155, "World 155 - Canada West"},
        {w->mnuMember1, 2, "World 2 - US West 1"},      {w->mnuMember1, 76, "World 76 - US Central 2"},
        {w->mnuMember2, 77, "World 77 - US Central 2"}, {w->mnuMember2, 159, "World 159 - Canada West"},
    };
    for (const Case &c : cases) {
        QAction *item = worldItem(c.menu, c.world);
        ASSERT_NE(item, nullptr) << c.world;
        EXPECT_EQ(item->text(), QString::fromLatin1(c.caption));
    }
    // The parent captions stay as designed.
    EXPECT_EQ(w->mnuFree2->title(), QStringLiteral("Free Worlds (63 - 142)"));
    EXPECT_EQ(w->mnuMember2->title(), QStringLiteral("Member Worlds (77 - 144)"));
}

TEST_F(WorldListsTest, PickingAWorldLoadsIt)
{
    frmMain *w = open();
    struct Case { QComboBox *list; const char *world; const char *caption; };
    const Case cases[] = {{w->cboFree, "30", "Free"}, {w->cboMembers, "12", "Members"}};
    for (const Case &c : cases) {
        const int index = c.list->findText(QString::fromLatin1(c.world));
        ASSERT_GE(index, 0);
        // Emitting activated stands for a pick. Afterwards the list shows its caption again
        // instead of the number, and the world is loaded.
        emit c.list->activated(index);
        EXPECT_EQ(w->txtWorld2->text(), QString::fromLatin1(c.world));
        EXPECT_EQ(c.list->currentText(), QString::fromLatin1(c.caption));
        EXPECT_EQ(w->serverInfo->lblWorld->text(), QString::fromLatin1(c.world));
        // The fake browser's host is the world's Prefix followed by .worlds.test.
        EXPECT_EQ(browser()->navigations.last().host(), Worlds[QString::fromLatin1(c.world).toInt()].Prefix + QStringLiteral(".worlds.test"));
    }
    // A typed text is not added to the list.
    const int before = w->cboFree->count();
    // An editable QComboBox inserts text entered with Return by default; the unchanged count shows
    // that this list does not.
    w->cboFree->setEditText(QStringLiteral("abc"));
    emit w->cboFree->lineEdit()->returnPressed();
    EXPECT_EQ(w->cboFree->count(), before);

    // Each sub-menu's items load their world.
    for (auto [menu, world] : {std::pair{w->mnuFree1, 1}, {w->mnuFree2, 155}, {w->mnuMember1, 2}, {w->mnuMember2, 159}}) {
        // Each pick is the first or last world of a sub-menu, matching the anchors of the first
        // test.
        worldItem(menu, world)->trigger();
        EXPECT_EQ(w->serverInfo->lblWorld->text(), QString::number(world));
    }
    EXPECT_TRUE(sb.boxes.shown().empty());
}

TEST_F(WorldListsTest, HomeButton)
{
    frmMain *w = open();
    // A null title marks the case that loads the world and shows no box. The other cases load
    // nothing, so the world label keeps Unavailable.
    struct Case { int home; const char *title; const char *text; const char *loaded; };
    const Case cases[] = {
        {0, "No Home World",
         "There is no Home World currently set.\r\nPlease set a world by first loading a world, then mouse over the Home World button and click "
         "on the button with the \"S\" that appears just below it.",
         "Unavailable"},
        {200, "Invalid Home World",
         "Somehow your Home World seems to be higher then the highest world number, currently 159.\r\nPlease set another Home World to correct "
         "this problem.",
         "Unavailable"},
        {-3, "Invalid World", "Invalid world number.\r\nPlease choose a world between 1 and 159.", "Unavailable"},
        {30, nullptr, nullptr, "30"},
    };
    for (const Case &c : cases) {
        // Cleared for each case so each case sees only its own box.
        sb.boxes.clear();
        // HomeWorld is read at the click, so setting the global is enough; 200 lies above the
        // highest world, 159, and -3 below 1.
        HomeWorld = c.home;
        // S is shown first so the check after the click can see the click hide it.
        w->cmdHome_MouseMove();
        ASSERT_FALSE(w->cmdSetHome->isHidden());
        emit w->cmdHome->Click();
        EXPECT_TRUE(w->cmdSetHome->isHidden()) << "a click on the home button hides S";
        EXPECT_EQ(w->serverInfo->lblWorld->text(), QString::fromLatin1(c.loaded));
        if (!c.title) {
            EXPECT_TRUE(sb.boxes.shown().empty());
            continue;
        }
        ASSERT_EQ(sb.boxes.shown().size(), 1u) << c.home;
        EXPECT_EQ(sb.boxes.shown()[0].title, QString::fromLatin1(c.title));
        EXPECT_EQ(sb.boxes.shown()[0].text, QString::fromLatin1(c.text));
        EXPECT_EQ(sb.boxes.shown()[0].icon, platform::MsgIcon::Exclamation);
    }
}

TEST_F(WorldListsTest, SetHomeStoresTheCurrentWorldInTheGlobalOnly)
{
    // The stored setting and the global both start at 7; only the global changes before exit.
    setting("homeworld", "7");
    HomeWorld = 7;
    frmMain *w = open();

    // No world loaded: refused, the home world kept.
    w->cmdSetHome->show();
    // With no world loaded, the click hides S, shows one box and keeps 7.
    emit w->cmdSetHome->Click();
    EXPECT_TRUE(w->cmdSetHome->isHidden());
    ASSERT_EQ(sb.boxes.shown().size(), 1u);
    EXPECT_EQ(sb.boxes.shown()[0].title, QStringLiteral("No World Loaded"));
    EXPECT_EQ(sb.boxes.shown()[0].text, QStringLiteral("Please load a world before trying to set a Home World."));
    EXPECT_EQ(HomeWorld, 7);
    EXPECT_EQ(w->cmdHome->toolTip(), QStringLiteral("Load your home world. (Your home world is 7)"));

    ASSERT_TRUE(w->ConnectWorld(30));
    w->cmdSetHome->show();
    emit w->cmdSetHome->Click();
    // Still one box, because a successful set adds none.
    EXPECT_EQ(sb.boxes.shown().size(), 1u);
    EXPECT_EQ(HomeWorld, 30);
    EXPECT_EQ(w->cmdHome->toolTip(), QStringLiteral("Load your home world. (Your home world is 30)"));
    EXPECT_EQ(stored("homeworld"), QStringLiteral("7")) << "stored only at exit";
}

TEST_F(WorldListsTest, SetHomeShowsWhileThePointerIsOverTheHomeButtons)
{
    frmMain *w = open();
    auto moveOverPanel = [&] {
        // A move sent straight to the world panel with no button held hides S.
        QMouseEvent move(QEvent::MouseMove, QPointF(200, 230), QPointF(200, 230), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w->fraWorldMenu, &move);
    };
    EXPECT_TRUE(w->cmdSetHome->isHidden());
    emit w->cmdHome->MouseOver();
    EXPECT_FALSE(w->cmdSetHome->isHidden());
    moveOverPanel();
    EXPECT_TRUE(w->cmdSetHome->isHidden());
    // Any move over the Home button shows S again; leaving S hides it.
    emit w->cmdHome->MouseMove(0, 0, 1, 1);
    EXPECT_FALSE(w->cmdSetHome->isHidden());
    emit w->cmdSetHome->MouseOut();
    EXPECT_TRUE(w->cmdSetHome->isHidden());
    EXPECT_TRUE(w->fraWorldMenu->hasMouseTracking()) << "the panel hears the pointer without a button held";
}

namespace {
// The colour of the text a list shows: in its text area (away from the arrow), the colour that
// stands out most from the area's commonest colour, its background.
QColor shownTextColour(QComboBox *list)
{
    const QImage img = list->grab().toImage();
    // Skips a 4-pixel margin and keeps the left three fifths. For a 100x24 grab this covers x 4 to
    // 63 and y 4 to 19.
    const QRect area(4, 4, img.width() * 3 / 5, img.height() - 8);
    std::map<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            ++counts[img.pixel(x, y)];
    // The commonest colour counts as the background. On equal counts the lowest QRgb wins, since
    // the map is sorted and only a larger count replaces it.
    QRgb back = 0;
    int most = 0;
    for (const auto &[colour, n] : counts)
        if (n > most)
            back = colour, most = n;
    QRgb text = back;
    // Only a colour whose ratio to the background exceeds 1.0 can be picked, so a single-colour
    // area returns the background itself.
    double best = 1.0;
    for (const auto &[colour, n] : counts) {
        const double ratio = vb::contrastRatio(platform::fromQRgb(colour), platform::fromQRgb(back));
        if (ratio > best)
            text = colour, best = ratio;
    }
    return QColor(text);
}
} // namespace

TEST_F(WorldListsTest, DisableWorldMenuDrawsTheListsAndTheHomeButtonDisabled)
{
    // A theme file named Slate is written to the sandbox's Themes folder so the loop can select it
    // by name.
    QDir().mkpath(sb.path(QStringLiteral("Themes")));
    sb.writeFile(QStringLiteral("Themes/Slate.tvt"),
                 "4667183\r\n3154460\r\n15259856\r\n2101264\r\n2892832\r\n16777215\r\n2366488\r\n14207168\r\n16777215\r\n3352611\r\n");
    for (const char *theme : {"Stormy Grey", "Slate"}) {
        SCOPED_TRACE(theme);
        // Theme state is reset before each theme so the previous one does not carry over.
        mdlFunctions::resetThemeState();
        ThemeName = QString::fromLatin1(theme);
        ThemeButton = 99; // the borderless style draws the same face enabled and disabled
        frmMain *w = open();
        ASSERT_NE(w, nullptr);
        w->show();
        // The world-menu button is clicked before any pixels are read.
        w->cmdWorldMenu_Click();
        // Lets pending paint and style work run before grabbing.
        QApplication::processEvents();
        const QColor freeText = shownTextColour(w->cboFree), membersText = shownTextColour(w->cboMembers);
        // copy() keeps a separate image to compare against after the option changes.
        const QImage home = w->cmdHome->image().copy();

        // Checking the option must change the text colour of both lists and the Home button's
        // image. Unchecking it must restore the free list's colour and the button's image exactly.
        w->cheDisableWorlds->setCheckState(Qt::Checked);
        QApplication::processEvents();
        EXPECT_NE(shownTextColour(w->cboFree), freeText);
        EXPECT_NE(shownTextColour(w->cboMembers), membersText);
        EXPECT_NE(w->cmdHome->image(), home);

        w->cheDisableWorlds->setCheckState(Qt::Unchecked);
        QApplication::processEvents();
        EXPECT_EQ(shownTextColour(w->cboFree), freeText);
        EXPECT_EQ(w->cmdHome->image(), home);
        // The window is unloaded and its deferred deletion is run, so the next theme opens a new
        // window.
        platform::Forms::unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Reset again so the last theme does not reach other tests.
    mdlFunctions::resetThemeState();
}
