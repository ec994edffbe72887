#include "MaskedTyping.h"

#include "calendar/CalendarArithmetic.h"
#include "platform/LeadingNumber.h"

#include <algorithm>
#include <array>

namespace {

constexpr int kMaxYear = kLastCivilYear;
constexpr int kMinYear = kFirstCivilYear;

void clampUpperYear(int& day, int& month, int& year)
{
    if (year < kMaxYear)
        return;
    year = kMaxYear;
    if (month >= 12) {
        month = 12;
        if (day > 19)
            day = 19;
    }
}

bool isDigit(QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); }

void setCaret(MaskedText& state, int caret) { state.selStart = state.selEnd = caret; }

bool isSeparatorPlace(const DateLayout& layout, int pos) { return pos == layout.sep1Pos || pos == layout.sep2Pos; }

// Where typing left off: within the year, its next place; after a day or a
// month, the next part's start (a blank left in one was left by its
// separator key: "1/1/" leaves the day's and the month's second places); the
// mask's start when nothing is typed; none past the mask's end. A digit is
// never put before one typed, where it would be read as part of another
// number.
int placeAfterLastDigit(const DateLayout& layout, const QString& text)
{
    int last = int(text.size()) - 1;
    while (last >= 0 && !isDigit(text[last]))
        --last;
    const int yearEnd = layout.yearPos + 4;
    if (last >= layout.yearPos && last + 1 < std::min<int>(yearEnd, text.size()))
        return last + 1;
    std::array<int, 3> starts {layout.dayPos, layout.monthPos, layout.yearPos};
    std::sort(starts.begin(), starts.end());
    for (int start : starts)
        if (start > last)
            return start < text.size() ? start : -1;
    return -1;
}

bool canLengthenYear(const DateLayout& layout, const QString& text)
{
    if (layout.yearPos < layout.dayPos || layout.yearPos >= text.size() || text[layout.yearPos] != QLatin1Char('-'))
        return false;
    const QStringView year = QStringView(text).mid(layout.yearPos);
    return std::count_if(year.begin(), year.end(), isDigit) < 4;
}

void backspace(MaskedText& state)
{
    const int caret = state.selStart;
    if (caret <= 0)
        return;
    if (state.text[caret - 1] != QLatin1Char(' '))
        state.text[caret - 1] = QLatin1Char(' ');
    setCaret(state, caret - 1);
}

} // namespace

DateLayout DateLayout::forOrder(int order, QChar separator)
{
    DateLayout layout;
    layout.separator = separator;
    layout.order = order;
    switch (order) {
    case 1:
        layout.dayPos = 3, layout.monthPos = 0, layout.yearPos = 6, layout.sep1Pos = 2, layout.sep2Pos = 5;
        break;
    case 2:
        layout.dayPos = 8, layout.monthPos = 5, layout.yearPos = 0, layout.sep1Pos = 4, layout.sep2Pos = 7;
        break;
    default:
        layout.order = 0;
        layout.dayPos = 0, layout.monthPos = 3, layout.yearPos = 6, layout.sep1Pos = 2, layout.sep2Pos = 5;
        break;
    }
    return layout;
}

QString DateLayout::emptyMask() const
{
    QString mask(10, QLatin1Char(' '));
    mask[sep1Pos] = separator;
    mask[sep2Pos] = separator;
    return mask;
}

QString DateLayout::format(int day, int month, int year) const
{
    const QString dd = QStringLiteral("%1").arg(day, 2, 10, QLatin1Char('0'));
    const QString mm = QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0'));
    const QString yyyy = year < 0 ? QStringLiteral("-%1").arg(-year, 3, 10, QLatin1Char('0'))
                                  : QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
    switch (order) {
    case 1:
        return mm + separator + dd + separator + yyyy;
    case 2:
        return yyyy + separator + mm + separator + dd;
    default:
        return dd + separator + mm + separator + yyyy;
    }
}

namespace MaskedTyping {

bool hasNoDigit(const QString& text) { return std::none_of(text.begin(), text.end(), isDigit); }

void blankSelection(MaskedText& state, QChar keep)
{
    const int end = state.selEnd < 0 ? int(state.text.size()) : std::min<int>(state.selEnd, state.text.size());
    for (int i = state.selStart; i < end; ++i)
        if (state.text[i] != keep)
            state.text[i] = QLatin1Char(' ');
    setCaret(state, state.selStart);
}

bool typeDateChar(const DateLayout& layout, MaskedText& state, QChar ch)
{
    const bool hasSelection = state.selStart != state.selEnd;
    if (ch == QLatin1Char('\b') && !hasSelection) {
        backspace(state);
        return true;
    }
    if (ch == QLatin1Char('.') || ch == QLatin1Char('\b')) {
        if (hasSelection)
            blankSelection(state, layout.separator);
        return true;
    }
    if (hasSelection && state.selStart < state.text.size())
        blankSelection(state, layout.separator);
    int caret = state.selStart;
    if (isSeparatorPlace(layout, caret))
        ++caret;

    QString& text = state.text;
    if (isDigit(ch)) {
        if (caret >= text.size()) {
            // Past the mask the typing goes on where it left off; a mask
            // full to its end takes no more, save a year written with a
            // minus sign, to its fourth digit.
            caret = placeAfterLastDigit(layout, text);
            if (caret < 0 && !canLengthenYear(layout, text))
                return false;
        }
        if (caret >= 0 && caret < text.size())
            text[caret] = ch;
        else
            text.append(ch), caret = int(text.size()) - 1;
        // A day or month that cannot be stays as typed, for the field to
        // refuse when it is left: turned into another day it would be kept
        // without a word.
        setCaret(state, caret + 1);
        return true;
    }
    const bool minusForYear = ch == QLatin1Char('-') && layout.separator != QLatin1Char('-')
        && (caret == layout.yearPos || caret == layout.yearPos - 1);
    if (minusForYear) {
        if (layout.yearPos < text.size())
            text[layout.yearPos] = ch;
        else
            text.append(ch);
        setCaret(state, layout.yearPos + 1);
        return true;
    }
    if (ch == QLatin1Char('/') || ch == QLatin1Char('-')) {
        if (caret <= layout.sep1Pos + 1)
            caret = layout.sep1Pos + 1;
        else if (caret <= layout.sep2Pos + 1)
            caret = layout.sep2Pos + 1;
        setCaret(state, caret);
        return true;
    }
    // Any other character is ignored; the caret keeps its place.
    return true;
}

void typeTimeChar(MaskedText& state, QChar ch)
{
    const QChar colon = QLatin1Char(':');
    const bool hasSelection = state.selStart != state.selEnd;
    if (ch == QLatin1Char('\b') && !hasSelection) {
        const int caret = state.selStart;
        if (caret <= 0)
            return;
        if (caret - 1 != 2)
            state.text[caret - 1] = QLatin1Char(' ');
        setCaret(state, caret - 1);
        return;
    }
    if (ch == QLatin1Char('.') || ch == QLatin1Char('\b')) {
        if (hasSelection)
            blankSelection(state, colon);
        return;
    }
    if (hasSelection)
        blankSelection(state, colon);
    int caret = state.selStart;
    if (caret == 2)
        caret = 3;

    QString& text = state.text;
    if (ch == QLatin1Char(' ') || ch == QLatin1Char('-') || ch == colon) {
        setCaret(state, caret < 3 ? 3 : caret);
        return;
    }
    if (!isDigit(ch) || caret >= text.size()) {
        setCaret(state, caret);
        return;
    }
    text[caret] = ch;
    if (caret <= 1 && LeadingInteger(QStringView(text).mid(0, 2)) > 24) {
        if (caret == 1) {
            text[1] = text[0];
            text[0] = QLatin1Char('0');
            if (text.size() > 3)
                text[3] = ch;
            caret += 2;
        } else {
            text[0] = text[1] = QLatin1Char('0');
        }
    }
    setCaret(state, caret + 1);
}

void normalizeDate(std::uint8_t& day8, std::uint8_t& month8, std::int32_t& year32)
{
    int day = day8, month = month8, year = year32;
    clampUpperYear(day, month, year);
    if (year <= kMinYear) {
        year = kMinYear;
        if (month <= 10) {
            month = 10;
            if (day < 7)
                day = 7;
        }
    }
    month = std::clamp(month, 1, 12);
    while (day > CivilMonthLength(year, month)) {
        day -= CivilMonthLength(year, month);
        if (++month > 12) {
            month = 1;
            ++year;
        }
        clampUpperYear(day, month, year);
    }
    if (day == 0)
        day = 1;
    if (year == 1582 && month == 10 && day >= 5 && day <= 14)
        day = 15;
    day8 = std::uint8_t(day);
    month8 = std::uint8_t(month);
    year32 = year;
}

void readTime(const QString& text, std::uint8_t& hours8, std::uint8_t& minutes8)
{
    int hours = std::uint8_t(LeadingInteger(QStringView(text).mid(0, 2)));
    int minutes = std::uint8_t(LeadingInteger(QStringView(text).mid(3, 2)));
    if (minutes > 59) {
        hours += minutes / 60;
        minutes %= 60;
    }
    if (hours > 23)
        hours %= 24;
    hours8 = std::uint8_t(hours);
    minutes8 = std::uint8_t(minutes);
}

} // namespace MaskedTyping
