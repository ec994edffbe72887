#include "ui/TimeTypingRun.h"

#include <algorithm>
#include <array>

namespace {

struct TimePart {
    int start;
    int length;
    int max; // the largest value the part takes; 24 is midnight, read as 00
};
constexpr std::array<TimePart, 2> kParts {{{0, 2, 24}, {3, 2, 59}}};
constexpr int kLength = 5;
constexpr int kColon = 2;

bool isDigit(QChar ch) { return ch >= QLatin1Char('0') && ch <= QLatin1Char('9'); }

bool isMaskText(const QString& text)
{
    if (text.size() != kLength)
        return false;
    for (int i = 0; i < kLength; ++i)
        if (i == kColon ? text[i] != QLatin1Char(':') : !(isDigit(text[i]) || text[i] == QLatin1Char(' ')))
            return false;
    return true;
}

// The digits a part shows, read as one number; blanks are places not typed.
int valueOf(const QString& part)
{
    int value = 0;
    for (QChar ch : part)
        if (isDigit(ch))
            value = value * 10 + ch.digitValue();
    return value;
}

// The keys of a run typed from one place of the caret, part by part.
class PartTyping {
public:
    // From the caret of `origin`, or, for a field without a digit, as a
    // whole time from the hours on.
    explicit PartTyping(const MaskedText& origin)
    {
        text_ = isMaskText(origin.text) ? origin.text : TimeTypingRun::emptyMask();
        const int caret = std::clamp<int>(origin.selStart, 0, kLength);
        const int selEnd = std::clamp<int>(origin.selEnd, caret, kLength);
        if (selEnd > caret && isMaskText(origin.text)) {
            MaskedText selected {text_, caret, selEnd};
            MaskedTyping::blankSelection(selected, QLatin1Char(':'));
            text_ = selected.text;
        }
        if (MaskedTyping::hasNoDigit(text_))
            enter(0, 0, true, false);
        else
            placeAt(caret, selEnd);
    }

    bool key(QChar ch)
    {
        if (isDigit(ch))
            return digit(ch);
        return TimeTypingRun::isSeparatorKey(ch) && separator();
    }

    MaskedText shown() const { return {text_, caret_, caret_}; }

private:
    // A caret inside a part overwrites there; a part selected from its
    // start to its end is typed afresh. The caret before the colon stands
    // before the minutes' first digit.
    void placeAt(int caret, int selEnd)
    {
        if (caret >= kParts[1].start + kParts[1].length) {
            moveOn(2, false);
            return;
        }
        const int part = caret < kColon ? 0 : 1;
        const TimePart& p = kParts[part];
        const int entry = std::max(0, caret - p.start);
        const bool afresh = entry == 0 && selEnd >= p.start + p.length;
        enter(part, entry, afresh, caret == kColon);
    }

    void enter(int part, int entry, bool afresh, bool advanced)
    {
        const TimePart& p = kParts[part];
        part_ = part;
        entry_ = entry;
        digits_.clear();
        before_ = text_.mid(p.start, p.length);
        afresh_ = afresh;
        advanced_ = advanced;
        caret_ = p.start + entry;
    }

    void moveOn(int part, bool advanced)
    {
        if (part < int(kParts.size())) {
            enter(part, 0, true, advanced);
            return;
        }
        part_ = int(kParts.size());
        advanced_ = advanced;
        caret_ = kLength;
    }

    void setPart(const QString& shownPart) { text_.replace(kParts[part_].start, kParts[part_].length, shownPart); }

    bool digit(QChar ch)
    {
        if (part_ >= int(kParts.size()))
            return false;
        const TimePart& p = kParts[part_];
        digits_ += ch;
        const int typed = int(digits_.size());
        if (!afresh_ && entry_ + typed > p.length)
            afresh_ = true; // more than fit from the caret: they are the whole part
        const bool first = typed == 1 && (afresh_ || entry_ == 0);
        if (first && ch.digitValue() * 10 > p.max) {
            setPart(QLatin1Char('0') + ch);
            moveOn(part_ + 1, true);
            return true;
        }
        QString shownPart = afresh_ ? digits_.leftJustified(p.length, QLatin1Char(' '))
                                    : before_.left(entry_) + digits_ + before_.mid(entry_ + typed);
        if (valueOf(shownPart) > p.max) {
            if (afresh_ && typed == 2 && part_ == 0) {
                // "25": the hour was the first digit, the second begins the minutes.
                setPart(QLatin1Char('0') + digits_[0]);
                moveOn(part_ + 1, false);
                return digit(ch);
            }
            if (!first)
                return false;
            // The hour's first digit corrected: the second no longer fits it.
            shownPart = digits_.leftJustified(p.length, QLatin1Char(' '));
        }
        setPart(shownPart);
        caret_ = p.start + (afresh_ ? 0 : entry_) + typed;
        advanced_ = false;
        if (typed == p.length)
            moveOn(part_ + 1, true);
        return true;
    }

    bool separator()
    {
        if (advanced_) {
            advanced_ = false; // the separator after a part typed full
            return true;
        }
        if (part_ != 0)
            return false; // nothing follows the minutes
        if (!digits_.isEmpty())
            setPart(digits_.rightJustified(kParts[0].length, QLatin1Char('0')));
        moveOn(1, false);
        return true;
    }

    QString text_;
    int caret_ = 0;
    int part_ = 0; // 2: past the minutes
    int entry_ = 0; // where in the part the typing began
    QString digits_; // typed into the part since
    QString before_; // the part as it was then
    bool afresh_ = true;
    bool advanced_ = false; // a part was just typed full, or the caret stood at the hours' end
};

bool typeAll(PartTyping& typing, const QString& keys)
{
    return std::all_of(keys.begin(), keys.end(), [&typing](QChar k) { return typing.key(k); });
}

} // namespace

TimeTypingRun::TimeTypingRun(const MaskedText& origin) : origin_(origin), shown_(origin) { }

QString TimeTypingRun::emptyMask() { return QStringLiteral("  :  "); }

bool TimeTypingRun::isSeparatorKey(QChar key)
{
    return key == QLatin1Char(':') || key == QLatin1Char('.') || key == QLatin1Char(' ') || key == QLatin1Char('-');
}

bool TimeTypingRun::type(QChar key)
{
    const QString keys = keys_ + key;
    if (!whole_) {
        PartTyping fromCaret(origin_);
        if (typeAll(fromCaret, keys)) {
            keys_ = keys;
            shown_ = fromCaret.shown();
            return true;
        }
    }
    if (MaskedTyping::hasNoDigit(keys))
        return false;
    PartTyping fromStart(MaskedText {emptyMask(), 0, 0});
    if (!typeAll(fromStart, keys))
        return false;
    whole_ = true;
    keys_ = keys;
    shown_ = fromStart.shown();
    return true;
}
