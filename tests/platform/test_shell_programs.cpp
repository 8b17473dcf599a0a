/*
 * Tests launchProgram, which maps the fixed program names the menus use to a program found on the
 * path, plus the screen grabber. Each case runs inside a TestSandbox, whose shell records calls
 * instead of running them. A FakePath built from the case's names supplies the full paths the
 * recorded target is compared with. On failure nothing is recorded and a message explains why. The
 * grabber tests run a probe on a virtual X server and check that a Wayland session yields a null
 * grab.
 */
#include "FakePath.h"
#include "TestSandbox.h"
#include "XvfbDisplay.h"
#include "platform/ScreenGrabber.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// Program choices with one program chosen.
platform::ProgramSettings choosing(QString platform::ProgramSettings::*which, const char *program)
{
    platform::ProgramSettings p;
    p.*which = QString::fromLatin1(program);
    return p;
}

} // namespace

TEST(ProgramTable, TheFirstInstalledProgramStartsWithoutAShell)
{
    struct Case {
        QStringList installed;
        platform::ProgramSettings chosen;
        const char *name;
        const char *started; // nullptr: nothing starts
        const char *failure;
    };
    // With no choice set, the first installed entry in the fixed order wins: xcalc plus
    // gnome-calculator gives gnome-calculator. Names match regardless of case, and a chosen
    // program that is not installed falls back to that order. The messenger starts only when
    // chosen, and names outside the table are refused.
    const Case cases[] = {
        {{"kcalc", "xcalc"}, {}, "calc.exe", "kcalc", nullptr},
        {{"xcalc", "gnome-calculator"}, {}, "CALC.EXE", "gnome-calculator", nullptr},
        {{}, {}, "calc.exe", nullptr, "No program for calc.exe is installed (tried gnome-calculator, kcalc, galculator, xcalc)"},
        {{"qalculate-gtk", "kcalc"}, choosing(&platform::ProgramSettings::calculator, "qalculate-gtk"), "calc.exe", "qalculate-gtk", nullptr},
        {{"kcalc"}, choosing(&platform::ProgramSettings::calculator, "missing-calc"), "calc.exe", "kcalc", nullptr},
        {{"gimp", "pinta"}, {}, "mspaint.exe", "pinta", nullptr},
        {{"xed", "kate"}, {}, "notepad.exe", "kate", nullptr},
        {{}, {}, "msnmsgr.exe", nullptr, "No program is set for msnmsgr.exe (key messenger of the programs section)"},
        {{"pidgin"}, choosing(&platform::ProgramSettings::messenger, "pidgin"), "msnmsgr.exe", "pidgin", nullptr},
        {{"kcalc"}, {}, "kcalc", nullptr, "kcalc is not a program the menus start"},
        {{}, {}, "rm -rf /", nullptr, "rm -rf / is not a program the menus start"},
    };
    for (const Case &c : cases) {
        // A new sandbox per case, so recorded calls start empty.
        TestSandbox sb;
        FakePath path(c.installed);
        platform::setProgramSettings(c.chosen);
        QString failure;
        const bool started = platform::launchProgram(QString::fromLatin1(c.name), &failure);
        EXPECT_EQ(started, c.started != nullptr) << c.name;
        if (c.started) {
            ASSERT_EQ(sb.shell.calls().size(), 1u) << c.name;
            EXPECT_EQ(sb.shell.calls()[0].kind, platform::ShellRecorder::Call::Program);
            EXPECT_EQ(sb.shell.calls()[0].target, path.program(QString::fromLatin1(c.started))) << c.name;
            // No arguments: the program is started directly by its path.
            EXPECT_TRUE(sb.shell.calls()[0].arguments.isEmpty()) << c.name;
        } else {
            EXPECT_TRUE(sb.shell.calls().empty()) << c.name;
            EXPECT_EQ(failure, QString::fromLatin1(c.failure)) << c.name;
        }
    }
}

TEST(ProgramTable, NotepadAtLastOpensANewTextFileAndExplorerTheProgramFolder)
{
    TestSandbox sb;
    // Only xdg-open is installed, so neither name has its own program.
    FakePath path({QStringLiteral("xdg-open")});
    ASSERT_TRUE(platform::launchProgram(QStringLiteral("notepad.exe")));
    ASSERT_TRUE(platform::launchProgram(QStringLiteral("explorer.exe")));
    ASSERT_EQ(sb.shell.calls().size(), 2u);
    EXPECT_EQ(sb.shell.calls()[0].target, path.program(QStringLiteral("xdg-open")));
    ASSERT_EQ(sb.shell.calls()[0].arguments.size(), 1);
    // notepad's only argument is a new empty .txt file made for it.
    const QFileInfo file(sb.shell.calls()[0].arguments[0]);
    EXPECT_TRUE(file.exists());
    EXPECT_EQ(file.size(), 0);
    EXPECT_EQ(file.suffix(), QStringLiteral("txt"));
    // Deletes the file launchProgram created.
    QFile::remove(file.filePath());
    EXPECT_EQ(sb.shell.calls()[1].kind, platform::ShellRecorder::Call::LocalPath);
    EXPECT_EQ(sb.shell.calls()[1].target, sb.folder());
}

TEST(ScreenGrabber, ReadsTheScreenOfAnX11Server)
{
    XvfbDisplay x;
    // Without a working virtual X server the test is skipped, and why() gives the reason.
    if (!x.valid())
        GTEST_SKIP() << x.why().toStdString();
    // The grab runs in a separate probe process with a 60-second ceiling.
    const ProbeRun probe = x.run(QStringLiteral(TP_X11_GRAB_PROBE), 60000);
    ASSERT_TRUE(probe.ended);
    EXPECT_EQ(probe.code, 0) << probe.errors.toStdString();
    // The whole screen, with the probe's window in its colour.
    EXPECT_EQ(probe.out.trimmed().toStdString(), "320x240 12,200,99");
}

TEST(ScreenGrabber, AWaylandSessionCannotBeRead)
{
    // The old value is saved and put back afterwards; a set WAYLAND_DISPLAY alone must make
    // grabScreen return a null image.
    const QByteArray old = qgetenv("WAYLAND_DISPLAY");
    qputenv("WAYLAND_DISPLAY", "wayland-0");
    EXPECT_TRUE(platform::screenGrabber().grabScreen().isNull());
    if (old.isNull())
        qunsetenv("WAYLAND_DISPLAY");
    else
        qputenv("WAYLAND_DISPLAY", old);
}
