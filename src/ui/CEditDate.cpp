#include "ui/CEditDate.h"

#include "core/LanguageDocument.h"
#include "platform/widgets/CBalloonHelp.h"

namespace {

// The example the refusal gives, written in the field's own order.
constexpr CivilDate kExampleDate {15, 4, 2025};
// Long enough to read the refusal through at an office pace.
constexpr unsigned kRefusalShownMs = 10000;

} // namespace

CEditDate::CEditDate(QWidget* parent) : CMaskedEdit(parent), layout_(DateLayout::forOrder(0, QLatin1Char('/'))) { }

void CEditDate::SetLayout(QChar separator, int order)
{
    layout_ = DateLayout::forOrder(order, separator);
    if (IsBlank())
        ShowEmptyMask();
}

void CEditDate::SetDate(std::uint8_t day, std::uint8_t month, std::int32_t year)
{
    setText(layout_.format(day, month, year));
}

void CEditDate::GetDate(std::uint8_t& day, std::uint8_t& month, std::int32_t& year) const
{
    const CivilDateParts read = MaskedTyping::readDate(layout_, text());
    day = std::uint8_t(read.day);
    month = std::uint8_t(read.month);
    year = read.year;
    NormalizeDate(day, month, year);
}

void CEditDate::ShowEmptyMask() { setText(layout_.emptyMask()); }

void CEditDate::Refresh()
{
    if (IsBlank()) {
        refreshKeepingSelection(layout_.emptyMask());
        return;
    }
    if (const std::optional<CivilDate> typed = TypedDate())
        refreshKeepingSelection(layout_.format(typed->day, typed->month, typed->year));
    else
        ShowRefusal();
}

std::optional<CivilDate> CEditDate::TypedDate() const
{
    if (IsBlank() || !MaskedTyping::yearTyped(layout_, text()))
        return std::nullopt;
    const CivilDateParts read = MaskedTyping::readDate(layout_, text());
    const CivilDate written(read.day, read.month, read.year);
    if (read.day < 1 || read.month < 1 || read.month > 12 || !IsFieldDate(written))
        return std::nullopt;
    CivilDate normalised = written;
    NormalizeDate(normalised.day, normalised.month, normalised.year);
    if (!(normalised == written)) // a day the month lacks, or one the calendar skipped
        return std::nullopt;
    return written;
}

void CEditDate::ShowRefusal()
{
    // Said again on each leaving and each save: one balloon, not a stack.
    for (CBalloonHelp* earlier : findChildren<CBalloonHelp*>(Qt::FindDirectChildrenOnly))
        earlier->closeBalloon();
    const QString text = Translate(QStringLiteral("Global"), QStringLiteral("DATE_NOT_POSSIBLE"))
                             .arg(layout_.format(kExampleDate.day, kExampleDate.month, kExampleDate.year));
    CBalloonHelp::LaunchBalloon(QString(), text, QPoint(width() / 2, height() / 2), IDI_WARNING,
        LanguageDocument::rightToLeft ? unsigned(CBalloonHelp::unRTL_LAYOUT) : 0u, this, QString(),
        kRefusalShownMs);
}

void CEditDate::NormalizeDate(std::uint8_t& day, std::uint8_t& month, std::int32_t& year)
{
    MaskedTyping::normalizeDate(day, month, year);
}

void CEditDate::typeChar(MaskedText& state, QChar ch) { MaskedTyping::typeDateChar(layout_, state, ch); }
