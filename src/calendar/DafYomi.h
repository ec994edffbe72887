#pragma once

#include "calendar/CalendarDate.h"

#include <QString>

// The page of the daily Talmud cycle: "Brachot Page 2", or "מסכת ברכות דף ב'".
// Cycles of 2711 days from 24 June 1975; before that the shorter cycles of
// 2702 days from 11 September 1923, with Shekalim nine pages shorter. Before
// the first cycle there is no page: an empty text.
QString DafYomiText(bool english, CivilDate date);

struct DafYomiPage {
    int tractate = 0; // index into VekLocaleBase::TractateNames()
    int page = 0; // 0: no page (a day before the first cycle)
    bool isPage() const { return page > 0; }
};
DafYomiPage DafYomiOfCivilDate(CivilDate date);
