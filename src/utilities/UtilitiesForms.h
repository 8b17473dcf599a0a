#pragma once
// The windows of the utilities layer, registered with the window registry; and the picture saver
// the screenshots are saved through.

void registerUtilitiesForms();
