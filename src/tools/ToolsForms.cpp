#include "tools/ToolsForms.h"

#include "platform/Forms.h"
#include "tools/frmServerStatus.h"

void registerToolsForms()
{
    // One line per tool window: platform::Forms::registerForm(QStringLiteral("frmX"), [] { return new frmX; });
    platform::Forms::registerForm(QStringLiteral("frmServerStatus"), [] { return new frmServerStatus; });
}
