// The account statement of a letter: the rows of the period chosen, the
// cells of each column, the balance row, and the options dialog.
#include "StatementFixture.h"
#include "../common/TypedDates.h"

#include "app/ProductTitle.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/Holidays.h"
#include "calendar/WeeklyReadings.h"
#include "core/SQLiteDatabase.h"
#include "letters/AccountStatement.h"
#include "letters/CLetterAccountReportDlg.h"
#include "letters/LetterTemplates.h"
#include "members/AliaTypeList.h"
#include "ui/CEditDate.h"
#include "ui/ListHelpers.h"

namespace {

// lines() runs the SQL for a member and a set of options against the fixture's database and turns
// the result into lines; dates() and onDate() then pick from them.
class AccountStatementTest : public StatementFixture {
protected:
    std::vector<StatementLine> lines(qint64 member, const LetterAccountReportSettings& options)
    {
        std::vector<IdNameItem> kinds;
        BuildAliaTypeList(kinds, app->database.GetDatabase());
        // An extra kind -1 without a name goes into the list; the column test below expects
        // credits to show this empty kind.
        kinds.emplace_back(-1, QString());
        SQLite::TablePtr result = app->database.GetDatabase()->Query(AccountStatementSql(member, options));
        return ReadStatementLines(result.get(), kinds);
    }
    // Keeps order and duplicates, so comparing these lists checks the sorting and the count as
    // well as the period.
    static QStringList dates(const std::vector<StatementLine>& lines)
    {
        QStringList list;
        for (const StatementLine& line : lines)
            list << line.date;
        return list;
    }
    // Gives the first match, or null when there is none. The pointer leads into the vector passed
    // in, so it is good only while that vector lives; a temporary one lasts to the end of the
    // statement that uses it.
    static const StatementLine* onDate(const std::vector<StatementLine>& lines, const QString& date, bool credit)
    {
        for (const StatementLine& line : lines) {
            if (line.date == date && line.isCredit == credit)
                return &line;
        }
        return nullptr;
    }
};

TEST_F(AccountStatementTest, TheTickedDatesBoundTheRowsAndRowsWithoutAmountAreLeftOut)
{
    // Both limits are inclusive: 1 March and 2 April stay in when they are the first and last day.
    // The date "someday" passes the lower limit and fails the upper one, as it does in a
    // comparison by text, where a letter sorts after the digits.
    struct Case {
        const char* name;
        bool from;
        bool to;
        QStringList dates;
    } cases[] = {
        {"all dates", false, false,
            {"2026-01-10", "2026-01-10", "2026-03-01", "2026-04-02", "2026-05-09", "2026-05-12", "someday"}},
        {"from the first day", true, false, {"2026-03-01", "2026-04-02", "2026-05-09", "2026-05-12", "someday"}},
        {"to the last day", false, true, {"2026-01-10", "2026-01-10", "2026-03-01", "2026-04-02"}},
        {"between both", true, true, {"2026-03-01", "2026-04-02"}},
    };
    for (const Case& c : cases) {
        // Both dates are set in each case, so only the two flags decide which limit applies.
        LetterAccountReportSettings options;
        options.FilterDateFromEnabled = c.from;
        options.FilterDateToEnabled = c.to;
        options.FilterDateFrom = CivilDate(1, 3, 2026);
        options.FilterDateTo = CivilDate(2, 4, 2026);
        EXPECT_EQ(dates(lines(7, options)), c.dates) << c.name;
    }
    LetterAccountReportSettings unticked;
    unticked.FilterDateFrom = CivilDate(1, 3, 2026);
    EXPECT_EQ(lines(7, unticked).size(), 7u) << "an unticked date bounds nothing";
}

TEST_F(AccountStatementTest, EachColumnShowsItsCellForCreditsAndDebts)
{
    const std::vector<StatementLine> all = lines(7, LetterAccountReportSettings());
    // Checked with ASSERT because the lines below index into the list and would read past a
    // shorter one.
    ASSERT_EQ(all.size(), 7u);
    // Two rows share 2026-01-10, so the cheque is taken by its place; onDate() would stop at the
    // first credit of that day.
    const StatementLine& cheque = all[1];
    EXPECT_EQ(cheque.mainId, "1") << "a credit shows its payment's first row";
    EXPECT_TRUE(cheque.isCredit);
    EXPECT_TRUE(cheque.debit.isEmpty());
    EXPECT_EQ(cheque.reference, "CHQ 2");
    EXPECT_EQ(cheque.credit, "50.00") << "amounts with two decimals";
    EXPECT_TRUE(cheque.aliyahKind.isEmpty()) << "credits carry the empty kind";
    EXPECT_FALSE(cheque.creditWarning);

    // A refund stays in the credit column with its minus sign rather than moving to the debit
    // side; the warning flag sets it apart.
    const StatementLine* refund = onDate(all, "2026-03-01", true);
    ASSERT_TRUE(refund);
    EXPECT_TRUE(refund->creditWarning) << "a refund is marked";
    EXPECT_EQ(refund->credit, "-20.00");

    const StatementLine* aliyah = onDate(all, kShabbat, false);
    ASSERT_TRUE(aliyah);
    EXPECT_EQ(aliyah->mainId, "1") << "a debt shows its own id";
    EXPECT_TRUE(aliyah->credit.isEmpty());
    EXPECT_TRUE(aliyah->reference.isEmpty());
    std::vector<IdNameItem> kinds;
    BuildAliaTypeList(kinds, app->database.GetDatabase());
    EXPECT_EQ(aliyah->aliyahKind, kinds.front().name);
    // Without this check two empty names would count as equal above.
    EXPECT_FALSE(aliyah->aliyahKind.isEmpty());
    EXPECT_TRUE(onDate(all, kWeekday, false)->aliyahKind.isEmpty()) << "a deleted kind has no name";
    EXPECT_TRUE(onDate(all, kHoliday, false)->aliyahKind.isEmpty()) << "a debt without an aliyah";

    EXPECT_FALSE(all.front().lastOfResult);
    EXPECT_TRUE(all.back().lastOfResult);
}

TEST_F(AccountStatementTest, TheLastColumnNamesTheReadingOnShabbatAndTheHolidayOnOtherDays)
{
    // Weekday 7 is Saturday. 9 May 2026 falls on one and takes the weekly reading; 2 April is a
    // Thursday, the first day of Pesach, and takes the holiday.
    ASSERT_EQ(CivilWeekday(CivilDate(9, 5, 2026)), 7);
    ASSERT_NE(CivilWeekday(CivilDate(2, 4, 2026)), 7);
    const std::vector<StatementLine> all = lines(7, LetterAccountReportSettings());
    // The language flag sits in a different place in the two calls: second for the reading, third
    // for the holiday. True asks for the non-Hebrew name, as the Hebrew half below passes false.
    const QString reading = QString::fromUtf16(ParashaNameOfCivilDate(CivilDate(9, 5, 2026), true, GetParashaMode()));
    const QString holiday = QString::fromUtf16(YomTovNameOfCivilDate(CivilDate(2, 4, 2026), GetParashaMode(), true));
    ASSERT_FALSE(reading.isEmpty());
    ASSERT_FALSE(holiday.isEmpty());
    EXPECT_EQ(onDate(all, kShabbat, false)->dayName, reading);
    EXPECT_EQ(onDate(all, kHoliday, false)->dayName, holiday);
    // dayName is optional, and the two kinds of nothing differ: an ordinary day has an empty name
    // and eight cells, a date that cannot be read has no name and seven cells.
    EXPECT_EQ(onDate(all, kWeekday, false)->dayName, QString()) << "an ordinary day has an empty cell";
    const StatementLine* unreadable = onDate(all, "someday", false);
    EXPECT_FALSE(unreadable->dayName.has_value());
    EXPECT_EQ(unreadable->cells().size(), 7) << "no eighth cell";
    EXPECT_EQ(onDate(all, kWeekday, false)->cells().size(), 8);

    useHebrew();
    const QString hebrewReading
        = QString::fromUtf16(ParashaNameOfCivilDate(CivilDate(9, 5, 2026), false, GetParashaMode()));
    // The lines are read again after the switch, because the day name is worked out while reading.
    EXPECT_EQ(onDate(lines(7, LetterAccountReportSettings()), kShabbat, false)->dayName, hebrewReading);
}

TEST_F(AccountStatementTest, TheBalanceRowShowsTheBalanceOnItsSideMarked)
{
    // A negative balance is a debt: -5000 cents stand as 50.00, without the sign, under debit. A
    // positive one goes under credit, 12345 cents as 123.45. The other side shows 0.00, and a zero
    // balance marks neither side.
    struct Case {
        qint64 cents;
        QString debit, credit;
        bool debitMarked, creditMarked;
    } cases[] = {
        {-5000, "50.00", "0.00", true, false},
        {0, "0.00", "0.00", false, false},
        {12345, "0.00", "123.45", false, true},
    };
    for (const Case& c : cases) {
        const StatementBalance cells = StatementBalanceCells(Money::fromCents(c.cents));
        EXPECT_EQ(cells.debit, c.debit) << c.cents;
        EXPECT_EQ(cells.credit, c.credit) << c.cents;
        EXPECT_EQ(cells.debitMarked, c.debitMarked) << c.cents;
        EXPECT_EQ(cells.creditMarked, c.creditMarked) << c.cents;
    }
    EXPECT_TRUE(lines(9, LetterAccountReportSettings()).empty());
}

TEST_F(AccountStatementTest, AFailedQueryGivesNoLines)
{
    // With its table gone the statement's SQL cannot run. The result goes to the reader unchecked,
    // so the reader has to cope with a failed query, and with a null result as the last line asks.
    execute("DROP TABLE debts");
    SQLite::TablePtr result = app->database.GetDatabase()->Query(AccountStatementSql(7, LetterAccountReportSettings()));
    EXPECT_TRUE(ReadStatementLines(result.get(), {}).empty());
    EXPECT_TRUE(ReadStatementLines(nullptr, {}).empty());
}

TEST_F(AccountStatementTest, TheOptionsOpenOnTheReportYearWithBothDatesUnticked)
{
    CLetterAccountReportDlg options(nullptr, LetterAccountReportSettings());
    options.Create();
    CivilDate from;
    CivilDate to;
    options.dateEdit(CLetterAccountReportDlg::FromDate)->GetDate(from.day, from.month, from.year);
    options.dateEdit(CLetterAccountReportDlg::ToDate)->GetDate(to.day, to.month, to.year);
    EXPECT_EQ(from, GetFilterYearStart());
    EXPECT_EQ(to, GetFilterYearEnd());
    // Each tick box governs the date field and the picker on its own side only.
    EXPECT_FALSE(options.IsDlgButtonChecked(CLetterAccountReportDlg::FromEnabled));
    EXPECT_FALSE(options.IsDlgItemEnabled(CLetterAccountReportDlg::FromDate));
    EXPECT_FALSE(options.IsDlgItemEnabled(CLetterAccountReportDlg::PickTo));
    EXPECT_TRUE(options.IsDlgButtonChecked(CLetterAccountReportDlg::ShowBalance));
    options.pressButton(CLetterAccountReportDlg::FromEnabled);
    EXPECT_TRUE(options.IsDlgItemEnabled(CLetterAccountReportDlg::FromDate));
    EXPECT_TRUE(options.IsDlgItemEnabled(CLetterAccountReportDlg::PickFrom));
    EXPECT_FALSE(options.IsDlgItemEnabled(CLetterAccountReportDlg::ToDate));
}

TEST_F(AccountStatementTest, OkKeepsTheShownDatesAndCancelChangesNothing)
{
    CLetterMainDlg& window = open();
    EXPECT_FALSE(window.IsDlgItemEnabled(CLetterMainDlg::StatementSettings));
    window.pressButton(CLetterMainDlg::AttachStatement);
    EXPECT_TRUE(window.statementOptions().HasReport);
    EXPECT_TRUE(window.IsDlgItemEnabled(CLetterMainDlg::StatementSettings));
    EXPECT_TRUE(window.isModified()) << "attaching the statement changes the letter";
    window.subjectBox()->setEditText(QStringLiteral("Dues"));
    // Saving clears the modified flag, so the isModified() checks after it answer for the settings
    // dialog alone.
    ASSERT_TRUE(window.SaveLetter());

    // The answer has to be set up before the press, because the press opens the dialog and returns
    // only when it has closed.
    Dialog::answerNextModal(IDOK);
    window.pressButton(CLetterMainDlg::StatementSettings);
    const LetterAccountReportSettings kept = window.statementOptions();
    // OK takes over both shown dates though neither box is ticked; the flags stay off, so the rows
    // are not limited.
    EXPECT_EQ(kept.FilterDateFrom, GetFilterYearStart());
    EXPECT_EQ(kept.FilterDateTo, GetFilterYearEnd());
    EXPECT_FALSE(kept.FilterDateFromEnabled);
    EXPECT_TRUE(kept.ShowSummarize);
    EXPECT_TRUE(kept.HasReport);
    EXPECT_TRUE(window.isModified());
    EXPECT_EQ(lines(7, kept).size(), 7u) << "the statement covers all dates until a box is ticked";

    ASSERT_TRUE(window.SaveLetter());
    Dialog::answerNextModal(IDCANCEL);
    window.pressButton(CLetterMainDlg::StatementSettings);
    EXPECT_EQ(window.statementOptions(), kept);
    EXPECT_FALSE(window.isModified());

    window.pressButton(CLetterMainDlg::AttachStatement);
    EXPECT_FALSE(window.statementOptions().HasReport);
    EXPECT_FALSE(window.IsDlgItemEnabled(CLetterMainDlg::StatementSettings));
}

// A ticked date emptied is no date: OK says so at the field (it was kept as
// 1/1/2000); unticked, the field emptied keeps the date it had.
TEST_F(AccountStatementTest, AnEmptiedTickedDateIsRefusedWithTheNoDateWords)
{
    for (const bool hebrew : {false, true}) {
        SCOPED_TRACE(hebrew ? "Hebrew" : "English");
        if (hebrew)
            useHebrew();
        CLetterMainDlg& window = open();
        window.pressButton(CLetterMainDlg::AttachStatement);
        // The first function opens the dialog, the second works in it while it is open; the press
        // returns only after the second has ended the dialog.
        typeddates::inModal([&] { window.pressButton(CLetterMainDlg::StatementSettings); },
            [&](Dialog& options) {
                options.pressButton(CLetterAccountReportDlg::FromEnabled);
                typeddates::typeAndLeave(options, CLetterAccountReportDlg::FromDate, QString());
                // Leaving the field may already have raised a balloon. Closing it makes sure the
                // one found after OK comes from OK.
                memberballoons::closeAll();
                options.pressButton(IDOK);
                EXPECT_FALSE(options.isEnded());
                EXPECT_EQ(memberballoons::at(options, CLetterAccountReportDlg::FromDate),
                    Translate("Global", "NO_DATE_CHOSEN"));
                options.pressButton(CLetterAccountReportDlg::FromEnabled); // unticked: the field is free
                memberballoons::closeAll();
                options.pressButton(IDOK);
                EXPECT_TRUE(options.isEnded());
            });
        const LetterAccountReportSettings kept = window.statementOptions();
        // The period the window opened on, not 1/1/2000.
        EXPECT_EQ(kept.FilterDateFrom, GetFilterYearStart());
        EXPECT_EQ(kept.FilterDateTo, GetFilterYearEnd());
        EXPECT_FALSE(kept.FilterDateFromEnabled);
    }
}

// The statement's period of a saved letter: keys typed after a click
// anywhere in its From or To field (one digit corrected where it stands, a
// part typed whole or selected and typed over, a whole day in each form
// people type one), OK, the letter saved: the letter keeps the day meant.
TEST_F(AccountStatementTest, KeysTypedFromAnyPlaceInThePeriodAreTheDayTheLetterKeeps)
{
    for (const bool hebrew : {false, true}) {
        SCOPED_TRACE(hebrew ? "Hebrew" : "English");
        if (hebrew)
            useHebrew();
        CLetterMainDlg& window = open();
        window.pressButton(CLetterMainDlg::AttachStatement);
        window.subjectBox()->setEditText(QStringLiteral("Dues"));
        ASSERT_TRUE(window.SaveLetter());
        // Describes one of the two date fields for the shared typing check: how to open its
        // window, fill the rest, save and read back the day. It is called once for From and once
        // for To, with the other field as its counterpart.
        const auto periodDay = [&](const char* name, int id) {
            const int other = id == CLetterAccountReportDlg::FromDate ? CLetterAccountReportDlg::ToDate
                                                                       : CLetterAccountReportDlg::FromDate;
            typeddates::DateWindow w;
            w.name = name;
            // The letter is saved after the dialog closes, because w.stored reads the database and
            // not the window.
            w.open = [&window](const std::function<void(Dialog&)>& steps) {
                typeddates::inModal([&window] { window.pressButton(CLetterMainDlg::StatementSettings); }, steps);
                EXPECT_TRUE(window.SaveLetter());
            };
            w.civil = id;
            // A box is pressed only when it is off: the settings last from one opening to the
            // next, and a press on a ticked box would clear it. The id in other is copied, as the
            // function runs after periodDay has returned.
            w.fillTheRest = [other](Dialog& options) {
                for (int box : {int(CLetterAccountReportDlg::FromEnabled), int(CLetterAccountReportDlg::ToEnabled)})
                    if (!options.IsDlgButtonChecked(box))
                        options.pressButton(box);
                // The other day set wide, so that the period holds every day typed.
                typeddates::typeAndLeave(options, other,
                    FormatCivilDate(
                        other == CLetterAccountReportDlg::ToDate ? CivilDate(31, 12, 9999) : CivilDate(1, 1, 1000)));
            };
            w.save = IDOK;
            w.stored = [this, id] {
                std::optional<QString> xml;
                app->database.GetDatabase()->QueryScalar(
                    QStringLiteral("SELECT report_settings_account_balance FROM letters WHERE subject='Dues'"), xml);
                const LetterAccountReportSettings kept = StatementOptionsFromXml(xml.value_or(QString()));
                return FormatCivilDate(
                    id == CLetterAccountReportDlg::FromDate ? kept.FilterDateFrom : kept.FilterDateTo, 21);
            };
            w.forget = [] {};
            return w;
        };
        typeddates::checkTypingFromEveryCaretPlace(periodDay("statement's From", CLetterAccountReportDlg::FromDate));
        typeddates::checkTypingFromEveryCaretPlace(periodDay("statement's To", CLetterAccountReportDlg::ToDate));
    }
}

} // namespace
