#pragma once
// The program folder: the program is portable, so its files (error log, user names, notes,
// themes, screenshots, picture cache) live beside the executable. Tests point it elsewhere.

#include <QString>

namespace platform {

QString programFolder();
void setProgramFolder(const QString &folder);
// A path inside the program folder.
QString programPath(const QString &relative);

} // namespace platform
