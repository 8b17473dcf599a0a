#pragma once
// Number semantics the program's texts rely on: leading-number reading, rounding conversions
// (halves to the even neighbour), locale-aware numeric text, and the program's number texts.

#include <QString>
#include <cstdint>

namespace vb {

// The leading decimal number of a text; '.' is always the decimal point; 0 when there is none.
// Blanks, tabs and line feeds are passed over anywhere in the number ("1 2" reads 12).
double Val(const QString &text);

// Text to whole number: numeric text (either '.' or the locale's decimal point, the locale's digit
// grouping allowed) rounded half to even. Non-numeric text: Type mismatch; out of range: Overflow.
int32_t CLng(const QString &text);
int16_t CInt(const QString &text);
int32_t CLng(double value);
int16_t CInt(double value);

// "true"/"false" in any letter case; a number is False when 0; anything else is a Type mismatch.
bool CBool(const QString &text);

// Locale-aware numeric text: the locale's decimal point and digit grouping, a leading sign,
// surrounding blanks. CDbl raises Type mismatch where IsNumeric is false.
bool IsNumeric(const QString &text);
double CDbl(const QString &text);

// Floor, as Int() does.
double Int(double value);

// Shortest decimal text with at most 15 significant digits, the locale's decimal point,
// no digit grouping; 70 is "70", 1e15 is "1E+15".
QString NumberText(double value);

// A whole number with the locale's digit grouping: 1234 is "1,234" in English.
QString GroupedNumber(long long value);

// Half-to-even rounding of a double to a whole double.
double RoundHalfEven(double value);

} // namespace vb
