#pragma once
// Where a download may be saved. A save replaces its file through a temporary file, and would
// follow a symbolic link at the target's name to whatever file the link points to, anywhere: so
// the target must be a plain file name, and not a link (not even a dangling one, nor one that
// points back into its own folder). Downloads check it just before they open the file.

#include <QString>

namespace platform {

// Empty when a download may be saved at path; otherwise the reason it may not, for the log.
QString refusedSaveTarget(const QString &path);

} // namespace platform
