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
    // Where marker starts when it stands whole between from and to (not including to); 0 otherwise.
    // Searches that part of the page only.
    int findWithin(int from, int to, const QString &marker) const;
    // Where the text after the count-th marker at or after from starts.
    int after(int from, const QString &marker, int count = 1) const;
    // The page's text from from up to (not including) to. Throws when to lies before from.
    QString cut(int from, int to) const;

private:
    QString m_page;
    QString m_lower;
};

// One record of a page read step by step, the way the site's database pages are read: each step
// finds a marker from a position and adds a number to where it was found (usually the marker's
// length, so the position points past it). A missing marker gives 0 plus that number, as the
// pages' readers have always counted, and marks the record incomplete; a field that cannot be cut
// is empty and marks it too. A reader drops an incomplete row instead of listing it.
class MarkerSteps {
public:
    explicit MarkerSteps(const MarkerScanner &page) : m_page(page) {}

    int find(int from, const QString &marker, int added = 0);
    QString cut(int from, int to);
    // True while every marker was found and every field could be cut.
    bool whole() const { return m_whole; }

private:
    const MarkerScanner &m_page;
    bool m_whole = true;
};
