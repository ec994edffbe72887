#include "ui/TypedHebrewDate.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/HebrewDateParser.h"
#include "core/LanguageDocument.h"
#include "platform/widgets/CBalloonHelp.h"

#include <QLineEdit>

namespace {

// Long enough to read both sentences at an office's pace.
constexpr unsigned kRefusalShownMs = 10000;

QString faultKey(HebrewDateFault fault)
{
    switch (fault) {
    case HebrewDateFault::NoDay:
        return QStringLiteral("HEBREW_DATE_NO_DAY");
    case HebrewDateFault::NoMonth:
        return QStringLiteral("HEBREW_DATE_NO_MONTH");
    case HebrewDateFault::NoYear:
        return QStringLiteral("HEBREW_DATE_NO_YEAR");
    case HebrewDateFault::YearNotWhole:
        return QStringLiteral("HEBREW_DATE_YEAR_NOT_WHOLE");
    case HebrewDateFault::NoSuchDay:
        return QStringLiteral("HEBREW_DATE_NO_SUCH_DAY");
    default:
        return QStringLiteral("HEBREW_DATE_NOT_READ");
    }
}

} // namespace

bool IsFieldDate(CivilDate date) { return !(date < kFirstFieldDate) && !(kLastFieldDate < date); }

HebrewDateReading ReadFieldHebrewDate(QStringView text)
{
    const HebrewDateReading read = ReadHebrewDate(text);
    if (!read.ok())
        return read;
    const CivilDate civil = HebrewToCivil(read.date);
    if (civil < kFirstFieldDate)
        return RefusedHebrewDate(HebrewDateFault::YearNotWhole);
    if (kLastFieldDate < civil)
        return RefusedHebrewDate(HebrewDateFault::NotADate);
    return read;
}

std::optional<HebrewDate> ReadTypedHebrewDate(QStringView text)
{
    const HebrewDateReading read = ReadFieldHebrewDate(text);
    return read.ok() ? std::optional<HebrewDate>(read.date) : std::nullopt;
}

QString HebrewDateRefusalText(QStringView text)
{
    const QString global = QStringLiteral("Global");
    return Translate(global, faultKey(ReadFieldHebrewDate(text).fault)) + u' '
        + Translate(global, QStringLiteral("HEBREW_DATE_HOW_TO_TYPE"));
}

void RefuseTypedHebrewDate(QWidget* field)
{
    // Shown again when a save is pressed: one balloon at the field, not a stack.
    for (CBalloonHelp* earlier : field->findChildren<CBalloonHelp*>(Qt::FindDirectChildrenOnly))
        earlier->closeBalloon();
    auto* edit = qobject_cast<QLineEdit*>(field);
    const unsigned options
        = field->window()->layoutDirection() == Qt::RightToLeft ? unsigned(CBalloonHelp::unRTL_LAYOUT) : 0u;
    CBalloonHelp* balloon
        = CBalloonHelp::LaunchBalloon(QString(), HebrewDateRefusalText(edit ? edit->text().trimmed() : QString()),
            QPoint(field->width() / 2, field->height() / 2), IDI_WARNING, options, field, QString(), kRefusalShownMs);
    if (edit)
        QObject::connect(edit, &QLineEdit::textEdited, balloon, &CBalloonHelp::closeBalloon);
}
