/*
 * Finds the screenshot folder, making it first when asked, and falls back to the program folder
 * when it is still no folder.
 */
#include "core/ScreenshotFolder.h"

#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

namespace Screenshots {

QString folder(bool createWhenMissing)
{
    const QString screenshots = platform::programPath(QStringLiteral("Screenshots"));
    if (createWhenMissing && !QFileInfo(screenshots).isDir())
        QDir().mkpath(screenshots);
    // Checked again after mkpath, so a folder that could not be made also falls back.
    if (QFileInfo(screenshots).isDir())
        return screenshots;
    return platform::programFolder();
}

} // namespace Screenshots
