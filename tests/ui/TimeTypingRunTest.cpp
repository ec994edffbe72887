// The time field's typing rule, key by key, without a window: what the field
// shows after the keys typed from each place of the caret.
#include <gtest/gtest.h>

#include "ui/MaskedTyping.h"
#include "ui/TimeTypingRun.h"

#include <optional>

namespace {

// The keys typed from the caret (or over the selection) as one run; the
// text shown after the last key, and whether every key was taken.
struct Typed {
    QString text;
    bool allTaken = true;
};

Typed typeRun(const MaskedText& origin, const QString& keys)
{
    TimeTypingRun run(origin);
    Typed typed {origin.text};
    for (QChar key : keys) {
        if (run.type(key))
            typed.text = run.shown().text;
        else
            typed.allTaken = false;
    }
    return typed;
}

// The text as the field shows it when it is left.
QString left(const QString& text)
{
    if (MaskedTyping::hasNoDigit(text))
        return TimeTypingRun::emptyMask();
    std::uint8_t hours = 0, minutes = 0;
    MaskedTyping::readTime(text, hours, minutes);
    return QStringLiteral("%1:%2").arg(hours, 2, 10, QLatin1Char('0')).arg(minutes, 2, 10, QLatin1Char('0'));
}

std::string trace(const QString& before, int caret, const QString& keys)
{
    return QStringLiteral("\"%1\" typed at %2 of \"%3\"").arg(keys).arg(caret).arg(before).toStdString();
}

// A whole time typed after a click at each place of the field, empty or
// filled, is that time, shown whole at the last key.
TEST(TimeTypingRun, AWholeTimeTypedFromEveryCaretPlaceIsThatTime)
{
    const struct {
        const char* keys;
        const char* meant;
    } forms[] = {{"11:30", "11:30"}, {"1130", "11:30"}, {"9:05", "09:05"}, {"905", "09:05"}, {"09:05", "09:05"},
        {"0905", "09:05"}, {"9.05", "09:05"}, {"23:59", "23:59"}, {"0000", "00:00"}, {"2045", "20:45"}};
    for (const char* before : {"  :  ", "11:30", "08:15", "23:59", "00:00", "19:45", "1 :  ", "  :3 "})
        for (int caret = 0; caret <= 5; ++caret)
            for (const auto& form : forms) {
                const Typed typed = typeRun({before, caret, caret}, form.keys);
                EXPECT_TRUE(typed.allTaken) << trace(before, caret, form.keys);
                EXPECT_EQ(typed.text.toStdString(), form.meant) << trace(before, caret, form.keys);
            }
}

// A digit typed where a digit stands replaces it; digits typed into a part
// since the click are the whole part once they fill it or a separator ends
// them; a selected part is typed afresh. Each as shown after the last key
// and as left.
TEST(TimeTypingRun, ADigitCorrectedIsThatDigitAndAPartTypedIsThatPart)
{
    const struct {
        const char* before;
        int caret;
        int selEnd; // -1: no selection
        const char* keys;
        const char* shown;
        const char* leftAs;
    } cases[] = {
        {"11:30", 0, -1, "0", "01:30", "01:30"},
        {"11:30", 0, -1, "2", "21:30", "21:30"},
        {"11:30", 1, -1, "2", "12:30", "12:30"},
        {"11:30", 1, -1, "0", "10:30", "10:30"},
        {"11:30", 2, -1, "4", "11:40", "11:40"}, // before the colon: the minutes' first digit
        {"11:30", 3, -1, "4", "11:40", "11:40"},
        {"11:30", 4, -1, "5", "11:35", "11:35"},
        {"08:15", 1, -1, "9", "09:15", "09:15"},
        {"08:15", 4, -1, "0", "08:10", "08:10"},
        {"14:55", 3, -1, "0", "14:05", "14:05"},
        {"11:30", 0, -1, "9", "09:30", "09:30"}, // no hour of two digits begins with 9
        {"11:30", 3, -1, "7", "11:07", "11:07"}, // nor a minute with 7
        {"19:30", 0, -1, "2", "2 :30", "02:30"}, // 29 is no hour: its second digit is to be typed
        {"19:30", 0, -1, "21", "21:30", "21:30"},
        {"11:30", 1, -1, "23", "23:30", "23:30"}, // two digits from inside the hours: the hours
        {"11:30", 4, -1, "45", "11:45", "11:45"},
        {"11:30", 1, -1, "9:", "09:30", "09:30"}, // a separator ends the hours typed
        {"11:30", 1, -1, "9:4", "09:4 ", "09:04"},
        {"11:30", 0, -1, "12", "12:30", "12:30"},
        {"11:30", 0, -1, "123", "12:3 ", "12:03"},
        {"11:30", 0, 2, "9", "09:30", "09:30"}, // the hours selected
        {"11:30", 0, 2, "1", "1 :30", "01:30"},
        {"11:30", 3, 5, "4", "11:4 ", "11:04"}, // the minutes selected
        {"11:30", 3, 5, "45", "11:45", "11:45"},
        {"11:30", 0, 5, "7", "07:  ", "07:00"}, // everything selected: a whole time
        {"11:30", 1, 4, "6", "16: 0", "16:00"}, // part of each: the places left blank
        {"  :  ", 3, -1, ":30", "  :30", "00:30"}, // a colon first: minutes only
        {"  :  ", 4, -1, "24", "24:  ", "00:00"}, // midnight
    };
    for (const auto& c : cases) {
        const int selEnd = c.selEnd < 0 ? c.caret : c.selEnd;
        const Typed typed = typeRun({c.before, c.caret, selEnd}, c.keys);
        EXPECT_TRUE(typed.allTaken) << trace(c.before, c.caret, c.keys);
        EXPECT_EQ(typed.text.toStdString(), c.shown) << trace(c.before, c.caret, c.keys);
        EXPECT_EQ(left(typed.text).toStdString(), c.leftAs) << trace(c.before, c.caret, c.keys);
    }
}

// What makes no time from the caret nor as a whole time is not taken, and
// the field stays as the keys before it left it.
TEST(TimeTypingRun, AKeyThatMakesNoTimeIsNotTaken)
{
    const struct {
        const char* before;
        int caret;
        const char* keys;
        const char* shown;
    } cases[] = {
        {"  :  ", 0, "11305", "11:30"}, // no place for a fifth digit
        {"  :  ", 0, "a", "  :  "},
        {"  :  ", 0, "1a", "1 :  "},
        {"  :  ", 0, "11::", "11:  "},
        {"  :  ", 0, "9:75", "09:07"},
        {"11:30", 3, ":", "11:30"}, // nothing follows the minutes
        {"11:30", 5, ":", "11:30"},
        {"11:30", 2, "x", "11:30"},
        {"11:30", 5, "1130a", "11:30"},
    };
    for (const auto& c : cases) {
        const Typed typed = typeRun({c.before, c.caret, c.caret}, c.keys);
        EXPECT_FALSE(typed.allTaken) << trace(c.before, c.caret, c.keys);
        EXPECT_EQ(typed.text.toStdString(), c.shown) << trace(c.before, c.caret, c.keys);
    }
}

// What the keys leave in the field is a time as typed, part-typed ones too;
// a text set whole that the keys could not leave is not.
TEST(TimeTypingRun, ATimeAsTypedIsWhatTheKeysLeave)
{
    const struct {
        const char* text;
        bool asTyped;
    } cases[] = {
        {"09:05", true}, {"00:00", true}, {"23:59", true}, {"  :  ", true}, {"1 :  ", true}, {"11:3 ", true},
        {"09:  ", true}, {"24:00", true}, {"25:00", false}, {"25:99", false}, {"12:60", false}, {"0930", false}, {"9:30", false},
        {"ab:cd", false}, {"09:05 ", false}, {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MaskedTyping::isTimeAsTyped(QString::fromLatin1(c.text)), c.asTyped) << c.text;
    // Every text the keys leave from the empty field is one.
    for (const char* keys : {"1130", "905", "9:05", "1a", "11::", "9:75", "2", "23", "235", "2400"})
        EXPECT_TRUE(MaskedTyping::isTimeAsTyped(typeRun({QStringLiteral("  :  "), 0, 0}, QString::fromLatin1(keys)).text))
            << keys;
}

} // namespace
