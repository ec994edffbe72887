// "Save & Close" in the fee definitions, opened from the members window, with
// a fee typed or changed in the fields and not added or updated: the window
// asks, and Yes takes the fields as Add or Update would (refusing with words
// what cannot be taken, the window kept open), No writes the list without
// them, Cancel stays. What the file holds after each road is checked.
#include "BoxesAsMet.h"
#include "MemberBalloons.h"
#include "MembersFixture.h"
#include "ThroughTheMembersWindow.h"
#include "TypedDates.h"

#include "members/CMemberFeesDlg.h"
#include "members/CMembersDlg.h"
#include "ui/CDoubleListBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>

#include <functional>

namespace {

// walk hands these numbers to meetBoxes as the button to press, 0 to 2 in the order Yes, No,
// Cancel. kNoQuestion lies outside that range, and with it walk requires that no box came up at
// all.
constexpr int kNoQuestion = -1;
constexpr int kYes = 0;
constexpr int kNo = 1;
constexpr int kCancel = 2;

// The rows of storeTheFees in the form stored() gives them, so the two must be changed together.
// In "Seat|80.00|7|15|1|1" the reminder is in month 7 on day 15, counted in the Hebrew calendar
// (1) and switched on (1).
const QStringList kStoredFees {"Membership|1000.00|9|1|0|1", "Seat|80.00|7|15|1|1"};

// One case: walk runs the steps, presses Save & Close and judges the question and the refusal,
// then expectEach compares the rows. The cases are filled by position, so a field added or moved
// here shifts the values in every list of roads.
struct Road {
    const char* what;
    std::function<void(CMemberFeesDlg&)> steps; // typed, chosen, added: all but Save
    int answer; // the button pressed at the question, or kNoQuestion
    QString question; // the words expected; empty with kNoQuestion
    int refusedAt; // the field that says why its text was not taken; 0 for none
    QString refusal;
    QStringList stored; // the rows after the road; the window closed unless a field refused or Cancel was pressed
};

QString members(const char* key) { return Translate("Members", key); }

void type(CMemberFeesDlg& fees, int id, const QString& text) { typeddates::typeKeys(fees, id, text); }

// The entry is the place in the list and not the fee's id: entry 0 is Membership with id 1, entry
// 1 is Seat with id 2.
void choose(CMemberFeesDlg& fees, int entry) { fees.feeList()->SetCurSel(entry); }

class FeesSaveAndCloseTest : public MembersFixture {
protected:
    void SetUp() override
    {
        // The base goes first, since run needs the database it sets up. Member 1 is the one
        // expectEach shows in the members window.
        MembersFixture::SetUp();
        run("insert into members (id, fname, lname) values(1, 'Avi', 'Cohen')");
    }
    void TearDown() override
    {
        // memberballoons searches all widgets of the application, so a balloon left open here
        // could be read by a later test.
        memberballoons::closeAll();
        MembersFixture::TearDown();
    }
    // "desc|amount|month|day|heb|remind" of every fee, by id.
    QStringList stored()
    {
        QStringList rows;
        // printf fixes the amount at two decimals, so a stored 1000 compares as "1000.00" however
        // it was typed. Ordering by id puts a newly added fee last, where withSeatFee expects it.
        SQLite::Table table = db->QueryTable("select desc, printf('%.2f', amount), remind_month, remind_day, "
                                             "remind_heb, remind from member_fees order by id");
        // The loop starts on the result of ResetRow, so a table without fees gives an empty list
        // and not one blank row.
        for (bool more = table.ResetRow(); more; more = table.NextRow()) {
            QStringList cells;
            for (int c = 0; c < 6; ++c)
                cells << table.Value(c);
            rows << cells.join('|');
        }
        return rows;
    }
    void storeTheFees()
    {
        // The road before may have added, changed or deleted fees; all go before ids 1 and 2 are
        // inserted again.
        run("delete from member_fees");
        run("insert into member_fees (id, desc, amount, remind_month, remind_day, remind_heb, remind) "
            "values(1, 'Membership', 1000, 9, 1, 0, 1), (2, 'Seat', 80, 7, 15, 1, 1)");
    }
    // Each road from a fresh list, in the fee definitions that the members
    // window's button opens; Save & Close pressed with the mouse.
    void expectEach(const std::vector<Road>& roads)
    {
        // One members window serves all the roads, while the fee definitions are opened anew for
        // each, after the table has been put back.
        CMembersDlg window(nullptr, &app->database);
        window.memberId = 1;
        window.Create();
        for (const Road& road : roads) {
            SCOPED_TRACE(road.what);
            storeTheFees();
            const bool opened = ThroughTheMembersWindow<CMemberFeesDlg>(
                window, CMembersDlg::FeeDefinitions, [&](CMemberFeesDlg& fees) { walk(fees, road); });
            // Needed beside the rows: if the dialog never opened, walk would not run, and every
            // road that expects kStoredFees would still find them.
            EXPECT_TRUE(opened);
            EXPECT_EQ(stored(), road.stored);
        }
    }
    void walk(CMemberFeesDlg& fees, const Road& road)
    {
        road.steps(fees);
        // Balloons that the typing itself brought up are closed, so one found after the click
        // comes from Save & Close.
        memberballoons::closeAll();
        const QList<MetBox> met = meetBoxes(
            [&] { QTest::mouseClick(qobject_cast<QAbstractButton*>(fees.item(IDOK)), Qt::LeftButton); },
            [&](const MetBox&) { return road.answer; });
        if (road.answer == kNoQuestion) {
            EXPECT_TRUE(met.isEmpty()) << met.value(0).text.toStdString();
        } else {
            // ASSERT_EQ leaves walk at once when the count is wrong, so met[0] below is not read
            // from an empty list.
            ASSERT_EQ(met.size(), 1);
            EXPECT_EQ(met[0].text, road.question);
            EXPECT_EQ(met[0].buttons.size(), 3) << "Yes, No and Cancel";
        }
        // Two things keep the window open: a refused field or Cancel. Month 13 with Yes is refused
        // and stays, while the same 13 with No closes the window.
        const bool staysOpen = road.refusedAt != 0 || road.answer == kCancel;
        EXPECT_EQ(fees.isEnded(), !staysOpen);
        if (road.refusedAt)
            EXPECT_EQ(memberballoons::at(fees, road.refusedAt), road.refusal);
        if (staysOpen) {
            memberballoons::closeAll();
            // The window has to end before the road can return to expectEach. The rows read
            // afterwards then also show that leaving by Cancel wrote nothing.
            fees.pressButton(IDCANCEL);
        }
    }
    // The roads of both languages; the texts are read in the language loaded.
    std::vector<Road> roads()
    {
        // The texts are looked up when roads() is called, so the language must be loaded before
        // that call.
        const QString notAdded = members("FEE_NOT_ADDED_PROMPT");
        const QString membershipNotUpdated = members("FEE_NOT_UPDATED_PROMPT").arg("Membership");
        // Only the name and the amount are typed for this fee; month 1, day 1 and the two zeros
        // are what the window gives when the reminder is not touched.
        const QStringList withSeatFee = kStoredFees + QStringList {"Seat fee|250.00|1|1|0|0"};
        return {
            {"a new fee typed, taken", [](CMemberFeesDlg& f) { type(f, CMemberFeesDlg::Name, "Seat fee"); type(f, CMemberFeesDlg::Amount, "250"); },
                kYes, notAdded, 0, {}, withSeatFee},
            {"a new fee typed, left out", [](CMemberFeesDlg& f) { type(f, CMemberFeesDlg::Name, "Seat fee"); type(f, CMemberFeesDlg::Amount, "250"); },
                kNo, notAdded, 0, {}, kStoredFees},
            {"a new fee typed, back to the window",
                [](CMemberFeesDlg& f) { type(f, CMemberFeesDlg::Name, "Seat fee"); type(f, CMemberFeesDlg::Amount, "250"); },
                kCancel, notAdded, 0, {}, kStoredFees},
            {"a new fee added, then saved",
                [](CMemberFeesDlg& f) {
                    type(f, CMemberFeesDlg::Name, "Seat fee");
                    type(f, CMemberFeesDlg::Amount, "250");
                    // Add has already taken the fields into the list, so nothing is pending and
                    // Save & Close writes without asking.
                    f.pressButton(CMemberFeesDlg::Add);
                },
                kNoQuestion, {}, 0, {}, withSeatFee},
            {"an amount changed, taken",
                [](CMemberFeesDlg& f) {
                    choose(f, 0);
                    // The comma is read as a thousands separator: "1,100" is stored as 1100.00.
                    type(f, CMemberFeesDlg::Amount, "1,100");
                },
                kYes, membershipNotUpdated, 0, {}, {"Membership|1100.00|9|1|0|1", kStoredFees[1]}},
            {"an amount changed, left out",
                [](CMemberFeesDlg& f) {
                    choose(f, 0);
                    type(f, CMemberFeesDlg::Amount, "1,100");
                },
                kNo, membershipNotUpdated, 0, {}, kStoredFees},
            {"the reminder's day changed, taken",
                [](CMemberFeesDlg& f) {
                    choose(f, 0);
                    // Only the day moves, from 9|1 to 9|15; the name, the amount and the month
                    // must come through the update as they were.
                    type(f, CMemberFeesDlg::CivilDay, "15");
                },
                kYes, membershipNotUpdated, 0, {}, {"Membership|1000.00|9|15|0|1", kStoredFees[1]}},
            {"the reminder's month refused, taken",
                [](CMemberFeesDlg& f) {
                    choose(f, 0);
                    type(f, CMemberFeesDlg::CivilMonth, "13");
                },
                kYes, membershipNotUpdated, CMemberFeesDlg::CivilMonth, members("REMINDER_MONTH_NOT_TAKEN"), kStoredFees},
            {"the reminder's month refused, left out",
                [](CMemberFeesDlg& f) {
                    choose(f, 0);
                    // With No the fields are dropped without being judged, so the 13 refused in
                    // the road above raises no balloon here.
                    type(f, CMemberFeesDlg::CivilMonth, "13");
                },
                kNo, membershipNotUpdated, 0, {}, kStoredFees},
            {"a name without an amount", [](CMemberFeesDlg& f) { type(f, CMemberFeesDlg::Name, "Seat fee"); }, kYes,
                notAdded, CMemberFeesDlg::Amount, members("FEE_AMOUNT_MISSING"), kStoredFees},
            {"another fee's name",
                [](CMemberFeesDlg& f) {
                    // Typed in lower case on purpose: names are compared without regard to case,
                    // and the refusal quotes the stored spelling, "Membership".
                    type(f, CMemberFeesDlg::Name, "membership");
                    type(f, CMemberFeesDlg::Amount, "5");
                },
                kYes, notAdded, CMemberFeesDlg::Name, members("FEE_NAME_TAKEN").arg("Membership"), kStoredFees},
            {"a fee shown, nothing changed", [](CMemberFeesDlg& f) { choose(f, 1); }, kNoQuestion, {}, 0, {}, kStoredFees},
            {"a fee deleted, its fields left as they were",
                [](CMemberFeesDlg& f) {
                    choose(f, 0);
                    // The fields still hold the deleted fee's texts, which must not be taken for a
                    // fee typed and not added.
                    f.pressButton(CMemberFeesDlg::Delete);
                },
                kNoQuestion, {}, 0, {}, {kStoredFees[1]}},
        };
    }
};

TEST_F(FeesSaveAndCloseTest, TypedChangedAndRefusedFieldsAreAskedAboutInEnglish)
{
    expectEach(roads());
}

TEST_F(FeesSaveAndCloseTest, TypedChangedAndRefusedFieldsAreAskedAboutInHebrew)
{
    // Must come before any call of members() or roads(), or the expected words would be the
    // English ones.
    useHebrew();
    const auto he = [](const char16_t* text) { return QString::fromUtf16(text); };
    const QString seatNotUpdated = members("FEE_NOT_UPDATED_PROMPT").arg("Seat");
    std::vector<Road> all = roads();
    const std::vector<Road> hebrewReminders = {
        {"the Hebrew reminder's day changed in letters",
            [he](CMemberFeesDlg& f) {
                choose(f, 1);
                // The letters add up to 20 + 1, so the stored day goes from 15 to 21.
                type(f, CMemberFeesDlg::HebrewDay, he(u"כ\"א"));
            },
            kYes, seatNotUpdated, 0, {}, {kStoredFees[0], "Seat|80.00|7|21|1|1"}},
        {"the Hebrew reminder's month spelt in full",
            [he](CMemberFeesDlg& f) {
                choose(f, 1);
                // The full name of the second month counted from Tishri, so the stored month goes
                // from 7 to 2 while the day stays 15.
                type(f, CMemberFeesDlg::HebrewMonth, he(u"מרחשוון"));
            },
            kYes, seatNotUpdated, 0, {}, {kStoredFees[0], "Seat|80.00|2|15|1|1"}},
        {"a Hebrew month cut short",
            [he](CMemberFeesDlg& f) {
                choose(f, 1);
                // The month's name without its last letter: a beginning of a name is refused and
                // not completed to the month it resembles.
                type(f, CMemberFeesDlg::HebrewMonth, he(u"חשוו"));
            },
            kYes, seatNotUpdated, CMemberFeesDlg::HebrewMonth, members("REMINDER_HEBREW_MONTH_NOT_TAKEN"), kStoredFees},
    };
    all.insert(all.end(), hebrewReminders.begin(), hebrewReminders.end());
    expectEach(all);
}

} // namespace
