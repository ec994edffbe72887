#include "ui/CEditDate.h"

#include "core/LanguageDocument.h"
#include "platform/widgets/CBalloonHelp.h"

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
    shownDate_ = text();
}

void CEditDate::GetDate(std::uint8_t& day, std::uint8_t& month, std::int32_t& year) const
{
    const CivilDateParts read = MaskedTyping::readDate(layout_, text());
    day = std::uint8_t(read.day);
    month = std::uint8_t(read.month);
    year = read.year;
    NormalizeDate(day, month, year);
}

void CEditDate::ShowEmptyMask()
{
    setText(layout_.emptyMask());
    shownDate_.clear();
}

void CEditDate::Refresh()
{
    if (IsBlank()) {
        refreshKeepingSelection(layout_.emptyMask());
        shownDate_.clear();
        return;
    }
    if (const std::int32_t typedYear = MaskedTyping::readDate(layout_, text()).year;
        typedYear > kLatestYearMeant || typedYear < kEarliestYearMeant) {
        refuse();
        return;
    }
    std::uint8_t day = 0, month = 0;
    std::int32_t year = 0;
    GetDate(day, month, year);
    refreshKeepingSelection(layout_.format(day, month, year));
    shownDate_ = text();
}

// A year of five digits is a slip (a date pasted whole, or typed past the
// mask), and a year before the era no date the office keeps: the field goes
// back to what it showed.
void CEditDate::refuse()
{
    setText(shownDate_.isEmpty() ? layout_.emptyMask() : shownDate_);
    CBalloonHelp::LaunchBalloon(Translate(QStringLiteral("Global"), QStringLiteral("ERROR")),
        Translate(QStringLiteral("Global"), QStringLiteral("DATE_NOT_POSSIBLE")), QPoint(width() / 2, height() / 2),
        IDI_WARNING, LanguageDocument::rightToLeft ? CBalloonHelp::unRTL_LAYOUT : 0u, this, QString(), 5000);
}

void CEditDate::NormalizeDate(std::uint8_t& day, std::uint8_t& month, std::int32_t& year)
{
    MaskedTyping::normalizeDate(day, month, year);
}

void CEditDate::typeChar(MaskedText& state, QChar ch) { MaskedTyping::typeDateChar(layout_, state, ch); }
