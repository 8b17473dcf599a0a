#include "platform/FontSetUp.h"

#include <fontconfig/fontconfig.h>
#include <thread>

namespace platform {

void startFontSetUp()
{
    // Detached: it ends by itself within milliseconds, and fontconfig's set-up is safe beside the
    // application's own use of fontconfig.
    std::thread([] { FcInit(); }).detach();
}

} // namespace platform
