#include "skins/SkinsForms.h"

#include "platform/Forms.h"
#include "skins/frmSettings.h"
#include "skins/frmThemes.h"

namespace mdlFunctions {

void registerSkinsForms()
{
    platform::Forms::registerForm(QStringLiteral("frmThemes"), [] { return new frmThemes; });
    platform::Forms::registerForm(QStringLiteral("frmSettings"), [] { return new frmSettings; });
}

} // namespace mdlFunctions
