#pragma once
// The program folder: where the program keeps the user's files (error log, user names, notes,
// themes, screenshots, picture cache). They belong to the user, not to the build: the folder is
// the per-user data folder, ~/.local/share/Tavrola Portable/ on Linux, created on first use.
// Tests point it elsewhere.

#include <QString>

namespace platform {

QString programFolder();
// Points the program folder at folder; an empty folder goes back to the per-user data folder.
void setProgramFolder(const QString &folder);
// A path inside the program folder.
QString programPath(const QString &relative);

} // namespace platform
