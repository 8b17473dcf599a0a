// The high-score panel and the user-name history of the main window. Not built yet: the calls the rest of the window
// makes are here and do nothing.

#include "main_window/frmMain.h"

void frmMain::connectHighScores() {}
void frmMain::Load_Username_List() {}
void frmMain::Save_Username_List() {}
