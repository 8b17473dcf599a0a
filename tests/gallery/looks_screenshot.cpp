// Opens the main window on an X server in the built-in theme and saves two pictures of the screen
// where the window stands:
//   item-pricer-tab.png      the "Item Pricer" tab pressed, its page shown
//   world-menu-disabled.png  the world menu with "Disable World Menu" ticked: lists, home button
//                            and world buttons drawn disabled
//   DISPLAY=:NN QT_QPA_PLATFORM=xcb looks_screenshot <folder>
//
// The game area is the browser's stand-in; the display modes are not touched.

#include "GalleryApp.h"
#include "core/Settings.h"
#include "main_window/MainWindowForms.h"
#include "main_window/frmMain.h"
#include "panels/ItemPricer.h"
#include "platform/DisplayModes.h"
#include "platform/Forms.h"
#include "platform/GameBrowser.h"
#include "platform/ScreenGrabber.h"
#include "skins/SkinsForms.h"
#include "skins/skinButton.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QTest>
#include <QWindow>

namespace {

// Clicks a control in the middle, as the user does, and moves the pointer off it again.
void click(QWidget *control)
{
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
    QTest::mouseMove(control->window(), QPoint(5, 5));
    QApplication::processEvents();
}

bool save(QWidget *window, const QString &folder, const char *file)
{
    // Every control of the window is drawn before the screen is read.
    QApplication::processEvents();
    const bool ok = platform::screenGrabber().grabScreen().copy(window->frameGeometry()).save(QDir(folder).filePath(QString::fromLatin1(file)));
    if (!ok)
        qWarning("could not save %s", file);
    return ok;
}

} // namespace

int main(int argc, char **argv)
{
    testsupport::GalleryApp app(argc, argv);
    if (argc < 2)
        return 2;
    const QString out = QString::fromLocal8Bit(argv[1]);
    platform::FakeDisplayModes display;
    platform::setDisplayModesForTests(&display);
    platform::setGameBrowserFactoryForTests([](QWidget *parent) { return new platform::FakeGameBrowser(parent); });

    using namespace mdlRuneScape;
    ThemeName = QStringLiteral("Stormy Grey");
    ThemeButton = 18;
    GetNews = false;
    registerMainWindowForms();
    mdlFunctions::registerSkinsForms();

    auto *w = platform::Forms::get<frmMain>(QStringLiteral("frmMain"));
    // The design's size: 1024 x 768 with the menu bar.
    w->setWindowState(Qt::WindowNoState);
    w->resize(1024, 768);
    w->move(0, 0);
    w->show();
    if (!QTest::qWaitForWindowExposed(w, 10000))
        return 1;

    bool ok = true;
    if (!w->itemPricer->fraItemPricer->isVisible())
        click(w->cmdItemPricer);
    ok &= w->cmdItemPricer->Value() && save(w, out, "item-pricer-tab.png");

    click(w->cmdWorldMenu);
    click(w->cheDisableWorlds);
    ok &= !w->cboFree->isEnabled() && save(w, out, "world-menu-disabled.png");

    platform::Forms::unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    platform::setGameBrowserFactoryForTests({});
    platform::setDisplayModesForTests(nullptr);
    return ok ? 0 : 1;
}
