// What the fee boxes take from the text typed into them: a whole amount or
// sum, thousands separators included, or nothing at all with a balloon at the
// pressed button that says why (never the number the text happens to start
// with).
#include "BoxesAsMet.h"
#include "MemberBalloons.h"
#include "MembersFixture.h"

#include "calendar/LocalClock.h"
#include "members/CChargeFeesDlg.h"
#include "members/CMemberFeesDlg.h"

#include <QTest>

#include <functional>

namespace {

struct FeeBox {
    const char* name;
    // Types the text into the box and presses its button; the text of the
    // balloon at the button, empty when none is shown.
    std::function<QString(const QString& typed)> typeAndPress;
    const char* stored; // the amounts written, as "%.2f", comma-separated
};

class TypedFeeAmountsTest : public MembersFixture {
protected:
    void SetUp() override
    {
        MembersFixture::SetUp();
        LocalClock::setToday(QDate(2025, 4, 10));
        run("insert into members (id, fname, lname, dead, deleted) values(1, 'Avi', 'Cohen', 0, 0)");
        run("insert into member_fees (id, desc, amount) values(1, 'Yearly', 100)");
        run("insert into fees_members (fee_id, member_id) values(1, 1)");
    }
    void TearDown() override
    {
        memberballoons::closeAll();
        feeDefinitions.reset();
        charging.reset();
        MembersFixture::TearDown();
    }

    std::vector<FeeBox> boxes()
    {
        return {
            {"a new fee's amount",
                [this](const QString& typed) {
                    feeDefinitions = std::make_unique<CMemberFeesDlg>(nullptr, db);
                    feeDefinitions->Create();
                    QTest::keyClicks(feeDefinitions->item(CMemberFeesDlg::Name), "Seat");
                    QTest::keyClicks(feeDefinitions->item(CMemberFeesDlg::Amount), typed);
                    feeDefinitions->pressButton(CMemberFeesDlg::Add);
                    const QString balloon = memberballoons::at(*feeDefinitions, CMemberFeesDlg::Add);
                    // A refused fee is still in the fields: Save asks, and No
                    // writes the list without it.
                    meetBoxes([this] { feeDefinitions->pressButton(IDOK); }, [](const MetBox&) { return 1; });
                    return balloon;
                },
                "select group_concat(printf('%.2f', amount)) from member_fees where desc='Seat'"},
            {"the constant amount of a charge",
                [this](const QString& typed) {
                    charging = std::make_unique<CChargeFeesDlg>(nullptr, db);
                    charging->Create();
                    charging->CheckDlgButton(CChargeFeesDlg::ByRate, BST_UNCHECKED);
                    charging->CheckDlgButton(CChargeFeesDlg::ByConstantAmount, BST_CHECKED);
                    QTest::keyClicks(charging->item(CChargeFeesDlg::Amount), typed);
                    Dialog::answerNextModal(IDOK); // what a charge that ran charged
                    charging->pressButton(CChargeFeesDlg::ChargeAll);
                    Dialog::clearPreAnswers();
                    return memberballoons::at(*charging, CChargeFeesDlg::ChargeAll);
                },
                "select group_concat(printf('%.2f', amount)) from debts"},
        };
    }

    std::unique_ptr<CMemberFeesDlg> feeDefinitions;
    std::unique_ptr<CChargeFeesDlg> charging;
};

TEST_F(TypedFeeAmountsTest, EveryFeeBoxTakesTheWholeAmountOrNothing)
{
    struct Case {
        const char* typed;
        const char* stored;  // null: refused
        const char* refusal; // the balloon's key
    } const cases[] = {
        {"1,000.50", "1000.50", nullptr},
        {"12.345", "12.35", nullptr},
        {"100+50", "150.00", nullptr},
        {"12abc", nullptr, "ERROR_INVALID_AMOUNT"},
        {"1/0", nullptr, "ERROR_INVALID_AMOUNT"},
        {"1,00", nullptr, "ERROR_INVALID_AMOUNT"},
        {"1e308", nullptr, "ERROR_INVALID_AMOUNT"},
        {"1000000000", nullptr, "ERROR_AMOUNT_TOO_LARGE"},
    };
    for (const FeeBox& box : boxes()) {
        for (const Case& c : cases) {
            const QString typed = testsupport::inUsersLocale(c.typed);
            SCOPED_TRACE(std::string(box.name) + " " + typed.toStdString());
            run("delete from debts");
            run("delete from fee_charges");
            run("delete from member_fees where desc='Seat'");
            memberballoons::closeAll();
            const QString balloon = box.typeAndPress(typed);
            std::optional<QString> stored;
            db->QueryScalar(QString::fromLatin1(box.stored), stored);
            EXPECT_EQ(stored.value_or(QString()), QString::fromLatin1(c.stored ? c.stored : ""));
            EXPECT_EQ(balloon, c.refusal ? Translate("Accounting", c.refusal) : QString());
        }
    }
}

} // namespace
