// The print-information record that the print preview hands to the owner of
// the pages with every printing message: the page range of the print dialog,
// the page to draw and the rectangle to draw it in (device pixels of the
// context that comes with it), and whether the pages go to the screen.
#pragma once

#include "platform/WinTypes.h"

#include <QRect>
#include <QString>

#include <algorithm>

// A page count of 0xFFFF stands for a document whose length is not known.
constexpr UINT PRINT_UNKNOWN_PAGE_COUNT = 0xFFFF;

struct CPrintPageRange {
    WORD nFromPage = 1;
    WORD nToPage = WORD(PRINT_UNKNOWN_PAGE_COUNT);
    WORD nMinPage = 1;
    WORD nMaxPage = WORD(PRINT_UNKNOWN_PAGE_COUNT);
};

struct CPrintInfo {
    CPrintPageRange m_pd;
    bool m_bPreview = false;
    // Whether the page being drawn exists: always with a known page count,
    // else only for the pages found so far.
    bool m_bContinuePrinting = true;
    UINT m_nCurPage = 1;
    // While the page count is unknown: the pages the owner has laid out so
    // far, which exist whatever the count turns out to be.
    UINT m_nPagesFound = 1;
    // The printable area of the page; an owner may shrink it in place.
    QRect m_rectDraw;
    QString m_strPageDesc;
    int m_nJobNumber = 0;

    void SetMinPage(UINT page) { m_pd.nMinPage = WORD(page); }
    void SetMaxPage(UINT page) { m_pd.nMaxPage = WORD(page); }
    UINT GetMinPage() const { return m_pd.nMinPage; }
    UINT GetMaxPage() const { return m_pd.nMaxPage; }
    UINT GetFromPage() const { return m_pd.nFromPage; }
    UINT GetToPage() const { return m_pd.nToPage; }
    bool HasKnownPageCount() const { return m_pd.nMaxPage != WORD(PRINT_UNKNOWN_PAGE_COUNT); }
    // The last page that is known to exist.
    UINT GetLastPageFound() const { return std::max(HasKnownPageCount() ? GetMaxPage() : m_nPagesFound, GetMinPage()); }
    void UpdateContinuePrinting() { m_bContinuePrinting = HasKnownPageCount() || m_nCurPage <= std::max(m_nPagesFound, 1u); }
};
