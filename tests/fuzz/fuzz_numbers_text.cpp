// The runtime's number and text helpers. The input is a text; up to its first zero byte it is
// also a haystack, after it a needle. Properties: no crash; bytes survive the code page round
// trip; lower-casing keeps the length; trimming leaves a part without outer blanks; what
// IsNumeric accepts CDbl converts; a number written by NumberText or GroupedNumber reads back;
// InStr finds exactly what is there and Mid cuts it out again.

#include "FuzzSupport.h"
#include "runtime/Numbers.h"

#include <cmath>

using namespace vb;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    const QString s = fromAnsi(input);
    FUZZ_CHECK(s.size() == input.size());
    FUZZ_CHECK(toAnsi(s) == input);
    FUZZ_CHECK(LCaseAscii(s).size() == s.size());

    const QString trimmed = Trim(s);
    FUZZ_CHECK(s.contains(trimmed));
    FUZZ_CHECK(!trimmed.startsWith(QLatin1Char(' ')) && !trimmed.endsWith(QLatin1Char(' ')));

    const double value = Val(s);
    FUZZ_CHECK(std::isfinite(value));
    const double again = Val(NumberText(value));
    FUZZ_CHECK(std::fabs(again - value) <= 1e-13 * std::fabs(value));

    if (IsNumeric(s))
        FUZZ_CHECK(passOver([&] { CDbl(s); }));
    passOver([&] { CLng(s); });
    passOver([&] { CInt(s); });
    passOver([&] { CBool(s); });

    if (std::fabs(value) < 1e15) {
        const long long whole = std::llround(value);
        FUZZ_CHECK(CDbl(GroupedNumber(whole)) == double(whole));
    }

    const qsizetype zero = input.indexOf('\0');
    if (zero >= 0) {
        const QString hay = s.left(zero), needle = s.mid(zero + 1);
        const int at = InStr(1, hay, needle);
        if (needle.isEmpty())
            return 0;
        if (at > 0)
            FUZZ_CHECK(Mid(hay, at, int(needle.size())) == needle);
        else
            FUZZ_CHECK(!hay.contains(needle));
    }
    return 0;
}
