// Hebrew dates typed into the members window's birth date and into a
// personal date: the member is saved with the day meant, or the field
// refuses the text with a balloon, keeps it, and the save waits.
#include "MemberBalloons.h"
#include "MembersFixture.h"
#include "../common/TypedHebrewDates.h"

#include "calendar/CivilDateFormat.h"
#include "members/CAddPrefDlg.h"
#include "members/CMembersDlg.h"
#include "ui/TypedHebrewDate.h"

#include <QApplication>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

namespace {

class TypedHebrewDatesTest : public MembersFixture {
protected:
    void TearDown() override
    {
        memberballoons::closeAll();
        MembersFixture::TearDown();
    }
    static void leave(Dialog& dialog, int id, const QString& text)
    {
        auto* edit = qobject_cast<QLineEdit*>(dialog.item(id));
        edit->setText(text);
        emit edit->editingFinished();
    }
    QString cell(const QString& sql) { return column(sql).values().value(0); }

    // A new member saved with the birth date typed in Hebrew.
    void checkTheBirthDate()
    {
        for (const typedhebrewdates::Case& c : typedhebrewdates::kCases) {
            memberballoons::closeAll();
            run("delete from members");
            CMembersDlg dialog(nullptr, &app->database);
            dialog.Create();
            leave(dialog, CMembersDlg::FirstName, QStringLiteral("Dina"));
            leave(dialog, CMembersDlg::LastName, QStringLiteral("Levi"));
            leave(dialog, CMembersDlg::BirthHebrew, c.typed);
            dialog.pressButton(CMembersDlg::Save);
            const QString saved = cell("select birth from members");
            if (c.meant) {
                EXPECT_EQ(saved, FormatCivilDate(*c.meant, 21)) << c.typed.toStdString();
            } else {
                EXPECT_EQ(saved, QString()) << c.typed.toStdString() << ": nothing saved";
                EXPECT_EQ(memberballoons::at(dialog, CMembersDlg::BirthHebrew), HebrewDateRefusalText(c.typed))
                    << c.typed.toStdString();
                EXPECT_EQ(dialog.GetDlgItemText(CMembersDlg::BirthHebrew), c.typed) << "kept for correcting";
            }
        }
    }

    // The civil date field of a personal date follows the Hebrew one typed.
    void checkThePersonalDate()
    {
        for (const typedhebrewdates::Case& c : typedhebrewdates::kCases) {
            memberballoons::closeAll();
            CAddPrefDlg dialog(nullptr, &app->database);
            dialog.Create();
            leave(dialog, CAddPrefDlg::HebrewDateEdit, c.typed);
            if (c.meant) {
                EXPECT_TRUE(dialog.hasDate) << c.typed.toStdString();
                EXPECT_EQ(dialog.civilDate, *c.meant) << c.typed.toStdString();
                EXPECT_EQ(dialog.GetDlgItemText(CAddPrefDlg::CivilDateEdit), FormatCivilDate(*c.meant))
                    << c.typed.toStdString();
            } else {
                EXPECT_FALSE(dialog.hasDate) << c.typed.toStdString();
                EXPECT_EQ(memberballoons::at(dialog, CAddPrefDlg::HebrewDateEdit), HebrewDateRefusalText(c.typed))
                    << c.typed.toStdString();
                EXPECT_EQ(dialog.GetDlgItemText(CAddPrefDlg::HebrewDateEdit), c.typed) << "kept for correcting";
            }
        }
    }
};

TEST_F(TypedHebrewDatesTest, TheMemberKeepsTheBirthDayTypedOrTheFieldRefusesItInEnglish) { checkTheBirthDate(); }

TEST_F(TypedHebrewDatesTest, TheMemberKeepsTheBirthDayTypedOrTheFieldRefusesItInHebrew)
{
    useHebrew();
    checkTheBirthDate();
}

TEST_F(TypedHebrewDatesTest, APersonalDateTakesTheDayTypedOrRefusesItInEnglish) { checkThePersonalDate(); }

TEST_F(TypedHebrewDatesTest, APersonalDateTakesTheDayTypedOrRefusesItInHebrew)
{
    useHebrew();
    checkThePersonalDate();
}

// In English a Hebrew date is long ("11th in Teveth, year 5741"): the birth,
// bar mitzvah and wedding fields show it whole, the day included.
TEST_F(TypedHebrewDatesTest, InEnglishTheHebrewDateFieldsShowTheWholeDate)
{
    CMembersDlg dialog(nullptr, &app->database);
    dialog.Create();
    dialog.show();
    leave(dialog, CMembersDlg::BirthHebrew, QStringLiteral("11th in Teveth, year 5741"));
    leave(dialog, CMembersDlg::WeddingHebrew, QStringLiteral("22nd in Heshvan, year 5766"));
    QApplication::processEvents();
    EXPECT_EQ(dialog.GetDlgItemText(CMembersDlg::BirthHebrew), QStringLiteral("11th in Teveth, year 5741"));
    EXPECT_EQ(dialog.GetDlgItemText(CMembersDlg::MitzvaHebrew), QStringLiteral("11th in Teveth, year 5754"));
    for (int id : {CMembersDlg::BirthHebrew, CMembersDlg::MitzvaHebrew, CMembersDlg::WeddingHebrew}) {
        auto* edit = qobject_cast<QLineEdit*>(dialog.item(id));
        // The room for text inside the frame and the line edit's own margins.
        QStyleOptionFrame frame;
        frame.initFrom(edit);
        frame.lineWidth = edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, edit);
        const int room = edit->style()->subElementRect(QStyle::SE_LineEditContents, &frame, edit).width() - 4;
        EXPECT_LE(edit->fontMetrics().horizontalAdvance(edit->text()), room) << edit->text().toStdString();
    }
}

} // namespace
