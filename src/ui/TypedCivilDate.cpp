/*
 * Words the refusal of a typed date. The text is read again with ReadCivilDate to learn its fault,
 * the fault picks a translation key, and a hint on how to type a date, with the example filled in,
 * follows after a space.
 */
#include "ui/TypedCivilDate.h"

#include "core/LanguageDocument.h"

namespace {

QString faultKey(CivilDateFault fault)
{
    switch (fault) {
    case CivilDateFault::NoDay:
        return QStringLiteral("CIVIL_DATE_NO_DAY");
    case CivilDateFault::NoMonth:
        return QStringLiteral("CIVIL_DATE_NO_MONTH");
    case CivilDateFault::NoYear:
        return QStringLiteral("CIVIL_DATE_NO_YEAR");
    case CivilDateFault::YearNotFourDigits:
        return QStringLiteral("CIVIL_DATE_YEAR_NOT_FOUR_DIGITS");
    case CivilDateFault::NoSuchDay:
        return QStringLiteral("CIVIL_DATE_NO_SUCH_DAY");
    // Any fault without a message of its own gets the general one.
    default:
        return QStringLiteral("CIVIL_DATE_NOT_READ");
    }
}

} // namespace

QString CivilDateRefusalText(QStringView text, CivilDateOrder order, const QString& example)
{
    const QString global = QStringLiteral("Global");
    return Translate(global, faultKey(ReadCivilDate(text, order).fault)) + u' '
        + Translate(global, QStringLiteral("CIVIL_DATE_HOW_TO_TYPE")).arg(example);
}
