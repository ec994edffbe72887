#include "ui/CEditDate.h"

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
    std::uint8_t day = 0, month = 0;
    std::int32_t year = 0;
    GetDate(day, month, year);
    refreshKeepingSelection(layout_.format(day, month, year));
}

void CEditDate::NormalizeDate(std::uint8_t& day, std::uint8_t& month, std::int32_t& year)
{
    MaskedTyping::normalizeDate(day, month, year);
}

void CEditDate::typeChar(MaskedText& state, QChar ch) { MaskedTyping::typeDateChar(layout_, state, ch); }
