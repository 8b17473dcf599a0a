/*
 * Tests how the runtime reports failures. A Procedure fixes its call text from its name and
 * arguments when it is built; step runs one statement and, if it throws, skips the rest of that
 * statement and sends "<call text>: <message>" to the current failure sink. passOver drops a
 * failure without reporting it. ScopedFailureSink swaps in a sink for its lifetime, and Recorder
 * uses it to collect the lines one test reports.
 */
#include "runtime/VbError.h"

#include <gtest/gtest.h>
#include <stdexcept>

using namespace vb;

namespace {
// Records failures for one test; the program's own sink comes back when it ends.
struct Recorder {
    QStringList lines;
    // Declared after lines, so the sink is removed before lines is destroyed, and lines already
    // exists when the sink is installed.
    ScopedFailureSink scope{[this](const QString &p, const QString &d) { lines << p + QStringLiteral(": ") + d; }};
};
} // namespace

TEST(FailureConvention, AFailingStatementHasNoEffectAndTheProcedureGoesOn)
{
    Recorder rec;
    int value = 1;
    int after = 0;
    // The arguments print as "5, abc, True": a bool is written True or False.
    Procedure proc("mdlTest.Work", 5, QStringLiteral("abc"), true);
    // raise throws out of the lambda, so value = 2 never runs and step returns false.
    EXPECT_FALSE(proc.step([&] {
        raise(kTypeMismatch);
        value = 2;
    }));
    EXPECT_TRUE(proc.step([&] { after = 3; }));
    EXPECT_EQ(value, 1);
    EXPECT_EQ(after, 3);
    ASSERT_EQ(rec.lines.size(), 1);
    EXPECT_EQ(rec.lines[0], QStringLiteral("mdlTest.Work(5, abc, True): Type mismatch"));
}

TEST(FailureConvention, ProcedureTexts)
{
    EXPECT_EQ(procText("mdlFunctions.Main"), QStringLiteral("mdlFunctions.Main()"));
    EXPECT_EQ(procText("frmMain.ConnectWorld", 12), QStringLiteral("frmMain.ConnectWorld(12)"));
    EXPECT_EQ(procText("m.P", false, 2.5), QStringLiteral("m.P(False, 2.5)"));
}

TEST(FailureConvention, AProcedureLogsItsArgumentsAsTheyWereWhenItStarted)
{
    Recorder rec;
    QString path = QStringLiteral("C:\\notes.txt");
    // The text is built here, so changing path later does not alter the reported call.
    Procedure proc("mdlTest.Save", path, "text", 2.5, 7L, 1234567890123LL, false);
    path = QStringLiteral("changed");
    proc.fail(QStringLiteral("Disk full"));
    // The message is what() of a std::exception; a throw of any other type is reported as "Unknown
    // error".
    proc.step([] { throw std::runtime_error("boom"); });
    proc.step([] { throw 1; });
    const QString text = QStringLiteral("mdlTest.Save(C:\\notes.txt, text, 2.5, 7, 1234567890123, False)");
    EXPECT_EQ(rec.lines, QStringList({text + QStringLiteral(": Disk full"), text + QStringLiteral(": boom"), text + QStringLiteral(": Unknown error")}));
    EXPECT_EQ(proc.text(), procText("mdlTest.Save", QStringLiteral("C:\\notes.txt"), "text", 2.5, 7L, 1234567890123LL, false));
}

TEST(FailureConvention, PassOverDropsTheFailureAndOnlyItsOwnStatement)
{
    Recorder rec;
    int value = 1;
    int after = 0;
    // Returns false like step, but nothing reaches the sink.
    EXPECT_FALSE(passOver([&] {
        raise(kOverflow);
        value = 2;
    }));
    EXPECT_TRUE(passOver([&] { after = 3; }));
    EXPECT_EQ(value, 1);
    EXPECT_EQ(after, 3);
    EXPECT_TRUE(rec.lines.isEmpty());
}

TEST(FailureConvention, AScopedSinkPutsThePreviousSinkBack)
{
    Recorder outer;
    {
        Recorder inner;
        // Only the innermost sink receives the line; outer sees it only after inner is gone.
        reportFailure(QStringLiteral("m.Inner()"), QStringLiteral("Overflow"));
        EXPECT_EQ(inner.lines, QStringList{QStringLiteral("m.Inner(): Overflow")});
    }
    reportFailure(QStringLiteral("m.Outer()"), QStringLiteral("Overflow"));
    EXPECT_EQ(outer.lines, QStringList{QStringLiteral("m.Outer(): Overflow")});
}
