/*
 * Checks the error log written by LogError and by failing vb::Procedure steps. Each failure gives
 * one line with a bracketed timestamp; CR and LF in the procedure or message are written as \r and
 * \n escapes, and no box is shown. When the log cannot be opened, one critical box appears for the
 * whole run, the procedure's later steps still run, and lines are written again once the file can
 * be opened.
 */
#include "TestSandbox.h"
#include "core/mdlFunctions.h"
#include "runtime/VbError.h"

#include <QDir>
#include <QRegularExpression>
#include <gtest/gtest.h>

using namespace mdlFunctions;

TEST(ErrorLog, OneLinePerFailure)
{
    TestSandbox sb;
    LogError(QStringLiteral("frmMain.ConnectWorld(12)"), QStringLiteral("Subscript out of range"));
    LogError(QStringLiteral("mdlX.P(line1\r\nline2)"), QStringLiteral("bad\nthing"));
    const QStringList lines = sb.errorLogLines();
    ASSERT_EQ(lines.size(), 2);
    // The date has one- or two-digit parts and a four-digit year; the time uses a 12-hour clock
    // with AM or PM.
    const QRegularExpression shape(QStringLiteral(R"(^\[\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d{2}:\d{2} [AP]M\]: Error in procedure )"));
    EXPECT_TRUE(shape.match(lines[0]).hasMatch()) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral("]: Error in procedure frmMain.ConnectWorld(12): Subscript out of range")));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral("Error in procedure mdlX.P(line1\\r\\nline2): bad\\nthing")));
    EXPECT_TRUE(sb.boxes.shown().empty());
}

TEST(ErrorLog, AnUnwritableLogShowsItsOwnBoxAndTheProcedureGoesOn)
{
    TestSandbox sb;
    // A folder at the log's path makes the file impossible to open for writing.
    QDir().mkpath(sb.path(QStringLiteral("Errors.log"))); // a folder where the log should be
    int reached = 0;
    // A step that raises is logged under the procedure's name, and the next step still runs.
    vb::Procedure proc("mdlTest.Work");
    proc.step([] { vb::raise(vb::kTypeMismatch); });
    proc.step([&] { reached = 1; });
    EXPECT_EQ(reached, 1);
    ASSERT_EQ(sb.boxes.shown().size(), 1u);
    const platform::ShownBox &box = sb.boxes.shown()[0];
    EXPECT_EQ(box.title, QStringLiteral("Error"));
    EXPECT_EQ(box.icon, platform::MsgIcon::Critical);
    EXPECT_EQ(box.buttons, platform::MsgButtons::OK);
    EXPECT_TRUE(box.text.startsWith(QStringLiteral("Error while logging program error! (proc: mdlTest.Work() error: Type mismatch) in mdlRandom.LogError() on line ")))
        << box.text.toStdString();

    // Later lines that cannot be written are passed over: one box for the run, not one per line.
    for (int i = 0; i < 50; ++i)
        proc.step([] { vb::raise(vb::kOverflow); });
    // Fifty more failures add no box and are not stored for later.
    EXPECT_EQ(sb.boxes.shown().size(), 1u);
    // Once the log can be written again, lines arrive as before.
    QDir(sb.path(QStringLiteral("Errors.log"))).removeRecursively();
    proc.step([] { vb::raise(vb::kOverflow); });
    // Only the failure after the folder is removed appears, so the earlier lines were dropped.
    ASSERT_EQ(sb.errorLogLines().size(), 1);
    EXPECT_TRUE(sb.errorLogLines()[0].endsWith(QStringLiteral("Error in procedure mdlTest.Work(): Overflow")));
}
