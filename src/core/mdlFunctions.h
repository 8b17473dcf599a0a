#pragma once
// The shared services every window uses: the page fetch, the plain file download, whole text
// files, opening things with the desktop, the ampersand cleaner, the key filters, the error log,
// and the start-up procedure Main.

#include <QString>
#include <QUrl>

class QLineEdit;
class QWidget;

namespace mdlFunctions {

// The launcher the download window leaves behind; deleted at every start.
inline constexpr const char *LauncherFileName = "tvplauncher.exe";

// The user agent sent with every request.
inline constexpr const char *UserAgent = "TavrolaPortable/1.0";

// The whole body of a 2xx reply, one character per byte; "" when the host cannot be reached,
// answers with another status, or the transfer breaks off (the last is logged).
QString GetHTMLFromURL(const QString &address);
QString GetHTMLFromURL(const QUrl &address);
// Starts fetching a page that GetHTMLFromURL will ask for within a few seconds (the start does,
// for its first pages, before it builds its windows); the fetch then takes it over.
void PrefetchHTML(const QUrl &address);

// A reply that holds no page: empty after trimming blanks, or one that says "page not found" in
// any letter case (the sites' own error page).
bool PageNotFound(const QString &reply);

// Downloads to localFile (written whole or not at all). A local file outside the program folder
// (or reached through ".." or a linked folder), or a link itself, is refused and logged. The files it
// fetches are pictures: one longer than a page (platform::kMaxPageBytes) is a failed download,
// logged, and leaves nothing.
void DownloadFileFromURL(const QString &address, const QString &localFile);

// Writes content + CR LF, replacing the file only when the whole text was written.
// Returns false (and logs) when it could not be written.
bool SaveFile(const QString &path, const QString &content);
// The file's lines joined by CR LF, without leading blank lines; "" for a missing file.
// Lines end with CR LF or LF; a last line without a line end is kept.
QString LoadFile(const QString &path);
// A file or folder exists.
bool FileExists(const QString &path);

// Opens an absolute http or https address in the default browser, a program of the program
// table, or an existing local file or folder; anything else is ignored.
void OpenURL(const QString &target, QWidget *window);
// As OpenURL for a local path; with checkExists a missing path does nothing.
void OpenFile(const QString &path, QWidget *window, bool checkExists);

// Every "&amp;" becomes "&" ("&&" with the caption flag, for controls that show access keys).
QString StripAMP(const QString &text, bool caption);

// Key filters: a key code they reject becomes 0.
void NumbersOnly(int &keyAscii);         // digits and Backspace pass
void NoInvalidFileChars(int &keyAscii);  // \ / : * ? " < > | are dropped
// The same filters on a text box's typed characters (arrows, Delete, Backspace and control keys pass).
void installNumbersOnly(QLineEdit *box);
void installNoInvalidFileChars(QLineEdit *box);

// Appends one line to Errors.log in the program folder; its own "Error" box when it cannot, the
// first time only (later lines that cannot be written are passed over).
void LogError(const QString &procText, const QString &description);
// Makes LogError the sink of every failure of the "log and go on" convention; the next failure
// to write the log shows its box again.
void installErrorLog();

// The error log's path.
QString ErrorLogPath();

} // namespace mdlFunctions
