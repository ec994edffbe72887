#include "ui/CEditDate.h"

#include "core/LanguageDocument.h"
#include "platform/widgets/ControlNames.h"
#include "ui/DateRefusalBalloon.h"
#include "ui/TypedCivilDate.h"

#include <algorithm>

namespace {

// Backspace blanks a separator as any other place; the mask keeps it there.
QString withSeparators(const DateLayout& layout, QString text)
{
    for (int pos : {layout.sep1Pos, layout.sep2Pos})
        if (pos < text.size() && text[pos] == QLatin1Char(' '))
            text[pos] = layout.separator;
    return text;
}

} // namespace

CEditDate::CEditDate(QWidget* parent) : CMaskedEdit(parent), layout_(DateLayout::forOrder(0, QLatin1Char('/')))
{
    // Beside a Hebrew date a reader is told which of the two this one is.
    SetKindOfValue(this, Translate(QStringLiteral("Global"), QStringLiteral("CIVIL_DATE")));
}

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
    const CivilDateReading read = ReadCivilDate(withSeparators(layout_, text()), layout_.partsOrder());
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
    if (IsBlank())
        return std::nullopt;
    const CivilDateReading read = ReadCivilDate(withSeparators(layout_, text()), layout_.partsOrder());
    return read.ok() ? std::optional<CivilDate>(read.date()) : std::nullopt;
}

QString CEditDate::refusalTextOf(const QString& text) const
{
    return CivilDateRefusalText(withSeparators(layout_, text), layout_.partsOrder(),
        layout_.format(kExampleCivilDate.day, kExampleCivilDate.month, kExampleCivilDate.year));
}

QString CEditDate::RefusalText() const { return refusalTextOf(text()); }

void CEditDate::ShowRefusal() { ShowDateRefusal(this, RefusalText()); }

void CEditDate::refuseChar(QChar ch) { ShowDateRefusal(this, refusalTextOf(text() + ch)); }

// A whole date pasted is the date it says, in whatever layout it was copied
// from; digits alone are typed as keys would type them; any other text is
// put in as pasted and refused, never read as another day.
void CEditDate::takePasted(const QString& pasted)
{
    const CivilDateReading read = ReadCivilDate(pasted, layout_.partsOrder());
    if (read.ok()) {
        setText(layout_.format(read.day, read.month, read.year));
        return;
    }
    if (std::all_of(pasted.begin(), pasted.end(), [](QChar c) { return c.isDigit(); })) {
        typeText(pasted);
        return;
    }
    if (IsBlank())
        selectAll();
    insert(pasted);
    if (TypedDate())
        Refresh();
    else
        ShowRefusal();
}

void CEditDate::NormalizeDate(std::uint8_t& day, std::uint8_t& month, std::int32_t& year)
{
    MaskedTyping::normalizeDate(day, month, year);
}

bool CEditDate::typeChar(MaskedText& state, QChar ch) { return MaskedTyping::typeDateChar(layout_, state, ch); }
