#include "tools/ToolsForms.h"

#include "platform/Forms.h"

void registerToolsForms()
{
    // One line per tool window: platform::Forms::registerForm(QStringLiteral("frmX"), [] { return new frmX; });
}
