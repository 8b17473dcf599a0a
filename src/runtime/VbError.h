#pragma once
// The one failure type of the program's helpers, and the "log and go on" convention.
//
// Every procedure that can fail runs its statements through a Procedure: a statement that throws
// has no effect (what it was to assign keeps its old value), the failure is handed to the failure
// sink (the error log, installed at start-up) with the procedure text, and the procedure goes on.

#include <QString>
#include <QStringList>
#include <QVarLengthArray>
#include <exception>
#include <functional>
#include <initializer_list>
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

// Runs one statement; on failure hands its description to report and returns false. Nothing
// escapes.
template <class F, class R>
bool runReporting(F &&statement, R &&report) noexcept
{
    try {
        statement();
        return true;
    } catch (const VbError &e) {
        report(e.description());
    } catch (const std::exception &e) {
        report(QString::fromUtf8(e.what()));
    } catch (...) {
        report(QStringLiteral("Unknown error"));
    }
    return false;
}

// Runs one statement; on failure reports it and returns false. Nothing escapes.
template <class F>
bool runStep(const QString &procText, F &&statement) noexcept
{
    return runReporting(std::forward<F>(statement), [&](const QString &description) { reportFailure(procText, description); });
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

// One argument of a procedure text, kept as it was given; its text (argText) is made only when
// a failure needs it. Texts are shared, not copied.
class ProcArg {
public:
    ProcArg() = default;
    ProcArg(const QString &s) : m_kind(Kind::Text), m_text(s) {}
    ProcArg(const char *s) : m_kind(Kind::Text), m_text(QString::fromUtf8(s)) {}
    ProcArg(bool b) : m_kind(Kind::Flag) { m_value.flag = b; }
    ProcArg(int n) : m_kind(Kind::Whole) { m_value.whole = n; }
    ProcArg(long n) : m_kind(Kind::Whole) { m_value.whole = n; }
    ProcArg(long long n) : m_kind(Kind::Whole) { m_value.whole = n; }
    ProcArg(double d) : m_kind(Kind::Real) { m_value.real = d; }

    QString text() const;

private:
    enum class Kind : unsigned char { Text, Flag, Whole, Real };
    Kind m_kind = Kind::Text;
    union {
        bool flag;
        long long whole;
        double real;
    } m_value{};
    QString m_text;
};

// "module.Name(arg1, arg2)".
QString procTextOf(const char *name, const ProcArg *args, qsizetype count);
template <class... A>
QString procText(const char *name, const A &...args)
{
    const std::initializer_list<ProcArg> list = {ProcArg(args)...};
    return procTextOf(name, list.begin(), qsizetype(list.size()));
}

// One running procedure: its name, its arguments and its statements. The procedure text
// ("module.Name(arg1, arg2)", as procText writes it) is built only when a statement fails, so a
// procedure that runs clean costs next to nothing. The name is not copied: pass a literal, or a
// buffer that lives as long as the procedure.
class Procedure {
public:
    template <class... A>
    explicit Procedure(const char *name, const A &...args) : m_name(name)
    {
        m_args.reserve(sizeof...(A));
        (m_args.append(ProcArg(args)), ...);
    }

    QString text() const;

    // Runs one statement; returns true when it did not fail.
    template <class F>
    bool step(F &&statement) noexcept
    {
        return runReporting(std::forward<F>(statement), [this](const QString &description) { fail(description); });
    }

    // Logs a failure found by the procedure itself, without throwing.
    void fail(const QString &description) const;

    // For a procedure that runs the same statements for each of many items (every control of a
    // window): a failure is logged the first time only, not once per item.
    void logEachFailureOnce() { m_eachFailureOnce = true; }

private:
    const char *m_name;
    QVarLengthArray<ProcArg, 4> m_args;
    bool m_eachFailureOnce = false;
    mutable QStringList m_logged; // the descriptions logged, when each is logged once
};

} // namespace vb
