#include "ui/PeriodDateField.h"

#include "ui/CEditDate.h"

std::optional<CivilDate> TakePeriodDate(CEditDate* edit, CivilDate held)
{
    if (edit->IsBlank()) {
        edit->SetDate(held.day, held.month, held.year);
        return std::nullopt;
    }
    const std::optional<CivilDate> typed = edit->TypedDate();
    if (!typed || *typed == held)
        return std::nullopt;
    return typed;
}

bool TellRefusedPeriodDate(std::initializer_list<CEditDate*> fields)
{
    for (CEditDate* field : fields) {
        if (field && field->isEnabled() && field->IsRefused()) {
            field->ShowRefusal();
            return true;
        }
    }
    return false;
}
