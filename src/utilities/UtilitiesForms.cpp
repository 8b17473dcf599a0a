#include "utilities/UtilitiesForms.h"

#include "platform/Forms.h"
#include "utilities/frmNotepad.h"

void registerUtilitiesForms()
{
    platform::Forms::registerForm(QStringLiteral("frmNotepad"), [] { return new frmNotepad; });
}
