#pragma once

#include "calendar/VekLocaleBase.h"

// The calendar's built-in English names.
class VekLocaleEnglish : public VekLocaleBase {
public:
    VekLocaleEnglish();
    QString NumberText(int number, int form) const override;
};
