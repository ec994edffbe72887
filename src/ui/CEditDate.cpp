/*
 * Couples the masked line edit to the date readers. Typed keys pass through a DateTypingRun,
 * deletions through MaskedTyping and pastes through ReadCivilDate, and each result goes back to
 * the field through showEdited. No parsed value is kept for typed text: TypedDate reads the text
 * anew on each call, so its answer follows whatever is shown. The exception is a date given by
 * SetDate, remembered with its text in held_ and heldText_. GetDate, Refresh, IsRefused and the
 * key refusals all build on TypedDate.
 */
#include "ui/CEditDate.h"

#include "calendar/StoredDates.h"
#include "core/LanguageDocument.h"
#include "platform/widgets/ControlNames.h"
#include "ui/DateRefusalBalloon.h"
#include "ui/TypedCivilDate.h"

#include <QStyle>
#include <QStyleOptionFrame>

#include <algorithm>

namespace {

// Only 0 to 9: QChar::isDigit would also accept the digits of other scripts.
bool isAsciiDigit(QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); }

QString global(const char* key) { return Translate(QStringLiteral("Global"), QLatin1String(key)); }

} // namespace

CEditDate::CEditDate(QWidget* parent) : CMaskedEdit(parent), layout_(DateLayout::forOrder(0, QLatin1Char('/')))
{
    // Beside a Hebrew date a reader is told which of the two this one is.
    SetKindOfValue(this, global("CIVIL_DATE"));
    // textChanged, unlike textEdited, also fires for setText, so a date shown by the program drops
    // the kept text too.
    connect(this, &QLineEdit::textChanged, this, [this] { kept_.clear(); });
}

QSize CEditDate::minimumSizeHint() const
{
    // Digits differ in width in some fonts, so the mask is measured with its blanks filled by the
    // widest one. With digits of 7 pixels and separators of 4, "dd/mm/yyyy" takes 8 * 7 + 2 * 4 =
    // 64, and 69 with the inner margins.
    QChar widestDigit = QLatin1Char('0');
    for (char c = '1'; c <= '9'; ++c)
        if (fontMetrics().horizontalAdvance(QLatin1Char(c)) > fontMetrics().horizontalAdvance(widestDigit))
            widestDigit = QLatin1Char(c);
    const int text = fontMetrics().horizontalAdvance(layout_.emptyMask().replace(QLatin1Char(' '), widestDigit));
    // The line edit's own margins around its text, and the caret's width.
    constexpr int kInnerMargins = 2 * 2 + 1;
    const QMargins margins = textMargins();
    QStyleOptionFrame frame;
    initStyleOption(&frame);
    const QSize contents(text + kInnerMargins + margins.left() + margins.right(), 0);
    const int width = style()->sizeFromContents(QStyle::CT_LineEdit, &frame, contents, this).width();
    QSize hint = CMaskedEdit::minimumSizeHint();
    hint.setWidth(std::max(hint.width(), width));
    return hint;
}

void CEditDate::SetLayout(QChar separator, int order)
{
    // Text already in the field keeps its characters; only a blank field changes its look at once.
    layout_ = DateLayout::forOrder(order, separator);
    if (IsBlank())
        ShowEmptyMask();
}

void CEditDate::SetDate(std::uint8_t day, std::uint8_t month, std::int32_t year)
{
    const CivilDate date(day, month, year);
    // Both held members are set before setText, so that a slot on textChanged that asks TypedDate
    // already gets this date. A day that does not exist is shown but not held, and TypedDate then
    // judges its text like a typed one.
    held_ = IsValidCivilDate(date) ? std::optional<CivilDate>(date) : std::nullopt;
    heldText_ = layout_.format(day, month, year);
    setText(heldText_);
}

void CEditDate::GetDate(std::uint8_t& day, std::uint8_t& month, std::int32_t& year) const
{
    if (const std::optional<CivilDate> typed = TypedDate()) {
        day = std::uint8_t(typed->day);
        month = std::uint8_t(typed->month);
        year = typed->year;
        return;
    }
    // A text that is not the mask has no fields: read as the empty mask.
    const QString shown = layout_.isMaskText(text()) ? text() : layout_.emptyMask();
    const CivilDateReading read = ReadCivilDate(shown, layout_.partsOrder());
    day = std::uint8_t(read.day);
    month = std::uint8_t(read.month);
    year = read.year;
    NormalizeDate(day, month, year);
}

void CEditDate::ShowEmptyMask() { setText(layout_.emptyMask()); }

void CEditDate::KeepUnshownText(const QString& stored)
{
    // The order matters: showing the mask can fire textChanged, which clears kept_.
    ShowEmptyMask();
    kept_ = stored;
}

bool CEditDate::IsBlank() const
{
    // A text of no characters counts as blank too.
    const QString shown = text();
    return std::all_of(shown.begin(), shown.end(), [](QChar c) { return c.isSpace() || DateTypingRun::isSeparatorKey(c); });
}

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
    // The match is by text alone, and edits do not clear held_: typing the same characters back
    // brings the held date back.
    if (held_ && text() == heldText_)
        return held_; // shown as the window holds it, not typed
    const CivilDateReading read = ReadCivilDate(text(), layout_.partsOrder());
    return read.ok() ? std::optional<CivilDate>(read.date()) : std::nullopt;
}

QString CEditDate::example() const
{
    return layout_.format(kExampleCivilDate.day, kExampleCivilDate.month, kExampleCivilDate.year);
}

QString CEditDate::RefusalText() const { return CivilDateRefusalText(text(), layout_.partsOrder(), example()); }

void CEditDate::ShowRefusal() { ShowDateRefusal(this, RefusalText()); }

void CEditDate::typeKey(QChar ch, Run run)
{
    // A run lives on from key to key; any break in the typing starts a new one from the text and
    // selection now shown.
    if (run != Run::GoesOn || !run_)
        run_.emplace(layout_, shownState(), run == Run::AfterDeletion);
    if (run_->type(ch))
        showEdited(run_->shown());
    else
        refuseKey(ch);
}

void CEditDate::refuseKey(QChar ch)
{
    // With a whole date shown, a further digit is told that it is past the end, while a separator
    // gets the general message with the example.
    const bool dateKey = isAsciiDigit(ch) || DateTypingRun::isSeparatorKey(ch);
    if (dateKey && !TypedDate())
        ShowRefusal();
    else if (isAsciiDigit(ch))
        ShowDateRefusal(this, global("CIVIL_DATE_DIGIT_PAST_END"));
    else
        ShowDateRefusal(this, global("CIVIL_DATE_KEY_NOT_TAKEN").arg(example()));
}

void CEditDate::deleteKey(bool backward) { showEdited(MaskedTyping::deleteInDate(layout_, shownState(), backward)); }

// A whole date pasted is the date it says, in whatever layout it was copied
// from; digits alone are typed as keys would type them; any other text is
// put in as pasted and refused, never read as another day.
void CEditDate::takePasted(const QString& pasted)
{
    // True for an empty paste as well, which therefore goes to typeText.
    if (std::all_of(pasted.begin(), pasted.end(), isAsciiDigit)) {
        typeText(pasted);
        return;
    }
    beginEdit();
    const CivilDateReading read = ReadCivilDate(pasted, layout_.partsOrder());
    if (read.ok()) {
        const QString shown = layout_.format(read.day, read.month, read.year);
        showEdited({shown, int(shown.size()), int(shown.size())});
        return;
    }
    // In a blank field the paste replaces the mask, whose separators would otherwise mix with it.
    // Elsewhere it replaces the selection, and the caret lands behind it: 3 characters pasted over
    // positions 2 to 5 leave it at 5.
    MaskedText state = IsBlank() ? MaskedText {} : shownState();
    state.text.replace(state.selStart, state.selEnd - state.selStart, pasted);
    state.selStart = state.selEnd = state.selStart + int(pasted.size());
    showEdited(state);
    // The paste may complete the text around it to a date, which Refresh then shows in the field's
    // layout.
    if (TypedDate())
        Refresh();
    else
        ShowRefusal();
}

void CEditDate::NormalizeDate(std::uint8_t& day, std::uint8_t& month, std::int32_t& year)
{
    MaskedTyping::normalizeDate(day, month, year);
}
