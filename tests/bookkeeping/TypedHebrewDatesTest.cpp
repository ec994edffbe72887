// Hebrew dates typed into the payment entry's Hebrew date field and saved
// with Save & Close: the payment keeps the day meant, or the field refuses
// the text with a balloon, keeps it, and nothing is saved.
#include "BookkeepingFixture.h"
#include "../common/TypedHebrewDates.h"

#include "bookkeeping/CBkAddCreditDlg.h"
#include "calendar/CivilDateFormat.h"
#include "calendar/LocalClock.h"
#include "ui/TypedHebrewDate.h"

#include <QLineEdit>

namespace {

class TypedHebrewDatesTest : public BookkeepingFixture {
protected:
    void SetUp() override
    {
        BookkeepingFixture::SetUp();
        LocalClock::setToday(QDate(2024, 3, 5));
        app->settings.Auto_Issue_Receipt = false;
        execute("INSERT INTO members (id, fname, lname, deleted, dead) VALUES (7, 'Moshe', 'Cohen', 0, 0)");
    }
    void TearDown() override
    {
        LocalClock::setToday(QDate());
        BookkeepingFixture::TearDown();
    }
    // The date of the payment saved, "2024-03-24", or "<none>" when none was.
    QString saveWithDate(const QString& typed)
    {
        closeBalloons();
        execute("DELETE FROM credits");
        CBkAddCreditDlg dialog(nullptr, &app->database);
        dialog.m_memberId = 7;
        dialog.Create();
        dialog.SetDlgItemText(CBkAddCreditDlg::Amount, QStringLiteral("100"));
        auto* hebrew = qobject_cast<QLineEdit*>(dialog.item(CBkAddCreditDlg::HebrewDateEdit));
        hebrew->setText(typed);
        emit hebrew->editingFinished(); // the user leaves the field for Save & Close
        dialog.pressButton(IDOK);
        balloon = balloonText();
        refusedText = balloon.isEmpty() ? QString() : hebrew->text();
        return text(QStringLiteral("SELECT date FROM credits"));
    }
    void checkEveryCase()
    {
        for (const typedhebrewdates::Case& c : typedhebrewdates::kCases) {
            const QString saved = saveWithDate(c.typed);
            if (c.meant) {
                EXPECT_EQ(saved, FormatCivilDate(*c.meant, 21)) << c.typed.toStdString();
                EXPECT_EQ(refusedText, QString()) << c.typed.toStdString();
            } else {
                EXPECT_EQ(saved, QStringLiteral("<none>")) << c.typed.toStdString();
                EXPECT_EQ(balloon, HebrewDateRefusalText(c.typed)) << c.typed.toStdString();
                EXPECT_EQ(refusedText, c.typed) << "the text stays for correcting";
            }
        }
    }
    QString balloon; // the balloon shown when the dialog was left
    QString refusedText;
};

TEST_F(TypedHebrewDatesTest, APaymentKeepsTheDayTypedOrTheFieldRefusesItInEnglish) { checkEveryCase(); }

TEST_F(TypedHebrewDatesTest, APaymentKeepsTheDayTypedOrTheFieldRefusesItInHebrew)
{
    useHebrew();
    checkEveryCase();
}

} // namespace
