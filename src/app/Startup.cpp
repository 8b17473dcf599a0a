// The start-up procedure mdlFunctions::Main.

#include "core/Hosts.h"
#include "core/Settings.h"
#include "app/frmSplash.h"
#include "app/Startup.h"
#include "core/mdlFunctions.h"
#include "platform/Forms.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramFolder.h"
#include "platform/SettingsStore.h"
#include "runtime/Numbers.h"
#include "runtime/VbError.h"

#include <QFile>

namespace mdlFunctions {

namespace {
void criticalStartupBox()
{
    platform::msgBox(QStringLiteral("An error has occurred while Tavrola Portable was initializing and loading its core settings.\r\n"
                                    "This may result in your settings being in-correctly loaded or not loaded at all. It also may cause various problems when trying to load a world.\r\n"
                                    "You can help prevent any issues from arising by going to File > Options > Settings and re-selecting your preferred settings."),
                     platform::MsgButtons::OK, platform::MsgIcon::Critical, QStringLiteral("Critical Error"));
}

// One step of Main: a failure shows the "Critical Error" box, is logged, and Main goes on.
template <class F>
void mainStep(F &&statement)
{
    try {
        statement();
    } catch (const vb::VbError &e) {
        criticalStartupBox();
        LogError(QStringLiteral("mdlFunctions.Main()"), e.description());
    }
}

QString setting(const char *key, const char *defaultValue)
{
    return platform::getSetting(QString::fromLatin1(settingsKeys::Section), QString::fromLatin1(key), QString::fromLatin1(defaultValue));
}
} // namespace

void Main()
{
    using namespace mdlRuneScape;

    mainStep([] {
        const QString launcher = platform::programPath(QString::fromLatin1(LauncherFileName));
        if (FileExists(launcher) && !QFile::remove(launcher))
            vb::raise("Permission denied");
    });

    mainStep([] { AutoUpdate = vb::CBool(setting("autoupdate", "true")); });
    mainStep([] { ScreenshotType = setting("screenshottype", ".png"); });
    mainStep([] { RSScreenOnly = vb::CBool(setting("runescape", "true")); });
    mainStep([] { HomeWorld = vb::CLng(setting("homeworld", "0")); });
    mainStep([] { GetNews = vb::CBool(setting("getnews", "true")); });
    mainStep([] { LoadHomeWorld = vb::CBool(setting("loadhomeworld", "false")); });
    mainStep([] { PromptExit = vb::CBool(setting("promptexit", "true")); });
    mainStep([] { UseLiveSwitch = vb::CBool(setting("liveswitch", "false")); });
    mainStep([] { UseStealRS = vb::CBool(setting("stealrs", "true")); });
    mainStep([] { ThemeName = setting("themename", "Stormy Grey"); });
    mainStep([] { ThemeButton = vb::CLng(setting("themebutton", "18")); });

    Hosts::load();

    auto *splash = qobject_cast<frmSplash *>(platform::Forms::get(QStringLiteral("frmSplash")));
    if (!splash)
        return;
    splash->show();
    splash->BeginLaunch();
}

void registerAppForms()
{
    platform::Forms::registerForm(QStringLiteral("frmSplash"), [] { return new frmSplash; });
}

} // namespace mdlFunctions
