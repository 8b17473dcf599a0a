// The update check's two replies, the version file's and the release notes', each read from the
// same input: the latest version, whether it is newer, and the notes as the window shows them.
// Properties: no crash; the version is the whole reply or nothing, never longer than 64
// characters; the notes are the reply's first 64 KiB with a CR put before every LF (taking those
// CRs out again gives the 64 KiB back), so the text box, which shows the notes without CRs, holds
// at most 64 KiB.

#include "FuzzSupport.h"
#include "core/Version.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString reply = fuzz::text(data, size);
    const QString version = PublishedVersion(reply);
    FUZZ_CHECK(version.size() <= MaxVersionReplyLength);
    FUZZ_CHECK(version.isEmpty() || version == reply);
    IsNewerVersion(version);

    const QString notes = ReleaseNotes(reply);
    const QString kept = reply.left(MaxReleaseNotesLength);
    FUZZ_CHECK(notes.size() == kept.size() + kept.count(QLatin1Char('\n')));
    FUZZ_CHECK(QString(notes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")) == kept);
    FUZZ_CHECK(QString(notes).remove(QLatin1Char('\r')).size() <= MaxReleaseNotesLength);
    return 0;
}
