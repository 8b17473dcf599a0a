#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

namespace {
QString &folderOverride()
{
    static QString f;
    return f;
}
} // namespace

QString programFolder()
{
    if (!folderOverride().isEmpty())
        return folderOverride();
    return QCoreApplication::applicationDirPath();
}

void setProgramFolder(const QString &folder) { folderOverride() = QDir::cleanPath(folder); }

QString programPath(const QString &relative) { return programFolder() + QLatin1Char('/') + relative; }

} // namespace platform
