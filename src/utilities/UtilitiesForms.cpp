/*
 * Registers a factory for each utilities window under its object name, so the window registry can
 * create it when asked. It also installs SavePictureFile as the function mdlScreenshot saves
 * screenshots with.
 */
#include "utilities/UtilitiesForms.h"

#include "core/mdlScreenshot.h"
#include "platform/Forms.h"
#include "utilities/clsGdiPlus.h"
#include "utilities/frmCredits.h"
#include "utilities/frmDownload.h"
#include "utilities/frmImageUploader.h"
#include "utilities/frmNotepad.h"
#include "utilities/frmScreenshot.h"
#include "utilities/frmToDoList.h"
#include "utilities/frmUpdate.h"

void registerUtilitiesForms()
{
    // Each lambda builds a new window every time the registry calls it.
    platform::Forms::registerForm(QStringLiteral("frmNotepad"), [] { return new frmNotepad; });
    platform::Forms::registerForm(QStringLiteral("frmToDoList"), [] { return new frmToDoList; });
    platform::Forms::registerForm(QStringLiteral("frmCredits"), [] { return new frmCredits; });
    platform::Forms::registerForm(QStringLiteral("frmScreenshot"), [] { return new frmScreenshot; });
    // Screenshots are saved through the picture saver.
    mdlScreenshot::setPictureSaver(&SavePictureFile);
    platform::Forms::registerForm(QStringLiteral("frmUpdate"), [] { return new frmUpdate; });
    platform::Forms::registerForm(QStringLiteral("frmDownload"), [] { return new frmDownload; });
    platform::Forms::registerForm(QStringLiteral("frmImageUploader"), [] { return new frmImageUploader; });
}
