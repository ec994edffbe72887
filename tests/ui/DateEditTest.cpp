#include <gtest/gtest.h>

#include "AppFixture.h"
#include "ui/CEditDate.h"
#include "ui/CEditTime.h"
#include "platform/widgets/CBalloonHelp.h"
#include "core/LanguageDocument.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// A window with the edit and a second field to move the focus to.
template <class Edit> struct EditWindow {
    QWidget window;
    Edit* edit = new Edit(&window);
    QLineEdit* other = new QLineEdit(&window);

    EditWindow()
    {
        other->move(0, 40);
        window.show();
        QApplication::setActiveWindow(&window);
        edit->setFocus();
    }
    void leave() { other->setFocus(); }
};

// The balloon the edit shows now; none when it shows none.
std::optional<QString> shownRefusal(const CEditDate& edit)
{
    std::optional<QString> text;
    for (CBalloonHelp* balloon : edit.findChildren<CBalloonHelp*>())
        if (balloon->isVisible())
            text = balloon->content();
    return text;
}

void closeRefusals(const CEditDate& edit)
{
    for (CBalloonHelp* balloon : edit.findChildren<CBalloonHelp*>())
        balloon->closeBalloon();
}

// A layout that gives the fields beside it what they ask leaves a date
// field no narrower than its date, in each of its layouts: a click reaches
// every place of the date, none of it scrolled away.
TEST(DateEdit, ALayoutNeverCutsTheDateShown)
{
    for (const int order : {0, 1, 2}) {
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        auto* edit = new CEditDate;
        auto* wide = new QLineEdit;
        wide->setMinimumWidth(400);
        row->addWidget(edit);
        row->addWidget(wide);
        edit->SetLayout(QLatin1Char('/'), order);
        edit->SetDate(28, 8, 2888);
        window.resize(10, 10);
        window.show();
        EXPECT_GE(edit->contentsRect().width(), edit->fontMetrics().horizontalAdvance(edit->text())) << order;
        for (int pos = 0; pos <= int(edit->text().size()); ++pos) {
            bool reached = false;
            for (int x = 0; x < edit->width() && !reached; ++x)
                reached = edit->cursorPositionAt(QPoint(x, edit->height() / 2)) == pos;
            EXPECT_TRUE(reached) << "order " << order << ": no click reaches " << pos;
        }
    }
}

TEST(DateEdit, EmptyEditShowsTheMaskAndStaysBlank)
{
    EditWindow<CEditDate> w;
    EXPECT_EQ(QStringLiteral("  /  /    "), w.edit->text());
    w.leave();
    EXPECT_EQ(QStringLiteral("  /  /    "), w.edit->text());
    EXPECT_TRUE(w.edit->IsBlank());
}

TEST(DateEdit, TypedDatesReadBackInBothOrders)
{
    struct Case {
        int order;
        char separator;
        const char* keys;
        const char* shown;
        int day, month, year;
    };
    for (const Case& c :
        {Case {0, '/', "3011 23", "30/11/2023", 30, 11, 2023}, Case {1, '-', "0228 1900", "02-28-1900", 28, 2, 1900},
            Case {2, '/', "2024/2/29", "2024/02/29", 29, 2, 2024}}) {
        EditWindow<CEditDate> w;
        w.edit->SetLayout(QLatin1Char(c.separator), c.order);
        w.edit->setCursorPosition(0);
        QTest::keyClicks(w.edit, QString::fromLatin1(c.keys).remove(QLatin1Char(' ')));
        w.leave();
        EXPECT_EQ(QString::fromLatin1(c.shown), w.edit->text()) << c.keys;
        std::uint8_t day = 0, month = 0;
        std::int32_t year = 0;
        w.edit->GetDate(day, month, year);
        EXPECT_EQ(c.day, day);
        EXPECT_EQ(c.month, month);
        EXPECT_EQ(c.year, year);
    }
}

// Backspace and Delete beside a separator take the digit past it; the
// separator stays.
TEST(DateEdit, BackspaceAndDeleteBesideASeparatorTakeTheDigitPastIt)
{
    EditWindow<CEditDate> w;
    w.edit->SetDate(12, 5, 2023);
    w.edit->setCursorPosition(3);
    QTest::keyClick(w.edit, Qt::Key_Backspace);
    EXPECT_EQ(QStringLiteral("1 /05/2023"), w.edit->text());
    EXPECT_EQ(w.edit->cursorPosition(), 1);
    w.edit->setCursorPosition(5);
    QTest::keyClick(w.edit, Qt::Key_Delete);
    EXPECT_EQ(QStringLiteral("1 /05/ 023"), w.edit->text());
    EXPECT_EQ(w.edit->cursorPosition(), 5);
    QTest::keyClicks(w.edit, QStringLiteral("3"));
    EXPECT_EQ(QStringLiteral("1 /05/3023"), w.edit->text()) << "the digit goes where Delete took one";
    w.leave();
    EXPECT_EQ(QStringLiteral("01/05/3023"), w.edit->text());
}

// Ctrl+Z takes back the last edit (the keys typed from one place of the
// caret, a deletion, a paste), Ctrl+Shift+Z brings it again; a date the
// program shows is no edit to take back.
TEST(DateEdit, CtrlZTakesBackTheLastEdit)
{
    EditWindow<CEditDate> w;
    w.edit->SetDate(5, 8, 2025);
    w.edit->setCursorPosition(0);
    QTest::keyClicks(w.edit, QStringLiteral("14/12/24"));
    EXPECT_EQ(QStringLiteral("14/12/24  "), w.edit->text());
    QTest::keyClick(w.edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(QStringLiteral("05/08/2025"), w.edit->text());
    QTest::keyClick(w.edit, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(QStringLiteral("14/12/24  "), w.edit->text());

    w.edit->setCursorPosition(6);
    QTest::keyClick(w.edit, Qt::Key_Backspace);
    EXPECT_EQ(QStringLiteral("14/1 /24  "), w.edit->text());
    QApplication::clipboard()->setText(QStringLiteral("August"));
    w.edit->selectAll();
    QTest::keyClick(w.edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(QStringLiteral("August"), w.edit->text());
    QTest::keyClick(w.edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(QStringLiteral("14/1 /24  "), w.edit->text()) << "the paste taken back";
    QTest::keyClick(w.edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(QStringLiteral("14/12/24  "), w.edit->text()) << "the Backspace taken back";

    w.edit->SetDate(1, 1, 2020);
    QTest::keyClick(w.edit, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(QStringLiteral("01/01/2020"), w.edit->text()) << "the program's date stays";
}

// Only the mask with nothing typed in it holds no date: a text without a
// digit of its own (letters, another script's digits) is refused and kept.
TEST(DateEdit, ATextWithoutAsciiDigitsIsRefusedNotEmpty)
{
    for (const QString& shown : {QStringLiteral("August"), QString::fromUtf16(u"ט\"ו באב תשפ\"ה"),
             QString::fromUtf16(u"١٥/٠٨/٢٠٢٥")}) {
        SCOPED_TRACE(shown.toStdString());
        EditWindow<CEditDate> w;
        w.edit->setText(shown);
        EXPECT_FALSE(w.edit->IsBlank());
        EXPECT_TRUE(w.edit->IsRefused());
        w.leave();
        EXPECT_EQ(w.edit->text(), shown) << "kept for correcting";
        EXPECT_EQ(shownRefusal(*w.edit), w.edit->RefusalText());
        closeRefusals(*w.edit);
    }
    EditWindow<CEditDate> w;
    for (const QString& blank : {QString(), QStringLiteral("  /  /    ")}) {
        w.edit->setText(blank);
        EXPECT_TRUE(w.edit->IsBlank());
        EXPECT_FALSE(w.edit->IsRefused());
    }
}

// A date the program shows is taken back as that date while the field
// shows it, even one the field would not take typed; typed, the same text
// is refused.
TEST(DateEdit, ADateShownIsTakenBackAsItIsShown)
{
    EditWindow<CEditDate> w;
    w.edit->SetDate(5, 5, 24);
    EXPECT_EQ(QStringLiteral("05/05/0024"), w.edit->text());
    EXPECT_EQ(w.edit->TypedDate(), CivilDate(5, 5, 24));
    w.leave();
    EXPECT_EQ(QStringLiteral("05/05/0024"), w.edit->text());
    EXPECT_FALSE(shownRefusal(*w.edit));
    w.edit->SetDate(1, 1, 2020);
    w.edit->setFocus();
    w.edit->selectAll();
    QTest::keyClicks(w.edit, QStringLiteral("05050024"));
    EXPECT_EQ(QStringLiteral("05/05/0024"), w.edit->text());
    EXPECT_TRUE(w.edit->IsRefused()) << "typed, a year cut short";
    closeRefusals(*w.edit);
}

// A stored text the field cannot show stays to be written back until the
// field's text changes.
TEST(DateEdit, AStoredTextItCannotShowIsKeptUntilTheFieldChanges)
{
    EditWindow<CEditDate> w;
    w.edit->KeepUnshownText(QStringLiteral("2010-13-40"));
    EXPECT_TRUE(w.edit->IsBlank());
    w.leave();
    w.edit->setFocus();
    w.leave();
    EXPECT_EQ(w.edit->KeptText(), QStringLiteral("2010-13-40"));
    w.edit->setFocus();
    QTest::keyClicks(w.edit, QStringLiteral("1"));
    EXPECT_EQ(w.edit->KeptText(), QString());
}

TEST(DateEdit, PastedDateIsShownNormalised)
{
    EditWindow<CEditDate> w;
    QApplication::clipboard()->setText(QStringLiteral("30/04/24"));
    w.edit->selectAll();
    w.edit->pasteAndRefresh();
    EXPECT_EQ(QStringLiteral("30/04/2024"), w.edit->text());
}

// Ctrl+V into every kind of mask: a whole date in the layouts people copy
// dates in is the day it says, shown in the field's own order; digits alone
// are typed as keys; a time is read as typed; anything else stays as pasted,
// refused, never read as another day.
TEST(DateEdit, APastedTextIsTheDayItSaysInEveryMask)
{
    const struct {
        int order; // -1 for the time mask
        char separator;
        const char* before;
        int selectFrom, selectLength; // -1: all
        const char* pasted;
        const char* shown;
        bool refused;
    } cases[] = {
        {0, '/', "", -1, 0, "2025-04-13", "13/04/2025", false},
        {0, '/', "", -1, 0, "2025/04/13", "13/04/2025", false},
        {0, '/', "", -1, 0, "13/4/2025", "13/04/2025", false},
        {0, '/', "", -1, 0, "5.12.2025", "05/12/2025", false},
        {0, '/', "01/01/2020", -1, 0, "13-04-2025", "13/04/2025", false},
        {0, '/', "", -1, 0, "13/04/25", "13/04/2025", false},
        {0, '/', "", -1, 0, " 13042025\n", "13/04/2025", false},
        {0, '/', "13/04/2024", 6, 4, "2025", "13/04/2025", false}, // the year selected
        {0, '/', "", -1, 0, "31/02/2025", "31/02/2025", true},
        {0, '/', "", -1, 0, "4/13/2025", "4/13/2025", true},
        {0, '/', "13/04/2024", -1, 0, "15 Nisan 5785", "15 Nisan 5785", true},
        {1, '-', "", -1, 0, "2025-04-13", "04-13-2025", false},
        {1, '-', "", -1, 0, "4/13/2025", "04-13-2025", false},
        {1, '-', "", -1, 0, "13/4/2025", "13/4/2025", true},
        {2, '/', "", -1, 0, "13/4/2025", "2025/04/13", false},
        {2, '-', "", -1, 0, "2025-04-13", "2025-04-13", false},
        {2, '/', "", -1, 0, "25/04/13", "2025/04/13", false},
        {-1, ':', "", -1, 0, "9:30", "09:30", false},
        {-1, ':', "", -1, 0, "14.30", "14:30", false},
        {-1, ':', "10:15", -1, 0, "18:05", "18:05", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.pasted) + " order " + std::to_string(c.order));
        std::unique_ptr<EditWindow<CEditDate>> date;
        std::unique_ptr<EditWindow<CEditTime>> time;
        CMaskedEdit* edit = nullptr;
        if (c.order < 0) {
            time = std::make_unique<EditWindow<CEditTime>>();
            edit = time->edit;
        } else {
            date = std::make_unique<EditWindow<CEditDate>>();
            date->edit->SetLayout(QLatin1Char(c.separator), c.order);
            edit = date->edit;
        }
        if (*c.before)
            edit->setText(QString::fromLatin1(c.before));
        if (c.selectFrom < 0)
            edit->selectAll();
        else
            edit->setSelection(c.selectFrom, c.selectLength);
        QApplication::clipboard()->setText(QString::fromLatin1(c.pasted));
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
        if (date) {
            EXPECT_EQ(date->edit->IsRefused(), c.refused);
            EXPECT_EQ(shownRefusal(*date->edit).has_value(), c.refused);
            date->leave();
            EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown)) << "as left";
            closeRefusals(*date->edit);
        }
    }
}

// Typed past the blank mask the digits fill it from the start; a date with a year
// of five digits (pasted whole) or before the era is refused with a balloon
// and the text stays in the field for correcting, holding no date.
TEST(DateEdit, ADateNoOneMeansIsRefusedWithABalloon)
{
    EditWindow<CEditDate> w;
    w.edit->setCursorPosition(int(w.edit->text().size()));
    QTest::keyClicks(w.edit, QStringLiteral("14031975"));
    w.leave();
    EXPECT_EQ(QStringLiteral("14/03/1975"), w.edit->text());
    EXPECT_EQ(w.edit->TypedDate(), CivilDate(14, 3, 1975));

    QApplication::clipboard()->setText(QStringLiteral("01/01/107240"));
    w.edit->setFocus();
    w.edit->selectAll();
    w.edit->pasteAndRefresh();
    EXPECT_EQ(QStringLiteral("01/01/107240"), w.edit->text());
    EXPECT_TRUE(shownRefusal(*w.edit));
    EXPECT_TRUE(w.edit->IsRefused());
    closeRefusals(*w.edit);

    // A year before the era: its minus sign is not taken, and the year
    // without it is cut short, no date the office keeps.
    w.edit->setFocus();
    w.edit->setText(QStringLiteral("01/01/    "));
    w.edit->setCursorPosition(6);
    QTest::keyClicks(w.edit, QStringLiteral("-761"));
    EXPECT_EQ(QStringLiteral("01/01/761 "), w.edit->text());
    w.leave();
    EXPECT_EQ(QStringLiteral("01/01/761 "), w.edit->text());
    EXPECT_TRUE(shownRefusal(*w.edit));
    EXPECT_TRUE(w.edit->IsRefused());
    closeRefusals(*w.edit);
}

// A day that does not exist, or a text that lacks a part, is never turned
// into another day: the edit refuses it with a balloon each time it is
// left, in every order, and keeps the text as typed; a day that exists
// reads as before.
TEST(DateEdit, ADayThatDoesNotExistIsRefusedAndKeptAsTyped)
{
    struct Case {
        int order;
        char separator;
        const char* keys;
        const char* kept;
    };
    for (const Case& c : {Case {0, '/', "32/13/2025", "32/13/2025"}, Case {0, '/', "00/00/0000", "00/00/0000"},
             Case {0, '/', "31/02/2025", "31/02/2025"}, Case {0, '/', "29/02/2023", "29/02/2023"},
             Case {0, '/', "31/04/2025", "31/04/2025"}, Case {0, '/', "15 Nisan 5785", "15/57/85  "},
             Case {0, '/', "13/04/", "13/04/    "}, Case {0, '/', "/04/2025", "  /04/2025"},
             Case {0, '/', "10/10/1582", "10/10/1582"}, Case {1, '-', "02-29-1900", "02-29-1900"},
             Case {2, '/', "2024/2/30", "2024/2 /30"}, Case {0, '/', "31/11/23", "31/11/23  "}}) {
        SCOPED_TRACE(c.keys);
        EditWindow<CEditDate> w;
        w.edit->SetLayout(QLatin1Char(c.separator), c.order);
        w.edit->setCursorPosition(0);
        QTest::keyClicks(w.edit, QString::fromLatin1(c.keys));
        w.leave();
        EXPECT_EQ(QString::fromLatin1(c.kept), w.edit->text());
        EXPECT_EQ(w.edit->TypedDate(), std::nullopt);
        EXPECT_TRUE(w.edit->IsRefused());
        const QString refusal = w.edit->RefusalText();
        EXPECT_EQ(shownRefusal(*w.edit), refusal);
        closeRefusals(*w.edit);
        w.edit->setFocus();
        w.leave();
        EXPECT_EQ(shownRefusal(*w.edit), refusal) << "said again when left unchanged";
        EXPECT_EQ(QString::fromLatin1(c.kept), w.edit->text());
        closeRefusals(*w.edit);
    }
}

TEST(DateEdit, DeleteBlanksTheSelection)
{
    EditWindow<CEditDate> w;
    w.edit->SetDate(12, 5, 2023);
    w.edit->setSelection(0, 5);
    QTest::keyClick(w.edit, Qt::Key_Delete);
    EXPECT_EQ(QStringLiteral("  /  /2023"), w.edit->text());
}

class DateEditWords : public AppFixture { };

// A key the field does not take is answered: a digit past a whole date
// typed says that the date stays as it was; past a text that is no date,
// what is wrong with it; any other character, that the field takes digits.
TEST_F(DateEditWords, AKeyNotTakenIsAnsweredInBothLanguages)
{
    for (const char* file : {"English.xml", "Hebrew.xml"}) {
        SCOPED_TRACE(file);
        LoadLanguageFile(program.file(QStringLiteral("Languages/") + QLatin1String(file)));
        const QString global = QStringLiteral("Global");
        EditWindow<CEditDate> w;
        w.edit->setCursorPosition(0);
        QTest::keyClicks(w.edit, QStringLiteral("010120255"));
        EXPECT_EQ(QStringLiteral("01/01/2025"), w.edit->text());
        EXPECT_EQ(shownRefusal(*w.edit), Translate(global, QStringLiteral("CIVIL_DATE_DIGIT_PAST_END")));
        w.leave();
        EXPECT_EQ(w.edit->TypedDate(), CivilDate(1, 1, 2025)) << "the date stays as it was";
        closeRefusals(*w.edit);

        w.edit->setFocus();
        w.edit->selectAll();
        QTest::keyClicks(w.edit, QStringLiteral("310220255"));
        EXPECT_EQ(QStringLiteral("31/02/2025"), w.edit->text());
        EXPECT_EQ(shownRefusal(*w.edit), w.edit->RefusalText());
        closeRefusals(*w.edit);

        QTest::sendKeyEvent(QTest::Click, w.edit, Qt::Key_unknown, QString::fromUtf16(u"ב"), Qt::NoModifier);
        EXPECT_EQ(QStringLiteral("31/02/2025"), w.edit->text());
        EXPECT_EQ(shownRefusal(*w.edit),
            Translate(global, QStringLiteral("CIVIL_DATE_KEY_NOT_TAKEN")).arg(QStringLiteral("15/04/2025")));
        EXPECT_FALSE(Translate(global, QStringLiteral("CIVIL_DATE_KEY_NOT_TAKEN")).isEmpty());
        closeRefusals(*w.edit);
    }
}

TEST(TimeEdit, OverflowingTimeIsShownNormalised)
{
    EditWindow<CEditTime> w;
    EXPECT_EQ(QStringLiteral("  :  "), w.edit->text());
    w.edit->setText(QStringLiteral("25:70"));
    w.leave();
    EXPECT_EQ(QStringLiteral("02:10"), w.edit->text());

    w.edit->setFocus();
    w.edit->setText(QStringLiteral("  :  "));
    w.edit->setCursorPosition(0);
    QTest::keyClicks(w.edit, QStringLiteral("2400"));
    EXPECT_EQ(QStringLiteral("24:00"), w.edit->text());
    w.leave();
    EXPECT_EQ(QStringLiteral("00:00"), w.edit->text());
}

} // namespace
