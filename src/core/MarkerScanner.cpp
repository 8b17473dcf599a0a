/*
 * Implements the scanner's searches on the lower-cased copy made once in the constructor, and the
 * step recorder that turns any miss into an incomplete record.
 */
#include "core/MarkerScanner.h"

#include "runtime/Text.h"

#include <algorithm>

MarkerScanner::MarkerScanner(const QString &page) : m_page(page), m_lower(vb::LCaseAscii(page)) {}

int MarkerScanner::find(int from, const QString &marker) const { return from > 0 ? vb::InStr(from, m_lower, marker) : 0; }

int MarkerScanner::findWithin(int from, int to, const QString &marker) const
{
    // to is capped at one past the last position: for a 10-character page, to = 50 becomes 11, and
    // from = 3 then searches 8 characters.
    to = std::min<qsizetype>(to, m_lower.size() + 1);
    if (from < 1 || to <= from)
        return 0;
    const qsizetype at = QStringView(m_lower).sliced(from - 1, to - from).indexOf(marker);
    // A match at slice index 0 lies at page position from.
    return at < 0 ? 0 : int(at) + from;
}

int MarkerScanner::after(int from, const QString &marker, int count) const
{
    for (int i = 0; i < count && from > 0; ++i) {
        const int at = find(from, marker);
        from = at > 0 ? at + int(marker.size()) : 0;
    }
    return from;
}

QString MarkerScanner::cut(int from, int to) const { return vb::Mid(m_page, from, to - from); }

int MarkerSteps::find(int from, const QString &marker, int added)
{
    const int at = m_page.find(from, marker);
    if (at == 0)
        m_whole = false;
    return at + added;
}

QString MarkerSteps::cut(int from, int to)
{
    if (from < 1 || to < from) {
        m_whole = false;
        return QString();
    }
    return m_page.cut(from, to);
}
