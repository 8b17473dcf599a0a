/*
 * Throws, routes and formats the failures of the program's helpers. raise throws a VbError with
 * the given description; reportFailure hands a failure to the one process-wide sink that
 * setFailureSink installs, or writes it to standard error when none is set. Procedure arguments
 * become text only when a failure is reported, through argText and procTextOf.
 */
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
    // An empty sink, as before one is installed, sends the failure to standard error instead.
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

QString ProcArg::text() const
{
    switch (m_kind) {
    case Kind::Text: return argText(m_text);
    case Kind::Flag: return argText(m_value.flag);
    case Kind::Whole: return argText(m_value.whole);
    case Kind::Real: return argText(m_value.real);
    }
    return QString();
}

QString procTextOf(const char *name, const ProcArg *args, qsizetype count)
{
    QStringList parts;
    for (qsizetype i = 0; i < count; ++i)
        parts.append(args[i].text());
    // Arguments "a", 2 and true under the name "m.F" give "m.F(a, 2, True)"; texts are not quoted.
    return QString::fromLatin1(name) + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString Procedure::text() const { return procTextOf(m_name, m_args.constData(), m_args.size()); }

void Procedure::fail(const QString &description) const
{
    // Descriptions are matched by exact text, and the record lives in this Procedure, so a new
    // Procedure logs again.
    if (m_eachFailureOnce) {
        if (m_logged.contains(description))
            return;
        m_logged.append(description);
    }
    reportFailure(text(), description);
}

} // namespace vb
