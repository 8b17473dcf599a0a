// A program that ends while a socket object is still connected ends cleanly, however the object
// was kept: each way runs in a program of its own (tests/probes/socket_exit_probe.cpp), which
// inherits the sanitizers' options, so a report there fails its end too.

#include <QProcess>
#include <gtest/gtest.h>

TEST(SocketAtExit, AConnectedSocketEndsCleanlyWithTheProgram)
{
    for (const char *mode : {"static", "pointer", "leaked", "exit", "app"}) {
        QProcess probe;
        probe.start(QStringLiteral(TP_SOCKET_EXIT_PROBE), {QString::fromLatin1(mode)});
        ASSERT_TRUE(probe.waitForFinished(60000)) << mode;
        const std::string errors = probe.readAllStandardError().toStdString();
        EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit) << mode << "\n" << errors;
        EXPECT_EQ(probe.exitCode(), 0) << mode << "\n" << errors;
    }
}
