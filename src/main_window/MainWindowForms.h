#pragma once

// Registers the main window with the window registry.
void registerMainWindowForms();
