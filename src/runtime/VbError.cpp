#include "runtime/VbError.h"
#include "runtime/Numbers.h"

#include <cstdio>

namespace vb {

namespace {
FailureSink &sink()
{
    static FailureSink s;
    return s;
}
} // namespace

void raise(const char *description) { throw VbError(QString::fromLatin1(description)); }

void setFailureSink(FailureSink s) { sink() = std::move(s); }
const FailureSink &failureSink() { return sink(); }

void reportFailure(const QString &procText, const QString &description)
{
    if (sink()) {
        sink()(procText, description);
        return;
    }
    std::fprintf(stderr, "Error in procedure %s: %s\n", qPrintable(procText), qPrintable(description));
}

QString argText(const QString &s) { return s; }
QString argText(const char *s) { return QString::fromUtf8(s); }
QString argText(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }
QString argText(int n) { return QString::number(n); }
QString argText(long n) { return QString::number(n); }
QString argText(long long n) { return QString::number(n); }
QString argText(double d) { return NumberText(d); }

} // namespace vb
