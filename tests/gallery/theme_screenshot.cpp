// Draws the theme manager offscreen, a theme selected, and saves the picture
// (docs/theme-manager.png): theme_screenshot <file.png>

#include "ButtonHarness.h"
#include "core/Settings.h"
#include "platform/Forms.h"
#include "platform/ProgramFolder.h"
#include "skins/SkinsForms.h"
#include "skins/ProgramStyle.h"
#include "skins/frmThemes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>

int main(int argc, char **argv)
{
    // The platform is set before QApplication is constructed, because it is chosen at start-up; no
    // display is needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    skins::useProgramStyle();
    if (argc < 2)
        return 2;
    ButtonHarness::loadTestFonts();
    QApplication::setFont(QFont(skinButton::standardFontFamily(), 8));

    // The temporary folder acts as the program folder, so the theme files written into it are the
    // ones the manager lists. The folder is removed when main returns.
    QTemporaryDir folder;
    platform::setProgramFolder(folder.path());
    QDir().mkpath(folder.filePath(QStringLiteral("Themes")));
    const struct {
        const char *name;
        const char *values;
    } themes[] = {
        {"Ocean", "11829830\r\n8388608\r\n0\r\n16777215\r\n4210752\r\n16777215\r\n3158064\r\n14737632\r\n65535\r\n4210752\r\n"},
        {"Desert Sand", "9234160\r\n2263842\r\n0\r\n16777215\r\n13434879\r\n0\r\n10526880\r\n0\r\n128\r\n12632256\r\n"},
        {"Forest", "5287936\r\n16384\r\n16777215\r\n65280\r\n1069056\r\n16777215\r\n0\r\n8421376\r\n65280\r\n1069056\r\n"},
    };
    for (const auto &t : themes) {
        QFile f(folder.filePath(QStringLiteral("Themes/%1.tvt").arg(QLatin1String(t.name))));
        if (f.open(QIODevice::WriteOnly))
            f.write(t.values);
    }
    // The current theme and button are set before the forms are registered and the window is
    // created.
    mdlRuneScape::ThemeName = QStringLiteral("Stormy Grey");
    mdlRuneScape::ThemeButton = 18;
    mdlFunctions::registerSkinsForms();
    auto *w = platform::Forms::get<frmThemes>(QStringLiteral("frmThemes"));
    w->show();
    // setCurrentRow does not emit the list's clicked signal, so the click handler is called
    // directly.
    w->lstThemes->setCurrentRow(2);
    w->lstThemes_Click();
    // Pending events are processed so that the selection's layout and painting are done before
    // grab().
    QApplication::processEvents();
    return w->grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
