// A date the payment entry cannot take, typed as the office types it in the
// Hebrew program: leaving the field with Tab raises a balloon at it that
// names the part to correct and says how to type the date, stays while it
// is read, and goes once the text it speaks of changes, however it changes.
#include "BookkeepingFixture.h"

#include "bookkeeping/CBkAddCreditDlg.h"
#include "bookkeeping/CBkCreditsDlg.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/HebrewDateText.h"
#include "ui/CTabST.h"

#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

class HebrewDateRefusalTest : public BookkeepingFixture {
protected:
    void SetUp() override
    {
        BookkeepingFixture::SetUp();
        useHebrew();
        window = bookkeepingOn(BkPanePayments);
    }
    void TearDown() override
    {
        window.reset();
        BookkeepingFixture::TearDown();
    }
    // Opens the payment entry with the payments tab's Add button and runs
    // `inside` on its Hebrew date field; the entry is then closed unsaved.
    void inTheHebrewDateField(const std::function<void(QLineEdit&)>& inside)
    {
        inTheEntry([&](CBkAddCreditDlg& entry) {
            inside(*qobject_cast<QLineEdit*>(entry.item(CBkAddCreditDlg::HebrewDateEdit)));
        });
    }
    void inTheEntry(const std::function<void(CBkAddCreditDlg&)>& inside)
    {
        bool reached = false;
        QTimer::singleShot(0, [&] {
            auto* entry = qobject_cast<CBkAddCreditDlg*>(QApplication::activeModalWidget());
            if (!entry)
                return;
            reached = true;
            entry->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(entry)) << "Tab leaves a field only in the active window";
            inside(*entry);
            closeBalloons();
            entry->pressButton(IDCANCEL);
        });
        window->pane(BkPanePayments)->pressButton(CBkCreditsDlg::AddCredit);
        EXPECT_TRUE(reached) << "the Add button opened no payment entry";
    }
    // Key by key, each giving its letter as a Hebrew keyboard layout does.
    static void type(QLineEdit& field, const QString& text)
    {
        for (QChar letter : text)
            QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_unknown, QString(letter), Qt::NoModifier);
    }
    static void typeAndTab(QLineEdit& field, const QString& text)
    {
        field.setFocus();
        field.selectAll();
        type(field, text);
        QTest::keyClick(&field, Qt::Key_Tab);
        QCoreApplication::processEvents();
    }
    // The text of the open balloon whose stem points at the field.
    static QString balloonAt(const QWidget& field)
    {
        for (CBalloonHelp* balloon : field.findChildren<CBalloonHelp*>())
            if (balloon->isVisible())
                return balloon->content();
        return QString();
    }
    static QString refusal(const char* key)
    {
        return Translate("Global", key) + u' ' + Translate("Global", "HEBREW_DATE_HOW_TO_TYPE");
    }
    static QString civilRefusal(const char* key)
    {
        return Translate("Global", key) + u' '
            + Translate("Global", "CIVIL_DATE_HOW_TO_TYPE").arg(QStringLiteral("15/04/2025"));
    }

    std::unique_ptr<CBookKeepingDlg> window;
};

// What the balloon says names the part to correct, with a date to copy in
// letters and in digits.
TEST_F(HebrewDateRefusalTest, TheBalloonSaysWhatIsMissingFromTheDateTyped)
{
    const struct {
        const char16_t* typed;
        const char* key;
        const char16_t* says;
    } cases[] = {
        {u"ט\"ו ניסן 85", "HEBREW_DATE_YEAR_NOT_WHOLE", u"השנה אינה כתובה במלואה"},
        {u"15 Nisan 785", "HEBREW_DATE_YEAR_NOT_WHOLE", u"השנה אינה כתובה במלואה"},
        {u"ז' אייר פ\"ה", "HEBREW_DATE_YEAR_NOT_WHOLE", u"חסרות בה המאות"},
        {u"ט\"ו ניסן ה'", "HEBREW_DATE_YEAR_NOT_WHOLE", u"השנה אינה כתובה במלואה"},
        {u"ט\"ו ניסן צ\"ט", "HEBREW_DATE_YEAR_NOT_WHOLE", u"השנה אינה כתובה במלואה"},
        {u"ט\"ו ניסן 2025", "HEBREW_DATE_CIVIL_YEAR", u"היא שנה לועזית"},
        {u"15 Nisan 2025", "HEBREW_DATE_CIVIL_YEAR", u"היא שנה לועזית"},
        {u"ט\"ו ניסן", "HEBREW_DATE_NO_YEAR", u"חסרה בו השנה"},
        {u"ניסן תשפ\"ה", "HEBREW_DATE_NO_DAY", u"חסר בו היום"},
        {u"ט\"ו פלוני תשפ\"ה", "HEBREW_DATE_NO_MONTH", u"חסר בו החודש"},
        {u"ל' טבת תשפ\"ה", "HEBREW_DATE_NO_SUCH_DAY", u"אין יום כזה בחודש"},
        {u"30 Kislev 5784", "HEBREW_DATE_NO_SUCH_DAY", u"אין יום כזה בחודש"},
        {u"ט\"ו ניסן תשפ\"ה יום א", "HEBREW_DATE_WORDS_AFTER_YEAR", u"אחרי השנה יש מילים נוספות"},
        {u"ט\"ו ניסן ה' תשפ\"ה 5785", "HEBREW_DATE_WORDS_AFTER_YEAR", u"אחרי השנה יש מילים נוספות"},
        {u"15th in Nisan, year 57850", "HEBREW_DATE_NOT_READ", u"כתאריך עברי"},
        {u"15/04/2025", "HEBREW_DATE_IS_CIVIL", u"זהו תאריך לועזי"},
        {u"15.4.2025", "HEBREW_DATE_IS_CIVIL", u"בשדה התאריך הלועזי"},
        {u"יום ט\"ו ניסן תשפ\"ה", "HEBREW_DATE_NOT_READ", u"כתאריך עברי"},
        // letters not in the order numerals are written in: the day or the
        // year to correct, named as misspelt rather than missing
        {u"ט\"ו ניסן תשפ\"הה", "HEBREW_DATE_YEAR_NOT_NUMERAL", u"השנה אינה כתובה כמספר עברי תקין"},
        {u"ט\"ו ניסן ה' תשפ\"הה", "HEBREW_DATE_YEAR_NOT_NUMERAL", u"השנה אינה כתובה כמספר עברי תקין"},
        {u"טטו באב תשפ\"ה", "HEBREW_DATE_DAY_NOT_NUMERAL", u"היום בחודש אינו כתוב כמספר עברי תקין"},
        {u"ט\"ו ניסן\u200F", "HEBREW_DATE_NO_YEAR", u"חסרה בו השנה"}, // a mark is no year
    };
    inTheHebrewDateField([&](QLineEdit& field) {
        for (const auto& c : cases) {
            const QString typed = QString::fromUtf16(c.typed);
            SCOPED_TRACE(typed.toStdString());
            typeAndTab(field, typed);
            const QString shown = balloonAt(field);
            EXPECT_EQ(shown.toStdString(), refusal(c.key).toStdString());
            EXPECT_TRUE(shown.contains(QString::fromUtf16(c.says))) << shown.toStdString();
            // The examples hold together by no-break spaces, so a wrap never splits one.
            EXPECT_TRUE(shown.contains(
                QString::fromUtf16(u"למשל ט\"ו\u00A0אדר\u00A0ב'\u00A0תשפ\"ד או ט\"ו\u00A0אדר\u00A0ב'\u00A05784")))
                << shown.toStdString();
            EXPECT_EQ(field.text(), typed) << "the text stays for correcting";
            closeBalloons();
        }
    });
}

TEST_F(HebrewDateRefusalTest, TheBalloonStaysWhileItIsReadAndGoesWhenTheTextIsEdited)
{
    inTheHebrewDateField([&](QLineEdit& field) {
        typeAndTab(field, QString::fromUtf16(u"ט\"ו ניסן 85"));
        QTest::qWait(5500);
        EXPECT_EQ(balloonAt(field).toStdString(), refusal("HEBREW_DATE_YEAR_NOT_WHOLE").toStdString())
            << "gone after 5.5 s";
        // Tab again without a change: one balloon, not two.
        field.setFocus();
        QTest::keyClick(&field, Qt::Key_Tab);
        QCoreApplication::processEvents();
        int shown = 0;
        for (CBalloonHelp* balloon : field.findChildren<CBalloonHelp*>())
            shown += balloon->isVisible() ? 1 : 0;
        EXPECT_LE(shown, 1);
        field.setFocus();
        QTest::keyClick(&field, Qt::Key_End);
        type(field, QStringLiteral("85"));
        QCoreApplication::processEvents();
        EXPECT_EQ(balloonAt(field).toStdString(), "") << "the text was edited";
    });
}

// The civil field's balloon names the part to correct, as the Hebrew one does.
TEST_F(HebrewDateRefusalTest, TheCivilBalloonNamesThePartToCorrect)
{
    const struct {
        const char* typed;
        const char* key;
        const char16_t* says;
    } cases[] = {
        {"/04/2025", "CIVIL_DATE_NO_DAY", u"חסר בו היום"},
        {"13//2025", "CIVIL_DATE_NO_MONTH", u"חסר בו החודש"},
        {"4/13/2025", "CIVIL_DATE_NO_MONTH", u"אינו מספר מ-1 עד 12"},
        {"13/04/", "CIVIL_DATE_NO_YEAR", u"חסרה בו השנה"},
        {"13/04/202", "CIVIL_DATE_YEAR_NOT_FOUR_DIGITS", u"בארבע ספרות"},
        {"12/01/0320", "CIVIL_DATE_YEAR_NOT_FOUR_DIGITS", u"בארבע ספרות"},
        {"31/04/2025", "CIVIL_DATE_NO_SUCH_DAY", u"אין יום כזה בחודש"},
        {"29/02/2023", "CIVIL_DATE_NO_SUCH_DAY", u"אין יום כזה בחודש"},
    };
    inTheEntry([&](CBkAddCreditDlg& entry) {
        auto& field = *qobject_cast<QLineEdit*>(entry.item(CBkAddCreditDlg::CivilDateEdit));
        for (const auto& c : cases) {
            SCOPED_TRACE(c.typed);
            typeAndTab(field, QString::fromLatin1(c.typed));
            const QString shown = balloonAt(field);
            EXPECT_EQ(shown.toStdString(), civilRefusal(c.key).toStdString());
            EXPECT_TRUE(shown.contains(QString::fromUtf16(c.says))) << shown.toStdString();
            EXPECT_TRUE(shown.contains(QStringLiteral("15/04/2025"))) << shown.toStdString();
            closeBalloons();
        }
        // Pasted: a text that is no date at all.
        field.setFocus();
        field.selectAll();
        QApplication::clipboard()->setText(QStringLiteral("15 Nisan 5785"));
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(balloonAt(field).toStdString(), civilRefusal("CIVIL_DATE_NOT_READ").toStdString());
        EXPECT_TRUE(balloonAt(field).contains(QString::fromUtf16(u"כתאריך לועזי")));
    });
}

// A digit typed past the end of the civil mask goes into no place left blank
// before it: the field keeps the date it shows and says so at the key; past
// a text that is no date, the words say what is wrong with it. A click into
// the month of the empty mask, then a whole date, is that date.
TEST_F(HebrewDateRefusalTest, ADigitPastTheMaskIsRefusedAtTheKeyAndMovesNothing)
{
    inTheEntry([&](CBkAddCreditDlg& entry) {
        auto& civil = *qobject_cast<QLineEdit*>(entry.item(CBkAddCreditDlg::CivilDateEdit));
        auto& hebrew = *qobject_cast<QLineEdit*>(entry.item(CBkAddCreditDlg::HebrewDateEdit));
        civil.setFocus();
        civil.selectAll();
        type(civil, QStringLiteral("1/1/2025"));
        EXPECT_EQ(balloonAt(civil).toStdString(), "");
        type(civil, QStringLiteral("5"));
        EXPECT_EQ(civil.text(), QStringLiteral("1 /1 /2025"));
        EXPECT_EQ(balloonAt(civil).toStdString(), Translate("Global", "CIVIL_DATE_DIGIT_PAST_END").toStdString());
        EXPECT_TRUE(balloonAt(civil).contains(QString::fromUtf16(u"נשאר כפי שהיה")));
        QTest::keyClick(&civil, Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(civil.text(), QStringLiteral("01/01/2025"));
        EXPECT_EQ(hebrew.text(), QString::fromUtf16(u"א' טבת ה'תשפה"));
        closeBalloons();

        civil.setFocus();
        civil.selectAll();
        type(civil, QStringLiteral("31/02/20255"));
        EXPECT_EQ(civil.text(), QStringLiteral("31/02/2025"));
        EXPECT_EQ(balloonAt(civil).toStdString(), civilRefusal("CIVIL_DATE_NO_SUCH_DAY").toStdString());
        closeBalloons();

        civil.setFocus();
        civil.selectAll();
        QTest::keyClick(&civil, Qt::Key_Delete);
        civil.setCursorPosition(3); // where a click into the month puts it
        type(civil, QStringLiteral("01032012"));
        EXPECT_EQ(civil.text(), QStringLiteral("01/03/2012"));
        EXPECT_EQ(balloonAt(civil).toStdString(), "");
        QTest::keyClick(&civil, Qt::Key_Tab);
        QCoreApplication::processEvents();
        EXPECT_EQ(civil.text(), QStringLiteral("01/03/2012"));
        EXPECT_EQ(hebrew.text(), FormatHebrewDate(CivilToHebrew(CivilDate(1, 3, 2012))));
    });
}

// A refusal speaks of the text it was raised for: it goes when that text
// changes by a key, by a paste, or by the program showing the day typed into
// the other field.
TEST_F(HebrewDateRefusalTest, ARefusalGoesWhenItsTextChangesByAnyWay)
{
    inTheEntry([&](CBkAddCreditDlg& entry) {
        auto& civil = *qobject_cast<QLineEdit*>(entry.item(CBkAddCreditDlg::CivilDateEdit));
        auto& hebrew = *qobject_cast<QLineEdit*>(entry.item(CBkAddCreditDlg::HebrewDateEdit));

        typeAndTab(civil, QStringLiteral("31/04/2025"));
        ASSERT_FALSE(balloonAt(civil).isEmpty());
        civil.setFocus();
        civil.setCursorPosition(1);
        type(civil, QStringLiteral("0"));
        QCoreApplication::processEvents();
        EXPECT_EQ(balloonAt(civil).toStdString(), "") << "a key in the civil field";

        typeAndTab(civil, QStringLiteral("31/04/2025"));
        ASSERT_FALSE(balloonAt(civil).isEmpty());
        civil.setFocus();
        civil.selectAll();
        QApplication::clipboard()->setText(QStringLiteral("2025-04-13"));
        QTest::keyClick(&civil, Qt::Key_V, Qt::ControlModifier);
        QCoreApplication::processEvents();
        EXPECT_EQ(balloonAt(civil).toStdString(), "") << "a paste in the civil field";

        typeAndTab(hebrew, QString::fromUtf16(u"ט\"ו ניסן 2025"));
        ASSERT_FALSE(balloonAt(hebrew).isEmpty());
        typeAndTab(civil, QStringLiteral("14/04/2025"));
        EXPECT_EQ(hebrew.text(), QString::fromUtf16(u"טז' ניסן ה'תשפה"));
        EXPECT_EQ(balloonAt(hebrew).toStdString(), "") << "the Hebrew field shows the civil day typed";

        typeAndTab(civil, QStringLiteral("31/04/2025"));
        ASSERT_FALSE(balloonAt(civil).isEmpty());
        typeAndTab(hebrew, QString::fromUtf16(u"ט\"ו ניסן תשפ\"ה"));
        EXPECT_EQ(civil.text(), QStringLiteral("13/04/2025"));
        EXPECT_EQ(balloonAt(civil).toStdString(), "") << "the civil field shows the Hebrew day typed";
    });
}

} // namespace
