#pragma once

#include "calendar/VekLocaleBase.h"

// The calendar's built-in Hebrew names.
class VekLocaleHebrew : public VekLocaleBase {
public:
    VekLocaleHebrew();
    QString NumberText(int number, int form) const override;
};
