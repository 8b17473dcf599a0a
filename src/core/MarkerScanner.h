#pragma once
// A fetched page searched for fixed markers: markers are looked for in a lower-cased copy (ASCII
// only, so positions stay the page's positions), the text between them is cut from the page as
// received. The copy is made once, so reading any number of fields scans the page forward only.
// Positions count from 1; 0 stands for "not found", and a search from 0 finds nothing, so
// searches chain without a check after each step.

#include <QString>

class MarkerScanner {
public:
    explicit MarkerScanner(const QString &page);

    const QString &page() const { return m_page; }

    // Where marker (lower case) starts at or after from.
    int find(int from, const QString &marker) const;
    // Where the text after the count-th marker at or after from starts.
    int after(int from, const QString &marker, int count = 1) const;
    // The page's text from from up to (not including) to. Throws when to lies before from.
    QString cut(int from, int to) const;

private:
    QString m_page;
    QString m_lower;
};
