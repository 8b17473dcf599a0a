/*
 * Registers frmThemes with the window registry as a factory that builds a new frmThemes window
 * each time one is asked for.
 */
#include "skins/SkinsForms.h"

#include "platform/Forms.h"
#include "skins/frmThemes.h"

namespace mdlFunctions {

void registerSkinsForms()
{
    platform::Forms::registerForm(QStringLiteral("frmThemes"), [] { return new frmThemes; });
}

} // namespace mdlFunctions
