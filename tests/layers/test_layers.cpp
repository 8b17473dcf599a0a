// The layers point one way: a file includes only from its own layer and the layers below it, and
// below the window layers nothing reaches a window or a control by its name.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The rank of each layer; the three window layers share a rank and may not include each other.
const QHash<QString, int> &layerRanks()
{
    static const QHash<QString, int> ranks = {
        {QStringLiteral("runtime"), 0},     {QStringLiteral("platform"), 1}, {QStringLiteral("core"), 2},
        {QStringLiteral("skins"), 3},       {QStringLiteral("panels"), 4},   {QStringLiteral("main_window"), 5},
        {QStringLiteral("tools"), 5},       {QStringLiteral("utilities"), 5}, {QStringLiteral("app"), 6},
    };
    return ranks;
}

struct SourceFile {
    QString layer;
    QString path; // relative to src
    QString text;
};

QList<SourceFile> sourceFiles()
{
    QList<SourceFile> files;
    const QDir src(QStringLiteral(TP_SOURCE_DIR "/src"));
    QDirIterator it(src.path(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QString rel = src.relativeFilePath(path);
        files.append({rel.section(QLatin1Char('/'), 0, 0), rel, QString::fromUtf8(f.readAll())});
    }
    return files;
}

// Whether a file of `from` may include a header of `to`.
bool mayInclude(const QString &from, const QString &to)
{
    if (from == to)
        return true;
    return layerRanks().value(to, 99) < layerRanks().value(from, -1);
}

} // namespace

TEST(Layers, TheRulesThemselves)
{
    EXPECT_TRUE(mayInclude(QStringLiteral("core"), QStringLiteral("platform")));
    EXPECT_TRUE(mayInclude(QStringLiteral("tools"), QStringLiteral("panels")));
    EXPECT_TRUE(mayInclude(QStringLiteral("app"), QStringLiteral("utilities")));
    EXPECT_FALSE(mayInclude(QStringLiteral("core"), QStringLiteral("skins")));
    EXPECT_FALSE(mayInclude(QStringLiteral("tools"), QStringLiteral("main_window")));
    EXPECT_FALSE(mayInclude(QStringLiteral("panels"), QStringLiteral("tools")));
    EXPECT_FALSE(mayInclude(QStringLiteral("skins"), QStringLiteral("nowhere")));
}

TEST(Layers, EveryIncludePointsDown)
{
    const QList<SourceFile> files = sourceFiles();
    ASSERT_GT(files.size(), 50) << "the sources were not found under " TP_SOURCE_DIR;
    static const QRegularExpression include(QStringLiteral(R"(^\s*#\s*include\s+"([a-z_]+)/[^"]+")"), QRegularExpression::MultilineOption);
    for (const SourceFile &f : files) {
        EXPECT_TRUE(layerRanks().contains(f.layer)) << f.path.toStdString() << " is in no layer";
        for (auto m = include.globalMatch(f.text); m.hasNext();) {
            const QString target = m.next().captured(1);
            EXPECT_TRUE(mayInclude(f.layer, target)) << f.path.toStdString() << " includes from " << target.toStdString();
        }
    }
}

TEST(Layers, BelowTheWindowsNothingIsReachedByName)
{
    // A control or window looked up by its name, or a method called by a string.
    static const QRegularExpression byName(
        QStringLiteral(R"(findChild(ren)?<[^>]*>\(\s*QStringLiteral\("|invokeMethod\([^,]*,\s*")"));
    for (const SourceFile &f : sourceFiles()) {
        if (layerRanks().value(f.layer) >= layerRanks().value(QStringLiteral("main_window")))
            continue;
        // The registry runs each window's own load handler, Form_Load, by its name.
        if (f.path == QLatin1String("platform/Forms.cpp"))
            continue;
        EXPECT_FALSE(byName.match(f.text).hasMatch()) << f.path.toStdString();
    }
}
