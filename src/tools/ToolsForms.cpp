/*
 * Registers each game information tool window with the window registry under its name, together
 * with a factory that builds a new instance.
 */
#include "tools/ToolsForms.h"

#include "platform/Forms.h"
#include "tools/frmServerStatus.h"
#include "tools/frmCombatMaxCalc.h"
#include "tools/frmDatabase.h"
#include "tools/frmLevelProgress.h"
#include "tools/frmPestControl.h"
#include "tools/frmSettings.h"
#include "tools/frmStatsLookup.h"

void registerToolsForms()
{
    // One line per tool window: platform::Forms::registerForm(QStringLiteral("frmX"), [] { return new frmX; });
    platform::Forms::registerForm(QStringLiteral("frmServerStatus"), [] { return new frmServerStatus; });
    // The name given here must match the objectName the window sets, as frmCombatMaxCalc does,
    // because stillLoaded looks the window up in the registry by that name.
    platform::Forms::registerForm(QStringLiteral("frmCombatMaxCalc"), [] { return new frmCombatMaxCalc; });
    platform::Forms::registerForm(QStringLiteral("frmPestControl"), [] { return new frmPestControl; });
    platform::Forms::registerForm(QStringLiteral("frmLevelProgress"), [] { return new frmLevelProgress; });
    platform::Forms::registerForm(QStringLiteral("frmStatsLookup"), [] { return new frmStatsLookup; });
    platform::Forms::registerForm(QStringLiteral("frmSettings"), [] { return new frmSettings; });
    platform::Forms::registerForm(QStringLiteral("frmDatabase"), [] { return new frmDatabase; });
}
