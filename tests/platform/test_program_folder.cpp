// The program folder: the user's files live in the per-user data folder, never beside the
// executable in the build folder.

#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ProgramFolder, TheUsersFilesLiveInThePerUserDataFolder)
{
    QTemporaryDir dataHome;
    const QString previousFolder = platform::programFolder();
    // isNull tells "unset" apart from "set to empty", so the restore further down can unset the
    // variable instead of leaving it empty.
    const QByteArray previousDataHome = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(dataHome.path()));
    // With test mode on, QStandardPaths would use its own test location and ignore XDG_DATA_HOME.
    QStandardPaths::setTestModeEnabled(false);
    platform::setProgramFolder(QString());

    const QString expected = dataHome.path() + QStringLiteral("/Tavrola Portable");
    const QString folder = platform::programFolder();
    const QString themes = platform::programPath(QStringLiteral("Themes"));
    // Read before the restore below, because programFolder() is expected to create the folder.
    const bool created = QFileInfo(expected).isDir();

    // Everything is restored before any check, so a failing expectation cannot leak the changed
    // environment or folder into later tests.
    platform::setProgramFolder(previousFolder);
    QStandardPaths::setTestModeEnabled(true);
    if (previousDataHome.isNull())
        qunsetenv("XDG_DATA_HOME");
    else
        qputenv("XDG_DATA_HOME", previousDataHome);

    EXPECT_EQ(folder, expected);
    EXPECT_TRUE(created) << "the folder is made on first use, so the error log can be appended to";
    EXPECT_EQ(themes, expected + QStringLiteral("/Themes"));
    // The folder must differ from where the test binary runs.
    EXPECT_NE(folder, QCoreApplication::applicationDirPath());
}
