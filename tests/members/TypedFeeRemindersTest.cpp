// A fee's reminder day and month as the office types them into the fee
// definitions, opened from the members window: each is stored as typed, or
// refused at its field with words that say what to type, the text kept and
// nothing added; never brought into a range or put in the place of a text
// that is no part.
#include "BoxesAsMet.h"
#include "MembersFixture.h"
#include "ThroughTheMembersWindow.h"
#include "TypedDates.h"
#include "TypedMonthNames.h"

#include "members/CMemberFeesDlg.h"
#include "members/CMembersDlg.h"

#include <QApplication>
#include <QLineEdit>

namespace {

struct Reminder {
    const char* what;
    bool hebrew; // "Align to Hebrew date"
    bool remind;
    QString day;
    QString month;
    // "month|day|heb" stored for the new fee; empty when it is refused.
    const char* stored;
    int refusedAt; // the field whose words are shown; 0 for none
    const char* refusalKey;
};

class TypedFeeRemindersTest : public MembersFixture {
protected:
    void SetUp() override
    {
        MembersFixture::SetUp();
        run("insert into members (id, fname, lname) values(1, 'Avi', 'Cohen')");
    }
    void TearDown() override
    {
        memberballoons::closeAll();
        MembersFixture::TearDown();
    }

    // Opens the members window and its fee definitions as the office does,
    // adds a fee with the reminder typed key by key, then saves the list.
    void addThroughTheMembersWindow(const Reminder& r)
    {
        const bool opened = ThroughTheMembersWindow<CMemberFeesDlg>(&app->database, 1, CMembersDlg::FeeDefinitions,
            [&](CMemberFeesDlg& fees) {
                typeddates::typeKeys(fees, CMemberFeesDlg::Name, QStringLiteral("Seat"));
                typeddates::typeKeys(fees, CMemberFeesDlg::Amount, QStringLiteral("80"));
                fees.CheckDlgButton(r.hebrew ? CMemberFeesDlg::AlignCivil : CMemberFeesDlg::AlignHebrew, BST_UNCHECKED);
                fees.CheckDlgButton(r.hebrew ? CMemberFeesDlg::AlignHebrew : CMemberFeesDlg::AlignCivil, BST_CHECKED);
                fees.CheckDlgButton(CMemberFeesDlg::Remind, r.remind ? BST_CHECKED : BST_UNCHECKED);
                const int dayId = r.hebrew ? CMemberFeesDlg::HebrewDay : CMemberFeesDlg::CivilDay;
                const int monthId = r.hebrew ? CMemberFeesDlg::HebrewMonth : CMemberFeesDlg::CivilMonth;
                typeddates::typeKeys(fees, dayId, r.day);
                typeddates::typeKeys(fees, monthId, r.month);
                memberballoons::closeAll();
                fees.pressButton(CMemberFeesDlg::Add);
                for (int id : {dayId, monthId}) {
                    const QString words = id == r.refusedAt ? Translate("Members", r.refusalKey) : QString();
                    EXPECT_EQ(memberballoons::at(fees, id), words) << r.what;
                }
                if (r.refusedAt) { // a part taken is shown as the list shows it ("טו" for "ט"ו")
                    EXPECT_EQ(fees.GetDlgItemText(dayId), r.day) << r.what << ": the day as typed";
                    EXPECT_EQ(fees.GetDlgItemText(monthId), r.month) << r.what << ": the month as typed";
                }
                memberballoons::closeAll();
                // A refused fee is still in the fields: Save asks, and No
                // writes the list without it.
                const QList<MetBox> asked = meetBoxes([&] { fees.pressButton(IDOK); }, [](const MetBox&) { return 1; });
                EXPECT_EQ(asked.size(), r.refusedAt ? 1 : 0) << r.what;
            });
        EXPECT_TRUE(opened) << r.what;
    }
    QString stored()
    {
        SQLite::Table rows = db->QueryTable(
            "select remind_month || '|' || remind_day || '|' || remind_heb from member_fees where desc='Seat'");
        return rows.ResetRow() ? rows.Value(0) : QString();
    }
    void expectEach(const std::vector<Reminder>& cases)
    {
        for (const Reminder& r : cases) {
            run("delete from member_fees");
            addThroughTheMembersWindow(r);
            EXPECT_EQ(stored(), QString::fromLatin1(r.stored)) << r.what;
        }
    }
};

constexpr int kCivilDay = CMemberFeesDlg::CivilDay;
constexpr int kCivilMonth = CMemberFeesDlg::CivilMonth;
constexpr int kHebrewDay = CMemberFeesDlg::HebrewDay;
constexpr int kHebrewMonth = CMemberFeesDlg::HebrewMonth;

TEST_F(TypedFeeRemindersTest, EachPartIsStoredAsTypedOrRefusedWithWordsInEnglish)
{
    expectEach({
        {"a civil day and month", false, true, "14", "12", "12|14|0", 0, ""},
        {"the last day of a month", false, true, "31", "1", "1|31|0", 0, ""},
        {"a day and month run together", false, true, "1412", "12", "", kCivilDay, "REMINDER_DAY_NOT_TAKEN"},
        {"a day beyond 31", false, true, "45", "1", "", kCivilDay, "REMINDER_DAY_NOT_TAKEN"},
        {"day 0", false, true, "0", "1", "", kCivilDay, "REMINDER_DAY_NOT_TAKEN"},
        {"a month's name", false, true, "14", "August", "", kCivilMonth, "REMINDER_MONTH_NOT_TAKEN"},
        {"a month beyond 12", false, true, "14", "13", "", kCivilMonth, "REMINDER_MONTH_NOT_TAKEN"},
        {"a number followed by letters", false, true, "5th", "1", "", kCivilDay, "REMINDER_DAY_NOT_TAKEN"},
        {"a reminder without its day", false, true, "", "8", "", kCivilDay, "REMINDER_DAY_NOT_TAKEN"},
        {"no reminder, nothing typed", false, false, "", "", "1|1|0", 0, ""},
        {"no reminder, a day that is none", false, false, "45", "", "", kCivilDay, "REMINDER_DAY_NOT_TAKEN"},
        {"a Hebrew day and month in numbers", true, true, "15", "7", "7|15|1", 0, ""},
        {"a Hebrew day beyond 30", true, true, "31", "7", "", kHebrewDay, "REMINDER_HEBREW_DAY_NOT_TAKEN"},
        {"a Hebrew month beyond 12", true, true, "15", "13", "", kHebrewMonth, "REMINDER_HEBREW_MONTH_NOT_TAKEN"},
        {"a Hebrew month's name", true, true, "15", "Nisan", "", kHebrewMonth, "REMINDER_HEBREW_MONTH_NOT_TAKEN"},
    });
}

TEST_F(TypedFeeRemindersTest, EachPartIsStoredAsTypedOrRefusedWithWordsInHebrew)
{
    useHebrew();
    const auto he = [](const char16_t* text) { return QString::fromUtf16(text); };
    expectEach({
        {"a Hebrew day and month", true, true, he(u"טו"), he(u"ניסן"), "7|15|1", 0, ""},
        {"the day with gershayim", true, true, he(u"ט\"ו"), he(u"ניסן"), "7|15|1", 0, ""},
        {"the day in digits", true, true, "15", he(u"ניסן"), "7|15|1", 0, ""},
        {"Heshvan spelt in full", true, true, he(u"ל"), he(u"חשוון"), "2|30|1", 0, ""},
        {"Adar II", true, true, he(u"יד"), he(u"אדר ב'"), "6|14|1", 0, ""},
        {"a doubled letter", true, true, he(u"טטו"), he(u"ניסן"), "", kHebrewDay, "REMINDER_HEBREW_DAY_NOT_TAKEN"},
        {"a day beyond 30", true, true, he(u"לא"), he(u"ניסן"), "", kHebrewDay, "REMINDER_HEBREW_DAY_NOT_TAKEN"},
        {"a name of no month", true, true, he(u"טו"), he(u"פלוני"), "", kHebrewMonth,
            "REMINDER_HEBREW_MONTH_NOT_TAKEN"},
        {"a month in digits", true, true, he(u"טו"), "7", "", kHebrewMonth, "REMINDER_HEBREW_MONTH_NOT_TAKEN"},
        {"a civil day run together", false, true, "1412", "12", "", kCivilDay, "REMINDER_DAY_NOT_TAKEN"},
    });
}

// Every spelling of the month table typed into the Hebrew reminder's month,
// in one sitting of the fee definitions, a fee added for each: a name is
// stored as the month it names, any Adar as Adar; a text that names none is
// refused at the field with words and its fee is not added. (In English the
// field takes the month's number, as the table above shows.)
TEST_F(TypedFeeRemindersTest, EveryMonthSpellingIsReadAsItsMonthInHebrew)
{
    useHebrew();
    const auto& months = typedmonths::kMonths;
    const bool opened = ThroughTheMembersWindow<CMemberFeesDlg>(&app->database, 1, CMembersDlg::FeeDefinitions,
        [&](CMemberFeesDlg& fees) {
            fees.CheckDlgButton(CMemberFeesDlg::AlignCivil, BST_UNCHECKED);
            fees.CheckDlgButton(CMemberFeesDlg::AlignHebrew, BST_CHECKED);
            fees.CheckDlgButton(CMemberFeesDlg::Remind, BST_CHECKED);
            for (std::size_t i = 0; i < std::size(months); ++i) {
                typeddates::typeKeys(fees, CMemberFeesDlg::Name, QStringLiteral("Fee %1").arg(i));
                typeddates::typeKeys(fees, CMemberFeesDlg::Amount, QStringLiteral("10"));
                typeddates::typeKeys(fees, CMemberFeesDlg::HebrewDay, QStringLiteral("ה"));
                typeddates::typeKeys(fees, CMemberFeesDlg::HebrewMonth, typedmonths::text(months[i]));
                memberballoons::closeAll();
                fees.pressButton(CMemberFeesDlg::Add);
                EXPECT_EQ(memberballoons::at(fees, CMemberFeesDlg::HebrewMonth),
                    months[i].entry ? QString() : Translate("Members", "REMINDER_HEBREW_MONTH_NOT_TAKEN"))
                    << typedmonths::text(months[i]).toStdString();
            }
            memberballoons::closeAll();
            // The last text was refused: Save asks, and No writes the list without it.
            const QList<MetBox> met = meetBoxes([&] { fees.pressButton(IDOK); }, [](const MetBox&) { return 1; });
            EXPECT_EQ(met.size(), 1);
        });
    ASSERT_TRUE(opened);
    for (std::size_t i = 0; i < std::size(months); ++i) {
        SQLite::Table rows = db->QueryTable(
            QStringLiteral("select remind_month || '|' || remind_day from member_fees where desc='Fee %1'").arg(i));
        const QString stored = rows.ResetRow() ? rows.Value(0) : QString();
        EXPECT_EQ(stored, months[i].entry ? QStringLiteral("%1|5").arg(typedmonths::reminderMonth(months[i])) : QString())
            << typedmonths::text(months[i]).toStdString();
    }
}

} // namespace
