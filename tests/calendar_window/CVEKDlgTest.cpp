#include "CalendarWindowFixture.h"
#include "YearFieldKeys.h"
#include "../members/MemberBalloons.h"

#include "calendar/CalendarArithmetic.h"
#include "calendar/CivilDateFormat.h"
#include "calendar/CivilDateReading.h"
#include "calendar/HebrewDateText.h"
#include "calendar_window/CVEKCalendarChild.h"
#include "calendar/VekLocation.h"
#include "calendar_window/CVEKCalendar.h"
#include "calendar_window/CVEKDlg.h"
#include "calendar_window/CVEKTimesEventsDlg.h"
#include "calendar_window/CalendarDayTexts.h"
#include "calendar_window/CalendarMenu.h"
#include "calendar_window/DatePicker.h"
#include "core/RegisteredMessages.h"
#include "ui/CMenuBarST.h"
#include "ui/CTabST.h"
#include "ui/ListHelpers.h"
#include "platform/widgets/CBalloonHelp.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QKeyEvent>
#include <QTest>
#include <QTimer>

namespace {

class CVEKDlgTest : public CalendarWindowFixture {
protected:
    void TearDown() override
    {
        DatePicker = nullptr;
        CalendarWindowFixture::TearDown();
    }
    // Types into a field as a user would: the new text, one edit.
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    // Key presses that carry their characters, Hebrew letters too.
    static void typeMore(QLineEdit* field, const QString& text)
    {
        for (QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(field, &press);
        }
    }
    static void type(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        if (text.isEmpty())
            QTest::keyClick(field, Qt::Key_Backspace);
        else
            typeMore(field, text);
    }
    // Pastes the text over what the field holds with Ctrl+V.
    static void paste(QLineEdit* field, const QString& text)
    {
        field->setFocus();
        field->selectAll();
        QApplication::clipboard()->setText(text);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    }
    CMenu settingsMenu(CVEKDlg& dialog) { return CalendarMenu::SettingsMenu(dialog.menuBar()->GetMenu()); }
    // The words of the open balloon at the field; empty when none is.
    static QString balloonAt(const QWidget* field) { return memberballoons::on(field); }
    static void closeBalloons() { memberballoons::closeAll(); }
};

TEST_F(CVEKDlgTest, OpensOnTodayWithEveryFieldFilled)
{
    CVEKDlg dialog(nullptr, 0);
    dialog.Create();
    EXPECT_EQ(dialog.GetCivilDate(), CivilDate(14, 3, 2025));
    EXPECT_EQ(dialog.GetDlgItemText(CVEKDlg::HebrewDay), QString::fromUtf16(u"יד"));
    EXPECT_EQ(dialog.combo(CVEKDlg::HebrewMonth)->currentText(), "Adar");
    EXPECT_EQ(dialog.GetDlgItemText(CVEKDlg::HebrewYear), QString::fromUtf16(u"ה'תשפה"));
    EXPECT_EQ(dialog.GetDlgItemText(CVEKDlg::CivilDay), "14");
    EXPECT_EQ(dialog.combo(CVEKDlg::CivilMonth)->currentText(), "March");
    EXPECT_EQ(dialog.GetDlgItemText(CVEKDlg::CivilYear), "2025");
    EXPECT_EQ(dialog.tabs()->GetItemCount(), 2);
    EXPECT_EQ(app->helpTopic, "VEK.htm");
}

// A fast day's name wider than its cell in the month grid goes on over the
// line left free below it, broken between words, rather than cut.
TEST_F(CVEKDlgTest, AFastDaysNameTakesTheFreeLineOfItsCell)
{
    useHebrew();
    CVEKDlg dialog(nullptr, 0);
    dialog.Create();
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    const CivilDate fast(10, 1, 2025); // 10 Tevet 5785
    dialog.SetCivilDate(fast);
    CVEKCalendarChild* cell = nullptr;
    for (CVEKCalendarChild* child : dialog.grid()->findChildren<CVEKCalendarChild*>()) {
        if (!child->isInactive() && child->civilDate() == fast)
            cell = child;
    }
    ASSERT_NE(cell, nullptr);
    const QStringList events = cell->eventText().split(QStringLiteral("\r\n"));
    ASSERT_EQ(events.size(), 1) << cell->eventText().toStdString();
    ASSERT_TRUE(events[0].startsWith(QString::fromUtf16(u"צום עשרה בטבת"))) << events[0].toStdString();
    const QStringList lines = cell->shownEventLines();
    EXPECT_GT(lines.size(), 1) << "the name is wider than the cell";
    EXPECT_EQ(lines.join(u' '), events[0]) << "the whole name, between words";
}

// Of the mouse's ways, only a double-click answers the picker (a single click
// only selects); Enter outside the grid chooses nothing, and Esc cancels.
// Enter on the grid and a reader's press answer too: the keyboard tests.
TEST_F(CVEKDlgTest, ThePickerAnswersOnlyADoubleClick)
{
    CVEKDlg picker(nullptr, 1);
    picker.SetCivilDate(CivilDate(5, 6, 2024));
    picker.Create();
    EXPECT_EQ(picker.GetCivilDate(), CivilDate(5, 6, 2024)) << "the preset day, not today";
    EXPECT_EQ(picker.GetDlgItemText(CVEKDlg::CivilDay), "5");

    QTest::keyClick(&picker, Qt::Key_Return);
    EXPECT_FALSE(picker.isEnded()) << "Enter outside the grid chooses nothing";
    QTest::mouseClick(picker.grid()->cell(3, 3), Qt::LeftButton);
    settle();
    EXPECT_FALSE(picker.isEnded()) << "a single click only selects";
    picker.SetCivilDate(CivilDate(5, 6, 2024));

    // A double-click on a blank answers with the day selected before.
    QCoreApplication::processEvents();
    const CVEKCalendar* grid = picker.grid();
    QWidget* blank = nullptr;
    for (int column = 0; column < 7 && !blank; ++column)
        if (grid->cell(6, column)->isInactive())
            blank = grid->cell(6, column);
    ASSERT_TRUE(blank);
    QTest::mouseDClick(blank, Qt::LeftButton);
    settle();
    EXPECT_TRUE(picker.isEnded());
    EXPECT_EQ(picker.endResult(), IDOK);
    EXPECT_EQ(picker.GetCivilDate(), CivilDate(5, 6, 2024));

    CVEKDlg escaped(nullptr, 1);
    escaped.Create();
    QTest::keyClick(&escaped, Qt::Key_Escape);
    EXPECT_EQ(escaped.endResult(), IDCANCEL);

    CVEKDlg window(nullptr, 0);
    window.Create();
    QTest::mouseDClick(window.grid()->cell(3, 3), Qt::LeftButton);
    settle();
    EXPECT_FALSE(window.isEnded()) << "the window only selects";
}

// The picker shows a day a date field would refuse as no day. A year typed
// is gone to when Enter is pressed in its field (which chooses no day); a
// year short of the days offered, or past them, is refused with words, and
// the picker stays where it was.
TEST_F(CVEKDlgTest, ThePickerOffersOnlyTheDaysADateFieldTakes)
{
    bool pickerShown = false;
    QTimer::singleShot(0, [&] {
        auto* picker = qobject_cast<CVEKDlg*>(QApplication::activeModalWidget());
        if (!picker)
            return;
        pickerShown = true;
        int offered = 0;
        for (const CVEKCalendarChild* child : picker->grid()->findChildren<CVEKCalendarChild*>()) {
            if (child->isHeader() || child->isInactive())
                continue;
            ++offered;
            EXPECT_FALSE(child->civilDate() < kFirstFieldDate) << "a day before the first a field takes is drawn";
        }
        EXPECT_GT(offered, 0);
        HebrewDate sameDayIn5785 = CivilToHebrew(CivilDate(1, 1, 1000));
        sameDayIn5785.year = 5785;
        const QString civilYears = Translate("Vek", "GOTO_CIVIL_YEAR").arg(1000).arg(9999);
        const QString hebrewYears = Translate("Vek", "GOTO_HEBREW_YEAR")
                                        .arg(CivilToHebrew(kFirstFieldDate).year)
                                        .arg(CivilToHebrew(kLastFieldDate).year);
        const QString pastEnd = Translate("Global", "YEAR_DIGIT_PAST_END");
        struct Case {
            int field;
            QString typed;
            CivilDate expected;
            QString words; // at the field, the picker staying where it was
            bool pasted = false;
        };
        const Case cases[] = {
            {CVEKDlg::CivilYear, "999", CivilDate(1, 1, 1000), civilYears},
            {CVEKDlg::CivilYear, "2025", CivilDate(1, 1, 2025), ""}, // never through 2, 20, 202
            {CVEKDlg::CivilYear, "99999", CivilDate(1, 1, 2025), civilYears, true},
            {CVEKDlg::CivilYear, "99999", CivilDate(1, 1, 9999), pastEnd}, // the fifth digit not taken
            {CVEKDlg::CivilYear, "1000", CivilDate(1, 1, 1000), ""},
            {CVEKDlg::HebrewYear, QString::fromUtf16(u"ד'תשנט"), CivilDate(1, 1, 1000), hebrewYears}, // 998-999
            {CVEKDlg::HebrewYear, QString::fromUtf16(u"ה'תשפה"), HebrewToCivil(sameDayIn5785), ""},
        };
        for (const Case& c : cases) {
            closeBalloons();
            if (c.pasted)
                paste(picker->edit(c.field), c.typed);
            else
                type(picker->edit(c.field), c.typed);
            QTest::keyClick(picker->edit(c.field), Qt::Key_Return);
            settle();
            EXPECT_EQ(picker->GetCivilDate(), c.expected) << c.typed.toStdString();
            EXPECT_EQ(balloonAt(picker->edit(c.field)), c.words) << c.typed.toStdString();
            EXPECT_TRUE(picker->isVisible()) << "Enter in a year field chooses no day";
        }
        closeBalloons();
        QTest::keyClick(picker, Qt::Key_Escape);
    });
    CivilDate day(1, 1, 1000);
    EXPECT_FALSE(PickCalendarDate(nullptr, day));
    EXPECT_TRUE(pickerShown);
}

TEST_F(CVEKDlgTest, PickDateIntoEditWritesTheChosenDayOnly)
{
    InstallCalendarDatePicker();
    CivilDateFormatCode = 0;
    Dialog form(0, false);
    auto* field = new QLineEdit(form.body());
    form.setItemId(field, 100);
    form.Create();
    form.SetDlgItemText(100, "kept");

    Dialog::answerNextModal(IDCANCEL);
    PickDateIntoEdit(&form, 100, CivilDate(2, 1, 2024));
    EXPECT_EQ(form.GetDlgItemText(100), "kept");

    Dialog::answerNextModal(IDOK);
    PickDateIntoEdit(&form, 100, CivilDate(2, 1, 2024));
    EXPECT_EQ(form.GetDlgItemText(100), FormatCivilDate(CivilDate(2, 1, 2024)));

    PickDateIntoEdit(nullptr, 100, CivilDate(2, 1, 2024)); // no dialog: nothing
}

TEST_F(CVEKDlgTest, TypingNumbersIntoTheMonthList)
{
    CVEKDlg dialog(nullptr, 0);
    dialog.Create();
    QComboBox* months = dialog.combo(CVEKDlg::HebrewMonth);
    QLineEdit* field = months->lineEdit();
    type(field, "1");
    EXPECT_EQ(months->currentIndex(), 0);
    EXPECT_EQ(CivilToHebrew(dialog.GetCivilDate()).month, 1);
    EXPECT_EQ(field->text(), "Tishrei");
    EXPECT_EQ(field->selectedText(), "ishrei");

    typeMore(field, "2"); // "T2" after the first letter: the twelfth
    EXPECT_EQ(months->currentIndex(), 11);
    EXPECT_EQ(CivilToHebrew(dialog.GetCivilDate()).month, 12);

    const CivilDate before = dialog.GetCivilDate();
    type(field, "2");
    typeMore(field, "5"); // 15: beyond the list
    EXPECT_EQ(months->currentIndex(), 1);
    EXPECT_EQ(CivilToHebrew(dialog.GetCivilDate()).month, 2);
    EXPECT_NE(dialog.GetCivilDate(), before);

    type(field, "Ad");
    EXPECT_EQ(months->currentText(), "Adar") << "found by its beginning";
}

// A day past the month's end carries into the next month; a year beyond the
// calendar is refused with words, the calendar staying where it was: never
// where the digits on the way took it, nor at the calendar's last year.
TEST_F(CVEKDlgTest, TypedDaysCarryAndTypedYearsStayInRange)
{
    CVEKDlg dialog(nullptr, 0);
    dialog.Create();
    dialog.SetCivilDate(CivilDate(10, 2, 2025));
    type(dialog.edit(CVEKDlg::CivilDay), "31");
    EXPECT_EQ(dialog.GetCivilDate(), CivilDate(3, 3, 2025)) << "31 February carries into March";
    EXPECT_EQ(dialog.combo(CVEKDlg::CivilMonth)->currentText(), "March");

    struct Case {
        int field;
        QString typed;
        CivilDate expected;
    };
    const QString civilYears = Translate("Vek", "GOTO_CIVIL_YEAR").arg(kFirstCivilYear).arg(kLastCivilYear);
    const QString pastEnd = Translate("Global", "YEAR_DIGIT_PAST_END");
    struct Refusing {
        int field;
        QString typed;
        CivilDate expected;
        QString words;
        bool pasted = false;
        QString shown = {}; // the text the field keeps, when not the one typed
    };
    const Refusing cases[] = {
        {CVEKDlg::CivilYear, "", CivilDate(3, 3, 2025), ""}, // emptied: waits
        {CVEKDlg::CivilYear, "0", CivilDate(3, 3, 2025), ""},
        {CVEKDlg::CivilYear, "999999", CivilDate(3, 3, 2025), civilYears, true},
        {CVEKDlg::CivilYear, "107241", CivilDate(3, 3, 2025), civilYears, true},
        // Typed, a digit past four is not taken.
        {CVEKDlg::CivilYear, "999999", CivilDate(3, 3, 2025), pastEnd, false, "9999"},
        {CVEKDlg::CivilYear, "-5000", CivilDate(3, 3, 2025), civilYears},
        {CVEKDlg::HebrewYear, QString::fromUtf16(u"ה'תשפה"), CivilDate(3, 3, 2025), ""},
        {CVEKDlg::HebrewYear, "", CivilDate(3, 3, 2025), ""},
    };
    for (const Refusing& c : cases) {
        SCOPED_TRACE(c.typed.toStdString() + (c.pasted ? " pasted" : " typed"));
        dialog.SetCivilDate(CivilDate(3, 3, 2025));
        closeBalloons();
        if (c.pasted)
            paste(dialog.edit(c.field), c.typed);
        else
            type(dialog.edit(c.field), c.typed);
        settle();
        EXPECT_EQ(dialog.GetCivilDate(), c.expected);
        EXPECT_EQ(balloonAt(dialog.edit(c.field)), c.words);
        EXPECT_EQ(dialog.edit(c.field)->text(), c.shown.isNull() ? c.typed : c.shown) << "the text stays";
    }
    closeBalloons();
}

// A Hebrew year typed without its thousands is of the current millennium, as
// every Hebrew date the program reads; customary spellings and digits read
// as the year they say, gone to as the field is left. A day the shown month
// lacks, or a text that is no part, is refused with words as it is typed or
// left; an emptied field shows the calendar's day again when left.
TEST_F(CVEKDlgTest, GoToFieldsGoWhereTheTextSaysOrSayWhyNot)
{
    for (const bool hebrew : {false, true}) {
        SCOPED_TRACE(hebrew ? "Hebrew" : "English");
        if (hebrew)
            useHebrew();
        CVEKDlg dialog(nullptr, 0);
        dialog.Create();
        QApplication::setActiveWindow(&dialog);
        const auto he = [](const char16_t* text) { return QString::fromUtf16(text); };
        const QString hebrewYears = Translate("Vek", "GOTO_HEBREW_YEAR")
                                        .arg(CivilToHebrew(kFirstCivilDate).year)
                                        .arg(CivilToHebrew(kLastCivilDate).year);
        const QString monthOf29 = Translate("Vek", "GOTO_HEBREW_DAY").arg(29);
        struct Case {
            int field;
            QString typed;
            HebrewDate expected; // from 10 Tevet 5785 (a month of 29 days)
            QString words; // as typed, or when left
            bool left; // the field left after typing
        };
        const Case cases[] = {
            {CVEKDlg::HebrewYear, he(u"תשפד"), {10, 4, 5785}, "", false}, // not yet left
            {CVEKDlg::HebrewYear, he(u"תשפד"), {10, 4, 5784}, "", true},
            {CVEKDlg::HebrewYear, he(u"תשפ\"ד"), {10, 4, 5784}, "", true},
            {CVEKDlg::HebrewYear, he(u"תשד\"מ"), {10, 4, 5744}, "", true},
            {CVEKDlg::HebrewYear, he(u"התשד\"מ"), {10, 4, 5744}, "", true},
            {CVEKDlg::HebrewYear, "5790", {10, 4, 5790}, "", true},
            {CVEKDlg::HebrewYear, he(u"קיא'א"), {10, 4, 5785}, hebrewYears, false}, // never through ק, קי, קיא
            {CVEKDlg::HebrewYear, he(u"תשפהה"), {10, 4, 5785}, hebrewYears, true},
            {CVEKDlg::HebrewYear, he(u"ה'"), {10, 4, 5785}, hebrewYears, true},
            {CVEKDlg::HebrewDay, he(u"כט"), {29, 4, 5785}, "", true},
            {CVEKDlg::HebrewDay, he(u"ט\"ו"), {15, 4, 5785}, "", true},
            {CVEKDlg::HebrewDay, he(u"ל"), {10, 4, 5785}, monthOf29, false},
            {CVEKDlg::CivilDay, "45", {4, 4, 5785}, Translate("Vek", "GOTO_CIVIL_DAY"), false}, // through 4 January
            {CVEKDlg::CivilDay, "-3", {10, 4, 5785}, Translate("Vek", "GOTO_CIVIL_DAY"), false},
        };
        for (const Case& c : cases) {
            dialog.SetHebrewDate(HebrewDate(10, 4, 5785));
            closeBalloons();
            QLineEdit* field = dialog.edit(c.field);
            type(field, c.typed);
            if (c.left)
                dialog.edit(c.field == CVEKDlg::CivilDay ? CVEKDlg::CivilYear : CVEKDlg::CivilDay)->setFocus();
            settle();
            EXPECT_EQ(dialog.GetHebrewDate(), c.expected) << c.typed.toStdString();
            EXPECT_EQ(balloonAt(field), c.words) << c.typed.toStdString();
            EXPECT_EQ(field->text(), c.typed) << "the text typed stays";
        }
        closeBalloons();

        dialog.SetHebrewDate(HebrewDate(10, 4, 5785));
        type(dialog.edit(CVEKDlg::HebrewYear), "");
        dialog.edit(CVEKDlg::CivilDay)->setFocus();
        settle();
        EXPECT_EQ(dialog.GetDlgItemText(CVEKDlg::HebrewYear), he(u"ה'תשפה")) << "an emptied field shows the year again";
        EXPECT_EQ(balloonAt(dialog.edit(CVEKDlg::HebrewYear)), QString());
    }
}

// A year typed into either year field is gone to when it is whole, as the
// field is left by Tab or Enter: the calendar never passes through the years
// on the way ("2", "20", "202"; "ת", "תש", "תשפ"), nor through "20226" when
// "2027" is typed after a click inside "2026", which is that year; typed
// after the year's end it makes a year past the calendar's, refused with
// words, the calendar left where it was. In both languages.
TEST_F(CVEKDlgTest, AYearIsGoneToWhenWholeNeverOnTheWay)
{
    const auto pointAt = [](QLineEdit* field, int pos) {
        for (int x = 0; x < field->width(); ++x)
            if (field->cursorPositionAt(QPoint(x, field->height() / 2)) == pos)
                return QPoint(x, field->height() / 2);
        ADD_FAILURE() << "no place on screen puts the caret at " << pos;
        return QPoint();
    };
    for (const bool hebrew : {false, true}) {
        SCOPED_TRACE(hebrew ? "Hebrew" : "English");
        if (hebrew)
            useHebrew();
        CVEKDlg dialog(nullptr, 0);
        dialog.Create();
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        const QString pastEnd = Translate("Global", "YEAR_DIGIT_PAST_END");
        struct Case {
            int field;
            int clickAt; // the caret's place; -1: the field's text selected
            QString typed;
            bool enter; // else Tab
            int year; // the calendar's year after the field is left (civil or Hebrew, as the field)
            QString words;
        };
        const Case cases[] = {
            {CVEKDlg::CivilYear, -1, "2027", false, 2027, ""},
            {CVEKDlg::CivilYear, -1, "2027", true, 2027, ""},
            {CVEKDlg::CivilYear, 2, "2027", false, 2027, ""}, // a whole year typed from inside it
            {CVEKDlg::CivilYear, 2, "2027", true, 2027, ""},
            {CVEKDlg::CivilYear, 0, "24", false, 2024, ""}, // a short year typed over it
            {CVEKDlg::CivilYear, 1, "76", true, 1976, ""},
            {CVEKDlg::CivilYear, 4, "2027", false, 2026, pastEnd}, // after it: no digit taken
            {CVEKDlg::HebrewYear, -1, QString::fromUtf16(u"תשפו"), true, 5786, ""},
            {CVEKDlg::HebrewYear, -1, QString::fromUtf16(u"ה'תשצ"), false, 5790, ""},
            {CVEKDlg::HebrewYear, -1, "5790", true, 5790, ""},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed.toStdString() + (c.clickAt < 0 ? " over the year" : " after a click inside it")
                + (c.enter ? ", Enter" : ", Tab"));
            dialog.SetCivilDate(CivilDate(14, 3, 2026));
            const CivilDate shown = dialog.GetCivilDate();
            closeBalloons();
            QLineEdit* field = dialog.edit(c.field);
            field->setFocus(Qt::MouseFocusReason);
            if (c.clickAt < 0) {
                field->selectAll();
            } else {
                QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, pointAt(field, c.clickAt));
                ASSERT_EQ(field->cursorPosition(), c.clickAt);
            }
            for (QChar ch : c.typed) {
                typeMore(field, QString(ch));
                EXPECT_EQ(dialog.GetCivilDate(), shown) << "not at " << field->text().toStdString();
            }
            const QString typed = field->text();
            QTest::keyClick(field, c.enter ? Qt::Key_Return : Qt::Key_Tab);
            settle();
            const int year = c.field == CVEKDlg::CivilYear ? dialog.GetCivilDate().year : dialog.GetHebrewDate().year;
            EXPECT_EQ(year, c.year);
            EXPECT_EQ(balloonAt(field), c.words);
            EXPECT_EQ(field->text(), typed) << "the text typed stays";
        }
        closeBalloons();
    }
}

// One character corrected in a year field, after a click just before it, is
// that character: the calendar goes to the year meant, never to one of a
// digit more; two digits typed from anywhere in a civil year are a short
// year, and in a Hebrew year in digits they keep its first two places; a
// whole year typed from inside the field is that year; a digit typed after
// a year of four digits is not taken, and said so; a year past the
// calendar's is refused with words that name its years. Every caret place a
// click gives, both year fields, both languages; the Hebrew month list
// follows the year.
TEST_F(CVEKDlgTest, AYearCorrectedFromAnyCaretPlaceIsTheYearMeant)
{
    const auto he = [](const char16_t* text) { return QString::fromUtf16(text); };
    struct Case {
        int field;
        int clickAt;
        QString typed;
        int year; // the field's calendar year after Tab; 0: refused, the calendar stays
        bool digitNotTaken = false; // the calendar stays, the last digit answered
        QString over = {}; // typed over the field's year before the click, the field not left
    };
    // From 14 March 2026, 25 Adar 5786; the civil field shows 2026.
    const std::vector<Case> civil = {
        {CVEKDlg::CivilYear, 0, "3", 3026},
        {CVEKDlg::CivilYear, 1, "1", 2126},
        {CVEKDlg::CivilYear, 2, "1", 2016},
        {CVEKDlg::CivilYear, 3, "7", 2027},
        {CVEKDlg::CivilYear, 0, "1999", 1999},
        {CVEKDlg::CivilYear, 1, "1999", 1999},
        {CVEKDlg::CivilYear, 2, "1999", 1999},
        {CVEKDlg::CivilYear, 3, "1999", 1999},
        {CVEKDlg::CivilYear, 0, "24", 2024},
        {CVEKDlg::CivilYear, 1, "24", 2024},
        {CVEKDlg::CivilYear, 3, "24", 2024},
        {CVEKDlg::CivilYear, 0, "76", 1976},
        {CVEKDlg::CivilYear, 2, "76", 1976},
        {CVEKDlg::CivilYear, 1, "25", 2025},
        {CVEKDlg::CivilYear, 4, "1", 2026, true}, // after the year: 20261 not typed
        {CVEKDlg::CivilYear, 4, "1999", 2026, true},
        {CVEKDlg::CivilYear, 0, "19999", 1999, true}, // the fifth digit typed over it
    };
    for (const bool hebrew : {false, true}) {
        SCOPED_TRACE(hebrew ? "Hebrew" : "English");
        if (hebrew)
            useHebrew();
        CVEKDlg dialog(nullptr, 0);
        dialog.Create();
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        std::vector<Case> cases = civil;
        // the Hebrew year in letters in either language: ה'תשפו
        cases.insert(cases.end(), {
            {CVEKDlg::HebrewYear, 5, he(u"ח"), 5788},
            {CVEKDlg::HebrewYear, 4, he(u"צ"), 5796},
            {CVEKDlg::HebrewYear, 3, he(u"ר"), 5686},
            {CVEKDlg::HebrewYear, 0, he(u"ו"), 6786},
            {CVEKDlg::HebrewYear, 6, "5790", 0}, // after the letters: ה'תשפו5790
        });
        // the Hebrew year typed in digits, then corrected in them
        for (int clickAt = 0; clickAt < 4; ++clickAt)
            cases.push_back({CVEKDlg::HebrewYear, clickAt, "88", 5788, false, "5786"});
        cases.insert(cases.end(), {
            {CVEKDlg::HebrewYear, 3, "7", 5787, false, "5786"},
            {CVEKDlg::HebrewYear, 1, "790", 5790, false, "5786"}, // without its thousands
            {CVEKDlg::HebrewYear, 4, "8", 5786, true, "5786"}, // 57868 not typed
        });
        const QString civilYears = Translate("Vek", "GOTO_CIVIL_YEAR").arg(kFirstCivilYear).arg(kLastCivilYear);
        const QString hebrewYears = Translate("Vek", "GOTO_HEBREW_YEAR")
                                        .arg(CivilToHebrew(kFirstCivilDate).year)
                                        .arg(CivilToHebrew(kLastCivilDate).year);
        const QString pastEnd = Translate("Global", "YEAR_DIGIT_PAST_END");
        for (const Case& c : cases) {
            const bool civilField = c.field == CVEKDlg::CivilYear;
            SCOPED_TRACE(c.typed.toStdString() + " at " + std::to_string(c.clickAt)
                + (civilField ? " of the civil year" : " of the Hebrew year")
                + (c.over.isEmpty() ? "" : " typed as " + c.over.toStdString()));
            dialog.SetCivilDate(CivilDate(14, 3, 2026));
            closeBalloons();
            QLineEdit* field = dialog.edit(c.field);
            if (!c.over.isEmpty()) {
                field->setFocus(Qt::MouseFocusReason);
                field->selectAll();
                yearfield::typeKeys(field, c.over);
            }
            yearfield::clickAt(field, c.clickAt);
            yearfield::typeKeys(field, c.typed);
            yearfield::leave(field);
            const int year = civilField ? dialog.GetCivilDate().year : dialog.GetHebrewDate().year;
            EXPECT_EQ(year, c.year ? c.year : civilField ? 2026 : 5786);
            EXPECT_EQ(balloonAt(field),
                c.digitNotTaken  ? pastEnd
                    : c.year     ? QString()
                    : civilField ? civilYears
                                 : hebrewYears);
            EXPECT_EQ(dialog.combo(CVEKDlg::HebrewMonth)->count(), HebrewMonthsInYear(dialog.GetHebrewDate().year))
                << "the Hebrew months of the year gone to";
        }
        closeBalloons();
    }
}

// A Hebrew letter typed before a letter of another order goes in beside it:
// the tens of ה'תשו (5706) typed before its units make ה'תשפו.
TEST_F(CVEKDlgTest, ALetterOfAnotherOrderGoesInBesideTheOthers)
{
    useHebrew();
    CVEKDlg dialog(nullptr, 0);
    dialog.Create();
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    dialog.SetHebrewDate(HebrewDate(1, 1, 5706));
    QLineEdit* field = dialog.edit(CVEKDlg::HebrewYear);
    ASSERT_EQ(field->text(), QString::fromUtf16(u"ה'תשו"));
    yearfield::clickAt(field, 4);
    yearfield::typeKeys(field, QString::fromUtf16(u"פ"));
    yearfield::leave(field);
    EXPECT_EQ(dialog.GetHebrewDate().year, 5786);
    EXPECT_EQ(balloonAt(field), QString());
}

TEST_F(CVEKDlgTest, TheHebrewMonthListFollowsLeapYears)
{
    CVEKDlg dialog(nullptr, 0);
    dialog.Create();
    QComboBox* months = dialog.combo(CVEKDlg::HebrewMonth);
    EXPECT_EQ(months->count(), 12); // 5785
    dialog.SetHebrewDate(HebrewDate(10, 5, 5785)); // Shebat
    dialog.OnSpinDelta(CVEKDlg::HebrewYearSpin, -1);
    dialog.OnSpinDelta(CVEKDlg::HebrewYearSpin, -1);
    EXPECT_EQ(CivilToHebrew(dialog.GetCivilDate()).year, 5787);
    EXPECT_EQ(months->count(), 13) << "a leap year";
    EXPECT_EQ(months->currentText(), HebrewMonthName(5787, 5, true)) << "the same month, by its name in a leap year";
    dialog.OnSpinDelta(CVEKDlg::HebrewYearSpin, 1);
    EXPECT_EQ(months->count(), 12);
    EXPECT_EQ(months->currentText(), "Shebat");
}

TEST_F(CVEKDlgTest, SpinsAndArrowKeysMoveByDaysAndYears)
{
    CVEKDlg dialog(nullptr, 0);
    dialog.Create();
    struct Case {
        int id;
        int delta;
        CivilDate expected;
    };
    const Case spins[] = {
        {CVEKDlg::CivilDaySpin, -1, CivilDate(15, 3, 2025)}, // the up arrow: on
        {CVEKDlg::CivilDaySpin, 1, CivilDate(13, 3, 2025)},
        {CVEKDlg::CivilYearSpin, -1, CivilDate(14, 3, 2026)},
        {CVEKDlg::CivilDecadeSpin, 1, CivilDate(14, 3, 2015)},
        {CVEKDlg::HebrewDaySpin, -1, CivilDate(15, 3, 2025)},
        {CVEKDlg::HebrewYearSpin, -1, HebrewToCivil(HebrewDate(14, 6, 5786))},
    };
    for (const Case& c : spins) {
        dialog.SetCivilDate(CivilDate(14, 3, 2025));
        dialog.OnSpinDelta(c.id, c.delta);
        EXPECT_EQ(dialog.GetCivilDate(), c.expected) << c.id << " " << c.delta;
    }
    dialog.SetCivilDate(CivilDate(4, 10, 1582));
    QTest::keyClick(dialog.edit(CVEKDlg::CivilDay), Qt::Key_Up);
    EXPECT_EQ(dialog.GetCivilDate(), CivilDate(15, 10, 1582));
    QTest::keyClick(dialog.edit(CVEKDlg::CivilYear), Qt::Key_Down);
    EXPECT_EQ(dialog.GetCivilDate(), CivilDate(15, 10, 1581));
}

TEST_F(CVEKDlgTest, TheMonthKindCaptionSwitchesAcrossTheReform)
{
    CVEKDlg dialog(nullptr, 0);
    dialog.Create();
    auto caption = [&] { return settingsMenu(dialog).GetMenuString(0, MF_BYPOSITION); };
    dialog.SetCivilDate(CivilDate(15, 10, 1582));
    EXPECT_EQ(caption(), Translate("Vek", "GREG_CALENDAR"));
    dialog.OnSpinDelta(CVEKDlg::CivilDaySpin, 1);
    EXPECT_EQ(dialog.GetCivilDate(), CivilDate(4, 10, 1582));
    EXPECT_EQ(caption(), Translate("Vek", "JULY_CALENDAR"));

    dialog.dispatchCommand(CalendarMenu::MonthKind);
    EXPECT_TRUE(dialog.grid()->isCivilMonthMode());
    EXPECT_EQ(caption(), Translate("Vek", "HEBREW_CALENDAR"));
    dialog.dispatchCommand(CalendarMenu::MonthKind);
    EXPECT_FALSE(dialog.grid()->isCivilMonthMode());
}

TEST_F(CVEKDlgTest, TheDaylightSavingClockIsKeptAfterClosing)
{
    app->settings.Vek.bDaylightSaving = 0;
    app->settings.Vek.iDaylightSaving = 0;
    {
        CVEKDlg dialog(nullptr, 0);
        dialog.Create();
        CMenu menu = settingsMenu(dialog);
        EXPECT_EQ(menu.GetMenuString(CalendarMenu::DaylightSavingPosition, MF_BYPOSITION),
            Translate("Vek", "DAYLIGHT_SAVING_0"));
        EXPECT_TRUE(menu.GetMenuState(CalendarMenu::DaylightSavingOff, MF_BYCOMMAND) & MF_CHECKED);

        dialog.dispatchCommand(CalendarMenu::DaylightSavingOn);
        EXPECT_EQ(dialog.vekSettings().iDaylightSaving, 1) << "switching on with 0 hours makes 1";
        EXPECT_EQ(menu.GetMenuString(CalendarMenu::DaylightSavingPosition, MF_BYPOSITION),
            Translate("Vek", "DAYLIGHT_SAVING_1"));
        EXPECT_TRUE(menu.GetMenuState(CalendarMenu::DaylightSaving1, MF_BYCOMMAND) & MF_CHECKED);
        EXPECT_FALSE(menu.GetMenuState(CalendarMenu::DaylightSavingOff, MF_BYCOMMAND) & MF_CHECKED);

        dialog.dispatchCommand(CalendarMenu::DaylightSaving2);
        EXPECT_TRUE(menu.GetMenuState(CalendarMenu::DaylightSaving2, MF_BYCOMMAND) & MF_CHECKED);
        EXPECT_FALSE(menu.GetMenuState(CalendarMenu::DaylightSaving1, MF_BYCOMMAND) & MF_CHECKED);
        EXPECT_EQ(app->settings.Vek.bDaylightSaving, 0) << "nothing is written while the window is open";

        dialog.dispatchCommand(CalendarMenu::Close);
        EXPECT_EQ(dialog.endResult(), IDCANCEL);
    }
    EXPECT_EQ(app->settings.Vek.bDaylightSaving, 1);
    EXPECT_EQ(app->settings.Vek.iDaylightSaving, 2);

    VekSettings odd;
    odd.bDaylightSaving = 1;
    odd.iDaylightSaving = 5;
    EXPECT_EQ(CalendarMenu::DaylightSavingCaption(odd), QString()) << "on with hours outside 1-3";
}

TEST_F(CVEKDlgTest, TheTabsShowTheEngineTexts)
{
    CVEKDlg dialog(nullptr, 0);
    dialog.Create();
    dialog.SetCivilDate(CivilDate(8, 3, 2025));
    EXPECT_TRUE(dialog.eventsText().startsWith("\r\nYear 5785 since the Creation\r\n"));
    const VekLocation jerusalem = VekBuiltinLocations().first();
    EXPECT_EQ(dialog.currentLocation(), jerusalem);
    EXPECT_EQ(dialog.timesText(), CalendarTimesText(CivilDate(8, 3, 2025), app->settings.Vek, jerusalem, 0, true));
    EXPECT_FALSE(dialog.timesText().isEmpty());

    EXPECT_TRUE(dialog.grid()->isVisible());
    EXPECT_FALSE(dialog.timesEventsPane()->isVisible());
    dialog.tabs()->SetCurSel(1);
    EXPECT_FALSE(dialog.grid()->isVisible());
    EXPECT_TRUE(dialog.timesEventsPane()->isVisible());
    dialog.tabs()->SetCurSel(0);
    EXPECT_TRUE(dialog.grid()->isVisible());
}

TEST_F(CVEKDlgTest, TodayBringsTheSelectionBack)
{
    CVEKDlg dialog(nullptr, 0);
    dialog.Create();
    dialog.SetCivilDate(CivilDate(1, 1, 1990));
    SetCalendarToday(CivilDate(16, 3, 2025));
    dialog.dispatchCommand(CalendarMenu::Today);
    EXPECT_EQ(dialog.GetCivilDate(), CivilDate(16, 3, 2025));
    EXPECT_EQ(dialog.grid()->todayCivil(), CivilDate(16, 3, 2025));
}

} // namespace
