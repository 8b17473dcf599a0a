#pragma once

#include "runtime/Numbers.h"

#include <QString>

// The running program's version: the window title, the update check at start and the update
// window all show and compare this one text.
inline constexpr const char *ProgramVersion = "1.0";

// The maker's version file: the latest version number as decimal text.
inline constexpr const char *UpdateVersionPath = "/tavrolaportable/updateversion.txt";

// A version number is short: a version file's reply longer than this holds no version.
inline constexpr qsizetype MaxVersionReplyLength = 64;
// The most of the release notes file that is shown.
inline constexpr qsizetype MaxReleaseNotesLength = 64 * 1024;

// The latest version as the version file's reply gives it: the reply itself, or "" (no version,
// which reads 0) when the reply is longer than MaxVersionReplyLength.
inline QString PublishedVersion(const QString &reply)
{
    return reply.size() <= MaxVersionReplyLength ? reply : QString();
}

// The release notes as they are shown: the first MaxReleaseNotesLength characters of the notes
// file's reply, with every LF made CR LF.
inline QString ReleaseNotes(const QString &reply)
{
    QString notes = reply.left(MaxReleaseNotesLength);
    notes.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return notes;
}

// A published version is newer only when its leading number is strictly greater than the running
// one's ("1.01" is newer than "1.0", "1.10" is not newer than "1.1"; a text without a leading
// number reads 0).
inline bool IsNewerVersion(const QString &published, const QString &running = QString::fromLatin1(ProgramVersion))
{
    return vb::Val(published) > vb::Val(running);
}
