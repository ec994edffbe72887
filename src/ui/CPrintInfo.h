// The print-information record that the print preview hands to the owner of
// the pages with every printing message: the page range of the print dialog,
// the page to draw and the rectangle to draw it in (device pixels of the
// context that comes with it), and whether the pages go to the screen.
#pragma once

#include "platform/WinTypes.h"

#include <QRect>
#include <QString>

#include <algorithm>
#include <limits>

// The page count of a document whose length is not known: no count of real
// pages comes near it (a count is never cut to a narrower number).
constexpr int PRINT_UNKNOWN_PAGE_COUNT = std::numeric_limits<int>::max();

struct CPrintPageRange {
    int nFromPage = 1;
    int nToPage = PRINT_UNKNOWN_PAGE_COUNT;
    int nMinPage = 1;
    int nMaxPage = PRINT_UNKNOWN_PAGE_COUNT;
};

struct CPrintInfo {
    CPrintPageRange m_pd;
    bool m_bPreview = false;
    // Whether the page being drawn exists: always with a known page count,
    // else only for the pages found so far.
    bool m_bContinuePrinting = true;
    int m_nCurPage = 1;
    // While the page count is unknown: the pages the owner has laid out so
    // far, which exist whatever the count turns out to be.
    int m_nPagesFound = 1;
    // The printable area of the page; an owner may shrink it in place.
    QRect m_rectDraw;
    QString m_strPageDesc;
    int m_nJobNumber = 0;

    void SetMinPage(int page) { m_pd.nMinPage = page; }
    void SetMaxPage(int page) { m_pd.nMaxPage = page; }
    int GetMinPage() const { return m_pd.nMinPage; }
    int GetMaxPage() const { return m_pd.nMaxPage; }
    int GetFromPage() const { return m_pd.nFromPage; }
    int GetToPage() const { return m_pd.nToPage; }
    bool HasKnownPageCount() const { return m_pd.nMaxPage != PRINT_UNKNOWN_PAGE_COUNT; }
    // The last page that is known to exist.
    int GetLastPageFound() const { return std::max(HasKnownPageCount() ? GetMaxPage() : m_nPagesFound, GetMinPage()); }
    void UpdateContinuePrinting() { m_bContinuePrinting = HasKnownPageCount() || m_nCurPage <= std::max(m_nPagesFound, 1); }
};
