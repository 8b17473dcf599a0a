#pragma once
// Text semantics: positions count from 1, a search that finds nothing gives 0.
// Page bytes become text one character per byte, so every position is a byte position.

#include <QByteArray>
#include <QString>

namespace vb {

// 1-based position of needle in hay from start; 0 when absent. start < 1 raises.
int InStr(int start, const QString &hay, const QString &needle);
inline int InStr(const QString &hay, const QString &needle) { return InStr(1, hay, needle); }

// Mid: start < 1 or a negative length raises; past the end gives "".
QString Mid(const QString &s, int start);
QString Mid(const QString &s, int start, int length);
// Left/Right: a negative length raises.
QString Left(const QString &s, int length);
QString Right(const QString &s, int length);

// Removes blanks (spaces only, not tabs or line ends).
QString Trim(const QString &s);
QString LTrim(const QString &s);
QString RTrim(const QString &s);

// Lower-cases A to Z only, so a page keeps its length and positions.
QString LCaseAscii(const QString &s);

// Windows-1252 bytes <-> text, one character per byte. Bytes that code page leaves undefined
// keep their value as a character; characters it cannot hold become '?'.
QString fromAnsi(const QByteArray &bytes);
QByteArray toAnsi(const QString &text);

} // namespace vb
