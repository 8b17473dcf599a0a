#pragma once

#include "runtime/Numbers.h"

#include <QString>

// The running program's version: the window title, the update check at start and the update
// window all show and compare this one text.
inline constexpr const char *ProgramVersion = "1.0";

// The maker's version file: the latest version number as decimal text.
inline constexpr const char *UpdateVersionPath = "/tavrolaportable/updateversion.txt";

// A published version is newer only when its leading number is strictly greater than the running
// one's ("1.01" is newer than "1.0", "1.10" is not newer than "1.1"; a text without a leading
// number reads 0).
inline bool IsNewerVersion(const QString &published, const QString &running = QString::fromLatin1(ProgramVersion))
{
    return vb::Val(published) > vb::Val(running);
}
