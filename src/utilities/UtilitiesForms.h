#pragma once
// The windows of the utilities layer, registered with the window registry.

void registerUtilitiesForms();
