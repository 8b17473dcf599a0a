#pragma once
// The windows of the skins layer, registered with the window registry.

namespace mdlFunctions {

void registerSkinsForms();

} // namespace mdlFunctions
