// Draws the database window's three pages after a search on the suite's loopback fan site, a row
// picked on each, and saves them (docs/database-item.png, docs/database-market.png,
// docs/database-monster.png): database_screenshot <folder> [hold-seconds]
// With hold-seconds the window stays on screen that long after the last page (for a look at it
// on a real display); the pictures are saved offscreen otherwise.

#include "ButtonHarness.h"
#include "DatabaseFixturePages.h"
#include "FixtureHttpServer.h"
#include "core/Hosts.h"
#include "core/ItemDatabase.h"
#include "core/MonsterDatabase.h"
#include "core/PriceGuide.h"
#include "platform/Forms.h"
#include "platform/ProgramFolder.h"
#include "skins/ProgramStyle.h"
#include "tools/ToolsForms.h"
#include "tools/frmDatabase.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// A small picture of a coloured disc, as JPEG bytes.
QByteArray discPicture(int size, QColor colour)
{
    // A square picture of the given side: the disc is inset 4 pixels on each side, so a 40-pixel
    // picture holds a 32-pixel disc on white.
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colour);
    p.setPen(Qt::black);
    p.drawEllipse(QRect(4, 4, size - 8, size - 8));
    p.end();
    QByteArray bytes;
    // The buffer writes straight into bytes, so whatever image.save encodes as JPEG is what the
    // function returns.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG");
    return bytes;
}

// Registers body as an ok reply under the target fixture::targetOf takes from address, so the
// fixture answers the request built from the program's own address functions.
void route(FixtureHttpServer &site, const QUrl &address, const QByteArray &body)
{
    site.route(fixture::targetOf(address), FixtureResponse::ok(body));
}

// Types the terms, then calls the page's click handler through the member pointer, so one helper
// serves each page's search box and button.
void search(QLineEdit *text, const char *terms, void (frmDatabase::*handler)(), frmDatabase *w)
{
    text->setText(QString::fromLatin1(terms));
    (w->*handler)();
}

} // namespace

int main(int argc, char **argv)
{
    // Any second argument, the hold seconds, keeps the real platform; otherwise offscreen is set
    // before QApplication is made, since Qt picks the platform when the application starts.
    const bool hold = argc > 2;
    if (!hold)
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    skins::useProgramStyle();
    // Without a folder argument the program returns 2, after the application and style are already
    // set up.
    if (argc < 2)
        return 2;
    ButtonHarness::loadTestFonts();
    QApplication::setFont(QFont(skinButton::standardFontFamily(), 8));
    const QDir out(QString::fromLocal8Bit(argv[1]));

    // A temporary program folder keeps what the window writes out of the real one, and the fan
    // site host points at the loopback server, so every search lands there.
    QTemporaryDir folder;
    platform::setProgramFolder(folder.path());
    FixtureHttpServer site;
    HostSettings hosts = Hosts::defaults();
    hosts.fansite = site.baseUrl();
    hosts.fansitename = QStringLiteral("Fan Site");
    Hosts::set(hosts);

    QByteArray items;
    const char *itemNames[] = {"Rune axe", "Rune bar", "Rune platebody", "Rune scimitar", "Rune essence", "Rune pickaxe", "Rune med helm"};
    // Seven rows numbered 1 to 7, each naming a picture such as /img/items/1.jpg, which the loop
    // below serves.
    for (int i = 0; i < 7; ++i)
        items += fixture::itemRow(i + 1, itemNames[i], {}, "/img/items/" + fixture::num(i + 1) + ".jpg");
    route(site, ItemDatabase::Address(1, QStringLiteral("Name"), QStringLiteral("rune")), fixture::itemListPage("7", 1, 1, items));
    for (int i = 1; i <= 7; ++i)
        site.route("/img/items/" + fixture::num(i) + ".jpg", FixtureResponse::ok(discPicture(40, QColor(40, 90, 200))));

    QByteArray prices;
    const char *priceNames[] = {"Rune arrow", "Rune axe", "Rune bar", "Rune boots", "Rune chainbody", "Rune dagger", "Rune full helm",
                                "Rune kiteshield", "Rune longsword", "Rune platelegs"};
    // i % 3 cycles the change: rows 1, 4, 7 and 10 go up, rows 2, 5 and 8 go down, rows 3, 6 and 9
    // stay.
    for (int i = 0; i < 10; ++i)
        prices += fixture::marketRow(i + 1, priceNames[i], i % 2, i % 3 == 0 ? fixture::Change::Up : i % 3 == 1 ? fixture::Change::Down : fixture::Change::None);
    route(site, PriceGuide::MarketAddress(1, QStringLiteral("All Categories"), QStringLiteral("rune")),
          fixture::marketPage("10", 1, 1, 1, 10, prices));

    QByteArray monsters;
    const char *monsterNames[] = {"Goblin", "Chicken", "Giant rat", "Guard", "Hill giant", "Imp"};
    // Rows 2 and 5 (i = 1 and 4) come without a picture; the others point at /img/npcimg/<n>.jpg.
    for (int i = 0; i < 6; ++i)
        monsters += i % 3 == 1 ? fixture::monsterNoPictureRow(i + 1, monsterNames[i])
                               : fixture::monsterPictureRow(i + 1, monsterNames[i], "/img/npcimg/" + fixture::num(i + 1) + ".jpg");
    route(site, MonsterDatabase::Address(1, QStringLiteral("Name"), QStringLiteral("g")), fixture::monsterListPage("6", 1, 1, monsters));
    for (int i = 1; i <= 6; ++i)
        site.route("/img/npcimg/" + fixture::num(i) + ".jpg", FixtureResponse::ok(discPicture(110, QColor(60, 150, 60))));

    registerToolsForms();
    auto *w = platform::Forms::get<frmDatabase>(QStringLiteral("frmDatabase"));
    w->show();
    bool saved = true;
    // Pending events run first so the page shows the search result before the grab; a failed save
    // clears saved, but the later pages are still drawn and saved.
    auto save = [&](const char *name) {
        QApplication::processEvents();
        saved = w->grab().save(out.filePath(QString::fromLatin1(name))) && saved;
    };

    w->cmdItem_Click();
    search(w->txtIDSearch, "rune", &frmDatabase::cmdIDSearch_Click, w);
    w->lstIDItem->setCurrentRow(0);
    save("database-item.png");

    w->cmdMonster_Click();
    search(w->txtSearch, "g", &frmDatabase::cmdSearch_Click, w);
    w->lstMonsters->setCurrentRow(0);
    save("database-monster.png");

    w->cmdMarket_Click();
    search(w->txtIPItem, "rune", &frmDatabase::cmdIPPrice_Click, w);
    // The market page picks its second row, index 1, where the other two pages pick the first.
    w->lstIPItem->setCurrentRow(1);
    save("database-market.png");

    if (hold) {
        // std::atoi gives 0 for text that is not a number, so the window then quits almost at
        // once.
        QTimer::singleShot(std::atoi(argv[2]) * 1000, &app, &QApplication::quit);
        app.exec();
    }
    // Returns 1 if any of the three pictures failed to save.
    return saved ? 0 : 1;
}
