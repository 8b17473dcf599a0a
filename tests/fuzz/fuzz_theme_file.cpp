// Theme files: the input is a theme file (Themes/fuzz.tvt) loaded onto a small window with a
// control of each kind the engine colours, and its first line is tried as a theme name.
// Properties: no crash; the ten colours are number texts, from the file or the built-in theme; a
// name that passes as plain names a file directly inside the Themes folder.

#include "FuzzSupport.h"
#include "core/mdlFunctions.h"
#include "runtime/Numbers.h"
#include "skins/Controls.h"
#include "skins/ThemeEngine.h"
#include "skins/skinButton.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QWidget>

using namespace mdlFunctions;

namespace {
QWidget *window()
{
    static QWidget *w = [] {
        auto *form = new QWidget;
        form->setObjectName(QStringLiteral("frmFuzz"));
        skins::label(form, QStringLiteral("lblCaption"), QStringLiteral("Caption"), {4, 4, 80, 16});
        skins::textBox(form, QStringLiteral("txtBox"), 0, {4, 24, 80, 20});
        skins::button(form, QStringLiteral("cmdButton"), QStringLiteral("Button"), {4, 48, 80, 20});
        skins::frame(form, QStringLiteral("fraFrame"), QStringLiteral("Frame"), {90, 4, 100, 80});
        return form;
    }();
    return w;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    QDir().mkpath(ThemesFolder());
    {
        QFile file(ThemesFolder() + QStringLiteral("/fuzz.tvt"));
        if (!file.open(QIODevice::WriteOnly) || file.write(input) != input.size())
            return 0;
    }
    LoadThemeData(QStringLiteral("fuzz"), window());
    FUZZ_CHECK(LoadedThemeName == QLatin1String("fuzz") || LoadedThemeName == QLatin1String(BuiltInThemeName));
    for (int slot = 0; slot < ThemeColourCount; ++slot)
        FUZZ_CHECK(vb::IsNumeric(ThemeColour(slot)));

    const QString name = vb::fromAnsi(input.left(input.indexOf('\n')));
    if (isPlainThemeName(name)) {
        const QString path = ThemeFilePath(name);
        FUZZ_CHECK(QFileInfo(path).absolutePath() == QFileInfo(ThemesFolder()).absoluteFilePath());
        FUZZ_CHECK(!path.mid(ThemesFolder().size() + 1).contains(QLatin1Char('/')));
    }
    return 0;
}
