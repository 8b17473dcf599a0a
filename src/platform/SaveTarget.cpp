/*
 * Refuses a save path whose file name is empty, "." or "..", or which is itself a symbolic link;
 * an empty answer allows saving.
 */
#include "platform/SaveTarget.h"

#include <QFileInfo>

namespace platform {

QString refusedSaveTarget(const QString &path)
{
    const QFileInfo target(path);
    const QString name = target.fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return QStringLiteral("The file name is not a file's name");
    if (target.isSymLink())
        return QStringLiteral("The file is a link");
    return QString();
}

} // namespace platform
