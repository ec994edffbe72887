#include "ui/PeriodDateField.h"

#include "calendar/CivilDateFormat.h"
#include "core/LanguageDocument.h"
#include "ui/CEditDate.h"
#include "ui/DateRefusalBalloon.h"

#include <optional>

namespace {

bool inUse(const CEditDate* field) { return field && field->isEnabled(); }

// The day a field shows, or the one held while it shows none: an emptied
// field shows the held day again; a refused text keeps it.
CivilDate shownOrHeld(CEditDate* field, CivilDate held)
{
    if (field->IsBlank()) {
        field->SetDate(held.day, held.month, held.year);
        return held;
    }
    return field->TypedDate().value_or(held);
}

void tellEndBeforeStart(CEditDate* at, CivilDate from, CivilDate to)
{
    ShowDateRefusal(at, PeriodEndsBeforeItBegins(from, to));
}

} // namespace

QString PeriodEndsBeforeItBegins(CivilDate from, CivilDate to)
{
    return Translate(QStringLiteral("Global"), QStringLiteral("PERIOD_ENDS_BEFORE_IT_BEGINS"))
        .arg(FormatCivilDate(from), FormatCivilDate(to));
}

bool TakePeriod(const PeriodFields& fields, CEditDate* left, CivilDate& from, CivilDate& to)
{
    // A text that is no day was answered by its field as it was left.
    if (left && left->IsRefused())
        return false;
    const CivilDate shownFrom = shownOrHeld(fields.from, from);
    const CivilDate shownTo = shownOrHeld(fields.to, to);
    if (shownTo < shownFrom) {
        tellEndBeforeStart(left ? left : fields.to, shownFrom, shownTo);
        return false;
    }
    if (shownFrom == from && shownTo == to)
        return false;
    from = shownFrom;
    to = shownTo;
    return true;
}

bool TellRefusedPeriod(std::initializer_list<PeriodFields> periods)
{
    for (const PeriodFields& period : periods) {
        for (CEditDate* field : {period.from, period.to}) {
            if (inUse(field) && field->IsRefused()) {
                field->ShowRefusal();
                return true;
            }
        }
    }
    for (const PeriodFields& period : periods) {
        if (!inUse(period.from) || !inUse(period.to))
            continue;
        const std::optional<CivilDate> from = period.from->TypedDate();
        const std::optional<CivilDate> to = period.to->TypedDate();
        if (from && to && *to < *from) {
            tellEndBeforeStart(period.to, *from, *to);
            return true;
        }
    }
    return false;
}

ShownPeriod TakeShownPeriod(const PeriodFields& fields, CivilDate& from, CivilDate& to)
{
    if (TellRefusedPeriod({fields}))
        return ShownPeriod::Refused;
    if (!inUse(fields.from) || !inUse(fields.to))
        return ShownPeriod::Held;
    return TakePeriod(fields, nullptr, from, to) ? ShownPeriod::Taken : ShownPeriod::Held;
}
