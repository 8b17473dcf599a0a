// The lite high-score field readers and the experience curve.

#include "core/Hosts.h"
#include "core/mdlRuneScape.h"
#include "runtime/Numbers.h"
#include "runtime/Text.h"
#include "runtime/VbError.h"

#include <QStringList>
#include <cmath>

namespace mdlRuneScape {

namespace {

// Field `field` of line `index` of a lite page, as the decimal text of its leading number, with
// `replacement` for a value below `threshold`. A page that says "not found" gives "" unlogged; a
// missing line or field is a logged failure that gives "".
QString readField(const char *procName, int32_t index, const QString &lite, int field, double threshold, const QString &replacement)
{
    if (vb::LCaseAscii(lite).contains(QLatin1String("not found")))
        return QString();
    vb::Procedure proc(procName, index);
    QString result;
    proc.step([&] {
        const QStringList lines = lite.split(QLatin1Char('\n'));
        if (index < 0 || index >= lines.size())
            vb::raise(vb::kSubscriptOutOfRange);
        const QStringList fields = lines[index].split(QLatin1Char(','));
        if (field >= fields.size())
            vb::raise(vb::kSubscriptOutOfRange);
        const double value = vb::Val(fields[field]);
        result = value < threshold ? replacement : vb::NumberText(value);
    });
    return result;
}

// Experience needed for level + 1 is the sum of these terms up to level, divided by 4.
double curveTerm(int32_t level) { return std::floor(level + 300.0 * std::pow(2.0, level / 7.0)); }

// The running sum is a 32-bit whole number: an addition past its range fails.
int32_t addTerm(int32_t sum, int32_t level) { return vb::CLng(sum + curveTerm(level)); }

} // namespace

QUrl LiteHighScoresAddress(const QString &player)
{
    return Hosts::url(Hosts::current().gamehighscores, QStringLiteral("/index_lite.ws"), {{QStringLiteral("player"), player}});
}

QString GetRank(int32_t index, const QString &lite)
{
    return readField("mdlRuneScape.GetRank", index, lite, 0, 0, QStringLiteral("Not Ranked"));
}

QString GetLvl(int32_t index, const QString &lite) { return readField("mdlRuneScape.GetLvl", index, lite, 1, 30, QString()); }

QString GetXp(int32_t index, const QString &lite)
{
    return readField("mdlRuneScape.GetXp", index, lite, 2, 1, QStringLiteral("Unavailable"));
}

// The curve is a few microseconds of arithmetic: it does not serve the event loop per level.
int32_t NextLevelExp(int32_t level, int32_t experience)
{
    vb::Procedure proc("mdlRuneScape.NextLevelExp", level, experience);
    int32_t sum = 0;
    int32_t result = 0;
    for (int32_t l = 1; l <= level; ++l)
        proc.step([&] { sum = addTerm(sum, l); });
    proc.step([&] { result = vb::CLng(std::floor(sum / 4.0) - experience); });
    return result;
}

int32_t NextLevel(int32_t experience)
{
    vb::Procedure proc("mdlRuneScape.NextLevel", experience);
    int32_t sum = 0;
    for (int32_t l = 1; l <= 98; ++l) {
        proc.step([&] { sum = addTerm(sum, l); });
        if (std::floor(sum / 4.0) > experience)
            return l + 1;
    }
    return 99;
}

} // namespace mdlRuneScape
