#include "ui/PeriodDateField.h"

#include "calendar/CivilDateFormat.h"
#include "core/LanguageDocument.h"
#include "ui/CEditDate.h"
#include "ui/DateRefusalBalloon.h"

#include <optional>

namespace {

// Marks the balloon that speaks of both ends of a period.
constexpr char kAboutThePeriod[] = "aboutThePeriod";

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

QString periodWords(const char* key, CivilDate from, CivilDate to)
{
    return Translate(QStringLiteral("Global"), QLatin1String(key)).arg(FormatCivilDate(from), FormatCivilDate(to));
}

// The words speak of both ends: they take the place of what was said of the
// period at either end, and go as soon as either end's text changes, the
// period shown then being another.
void tellAboutThePeriod(const PeriodFields& fields, CEditDate* at, const QString& words)
{
    CEditDate* other = at == fields.from ? fields.to : fields.from;
    for (CBalloonHelp* earlier : other->findChildren<CBalloonHelp*>(Qt::FindDirectChildrenOnly))
        if (earlier->property(kAboutThePeriod).toBool())
            earlier->closeBalloon();
    CBalloonHelp* balloon = ShowDateRefusal(at, words);
    balloon->setProperty(kAboutThePeriod, true);
    QObject::connect(other, &QLineEdit::textChanged, balloon, &CBalloonHelp::closeBalloon);
}

// The days the fields show become the period unless its end comes before its
// start, when `refuse` says so and the period stays.
template <class Refuse>
ShownPeriod takeUnlessReversed(const PeriodFields& fields, CivilDate& from, CivilDate& to, Refuse refuse)
{
    const CivilDate shownFrom = shownOrHeld(fields.from, from);
    const CivilDate shownTo = shownOrHeld(fields.to, to);
    if (shownTo < shownFrom) {
        refuse(shownFrom, shownTo);
        return ShownPeriod::Refused;
    }
    if (shownFrom == from && shownTo == to)
        return ShownPeriod::Held;
    from = shownFrom;
    to = shownTo;
    return ShownPeriod::Taken;
}

// An action that would use the period says at the To field that it did
// nothing: also where an emptied end shows its day again before the other.
ShownPeriod takeForAnAction(const PeriodFields& fields, CivilDate& from, CivilDate& to)
{
    return takeUnlessReversed(fields, from, to, [&](CivilDate shownFrom, CivilDate shownTo) {
        tellAboutThePeriod(fields, fields.to, PeriodEndsBeforeItBegins(shownFrom, shownTo));
    });
}

} // namespace

QString PeriodEndsBeforeItBegins(CivilDate from, CivilDate to)
{
    return periodWords("PERIOD_ENDS_BEFORE_IT_BEGINS", from, to);
}

QString PeriodTypedEndsBeforeItBegins(PeriodShows shows, CivilDate from, CivilDate to)
{
    return periodWords(shows == PeriodShows::AList ? "PERIOD_TYPED_ENDS_BEFORE_IT_BEGINS_LIST_STAYS"
                                                   : "PERIOD_TYPED_ENDS_BEFORE_IT_BEGINS",
        from, to);
}

bool TakePeriod(const PeriodFields& fields, CEditDate* left, CivilDate& from, CivilDate& to, PeriodShows shows)
{
    if (!left)
        return takeForAnAction(fields, from, to) == ShownPeriod::Taken;
    // A text that is no day was answered by its field as it was left.
    if (left->IsRefused())
        return false;
    return takeUnlessReversed(fields, from, to, [&](CivilDate shownFrom, CivilDate shownTo) {
        tellAboutThePeriod(fields, left, PeriodTypedEndsBeforeItBegins(shows, shownFrom, shownTo));
    }) == ShownPeriod::Taken;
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
            tellAboutThePeriod(period, period.to, PeriodEndsBeforeItBegins(*from, *to));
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
    return takeForAnAction(fields, from, to);
}
