#include "MaskedTyping.h"

#include "calendar/CalendarArithmetic.h"
#include "platform/LeadingNumber.h"
#include "ui/TimeTypingRun.h"
#include "ui/TypedPart.h"

#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <optional>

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

int numberAt(const QString& text, int pos, int length)
{
    const QStringView part = QStringView(text).mid(pos, length);
    return std::all_of(part.begin(), part.end(), isDigit) ? part.toInt() : -1;
}

// The parts typed in full are each one a date can have (the reader says
// which day of the month exists): keys typed into the empty mask are taken
// as a whole date only while they could still be one.
bool couldBeADate(const DateLayout& layout, const QString& text)
{
    const int day = numberAt(text, layout.dayPos, 2);
    const int month = numberAt(text, layout.monthPos, 2);
    const int year = numberAt(text, layout.yearPos, 4);
    return day != 0 && day <= 31 && month != 0 && month <= 12 && (year < 0 || year >= kFirstFieldDate.year);
}

// The keys of a run typed from one place of the caret, part by part.
class PartTyping {
public:
    PartTyping(const DateLayout& layout, const MaskedText& origin, bool overtype)
        : layout_(layout), parts_(layout.partsInTextOrder())
    {
        const bool fromMask = layout.isMaskText(origin.text);
        text_ = fromMask ? origin.text : layout.emptyMask();
        const int caret = fromMask ? std::clamp<int>(origin.selStart, 0, text_.size()) : 0;
        const int selEnd = fromMask ? std::clamp<int>(origin.selEnd, caret, text_.size()) : 0;
        if (selEnd > caret) {
            MaskedText selected {text_, caret, selEnd};
            MaskedTyping::blankSelection(selected, layout.separator);
            text_ = selected.text;
        }
        placeAt(caret, selEnd, overtype);
    }

    // False for a key that has no place: a digit or separator past the last
    // part, or any other character.
    bool key(QChar ch)
    {
        if (isDigit(ch))
            return digit(ch);
        if (!DateTypingRun::isSeparatorKey(ch))
            return false;
        if (advanced_) {
            advanced_ = false; // the separator after a part typed full
            return true;
        }
        if (part_ >= 2)
            return false;
        typing_->endBySeparator();
        showPart();
        moveOn(part_ + 1, false);
        return true;
    }

    const QString& text() const { return text_; }
    MaskedText shown() const { return {text_, caret_, caret_}; }
    // Digits went on past the part the caret was in into a later one.
    bool ranOn() const { return ranOn_; }

private:
    // A click (or an arrow) before a digit puts the keys over that digit: a
    // date is corrected one digit at a time. A part selected whole, or one
    // with no digit yet, is typed anew; so is the part after a caret left at
    // a part's end, unless a deletion left it there.
    void placeAt(int caret, int selEnd, bool overtype)
    {
        for (int i = 0; i < 3; ++i) {
            const DatePart& p = parts_[i];
            if (caret >= p.start && caret < p.end()) {
                const int offset = caret - p.start;
                const bool selectedWhole = offset == 0 && selEnd >= p.end();
                const bool selectedInPart = selEnd > caret && !selectedWhole;
                const TypedPart::Entry entry = overtype || selectedInPart
                    ? TypedPart::Entry::Overwrite
                    : TypedPart::entryAt(text_.mid(p.start, p.length), selectedWhole);
                enter(i, offset, entry, false);
                firstPart_ = i;
                return;
            }
            if (caret == p.end() && i < 2) {
                enter(i + 1, 0, overtype ? TypedPart::Entry::Overwrite : TypedPart::Entry::Afresh, true);
                firstPart_ = i + 1;
                return;
            }
        }
        // Past the last part the typing goes on where it left off.
        const int place = placeAfterLastDigit(layout_, text_);
        for (int i = 0; i < 3; ++i)
            if (place >= parts_[i].start && place < parts_[i].end()) {
                const bool atStart = place == parts_[i].start;
                enter(i, place - parts_[i].start, atStart ? TypedPart::Entry::Afresh : TypedPart::Entry::Overwrite,
                    true);
                firstPart_ = i;
                return;
            }
        moveOn(3, true);
        firstPart_ = 3;
    }

    void enter(int part, int offset, TypedPart::Entry entry, bool advanced)
    {
        const DatePart& p = parts_[part];
        part_ = part;
        typing_.emplace(text_.mid(p.start, p.length), offset, entry);
        advanced_ = advanced;
        caret_ = p.start + typing_->caret();
    }

    void moveOn(int part, bool advanced)
    {
        if (part <= 2) {
            enter(part, 0, TypedPart::Entry::Afresh, advanced);
            return;
        }
        part_ = 3;
        typing_.reset();
        advanced_ = advanced;
        caret_ = parts_[2].end();
    }

    void showPart()
    {
        const DatePart& p = parts_[part_];
        text_.replace(p.start, p.length, typing_->text());
        caret_ = p.start + typing_->caret();
    }

    bool digit(QChar ch)
    {
        if (part_ > 2)
            return false;
        ranOn_ = ranOn_ || part_ > firstPart_;
        typing_->typeDigit(ch);
        showPart();
        advanced_ = false;
        if (typing_->full())
            moveOn(part_ + 1, true);
        return true;
    }

    const DateLayout& layout_;
    std::array<DatePart, 3> parts_;
    QString text_;
    int caret_ = 0;
    int part_ = 0; // 3: past the last part
    std::optional<TypedPart> typing_; // into the part the keys are in
    bool advanced_ = false; // a part was just typed full, or the caret was left at its end
    int firstPart_ = 0; // the part the caret was placed in
    bool ranOn_ = false;
};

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

std::array<DatePart, 3> DateLayout::partsInTextOrder() const
{
    std::array<DatePart, 3> parts {DatePart {dayPos, 2}, DatePart {monthPos, 2}, DatePart {yearPos, 4}};
    std::sort(parts.begin(), parts.end(), [](const DatePart& a, const DatePart& b) { return a.start < b.start; });
    return parts;
}

bool DateLayout::isMaskText(const QString& text) const
{
    if (text.size() != 10)
        return false;
    for (int i = 0; i < text.size(); ++i)
        if (isSeparatorPlace(*this, i) ? text[i] != separator : !(isDigit(text[i]) || text[i] == QLatin1Char(' ')))
            return false;
    return true;
}

DateTypingRun::DateTypingRun(const DateLayout& layout, const MaskedText& origin, bool overtype)
    : layout_(layout), origin_(origin), overtype_(overtype), shown_(origin)
{
}

bool DateTypingRun::isSeparatorKey(QChar key)
{
    return key == QLatin1Char('/') || key == QLatin1Char('-') || key == QLatin1Char('.');
}

bool DateTypingRun::type(QChar key)
{
    const QString keys = keys_ + key;
    const auto typeAll = [&keys](PartTyping& typing) {
        return std::all_of(keys.begin(), keys.end(), [&typing](QChar k) { return typing.key(k); });
    };
    std::optional<PartTyping> fromCaret;
    if (!fromStart_) {
        fromCaret.emplace(layout_, origin_, overtype_);
        if (!typeAll(*fromCaret))
            fromCaret.reset();
        // Digits that ran on from the caret's part into the next ones and
        // make there no date ("010225" from the month: a year 0225) are
        // rather a whole date typed, when they can be one.
        else if (!fromCaret->ranOn() || couldBeADate(layout_, fromCaret->text())) {
            keys_ = keys;
            shown_ = fromCaret->shown();
            return true;
        }
    }
    // Once taken as a whole date, the keys go on as into the empty mask,
    // where a day that cannot be stays as typed, to be refused.
    PartTyping fromStart(layout_, MaskedText {layout_.emptyMask(), 0, 0}, false);
    const bool wholeDate = typeAll(fromStart)
        && (fromStart_ || (!MaskedTyping::hasNoDigit(keys) && couldBeADate(layout_, fromStart.text())));
    if (!wholeDate && !fromCaret)
        return false;
    fromStart_ = wholeDate;
    keys_ = keys;
    shown_ = wholeDate ? fromStart.shown() : fromCaret->shown();
    return true;
}

namespace MaskedTyping {

bool isTimeAsTyped(const QString& text)
{
    static const QRegularExpression shape(QStringLiteral("^([0-9 ]{2}):([0-9 ]{2})$"));
    const QRegularExpressionMatch parts = shape.match(text);
    const auto value = [&parts](int part) { return parts.captured(part).remove(u' ').toInt(); };
    return parts.hasMatch() && value(1) <= 24 && value(2) <= 59;
}

bool hasNoDigit(const QString& text) { return std::none_of(text.begin(), text.end(), isDigit); }

void blankSelection(MaskedText& state, QChar keep)
{
    const int end = state.selEnd < 0 ? int(state.text.size()) : std::min<int>(state.selEnd, state.text.size());
    for (int i = state.selStart; i < end; ++i)
        if (state.text[i] != keep)
            state.text[i] = QLatin1Char(' ');
    setCaret(state, state.selStart);
}

// A text that is not the mask (a refused paste) loses characters as any
// text does.
MaskedText deleteInDate(const DateLayout& layout, MaskedText state, bool backward)
{
    QString& text = state.text;
    const bool mask = layout.isMaskText(text);
    if (state.selStart != state.selEnd) {
        if (mask)
            blankSelection(state, layout.separator);
        else
            text.remove(state.selStart, state.selEnd - state.selStart), setCaret(state, state.selStart);
        return state;
    }
    const int caret = state.selStart;
    if (!mask) {
        if (backward && caret > 0)
            text.remove(caret - 1, 1), setCaret(state, caret - 1);
        else if (!backward && caret < text.size())
            text.remove(caret, 1);
        return state;
    }
    if (backward) {
        int place = caret - 1;
        while (place >= 0 && isSeparatorPlace(layout, place))
            --place;
        if (place >= 0) {
            text[place] = QLatin1Char(' ');
            setCaret(state, place);
        }
        return state;
    }
    int place = caret;
    while (place < text.size() && !isDigit(text[place]))
        ++place;
    if (place < text.size())
        text[place] = QLatin1Char(' ');
    return state;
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
    if (ch == MaskedTyping::kDeleteKey || ch == QLatin1Char('\b')) {
        if (hasSelection)
            blankSelection(state, colon);
        return;
    }
    TimeTypingRun run(state);
    if (run.type(ch))
        state = run.shown();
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
