// Hebrew dates typed into the aliyah entry's Hebrew date field and saved with
// Add: the honour keeps the day meant, or the field refuses the text with a
// balloon, keeps it, and nothing is saved.
#include "../common/TypedHebrewDates.h"
#include "../members/MemberBalloons.h"
#include "../members/MembersFixture.h"
#include "aliyot/CAddAliaDlg.h"
#include "calendar/CivilDateFormat.h"
#include "ui/TypedHebrewDate.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

class TypedHebrewDatesTest : public MembersFixture {
protected:
    void SetUp() override
    {
        MembersFixture::SetUp();
        LocalClock::setToday(QDate(2024, 12, 11));
        run("insert into members (id, fname, lname, status) values(1, 'Avraham', 'Cohen', 2)");
        run("insert into Minyan (MinyanId, Name, StartDate) values(5, 'Early', '2024-01-01')");
    }
    void TearDown() override
    {
        memberballoons::closeAll();
        MembersFixture::TearDown();
    }
    void checkEveryCase()
    {
        for (const typedhebrewdates::Case& c : typedhebrewdates::kCases) {
            memberballoons::closeAll();
            run("delete from aliot");
            CAddAliaDlg dialog(nullptr, &app->database);
            dialog.Create();
            qobject_cast<QComboBox*>(dialog.item(CAddAliaDlg::Minyan))->setCurrentIndex(1);
            ASSERT_TRUE(dialog.LookupMember(1));
            auto* hebrew = qobject_cast<QLineEdit*>(dialog.item(CAddAliaDlg::HebrewDateEdit));
            hebrew->setText(c.typed);
            emit hebrew->editingFinished(); // the user leaves the field for Add
            dialog.pressButton(CAddAliaDlg::Add);
            const QString saved = column("select date from aliot").values().value(0);
            if (c.meant) {
                EXPECT_EQ(saved, FormatCivilDate(*c.meant, 21)) << c.typed.toStdString();
            } else {
                EXPECT_EQ(saved, QString()) << c.typed.toStdString() << ": nothing saved";
                EXPECT_EQ(memberballoons::at(dialog, CAddAliaDlg::HebrewDateEdit), HebrewDateRefusalText(c.typed))
                    << c.typed.toStdString();
                EXPECT_EQ(hebrew->text(), c.typed) << "kept for correcting";
            }
        }
    }
};

TEST_F(TypedHebrewDatesTest, AnHonourKeepsTheDayTypedOrTheFieldRefusesItInEnglish) { checkEveryCase(); }

TEST_F(TypedHebrewDatesTest, AnHonourKeepsTheDayTypedOrTheFieldRefusesItInHebrew)
{
    useHebrew();
    checkEveryCase();
}

} // namespace
