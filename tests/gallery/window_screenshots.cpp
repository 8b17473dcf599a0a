// Draws the windows a user looks at most, offscreen, filled as after real use, and saves their
// pictures into a folder (docs/): window_screenshots <folder>
//
//   main-window.png      the main window after a lookup, with the mini-games panel open
//   stats-lookup.png     the statistics lookup after a lookup
//   pest-control.png     the mini-game points calculator
//   skill-progress.png   the skill progress calculator
//   settings.png         the settings window
//   server-status.png    the server status window after a refresh, scrolled down
//
// The web pages come from the suite's fixture server on loopback; the game area is the browser's
// stand-in.

#include "FixtureHttpServer.h"
#include "GalleryApp.h"
#include "app/Startup.h"
#include "core/Hosts.h"
#include "core/Settings.h"
#include "main_window/frmMain.h"
#include "panels/HighScorePanel.h"
#include "platform/DisplayModes.h"
#include "platform/Forms.h"
#include "platform/GameBrowser.h"
#include "skins/skinButton.h"
#include "tools/frmServerStatus.h"
#include "tools/frmStatsLookup.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>

namespace {

QByteArray litePage()
{
    const int levels[24] = {0, 87, 84, 90, 89, 85, 70, 82, 76, 81, 68, 79, 72, 65, 60, 71, 58, 63, 66, 54, 52, 61, 48, 55};
    QList<QByteArray> lines;
    lines << "152340,1680,48215630";
    for (int i = 1; i <= 23; ++i)
        lines << QByteArray::number(20000 + i * 3517) + ',' + QByteArray::number(levels[i]) + ',' + QByteArray::number(4000000 + i * 131071);
    lines << "5120,1460" << "-1,-1" << "812,37";
    return lines.join('\n') + '\n';
}

QByteArray worldListPage()
{
    QByteArray page = "<script>";
    const char *activities[] = {"Trade", "-", "Quick chat", "Barbarian Assault", "Pest Control", "Clan wars - free-for-all"};
    for (int w = 1; w <= 159; ++w)
        page += " e(" + QByteArray::number(w) + ",1,\"" + activities[w % 6] + "\",0,\"w" + QByteArray::number(w) + "\","
                + QByteArray::number((w * 379) % 2000) + ",0)";
    return page + "</script>";
}

bool save(QWidget *w, const QString &folder, const char *file)
{
    QApplication::processEvents();
    const bool ok = w->grab().save(QDir(folder).filePath(QString::fromLatin1(file)));
    if (!ok)
        qWarning("could not save %s", file);
    return ok;
}

void lookUp(HighScorePanel *panel)
{
    panel->txtUsername->setText(QStringLiteral("Mossfern"));
    panel->cmdLookup->Click();
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    testsupport::GalleryApp app(argc, argv);
    if (argc < 2)
        return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);

    FixtureHttpServer game(QHostAddress(QStringLiteral("127.0.0.2")));
    FixtureHttpServer highscores(QHostAddress(QStringLiteral("127.0.0.4")));
    game.route("/slj.ws?lores.x=1&plugin=0&order=WmpLA", FixtureResponse::ok(worldListPage()));
    game.route("/lang/de/slj.ws?lores.x=1&plugin=0&order=WmpLA", FixtureResponse::ok(worldListPage()));
    highscores.route("/index_lite.ws?player=Mossfern", FixtureResponse::ok(litePage()));
    // The front page's news item, shown in the menu bar.
    game.route("/title.ws", FixtureResponse::ok("<p>There are currently 123,456 people playing!</p><dl><dt><span class=\"newsdate\">"
                                                "14-Dec-2026</span>Winter Festival</dt><dd><table><tr><td style=\"vertical-align: top;\">"
                                                "Snow falls on Falador.</td></tr></table><a href=\"/news/item.ws?id=1\">Read more</a></dd></dl>"));
    HostSettings hosts = Hosts::defaults();
    hosts.gameweb = game.baseUrl();
    hosts.gamehighscores = highscores.baseUrl();
    hosts.maker = game.baseUrl();
    Hosts::set(hosts);
    platform::FakeDisplayModes display;
    platform::setDisplayModesForTests(&display);
    platform::setGameBrowserFactoryForTests([](QWidget *parent) { return new platform::FakeGameBrowser(parent); });
    // The settings of a fresh install.
    mdlRuneScape::AutoUpdate = true;
    mdlRuneScape::ScreenshotType = QStringLiteral(".png");
    mdlRuneScape::RSScreenOnly = true;
    mdlRuneScape::GetNews = true;
    mdlRuneScape::PromptExit = true;
    mdlRuneScape::UseStealRS = true;
    mdlFunctions::registerAllForms();

    bool ok = true;

    auto *main = platform::Forms::get<frmMain>(QStringLiteral("frmMain"));
    // The design's size: 1024 x 768 with the menu bar (this screen is smaller than that).
    main->setWindowState(Qt::WindowNoState);
    main->resize(1024, 768);
    main->show();
    lookUp(main->highScores);
    main->highScores->cmdMiniGames->Click();
    ok &= save(main, out, "main-window.png");

    auto *stats = platform::Forms::get<frmStatsLookup>(QStringLiteral("frmStatsLookup"));
    stats->show();
    lookUp(stats->highScores);
    ok &= save(stats, out, "stats-lookup.png");

    for (const auto &[name, file] : {std::pair{"frmPestControl", "pest-control.png"}, std::pair{"frmLevelProgress", "skill-progress.png"},
                                     std::pair{"frmSettings", "settings.png"}}) {
        QWidget *w = platform::Forms::get(QString::fromLatin1(name));
        w->show();
        ok &= save(w, out, file);
    }

    auto *status = platform::Forms::get<frmServerStatus>(QStringLiteral("frmServerStatus"));
    status->show();
    status->cmdRefresh_Click();
    QApplication::processEvents();
    status->lstLocation->verticalScrollBar()->setValue(40);
    ok &= save(status, out, "server-status.png");

    platform::Forms::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::setGameBrowserFactoryForTests({});
    platform::setDisplayModesForTests(nullptr);
    return ok ? 0 : 1;
}
