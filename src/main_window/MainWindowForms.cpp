/*
 * Registers the main window under "frmMain" with a factory that builds a new one.
 */
#include "main_window/MainWindowForms.h"

#include "main_window/frmMain.h"
#include "platform/Forms.h"

void registerMainWindowForms()
{
    platform::Forms::registerForm(QStringLiteral("frmMain"), [] { return new frmMain; });
}
