#include <gtest/gtest.h>

#include "calendar/CivilDateReading.h"
#include "ui/CEditDate.h"
#include "ui/MaskedTyping.h"
#include "ui/TimeTypingRun.h"

#include <optional>

namespace {

struct NormalizeCase {
    int day, month, year;
    int wantDay, wantMonth, wantYear;
};

class NormalizeDate : public testing::TestWithParam<NormalizeCase> { };

TEST_P(NormalizeDate, ClampsAndCarries)
{
    const NormalizeCase c = GetParam();
    std::uint8_t day = std::uint8_t(c.day), month = std::uint8_t(c.month);
    std::int32_t year = c.year;
    CEditDate::NormalizeDate(day, month, year);
    EXPECT_EQ(c.wantDay, day);
    EXPECT_EQ(c.wantMonth, month);
    EXPECT_EQ(c.wantYear, year);
}

INSTANTIATE_TEST_SUITE_P(Table, NormalizeDate,
    testing::Values(NormalizeCase {31, 11, 2023, 1, 12, 2023}, // November has 30 days
        NormalizeCase {29, 2, 1900, 1, 3, 1900}, // Gregorian century rule
        NormalizeCase {29, 2, 2000, 29, 2, 2000},
        NormalizeCase {29, 2, 1500, 29, 2, 1500}, // Julian leap year before the reform
        NormalizeCase {29, 2, 1582, 1, 3, 1582}, // the reform year is common
        NormalizeCase {10, 10, 1582, 15, 10, 1582}, // the ten days that never were
        NormalizeCase {4, 10, 1582, 4, 10, 1582}, NormalizeCase {32, 12, 2023, 1, 1, 2024},
        NormalizeCase {0, 0, 2023, 1, 1, 2023}, NormalizeCase {5, 13, 2023, 5, 12, 2023},
        NormalizeCase {25, 12, 200000, 19, 12, 107240}, // upper bound of the calendar
        NormalizeCase {31, 11, 107240, 1, 12, 107240}, NormalizeCase {40, 12, 107240, 19, 12, 107240},
        NormalizeCase {1, 1, -5000, 7, 10, -3761}, // lower bound
        NormalizeCase {20, 11, -4000, 20, 11, -3761}, NormalizeCase {29, 2, -1, 29, 2, -1}, // -1 + 3761 divisible by 4
        NormalizeCase {29, 2, -2, 1, 3, -2}));

struct TypingCase {
    const char* name;
    int order;
    char separator;
    QString start;
    int caret;
    QString keys; // u'\b' Backspace, u'\x7f' Delete
    QString wantText;
    int wantCaret;
    int wantNotTaken = 0; // keys the mask did not take
    int selectTo = -1; // the selection's end, when the caret is its start
};

// The keys as the field takes them: each run of typed keys from where the
// caret was placed (a deletion places it too), a refused key left out.
MaskedText typeKeys(const TypingCase& c, int& notTaken)
{
    const DateLayout layout = DateLayout::forOrder(c.order, QLatin1Char(c.separator));
    MaskedText state {c.start.isNull() ? layout.emptyMask() : c.start, c.caret, std::max(c.caret, c.selectTo)};
    std::optional<DateTypingRun> run;
    bool afterDeletion = false;
    for (QChar ch : c.keys) {
        if (ch == QLatin1Char('\b') || ch == MaskedTyping::kDeleteKey) {
            state = MaskedTyping::deleteInDate(layout, state, ch == QLatin1Char('\b'));
            run.reset();
            afterDeletion = true;
            continue;
        }
        if (!run)
            run.emplace(layout, state, afterDeletion);
        if (run->type(ch))
            state = run->shown();
        else
            ++notTaken;
    }
    return state;
}

class DateTyping : public testing::TestWithParam<TypingCase> { };

TEST_P(DateTyping, FollowsTheMask)
{
    const TypingCase c = GetParam();
    int notTaken = 0;
    const MaskedText state = typeKeys(c, notTaken);
    EXPECT_EQ(c.wantText, state.text) << c.name;
    EXPECT_EQ(c.wantCaret, state.selStart) << c.name;
    EXPECT_EQ(c.wantNotTaken, notTaken) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Table, DateTyping,
    testing::Values(TypingCase {"day digits", 0, '/', {}, 0, "12", "12/  /    ", 3},
        TypingCase {"jumps the separator", 0, '/', {}, 0, "120", "12/0 /    ", 4},
        TypingCase {"a day that cannot be stays as typed", 0, '/', {}, 0, "45", "45/  /    ", 3},
        // A digit typed where a digit stands replaces it: one digit is
        // corrected alone, at a part's start or between its digits.
        TypingCase {"a digit at the day's start", 0, '/', "15/05/2023", 0, "2", "25/05/2023", 1},
        TypingCase {"a digit at the month's start", 0, '/', "15/11/2023", 3, "0", "15/01/2023", 4},
        TypingCase {"a digit inside the day", 0, '/', "15/05/2023", 1, "7", "17/05/2023", 2},
        TypingCase {"a digit inside the month", 0, '/', "15/12/2025", 4, "1", "15/11/2025", 5},
        TypingCase {"one digit of the year corrected", 0, '/', "14/03/1975", 9, "6", "14/03/1976", 10},
        TypingCase {"the decade corrected", 0, '/', "14/03/1975", 8, "8", "14/03/1985", 9},
        // Two digits over a year are a short year, wherever the caret stood
        // in it: never the century nor the decade beside the old digits.
        TypingCase {"two digits from the year's third place", 0, '/', "14/03/1975", 8, "80", "14/03/80  ", 8},
        TypingCase {"two digits at the year's start", 0, '/', "14/03/1975", 6, "20", "14/03/20  ", 8},
        TypingCase {"a short year over a long one", 0, '/', "14/03/1975", 6, "24", "14/03/24  ", 8},
        TypingCase {"a digit of the year, month first", 1, '/', "12/17/2026", 9, "5", "12/17/2025", 10},
        TypingCase {"a digit of the year, year first", 2, '-', "2025-08-05", 3, "6", "2026-08-05", 4},
        TypingCase {"a digit of the day, year first", 2, '-', "2025-08-05", 9, "7", "2025-08-07", 10},
        // Digits that fill the part, or a separator key after them, are the
        // part typed whole.
        TypingCase {"two digits from between the day's digits", 0, '/', "15/08/2025", 1, "23", "23/08/2025", 3},
        TypingCase {"a day ended by a separator", 0, '/', "15/08/2025", 1, "1.", "1 /08/2025", 3},
        TypingCase {"a month ended by a separator", 0, '/', "15/12/2025", 4, "1/", "15/1 /2025", 6},
        TypingCase {"a year ended by a separator, year first", 2, '-', "2025-08-05", 3, "6-", "6   -08-05", 5},
        TypingCase {"two digits before the year's last", 0, '/', "14/03/1975", 9, "24", "14/03/24  ", 8},
        TypingCase {"a digit into a part with no digit", 0, '/', "14/  /1975", 4, "3", "14/3 /1975", 4},
        TypingCase {"a short date from between the day's digits", 0, '/', "14/03/1975", 1, "1.2.25", "1 /2 /25  ", 8},
        TypingCase {"a short date from between the month's digits", 0, '/', "23/11/2025", 4, "1.2.25", "1 /2 /25  ", 8},
        TypingCase {"six digits from the month's start", 0, '/', "14/03/1975", 3, "010225", "01/02/25  ", 8},
        TypingCase {"a whole year from inside the year", 0, '/', "14/03/1975", 8, "1976", "14/03/1976", 10},
        TypingCase {"a day from inside the day", 0, '/', "05/08/2025", 1, "14", "14/08/2025", 3},
        TypingCase {"a short year from the month's end", 0, '/', "14/03/1975", 5, "24", "14/03/24  ", 8},
        TypingCase {"a date from the day's start", 0, '/', "12/12/2026", 0, "14/12/24", "14/12/24  ", 8},
        TypingCase {"digits from the day's start", 0, '/', "01/03/2012", 0, "05042025", "05/04/2025", 10},
        // A whole date typed from wherever the caret was is that date.
        TypingCase {"a whole date from the end", 0, '/', "05/03/2024", 10, "01032012", "01/03/2012", 10},
        TypingCase {"a whole date with separators from the end", 0, '/', "05/03/2024", 10, "1/3/12", "1 /3 /12  ", 8},
        TypingCase {"a whole date from inside the month", 0, '/', "05/08/2025", 4, "14/12/2024", "14/12/2024", 10},
        TypingCase {"a whole date from the year's start", 0, '/', "05/08/2025", 6, "14122024", "14/12/2024", 10},
        TypingCase {"a whole date from inside the year", 0, '/', "05/08/2025", 8, "14/12/24", "14/12/24  ", 8},
        TypingCase {"a day that cannot be, from the end, stays as typed", 0, '/', "05/08/2025", 10, "45/12/2024",
            "45/12/2024", 10},
        TypingCase {"a whole date, month first, from the end", 1, '-', "08-05-2025", 10, "12142024", "12-14-2024",
            10},
        TypingCase {"a whole date, year first, from the day", 2, '/', "2025/08/05", 8, "2024/12/14", "2024/12/14",
            10},
        // A selected part is replaced whole; part of a part is overwritten
        // where it was selected.
        TypingCase {"the month selected", 0, '/', "05/08/2025", 3, "12", "05/12/2025", 6, 0, 5},
        TypingCase {"the year selected, a short year", 0, '/', "05/08/2025", 6, "24", "05/08/24  ", 8, 0, 10},
        TypingCase {"part of the year selected", 0, '/', "05/08/2025", 6, "19", "05/08/1925", 8, 0, 8},
        TypingCase {"all selected, a whole date", 0, '/', "05/08/2025", 0, "1/3/2012", "1 /3 /2012", 10, 0, 10},
        // Keys past the end that cannot be a date typed anew are not taken,
        // and the field stays as it was.
        TypingCase {"a fifth digit of the year", 0, '/', "05/08/2025", 6, "20245", "05/08/2024", 10, 1},
        TypingCase {"a digit past a full date begins a date anew", 0, '/', "01/02/2024", 10, "5", "5 /  /    ", 1},
        TypingCase {"whole date", 0, '/', {}, 0, "01022024", "01/02/2024", 10},
        TypingCase {"past a blank mask from its start", 0, '/', {}, 10, "14031975", "14/03/1975", 10},
        TypingCase {"past the mask into the blank year", 0, '/', "14/03/    ", 10, "1975", "14/03/1975", 10},
        // Past the end a digit never fills a place left blank before one
        // typed: the typing goes on where it left off, or the digit is not
        // taken.
        TypingCase {"an extra digit after the year", 0, '/', {}, 0, "1/1/20255", "1 /1 /2025", 10, 1},
        TypingCase {"an extra digit after a year and a short day", 0, '/', {}, 0, "2/3/20241", "2 /3 /2024", 10, 1},
        TypingCase {"a fifth digit of a year typed whole", 0, '/', {}, 0, "1/1/10000", "1 /1 /1000", 10, 1},
        TypingCase {"a click into the month, then eight digits", 0, '/', {}, 3, "01032012", "01/03/2012", 10},
        TypingCase {"an extra digit, month first", 1, '/', {}, 0, "4/13/20255", "4 /13/2025", 10, 1},
        TypingCase {"an extra digit, year first", 2, '-', {}, 0, "2025-4-155", "2025-4 -15", 10, 1},
        TypingCase {"past the mask after a short day and month", 0, '/', "1 /1 /    ", 10, "2025", "1 /1 /2025", 10},
        TypingCase {"past the mask into the rest of the year", 0, '/', "14/03/19  ", 10, "75", "14/03/1975", 10},
        TypingCase {"past the mask after the day", 0, '/', "14/  /    ", 10, "031975", "14/03/1975", 10},
        TypingCase {"past the mask after the month, year first", 2, '/', "2025/04/  ", 10, "15", "2025/04/15", 10},
        TypingCase {"a year of three digits takes a fourth", 0, '/', "01/02/376 ", 10, "1", "01/02/3761", 10},
        TypingCase {"slash to next field", 0, '/', {}, 0, "1/", "1 /  /    ", 3},
        TypingCase {"slash from month", 0, '/', {}, 4, "/", "  /  /    ", 6},
        TypingCase {"a slash after a part typed full", 0, '/', {}, 0, "12/", "12/  /    ", 3},
        TypingCase {"a slash in the year is not taken", 0, '/', {}, 6, "/3", "  /  /3   ", 7, 1},
        TypingCase {"minus as separator", 0, '/', {}, 0, "-", "  /  /    ", 3},
        TypingCase {"a full stop as separator", 0, '/', {}, 0, "5.12.2025", "5 /12/2025", 10},
        TypingCase {"dash separator", 0, '-', {}, 0, "5-", "5 -  -    ", 3},
        TypingCase {"letters are not taken", 0, '/', {}, 0, "x", "  /  /    ", 0, 1},
        TypingCase {"letters between digits", 0, '/', "05/08/2025", 0, "1a4", "14/08/2025", 3, 1},
        // Backspace and Delete blank digits, never a separator; typing then
        // overwrites the place they left.
        TypingCase {"backspace beside a separator", 0, '/', "12/05/2023", 3, "\b", "1 /05/2023", 1},
        TypingCase {"backspace after the second separator, then a digit", 0, '/', "05/08/2025", 6, "\b9",
            "05/09/2025", 5},
        TypingCase {"backspace, then a digit at a part's start", 0, '/', "12/05/2023", 1, "\b3", "32/05/2023", 1},
        TypingCase {"delete before a separator", 0, '/', "12/05/2023", 2, "\x7f", "12/ 5/2023", 2},
        TypingCase {"delete, then a digit", 0, '/', "12/05/2023", 5, "\x7f" "8", "12/05/8023", 7},
        TypingCase {"backspace at start", 0, '/', "12/05/2023", 0, "\b", "12/05/2023", 0},
        TypingCase {"month first", 1, '/', {}, 0, "13", "13/  /    ", 3},
        TypingCase {"year first", 2, '-', {}, 0, "20241209", "2024-12-09", 10},
        TypingCase {"a day that cannot be, year first", 2, '-', {}, 0, "20241299", "2024-12-99", 10}));

// One day typed whole in the forms people type it, after a click anywhere in
// a field that shows another: at each place of it (before, between and
// after every character), over parts of two digits, over parts of one digit
// shown with a zero, and over ones typed short and not yet left; in the
// layouts of day and month first, with each separator a field shows. The
// field reads the day typed, and nothing of the day shown before stays.
TEST(DateTyping, AWholeDateTypedFromAnyCaretPlaceIsThatDate)
{
    const struct {
        CivilDateOrder order;
        QStringList forms; // 1 February 2025
    } layouts[] = {
        {CivilDateOrder::DayFirst, {"1.2.25", "1/2/2025", "01.02.2025", "010225", "01022025", "1-2-25"}},
        {CivilDateOrder::MonthFirst, {"2.1.25", "2/1/2025", "02.01.2025", "020125", "02012025", "2-1-25"}},
    };
    const CivilDate meant(1, 2, 2025);
    for (const auto& l : layouts)
        for (const char separator : {'/', '.', '-'}) {
            const DateLayout layout = DateLayout::forOrder(int(l.order), QLatin1Char(separator));
            const QString shownBefore[] = {layout.format(14, 11, 1975), layout.format(5, 3, 1975),
                layout.order == 0 ? QStringLiteral("5 /3 /1975") : QStringLiteral("3 /5 /1975")};
            for (QString shown : shownBefore) {
                shown.replace(QLatin1Char('/'), QLatin1Char(separator));
                for (int caret = 0; caret <= shown.size(); ++caret)
                    for (const QString& form : l.forms) {
                        SCOPED_TRACE(
                            shown.toStdString() + ", caret " + std::to_string(caret) + ": " + form.toStdString());
                        DateTypingRun run(layout, {shown, caret, caret});
                        for (QChar key : form)
                            EXPECT_TRUE(run.type(key)) << "the key " << QString(key).toStdString() << " taken";
                        const CivilDateReading read = ReadCivilDate(run.shown().text, l.order);
                        EXPECT_TRUE(read.ok()) << run.shown().text.toStdString();
                        EXPECT_EQ(read.date(), meant) << run.shown().text.toStdString();
                    }
            }
        }
}

// Two digits typed after a click before any digit of a filled year (its
// start, between its first two, between its last two), or over the year
// selected: the short year the office writes, read as the field reads one,
// in every layout; left as typed, or by the separator key where a part
// follows the year. One digit before the year's last corrects that digit.
TEST(DateTyping, AShortYearTypedOverAFilledYearIsThatYear)
{
    const struct {
        CivilDate shown;
        QString keys;
        int year;
    } years[] = {{{14, 3, 1975}, "76", 1976}, {{31, 12, 2026}, "24", 2024}, {{17, 12, 2025}, "26", 2026},
        {{17, 12, 2026}, "25", 2025}, {{15, 12, 2025}, "19", 2019}, {{14, 3, 1975}, "6", 1976},
        {{17, 12, 2026}, "5", 2025}};
    const struct {
        int order;
        char separator;
    } layouts[] = {{0, '/'}, {1, '/'}, {2, '-'}};
    for (const auto& l : layouts) {
        const DateLayout layout = DateLayout::forOrder(l.order, QLatin1Char(l.separator));
        const bool partFollows = layout.yearPos == 0;
        for (const auto& y : years)
            for (int offset = 0; offset <= 4; ++offset)
                for (const bool separator : {false, true}) {
                    const bool selected = offset == 4; // the year selected whole
                    const bool oneDigit = y.keys.size() == 1;
                    if ((separator && (!partFollows || oneDigit)) || (oneDigit && (selected || offset != 3)))
                        continue;
                    const QString shown = layout.format(y.shown.day, y.shown.month, y.shown.year);
                    const int caret = layout.yearPos + (selected ? 0 : offset);
                    SCOPED_TRACE(shown.toStdString() + ": " + y.keys.toStdString()
                        + (selected ? " over the year selected" : " at " + std::to_string(offset) + " of the year")
                        + (separator ? ", then the separator" : ""));
                    DateTypingRun run(layout, {shown, caret, selected ? layout.yearPos + 4 : caret});
                    for (QChar key : y.keys + (separator ? QString(layout.separator) : QString()))
                        EXPECT_TRUE(run.type(key)) << "the key " << QString(key).toStdString() << " taken";
                    const CivilDateReading read = ReadCivilDate(run.shown().text, layout.partsOrder());
                    EXPECT_TRUE(read.ok()) << run.shown().text.toStdString();
                    EXPECT_EQ(read.date(), CivilDate(y.shown.day, y.shown.month, y.year))
                        << run.shown().text.toStdString();
                }
    }
}

TEST(DateTyping, DeleteBlanksTheSelectionButKeepsSeparators)
{
    const DateLayout layout = DateLayout::forOrder(0, QLatin1Char('/'));
    const MaskedText state = MaskedTyping::deleteInDate(layout, {QStringLiteral("12/05/2023"), 1, 7}, false);
    EXPECT_EQ(QStringLiteral("1 /  / 023"), state.text);
    EXPECT_EQ(1, state.selStart);
}

// A text that is not the mask (a pasted text refused) loses characters as
// any text does; digits typed into it replace it with the date they make.
TEST(DateTyping, ATextThatIsNotTheMaskIsEditedAsText)
{
    const DateLayout layout = DateLayout::forOrder(0, QLatin1Char('/'));
    EXPECT_EQ(MaskedTyping::deleteInDate(layout, {QStringLiteral("August"), 6, 6}, true),
        (MaskedText {QStringLiteral("Augus"), 5, 5}));
    EXPECT_EQ(MaskedTyping::deleteInDate(layout, {QStringLiteral("August"), 0, 0}, false),
        (MaskedText {QStringLiteral("ugust"), 0, 0}));
    DateTypingRun run(layout, {QStringLiteral("August"), 3, 3});
    for (QChar ch : QStringLiteral("13/04/2025"))
        EXPECT_TRUE(run.type(ch));
    EXPECT_EQ(run.shown().text, QStringLiteral("13/04/2025"));
}

struct ReadCase {
    QString text;
    int day, month, year;
};

class ReadDate : public testing::TestWithParam<ReadCase> { };

// A mask's text, its empty places blank: a short year is completed as the
// office writes it, a year of four digits is the year written (from 1000:
// "0024" is a year cut short).
TEST_P(ReadDate, CompletesShortYears)
{
    const ReadCase c = GetParam();
    const CivilDateReading parts = ReadCivilDate(c.text, CivilDateOrder::DayFirst);
    EXPECT_TRUE(parts.ok()) << c.text.toStdString();
    EXPECT_EQ(c.day, parts.day);
    EXPECT_EQ(c.month, parts.month);
    EXPECT_EQ(c.year, parts.year);
}

INSTANTIATE_TEST_SUITE_P(Table, ReadDate,
    testing::Values(ReadCase {"01/02/39  ", 1, 2, 2039}, ReadCase {"01/02/40  ", 1, 2, 1940},
        ReadCase {"01/02/5   ", 1, 2, 2005}, ReadCase {"01/02/1024", 1, 2, 1024}));

struct TimeCase {
    QString start;
    int caret;
    QString keys;
    QString wantText;
};

class TimeTyping : public testing::TestWithParam<TimeCase> { };

// The keys typed one after another from the caret, as one run; Backspace
// is a deletion of its own.
TEST_P(TimeTyping, FollowsTheMask)
{
    const TimeCase c = GetParam();
    MaskedText state {c.start, c.caret, c.caret};
    std::optional<TimeTypingRun> run;
    for (QChar ch : c.keys) {
        if (ch == QLatin1Char('\b')) {
            MaskedTyping::typeTimeChar(state, ch);
            run.reset();
            continue;
        }
        if (!run)
            run.emplace(state);
        if (run->type(ch))
            state = run->shown();
    }
    EXPECT_EQ(c.wantText, state.text);
}

INSTANTIATE_TEST_SUITE_P(Table, TimeTyping,
    testing::Values(TimeCase {"  :  ", 0, "0930", "09:30"},
        TimeCase {"  :  ", 0, "25", "02:5 "}, // hours above 24 slide into the minutes
        TimeCase {"  :  ", 0, "24", "24:  "}, // 24 is let through while typing
        TimeCase {"15:00", 0, "3", "03:00"}, // no hour of two digits begins with 3: it is the hour
        TimeCase {"  :  ", 0, "9 3", "09:3 "}, // a blank ends the hours
        TimeCase {"09:30", 3, "\b", "09:30"}, // backspace on the colon only moves
        TimeCase {"09:30", 5, "123", "12:3 "})); // typed at the end, the keys are a whole time

struct ReadTimeCase {
    QString text;
    int hours, minutes;
};

class ReadTime : public testing::TestWithParam<ReadTimeCase> { };

TEST_P(ReadTime, CarriesMinutesAndWrapsHours)
{
    std::uint8_t hours = 0, minutes = 0;
    MaskedTyping::readTime(GetParam().text, hours, minutes);
    EXPECT_EQ(GetParam().hours, hours);
    EXPECT_EQ(GetParam().minutes, minutes);
}

INSTANTIATE_TEST_SUITE_P(Table, ReadTime,
    testing::Values(ReadTimeCase {"25:70", 2, 10}, ReadTimeCase {"24:00", 0, 0}, ReadTimeCase {"09:05", 9, 5},
        ReadTimeCase {"  :  ", 0, 0}));

} // namespace
