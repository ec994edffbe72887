// The month lists of the calendar window and of its monthly report, typed
// into key by key as the office types and left by Tab or Enter: a Hebrew
// month named in a spelling in use lands on its month, never on one a letter
// on the way was taken for; a text that names no month is refused with words
// and the calendar, or the report's range, stays as it was.
#include "CalendarWindowFixture.h"
#include "../common/StepsInModal.h"
#include "../members/MemberBalloons.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/HebrewDateText.h"
#include "calendar_window/CVEKDlg.h"
#include "calendar_window/CVEKReportMonthlyDlg.h"
#include "calendar_window/CalendarMenu.h"
#include "core/SectionTexts.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <functional>

namespace {

QString he(const char16_t* text) { return QString::fromUtf16(text); }

struct Spelling {
    QString typed;
    int leapYear; // 0: a common year (5785), else a leap one (5784)
    int month; // in the year's numbering; 0: names no month, refused
    bool enter; // left by Enter, else by Tab
};

// Every case starts on Tevet (4), which none of them names. A text refused
// leaves everything as it was before its first letter, though a letter on
// the way picked a month.
const std::vector<Spelling>& spellings()
{
    static const std::vector<Spelling> cases {
        {"Cheshvan", 0, 2, false},
        {"Heshvan", 0, 2, true},
        {"Marcheshvan", 0, 2, false},
        {"Shevat", 0, 5, false},
        {"shvat", 1, 5, true},
        {he(u"חשוון"), 0, 2, false},
        {he(u"מרחשוון"), 1, 2, true},
        {he(u"אדר א'"), 0, 6, false}, // a common year's one Adar
        {he(u"אדר א'"), 1, 6, true},
        {he(u"אדר ב'"), 1, 7, false},
        {"Adar II", 1, 7, false},
        {"Adar I", 1, 6, true},
        {"Adar", 1, 7, false}, // where a leap year's events fall
        {"Ch", 0, 0, false}, // once taken for the tenth month
        {"Xy", 1, 0, true},
        {he(u"פורים"), 0, 0, false},
        {"Qislev", 1, 0, false},
        // the first letter picks a month ("S" Shevat, "ש" שבט) that the rest names not
        {"Shuk", 0, 0, false},
        {he(u"שוק"), 0, 0, true},
        {"Shuk", 1, 0, true},
    };
    return cases;
}

int yearOf(const Spelling& c) { return c.leapYear ? 5784 : 5785; }

// A month the typing may pass through on the way to the one the text names:
// the one it started on, one whose name begins with the first letter typed,
// or another Adar on the way to an Adar; never one a letter was taken for as
// a number ("Ch" once went to the tenth month).
bool onTheWay(const Spelling& c, int month, bool english)
{
    const bool adars = month >= 6 && month <= 7 && c.month >= 6 && c.month <= 7;
    return month == 4 || month == c.month || adars
        || HebrewMonthName(yearOf(c), month, english).startsWith(c.typed.left(1), Qt::CaseInsensitive);
}

class TypedMonthListsTest : public CalendarWindowFixture {
protected:
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Clicks into the list's text, selects it and types over it key by key,
    // calling `eachKey` after every key; then Tab or Enter.
    static void typeAndLeave(QComboBox* list, const Spelling& c, const std::function<void()>& eachKey)
    {
        QLineEdit* field = list->lineEdit();
        field->setFocus(Qt::MouseFocusReason);
        field->selectAll();
        for (QChar ch : c.typed) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QCoreApplication::sendEvent(field, &press);
            eachKey();
        }
        QTest::keyClick(field, c.enter ? Qt::Key_Return : Qt::Key_Tab);
        settle();
    }
    static std::string trace(const Spelling& c, bool hebrew)
    {
        return c.typed.toStdString() + (c.leapYear ? " in a leap year" : " in a common year")
            + (hebrew ? ", Hebrew" : ", English");
    }
};

TEST_F(TypedMonthListsTest, TheCalendarGoesToTheMonthTypedInAnySpelling)
{
    for (const bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        CVEKDlg window(nullptr, 0);
        window.Create();
        window.show();
        QApplication::setActiveWindow(&window);
        QComboBox* months = window.combo(CVEKDlg::HebrewMonth);
        const QString words = Translate("Vek", "GOTO_HEBREW_MONTH");
        for (const Spelling& c : spellings()) {
            SCOPED_TRACE(trace(c, hebrew));
            const HebrewDate start(10, 4, yearOf(c));
            window.SetHebrewDate(start);
            memberballoons::closeAll();
            typeAndLeave(months, c, [&] {
                const int month = window.GetHebrewDate().month;
                EXPECT_TRUE(onTheWay(c, month, !hebrew)) << "passed through month " << month;
            });
            const HebrewDate expected(10, std::uint8_t(c.month ? c.month : 4), yearOf(c));
            EXPECT_EQ(window.GetHebrewDate(), expected);
            EXPECT_EQ(memberballoons::on(months->lineEdit()), c.month ? QString() : words);
            EXPECT_EQ(months->lineEdit()->text(),
                c.month ? HebrewMonthName(expected.year, expected.month, !hebrew) : c.typed)
                << "a month is shown by the list's name; a refused text stays";
        }
        memberballoons::closeAll();
    }
}

// A civil month is read by its name's beginning or its number in digits;
// letters are never a number.
TEST_F(TypedMonthListsTest, TheCalendarsCivilMonthTakesNoLetterForANumber)
{
    CVEKDlg window(nullptr, 0);
    window.Create();
    window.show();
    QApplication::setActiveWindow(&window);
    QComboBox* months = window.combo(CVEKDlg::CivilMonth);
    const struct {
        QString typed;
        int month; // 0: refused
    } cases[] = {{"Ch", 0}, {"Oct", 10}, {"7", 7}, {"Xy", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        window.SetCivilDate(CivilDate(14, 3, 2025));
        memberballoons::closeAll();
        typeAndLeave(months, {c.typed, 0, c.month, false}, [] {});
        EXPECT_EQ(window.GetCivilDate(), CivilDate(14, std::uint8_t(c.month ? c.month : 3), 2025));
        EXPECT_EQ(memberballoons::on(months->lineEdit()), c.month ? QString() : Translate("Vek", "GOTO_CIVIL_MONTH"));
    }
    memberballoons::closeAll();
}

// Both ends of the report's range, in the report opened from the calendar's
// menu.
TEST_F(TypedMonthListsTest, TheMonthlyReportsRangeTakesTheMonthTypedInAnySpelling)
{
    for (const bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        CVEKDlg window(nullptr, 0);
        window.Create();
        for (const int id : {CVEKReportMonthlyDlg::FirstMonth, CVEKReportMonthlyDlg::LastMonth}) {
            const bool first = id == CVEKReportMonthlyDlg::FirstMonth;
            for (const Spelling& c : spellings()) {
                SCOPED_TRACE(trace(c, hebrew) + (first ? ", first month" : ", last month"));
                const HebrewDate tevet(1, 4, yearOf(c));
                window.SetHebrewDate(tevet);
                const bool reached = StepsInModal<CVEKReportMonthlyDlg>(
                    [&] { window.dispatchCommand(CalendarMenu::MonthlyReport); },
                    [&](CVEKReportMonthlyDlg& report) {
                        QApplication::setActiveWindow(&report);
                        auto* months = qobject_cast<QComboBox*>(report.item(id));
                        memberballoons::closeAll();
                        const auto bound = [&] { return first ? report.range().first : report.range().last; };
                        // Tab: Enter there is the Print Preview button's.
                        typeAndLeave(months, {c.typed, c.leapYear, c.month, false}, [&] {
                            EXPECT_TRUE(onTheWay(c, bound().month, !hebrew))
                                << "passed through month " << int(bound().month);
                        });
                        const HebrewDate expected(1, std::uint8_t(c.month ? c.month : 4), yearOf(c));
                        EXPECT_EQ(bound(), expected);
                        const HebrewDate otherEnd
                            = first ? (tevet < expected ? expected : tevet) : (expected < tevet ? expected : tevet);
                        EXPECT_EQ(first ? report.range().last : report.range().first, otherEnd)
                            << "the other end: brought along by a month chosen past it, else where it was";
                        EXPECT_EQ(memberballoons::on(months->lineEdit()),
                            c.month ? QString() : vekText("REPORT_MONTH_NOT_READ"));
                        EXPECT_EQ(months->lineEdit()->text(),
                            c.month ? HebrewMonthName(expected.year, expected.month, !hebrew) : c.typed);
                        memberballoons::closeAll();
                        report.pressButton(IDCANCEL);
                    });
                EXPECT_TRUE(reached);
            }
        }
    }
}

} // namespace
