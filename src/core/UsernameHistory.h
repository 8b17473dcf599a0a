#pragma once
// The history of looked-up user names: the file Usernames.tvd in the program folder (one name a
// line, each ended by CR LF, in the ANSI code page) and the sorted list box that holds it in a
// window. Each window keeps its own list; the file is rewritten whole from one of them.

#include <QString>
#include <QStringList>

class QListWidget;

namespace UsernameHistory {

// The names in the file, as read (not trimmed), skipping lines that are blank after trimming;
// LF and CR alone also end a line. Empty when the file does not exist. Throws vb::VbError when
// the file cannot be read.
QStringList read();

// Replaces the file with the names, one a line; the old content stays until every name is
// written. Serves the event loop after each name. Throws vb::VbError when the file cannot be
// written.
void write(const QStringList &names);

// The entries of a history list, top to bottom.
QStringList names(const QListWidget *list);

// Adds a name to a history list; the list keeps its entries in alphabetical order, ignoring
// letter case (the list must have sorting enabled).
void addEntry(QListWidget *list, const QString &name);

// Adds the name unless the list holds it in any letter case, serving the event loop after each
// comparison.
void addUnlessPresent(QListWidget *list, const QString &name);

// The first entry, from the top, that begins with the text ignoring case; -1 when none matches
// or the text is empty.
int findPrefix(const QListWidget *list, const QString &text);

// Asks "Clear Username List" (question, Yes/No); true on Yes.
bool confirmClear();

} // namespace UsernameHistory
