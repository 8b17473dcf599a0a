#pragma once
// The one failure type of the program's helpers, and the "log and go on" convention.
//
// Every procedure that can fail runs its statements through a Procedure: a statement that throws
// has no effect (what it was to assign keeps its old value), the failure is handed to the failure
// sink (the error log, installed at start-up) with the procedure text, and the procedure goes on.

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <type_traits>

namespace vb {

// Descriptions of the failures the helpers raise.
inline constexpr const char *kTypeMismatch = "Type mismatch";
inline constexpr const char *kOverflow = "Overflow";
inline constexpr const char *kInvalidCall = "Invalid procedure call or argument";
inline constexpr const char *kSubscriptOutOfRange = "Subscript out of range";
inline constexpr const char *kDivisionByZero = "Division by zero";

class VbError : public std::exception {
public:
    explicit VbError(QString description) : m_description(std::move(description)), m_what(m_description.toUtf8()) {}
    const QString &description() const noexcept { return m_description; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_description;
    QByteArray m_what;
};

[[noreturn]] void raise(const char *description);

// Where failures go: the program installs the error log; tests may install a recorder.
using FailureSink = std::function<void(const QString &procText, const QString &description)>;
void setFailureSink(FailureSink sink);
const FailureSink &failureSink();
void reportFailure(const QString &procText, const QString &description);

// Installs a sink for one scope (tests) and puts the previous one back when it ends.
class ScopedFailureSink {
public:
    explicit ScopedFailureSink(FailureSink sink) : m_previous(failureSink()) { setFailureSink(std::move(sink)); }
    ~ScopedFailureSink() { setFailureSink(std::move(m_previous)); }
    ScopedFailureSink(const ScopedFailureSink &) = delete;
    ScopedFailureSink &operator=(const ScopedFailureSink &) = delete;

private:
    FailureSink m_previous;
};

// Argument texts of a procedure text: numbers in decimal, flags True/False, texts as they are.
QString argText(const QString &s);
QString argText(const char *s);
QString argText(bool b);
QString argText(int n);
QString argText(long n);
QString argText(long long n);
QString argText(double d);

// "module.Name(arg1, arg2)".
template <class... A>
QString procText(const char *name, const A &...args)
{
    QStringList parts;
    (parts.append(argText(args)), ...);
    return QString::fromLatin1(name) + QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

// Runs one statement; on failure reports it and returns false. Nothing escapes.
template <class F>
bool runStep(const QString &procText, F &&statement) noexcept
{
    try {
        statement();
        return true;
    } catch (const VbError &e) {
        reportFailure(procText, e.description());
    } catch (const std::exception &e) {
        reportFailure(procText, QString::fromUtf8(e.what()));
    } catch (...) {
        reportFailure(procText, QStringLiteral("Unknown error"));
    }
    return false;
}

// Runs one statement and passes over its failure without a word (the statement has no effect
// past the point where it failed). For the few places that ignore failures on purpose; each
// statement to pass over gets its own call, so a failure never skips the next one.
template <class F>
bool passOver(F &&statement) noexcept
{
    try {
        statement();
        return true;
    } catch (...) {
        return false;
    }
}

// One running procedure: its procedure text and its statements.
class Procedure {
public:
    template <class... A>
    explicit Procedure(const char *name, const A &...args) : m_text(procText(name, args...)) {}

    const QString &text() const { return m_text; }

    // Runs one statement; returns true when it did not fail.
    template <class F>
    bool step(F &&statement) noexcept { return runStep(m_text, std::forward<F>(statement)); }

    // Logs a failure found by the procedure itself, without throwing.
    void fail(const QString &description) const { reportFailure(m_text, description); }

private:
    QString m_text;
};

} // namespace vb
