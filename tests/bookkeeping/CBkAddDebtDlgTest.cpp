// The debt entry on a real data file, driven through its controls: the
// amounts it takes, the member by number or by name, the links of an edited
// debt kept, a type the list no longer names kept, a vanished debt refused.
#include "BalloonOnScreen.h"
#include "BookkeepingFixture.h"

#include "bookkeeping/CBkAddDebtDlg.h"
#include "calendar/LocalClock.h"
#include "ui/CACEdit.h"

#include <QAbstractItemModel>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>

namespace {

// The tests share one shape: open() shows the window over a small data file, its controls are set
// and its buttons pressed, and debts() reads the table back as one line of text. What is checked
// is the stored row and the balloon, not the dialog's inner steps.
class CBkAddDebtDlgTest : public BookkeepingFixture {
protected:
    void SetUp() override
    {
        BookkeepingFixture::SetUp();
        LoadLanguageFile(program.file("Languages/English.xml"));
        // A new debt takes its date from the clock, so the day is pinned; the stored row is
        // expected to read 2024-03-05.
        LocalClock::setToday(QDate(2024, 3, 5));
        execute("INSERT OR REPLACE INTO members (id, fname, lname, sex, deleted, dead) VALUES "
                "(0, 'Guest', '', 0, 0, 0), (7, 'Moshe', 'Cohen', 0, 0, 0), (8, 'Sarah', 'Cohen', 1, 0, 0), "
                "(9, 'Dan', 'Levi', 0, 0, 0)");
        // Row 1 is reached in the type list as code 4, which keeps it apart from the built-in code
        // 1; debts.type holds the code, not the row id.
        execute("INSERT INTO debt_types (id, name) VALUES (1, 'Kiddush')"); // code 4
    }
    void TearDown() override
    {
        LocalClock::setToday(QDate());
        app->settings.HideWomenFromLists = false;
        BookkeepingFixture::TearDown();
    }
    // The two ids are set before Create, which fills the controls from them. A debtId of 0 enters
    // a new debt, any other opens that debt for editing, and a memberId of -1 means no member is
    // chosen, since 0 is the guest.
    std::unique_ptr<CBkAddDebtDlg> open(int memberId = 7, int debtId = 0)
    {
        auto dialog = std::make_unique<CBkAddDebtDlg>(nullptr, &app->database);
        dialog->mMemberId = memberId;
        dialog->mDebtId = debtId;
        dialog->Create();
        return dialog;
    }
    QComboBox* types(CBkAddDebtDlg& dialog) const
    {
        return qobject_cast<QComboBox*>(dialog.item(CBkAddDebtDlg::DebtType));
    }
    // QCompleter::model() is the full source model, so the texts do not depend on what is typed in
    // the edit. The cast is unchecked: the widget passed must be a CACEdit.
    static QStringList suggestions(QWidget* edit)
    {
        const QAbstractItemModel* model = static_cast<CACEdit*>(edit)->suggestions()->model();
        QStringList texts;
        for (int row = 0; row < model->rowCount(); ++row)
            texts << model->index(row, 0).data().toString();
        return texts;
    }
    // Takes one SQL expression and joins its value for the debts in id order, as "450.0;20.0". An
    // empty table gives NULL, read here as an empty text. A NULL inside a || chain would make the
    // whole row vanish from the result, so nullable columns need ifnull.
    QString debts(const QString& columns)
    {
        return text(QStringLiteral("SELECT group_concat(r, ';') FROM (SELECT %1 AS r FROM debts ORDER BY id)").arg(columns));
    }
};

TEST_F(CBkAddDebtDlgTest, AmountsFromOneCentUpAreTakenAndSumsWorkedOut)
{
    // The second text is how SQLite writes the stored number, so 100+50 is read back as 150.0;
    // nullptr marks an input that must be refused.
    const std::pair<const char*, const char*> cases[] = {
        {"0.01", "0.01"}, {"100+50", "150.0"}, {" 36 ", "36.0"}, {"0.009", nullptr}, {"0", nullptr}, {"", nullptr},
        {"-5", nullptr}, {"abc", nullptr}};
    for (const auto& [typed, stored] : cases) {
        // Rows and balloons of the case before would otherwise answer for this one.
        execute("DELETE FROM debts");
        closeBalloons();
        auto dialog = open();
        dialog->SetDlgItemText(CBkAddDebtDlg::Amount, QString::fromLatin1(typed));
        dialog->pressButton(IDOK);
        EXPECT_EQ(dialog->isEnded(), stored != nullptr) << typed;
        EXPECT_EQ(debts("amount"), QString::fromLatin1(stored ? stored : "")) << typed;
        if (!stored) {
            // Only text that is no number gets the invalid message; empty, 0, -5 and 0.009 are all
            // told as below one cent. Comparing through std::string compares the letters, not the
            // pointers.
            EXPECT_EQ(balloonText(), Translate("Accounting", typed == std::string("abc") ? "ERROR_INVALID_AMOUNT" : "ERROR_AMOUNT_BELOW_A_CENT")) << typed;
            EXPECT_EQ(BalloonTextAt(dialog->item(CBkAddDebtDlg::Amount)), balloonText()) << "at the amount field: " << typed;
        }
    }
}

TEST_F(CBkAddDebtDlgTest, ADebtIsStoredWithItsDateTypeAndCommentAndAddKeepsDateAndType)
{
    auto dialog = open();
    EXPECT_EQ(dialog->GetDlgItemText(CBkAddDebtDlg::LastName), "Cohen");
    dialog->SetDlgItemText(CBkAddDebtDlg::Amount, "18");
    types(*dialog)->setCurrentIndex(types(*dialog)->findData(4));
    dialog->SetDlgItemText(CBkAddDebtDlg::Comment, "  Don't forget the 'Kiddush'  ");
    dialog->pressButton(CBkAddDebtDlg::Add);
    // The blanks around the comment are gone while its quotes are stored as typed, and a new debt
    // starts unmarked.
    EXPECT_EQ(debts("member_id || '|' || amount || '|' || type || '|' || date || '|' || comment || '|' || mark"),
        "7|18.0|4|2024-03-05|Don't forget the 'Kiddush'|0");
    // Set already by Add, while the window is still open for the next debt.
    EXPECT_TRUE(dialog->mSaved);
    EXPECT_EQ(dialog->GetDlgItemText(CBkAddDebtDlg::MemberIdEdit), "");
    EXPECT_EQ(dialog->GetDlgItemText(CBkAddDebtDlg::Amount), "");
    EXPECT_EQ(types(*dialog)->currentData().toInt(), 4);
    dialog->SetDlgItemText(CBkAddDebtDlg::Amount, "5");
    dialog->pressButton(IDOK); // no member chosen: nothing is saved, and the window says why
    EXPECT_FALSE(dialog->isEnded());
    EXPECT_EQ(balloonText(), Translate("Global", "NO_MEMBER_CHOSEN"));
    EXPECT_EQ(dialog->focusWidget(), dialog->item(CBkAddDebtDlg::MemberIdEdit));
    EXPECT_EQ(debts("amount"), "18.0");
    closeBalloons();

    // The debt just added is row 1. Opened by its id alone, it shows the update title and offers
    // no Add.
    auto edited = open(-1, 1);
    EXPECT_EQ(edited->GetDlgItemText(CBkAddDebtDlg::Comment), "Don't forget the 'Kiddush'");
    EXPECT_EQ(edited->windowTitle(), Translate("Accounting", "UPDATE_DEBT"));
    EXPECT_FALSE(edited->IsDlgItemEnabled(CBkAddDebtDlg::Add));
}

TEST_F(CBkAddDebtDlgTest, TheGuestAndAWomanHiddenFromTheListsCanBeChosenByNumber)
{
    app->settings.HideWomenFromLists = true;
    auto dialog = open(-1);
    EXPECT_FALSE(suggestions(dialog->item(CBkAddDebtDlg::LastName)).contains("Cohen Sarah"));
    EXPECT_TRUE(suggestions(dialog->item(CBkAddDebtDlg::LastName)).contains("Cohen Moshe"));
    auto* number = qobject_cast<QLineEdit*>(dialog->item(CBkAddDebtDlg::MemberIdEdit));
    // Hiding works on the name suggestions only, so a number still reaches Sarah. The guest's 0
    // must count as a member and not as an empty choice.
    for (const char* id : {"8", "0"}) {
        number->setText(QString::fromLatin1(id));
        // QLineEdit::setText does not emit editingFinished, so the test sends what leaving the
        // field would.
        emit number->editingFinished();
        EXPECT_EQ(dialog->mMemberId, QString::fromLatin1(id).toInt());
    }
    EXPECT_EQ(dialog->GetDlgItemText(CBkAddDebtDlg::FirstName), "Guest");
    number->setText("55"); // no such member: the guest stays held
    emit number->editingFinished();
    EXPECT_EQ(dialog->mMemberId, 0);
    dialog->SetDlgItemText(CBkAddDebtDlg::Amount, "10");
    // The field names no member, so OK saves none, not the guest held before.
    dialog->pressButton(IDOK);
    EXPECT_FALSE(dialog->isEnded());
    EXPECT_EQ(balloonText(), Translate("Global", "NO_SUCH_MEMBER_NUMBER").arg(55));
    EXPECT_EQ(text("SELECT count(*) FROM debts"), "0");
    closeBalloons();
    number->setText("0");
    dialog->pressButton(IDOK);
    EXPECT_EQ(debts("member_id"), "0");
}

TEST_F(CBkAddDebtDlgTest, ChoosingTwoFamiliesOffersTheFirstNamesOfBoth)
{
    auto dialog = open(-1);
    auto* last = static_cast<CACEdit*>(dialog->item(CBkAddDebtDlg::LastName));
    // Read once before the first choice; choose() takes a position in this list.
    const QStringList names = suggestions(last);
    last->choose(names.indexOf("Cohen Moshe"));
    EXPECT_EQ(dialog->mMemberId, 7);
    last->choose(names.indexOf("Levi Dan"));
    EXPECT_EQ(dialog->mMemberId, 9);
    // Sarah was not chosen herself: she is offered only because the Cohens were chosen first, and
    // Levi coming second has not pushed them out.
    const QStringList first = suggestions(dialog->item(CBkAddDebtDlg::FirstName));
    EXPECT_TRUE(first.contains("Sarah") && first.contains("Dan")) << first.join(',').toStdString();
}

TEST_F(CBkAddDebtDlgTest, EditingKeepsTheLinksAndATypeNoLongerListed)
{
    // Debt 1 carries fee links and the paid mark; debt 2 has an alia link and type 99, which the
    // list does not hold.
    execute("INSERT INTO debts (id, member_id, amount, type, date, alia_id, mark, fee_id, fee_charge_id) VALUES "
            "(1, 7, 500, 1, '2024-01-01', NULL, 1, 3, 12), (2, 7, 20, 99, '2024-01-02', 5, 0, NULL, NULL)");
    {
        auto dialog = open(-1, 1);
        dialog->SetDlgItemText(CBkAddDebtDlg::Amount, "450");
        dialog->pressButton(IDOK);
        EXPECT_TRUE(dialog->isEnded());
    }
    {
        auto dialog = open(-1, 2);
        EXPECT_EQ(types(*dialog)->currentIndex(), -1);
        dialog->SetDlgItemText(CBkAddDebtDlg::Comment, "kept");
        dialog->pressButton(IDOK);
    }
    // Only the amount of debt 1 and the comment of debt 2 were edited, so the rest must read as
    // inserted, the old dates included, although today is pinned to a later day.
    EXPECT_EQ(debts("amount || '|' || type || '|' || date || '|' || ifnull(alia_id, '-') || '|' || mark || '|' || "
                    "ifnull(fee_id, '-') || '|' || ifnull(fee_charge_id, '-')"),
        "450.0|1|2024-01-01|-|1|3|12;20.0|99|2024-01-02|5|0|-|-");
    auto dialog = open(-1, 2);
    types(*dialog)->setCurrentIndex(types(*dialog)->findData(2));
    // Qt emits activated only for a user's own choice, not for setCurrentIndex, so it is sent by
    // hand.
    emit types(*dialog)->activated(types(*dialog)->currentIndex());
    dialog->pressButton(IDOK);
    EXPECT_EQ(text("SELECT type FROM debts WHERE id=2"), "2");
}

TEST_F(CBkAddDebtDlgTest, SavingADebtThatIsGoneOrAFailedWriteIsToldAndKeepsTheForm)
{
    auto gone = open(-1, 42);
    EXPECT_EQ(gone->windowTitle(), Translate("Accounting", "UPDATE_DEBT"));
    // A valid member and amount leave the missing row 42 as the only reason to refuse.
    gone->SetDlgItemText(CBkAddDebtDlg::MemberIdEdit, "7");
    emit qobject_cast<QLineEdit*>(gone->item(CBkAddDebtDlg::MemberIdEdit))->editingFinished();
    gone->SetDlgItemText(CBkAddDebtDlg::Amount, "10");
    gone->pressButton(IDOK);
    EXPECT_FALSE(gone->isEnded());
    EXPECT_FALSE(gone->mSaved);
    EXPECT_EQ(balloonText(), Translate("Global", "DB_ACCESS_ERROR"));
    EXPECT_EQ(debts("id"), "");
    closeBalloons();

    // The trigger aborts any insert from here on, so Add fails in the database itself; the amount
    // stays, where a successful Add would have cleared it.
    execute("CREATE TRIGGER no_debts BEFORE INSERT ON debts BEGIN SELECT RAISE(ABORT, 'full'); END");
    auto dialog = open();
    dialog->SetDlgItemText(CBkAddDebtDlg::Amount, "10");
    dialog->pressButton(CBkAddDebtDlg::Add);
    EXPECT_EQ(balloonText(), Translate("Global", "DB_ACCESS_ERROR"));
    EXPECT_EQ(dialog->GetDlgItemText(CBkAddDebtDlg::Amount), "10");
}

TEST_F(CBkAddDebtDlgTest, TheGiftPresetFillsAmountAndComment)
{
    // 1800 cents are shown in the field with two decimals, as 18.00.
    app->settings.Gift_Amount = Money::fromCents(1800);
    app->settings.Gift_Comment = "Gift";
    auto dialog = open();
    dialog->pressButton(CBkAddDebtDlg::GiftPreset);
    EXPECT_EQ(dialog->GetDlgItemText(CBkAddDebtDlg::Amount), "18.00");
    EXPECT_EQ(dialog->GetDlgItemText(CBkAddDebtDlg::Comment), "Gift");
}

} // namespace
