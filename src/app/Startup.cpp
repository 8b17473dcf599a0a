// The start-up procedure mdlFunctions::Main.

#include "app/Startup.h"

#include "app/frmSplash.h"
#include "core/Hosts.h"
#include "core/Links.h"
#include "core/Settings.h"
#include "core/SettingsTable.h"
#include "core/Version.h"
#include "core/mdlRuneScape.h"
#include "core/mdlFunctions.h"
#include "main_window/MainWindowForms.h"
#include "platform/Forms.h"
#include "platform/Http.h"
#include "platform/MessageBoxes.h"
#include "platform/ProgramFolder.h"
#include "runtime/VbError.h"
#include "skins/SkinsForms.h"
#include "tools/ToolsForms.h"
#include "utilities/UtilitiesForms.h"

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

// The start-up's deadline for every waiting transfer, from the start until the start-up has handed
// over to its window (or ended); then transfers have only their own timeout again.
class StartUpDeadline {
public:
    StartUpDeadline() { platform::setSharedDeadline(QDeadlineTimer(kStartUpWait)); }
    ~StartUpDeadline() { platform::setSharedDeadline(QDeadlineTimer(QDeadlineTimer::Forever)); }
    StartUpDeadline(const StartUpDeadline &) = delete;
    StartUpDeadline &operator=(const StartUpDeadline &) = delete;
};
} // namespace

void Main()
{
    const StartUpDeadline deadline;
    // Each page of the start is asked for once, whoever reads it.
    const platform::SharedPages pages;
    mainStep([] {
        const QString launcher = platform::programPath(QString::fromLatin1(LauncherFileName));
        if (FileExists(launcher) && !QFile::remove(launcher))
            vb::raise("Permission denied");
    });

    // The settings globals, one read each, in the table's order; the main window reads its own.
    for (const settingsTable::Setting &setting : settingsTable::rows())
        if (!setting.windowSetting())
            mainStep([&] { settingsTable::readGlobal(setting); });

    Hosts::load();
    Links::load();
    Hosts::writeMissingDefaults();
    Links::writeMissingDefaults();

    // Every page of the start (the update check, and what the main window's load reads: the home
    // world's lists, the front page) is asked for before the splash is built, so they all are on
    // their way at once meanwhile; each is read where it always was (the splash waits for the
    // update check's reply before it builds the main window).
    if (mdlRuneScape::AutoUpdate)
        PrefetchHTML(Hosts::url(Hosts::current().maker, QString::fromLatin1(UpdateVersionPath)));
    for (const QUrl &page : mainWindowLoadPages())
        PrefetchHTML(page);

    auto *splash = qobject_cast<frmSplash *>(platform::Forms::get(QStringLiteral("frmSplash")));
    if (!splash)
        return;
    splash->show();
    // Returns once the main window or the update window is on screen (or the start-up found
    // nothing to show).
    splash->BeginLaunch();
}

void registerAppForms()
{
    platform::Forms::registerForm(QStringLiteral("frmSplash"), [] { return new frmSplash; });
}

void registerAllForms()
{
    registerAppForms();
    registerSkinsForms();
    registerMainWindowForms();
    registerToolsForms();
    registerUtilitiesForms();
}

} // namespace mdlFunctions
