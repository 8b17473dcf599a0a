#include "platform/ProgramFolder.h"

#include "platform/SettingsStore.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace platform {

namespace {
QString &folderOverride()
{
    static QString f;
    return f;
}

// The per-user data folder of the program, named like its settings: the data folder's
// "Tavrola Portable".
QString userDataFolder()
{
    return QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/') + QLatin1String(kAppName));
}
} // namespace

QString programFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    const QString folder = userDataFolder();
    // Files are written into it straight away (the error log appends): it must exist.
    if (!QFileInfo::exists(folder))
        QDir().mkpath(folder);
    return folder;
}

void setProgramFolder(const QString &folder) { folderOverride() = folder.isEmpty() ? QString() : QDir::cleanPath(folder); }

QString programPath(const QString &relative) { return programFolder() + QLatin1Char('/') + relative; }

} // namespace platform
