// Every question before a deletion or an overwrite answers No to a hasty
// Enter: the question shows as the user meets it, Enter is pressed on it, and
// what it was about is still there.
#include "AppFixture.h"
#include "EnterAtTheQuestion.h"

#include "aliyot/CMinyanListDlg.h"
#include "aliyot/MinyanList.h"
#include "bookkeeping/CBkListPane.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "bookkeeping/CDebtTypesDlg.h"
#include "display/CPresentorEditDlg.h"
#include "letters/CLetterMainDlg.h"
#include "members/DebtTypes.h"
#include "members/CChargeFeesDlg.h"
#include "members/CMembersDlg.h"
#include "members/FeeCharging.h"
#include "platform/widgets/CGridCtrl.h"
#include "schedule/CWeeksEventsDlg.h"
#include "seating/CSeatsMappingDlg.h"
#include "seating/HallBlob.h"
#include "seating/HallRows.h"
#include "seating/SeatMapObject.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/CTabST.h"

#include <QApplication>
#include <QComboBox>
#include <QListWidget>
#include <QTest>

#include <functional>

namespace {

// Holds what the bookkeeping questions share. The other questions open their windows in the table
// of the test itself.
class QuestionsBeforeLossTest : public AppFixture {
protected:
    SQLite::Database* db() { return app->database.GetDatabase(); }

    // The bookkeeping tab's first row, chosen and deleted as the user does.
    void deleteOnTab(BkPane tab, int deleteButton)
    {
        // Opens the whole bookkeeping window, since the pane and its tab belong to it. The window
        // is local, so each call starts from the rows then in the file.
        CBookKeepingDlg window(nullptr, &app->database);
        window.Create();
        CTabST* tabs = window.tabs();
        // The tab is clicked at the middle of its drawn outline, which takes the same path as the
        // user's mouse.
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabOutline(tab, false).boundingRect().center());
        // The cast is unchecked, so only tabs whose pane is a CBkListPane may be passed. The test
        // passes payments, debts and expenses.
        auto* pane = static_cast<CBkListPane*>(window.pane(tab));
        // Shows the rows of all dates, so that the row looked for doesn't depend on the period the
        // pane opens with.
        pane->pressButton(CBkListPane::AllDates);
        // Row 0 is the heading, so more than one row means that there is an entry to delete. A
        // failure here leaves only this helper; the test then also reports that no question was
        // asked.
        ASSERT_GT(pane->grid()->GetRowCount(), 1);
        pane->grid()->SetFocusCell(1, 1);
        pane->pressButton(deleteButton);
        window.EndDialog(IDCANCEL);
    }
};

// Each row of the table puts its data in the file, brings up one question and names a count that
// must still be 1 after Enter. The rows share one file and nothing is removed between them, so a
// new row must not add to a table that another row counts in full.
TEST_F(QuestionsBeforeLossTest, EnterAnswersNoAndKeepsWhatTheQuestionWasAbout)
{
    const struct {
        const char* what;
        const char* data;
        // Returns nothing because the ASSERT macros inside leave the function with a plain return.
        // They end only this step, and the loop goes on to its checks.
        std::function<void()> ask;
        const char* kept; // counts the one row the question was about
    } questions[] = {
        {"a member", "INSERT INTO members (id, fname, lname, deleted, dead) VALUES (2, 'Avi', 'Cohen', 0, 0)",
            [this] {
                CMembersDlg window(nullptr, &app->database);
                window.Create();
                ASSERT_TRUE(window.LoadMember(2));
                window.pressButton(CMembersDlg::Delete);
            },
            "SELECT count(*) FROM members WHERE id=2 AND deleted=0"},
        {"a payment",
            "INSERT INTO credits (id, main_id, member_id, amount, means, date) VALUES (1, 1, 0, 36, -1, date('now'))",
            [this] { deleteOnTab(BkPanePayments, 1086); }, "SELECT count(*) FROM credits"},
        {"a debt", "INSERT INTO debts (member_id, amount, date, type, mark) VALUES (0, 18, date('now'), 0, 0)",
            [this] { deleteOnTab(BkPaneDebts, 1086); }, "SELECT count(*) FROM debts"},
        {"an expense", "INSERT INTO expenses (amount, date, paid) VALUES (50, date('now'), 0)",
            [this] { deleteOnTab(BkPaneExpenses, 1086); }, "SELECT count(*) FROM expenses"},
        {"a debt type", "INSERT INTO debt_types (id, name) VALUES (1, 'Kiddush')",
            [this] {
                // Unlike the windows that load their own rows, this one is given its names and
                // codes before Create.
                CDebtTypesDlg window(nullptr, db());
                LoadDebtTypes(db(), window.mTypeNames, window.mTypeCodes);
                window.Create();
                auto* list = qobject_cast<QListWidget*>(window.item(CDebtTypesDlg::TypeList));
                list->setCurrentItem(list->findItems(QStringLiteral("Kiddush"), Qt::MatchExactly).value(0));
                window.pressButton(CDebtTypesDlg::Delete);
            },
            "SELECT count(*) FROM debt_types"},
        {"a letter", "INSERT INTO letters (subject, body, plain) VALUES ('Purim', 'Chag sameach', 1)",
            [this] {
                CLetterMainDlg window(nullptr, db());
                window.Create();
                const int index = window.subjectBox()->findText(QStringLiteral("Purim"));
                window.subjectBox()->setCurrentIndex(index);
                // Called directly, because in Qt setCurrentIndex does not emit activated, the
                // signal for a choice made by the user.
                window.OnSubjectSelected(index);
                window.pressButton(CLetterMainDlg::DeleteLetter);
            },
            "SELECT count(*) FROM letters"},
        {"a display screen", "INSERT INTO presentor_main (name) VALUES ('Shabbat')",
            [this] {
                CPresentorEditDlg window(nullptr, db());
                window.Create();
                // Deletion works on the screen loaded last, so loading has to succeed before it is
                // asked for.
                ASSERT_TRUE(window.screens().LoadPresentation(QStringLiteral("Shabbat")));
                window.screens().DeletePresentation();
            },
            "SELECT count(*) FROM presentor_main"},
        {"a hall", "SELECT 1",
            [this] {
                // The hall's map is a blob built in code, so it is inserted here and not by the
                // data string. That string is "SELECT 1", which changes nothing, because the loop
                // executes one for each question.
                ASSERT_TRUE(InsertHallRow(db(), QStringLiteral("Main"),
                    WriteHallBlob(std::vector {NewSeatMapObject(SeatMapObject::Seat, 0, 0)}), {}));
                CSeatsMappingDlg window(nullptr, &app->database);
                window.Create();
                // Stopped before the hall is loaded, so that the timer can't fire while the
                // question waits for its answer.
                window.KillTimer(0);
                window.LoadHall(QStringLiteral("Main"));
                window.DeleteHall();
            },
            "SELECT count(*) FROM seats_mapping"},
        {"a minyan", "INSERT INTO Minyan (MinyanId, Name, ValidateShabbat) VALUES (1, 'Vatikin', 0)",
            [this] {
                // Declared before the window, so it is destroyed after it.
                MinyanList minyanim;
                LoadMinyanList(minyanim, db());
                CMinyanListDlg window(nullptr, minyanim, db());
                window.Create();
                window.list()->setCurrentRow(0);
                window.pressButton(CMinyanListDlg::Delete);
            },
            "SELECT count(*) FROM Minyan"},
        {"the week's events", "SELECT 1",
            [this] {
                // No row is counted for this question, hence the null below: only the question and
                // its answer are checked.
                CWeeksEventsDlg window(nullptr, db());
                window.Create();
                window.pressButton(CWeeksEventsDlg::Delete);
            },
            nullptr},
        {"the last fee charge",
            "INSERT INTO members (id, fname, lname, deleted, dead) VALUES (1, 'Dan', 'Levi', 0, 0); "
            "INSERT INTO member_fees (id, desc, amount) VALUES (1, 'Yearly', 100); "
            "INSERT INTO fees_members (fee_id, member_id) VALUES (1, 1)",
            [this] {
                // There has to be a charge before the last one can be deleted. The data above
                // gives member 1 the yearly fee of 100, and charging it makes the one row in
                // fee_charges that is counted afterwards.
                ASSERT_EQ(ChargeFeesByRate(db(), {1}, CivilDate {10, 4, 2025}, QStringLiteral("Yearly")), 0);
                CChargeFeesDlg window(nullptr, db());
                window.Create();
                window.pressButton(CChargeFeesDlg::DeleteLastCharge);
            },
            "SELECT count(*) FROM fee_charges"},
    };
    AutoOpenDatabase::AutoIncrement guard(&app->database);
    for (const auto& question : questions) {
        SCOPED_TRACE(question.what);
        // The text may hold several statements, as for the fee charge.
        execute(QString::fromUtf8(question.data));
        // Runs the step and presses Enter on the question it brings up; gives back the question's
        // text, empty if none came, and the answer that Enter gave.
        const auto [asked, answer] = enterAtTheQuestion(question.ask);
        EXPECT_FALSE(asked.isEmpty()) << "no question was asked";
        EXPECT_EQ(answer, IDNO);
        // The count catches a window that deletes in spite of the No. For the member it also
        // requires deleted=0, so a row merely marked as deleted counts as lost.
        if (question.kept)
            EXPECT_EQ(scalar(QString::fromUtf8(question.kept)), 1) << "the one row is still there";
    }
}

} // namespace
