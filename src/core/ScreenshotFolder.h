#pragma once
// The screenshot folder: the program folder's Screenshots folder. The screenshot commands save
// there (making the folder when it is missing), the image uploader starts there and "View
// Screenshots" opens it; when it does not exist (or could not be made) the program folder stands
// in for it.

#include <QString>

namespace Screenshots {

// The folder to use: the Screenshots folder when it exists (made first when createWhenMissing is
// set), otherwise the program folder.
QString folder(bool createWhenMissing);

} // namespace Screenshots
