#pragma once

#include <QList>
#include <QUrl>

// Registers the main window with the window registry.
void registerMainWindowForms();

// The pages the main window's load reads from the web with the settings as they stand (the home
// world's live prefix and server information, the news item), each by the address its reader
// asks for, so the start-up can ask for them ahead; a page may stand twice.
QList<QUrl> mainWindowLoadPages();
