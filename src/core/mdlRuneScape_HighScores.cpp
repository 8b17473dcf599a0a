// The lite high-score field readers and the experience curve.

#include "core/Hosts.h"
#include "core/mdlRuneScape.h"
#include "runtime/Numbers.h"
#include "runtime/Text.h"
#include "runtime/VbError.h"

#include <cmath>

namespace mdlRuneScape {

namespace {

// Field `field` of a line split at commas; false when the line has fewer fields. Walks the line
// only up to the field's end.
bool fieldOf(QStringView line, int field, QStringView &text)
{
    qsizetype start = 0;
    for (int f = 0; f < field; ++f) {
        const qsizetype comma = line.indexOf(u',', start);
        if (comma < 0)
            return false;
        start = comma + 1;
    }
    const qsizetype comma = line.indexOf(u',', start);
    text = line.sliced(start, (comma < 0 ? line.size() : comma) - start);
    return true;
}

// Field `field` of line `index` of a lite page, as the decimal text of its leading number, with
// `replacement` for a value below `threshold`. A page that says "not found" gives "" unlogged; a
// missing line or field is a logged failure that gives "".
QString readField(const char *procName, int32_t index, const LitePage &lite, int field, double threshold, const QString &replacement)
{
    if (lite.saysNotFound())
        return QString();
    vb::Procedure proc(procName, index);
    QString result;
    proc.step([&] {
        QStringView line, text;
        if (!lite.line(index, line) || !fieldOf(line, field, text))
            vb::raise(vb::kSubscriptOutOfRange);
        const double value = vb::Val(text.toString());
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

LitePage::LitePage(const QString &reply) : m_reply(reply), m_notFound(vb::LCaseAscii(reply).contains(QLatin1String("not found")))
{
    // The lines as a split at every LF gives them (the text after a final LF is an empty last
    // line), as far as the last skill line: the rest of the reply is never read.
    const QStringView text(m_reply);
    for (qsizetype start = 0; m_lines.size() < kSkillCount;) {
        const qsizetype end = text.indexOf(u'\n', start);
        m_lines.append({start, end < 0 ? text.size() : end});
        if (end < 0)
            break;
        start = end + 1;
    }
}

bool LitePage::line(int32_t index, QStringView &text) const
{
    if (index < 0 || index >= m_lines.size())
        return false;
    const auto [start, end] = m_lines[index];
    text = QStringView(m_reply).sliced(start, end - start);
    return true;
}

QString GetRank(int32_t index, const LitePage &lite)
{
    return readField("mdlRuneScape.GetRank", index, lite, 0, 0, QStringLiteral("Not Ranked"));
}

QString GetLvl(int32_t index, const LitePage &lite) { return readField("mdlRuneScape.GetLvl", index, lite, 1, 30, QString()); }

QString GetXp(int32_t index, const LitePage &lite)
{
    return readField("mdlRuneScape.GetXp", index, lite, 2, 1, QStringLiteral("Unavailable"));
}

// The curve is a few microseconds of arithmetic: it does not serve the event loop per level.
// Past level 135 the sum leaves its range: the walk stops at the first failure (one log line
// however high the level), and the result is taken from the sum reached.
int32_t NextLevelExp(int32_t level, int32_t experience)
{
    vb::Procedure proc("mdlRuneScape.NextLevelExp", level, experience);
    int32_t sum = 0;
    int32_t result = 0;
    for (int32_t l = 1; l <= level; ++l)
        if (!proc.step([&] { sum = addTerm(sum, l); }))
            break;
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
