// World lists, world menus and home world of the main window. Not built yet: the calls the rest of the window
// makes are here and do nothing.

#include "main_window/frmMain.h"

void frmMain::connectWorldLists() {}
void frmMain::AutoMenu() {}
