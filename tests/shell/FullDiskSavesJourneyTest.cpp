// Saves made of statements that stand or fall together, on a disk that has
// no room left: whatever the rollback that follows meets (SQLite may have
// ended the transaction itself), the user is told that the disk is full and
// what to do, not that the file could not be opened; and nothing reaches
// the file.
#include "Journey.h"

#include "FullDiskVfs.h"

#include "aliyot/AliyahSave.h"
#include "aliyot/AliyotList.h"
#include "aliyot/QueuePositions.h"
#include "bookkeeping/CBkAddCreditDlg.h"
#include "bookkeeping/CBkCreditsDlg.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "bookkeeping/PaymentReceipt.h"
#include "bookkeeping/PaymentSave.h"
#include "members/CMembersDlg.h"
#include "members/DeleteMember.h"
#include "members/FeeCharging.h"
#include "members/MemberFeeList.h"
#include "members/MemberSave.h"
#include "members/QueueAssignment.h"
#include "receipts/ReceiptChanges.h"
#include "BalloonOnScreen.h"
#include "ui/CTabST.h"
#include "ui/SaveFailureNotice.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <functional>

namespace {

class FullDiskSavesJourney : public JourneyTest {
protected:
    QString file() const { return app->currentDatabasePath(); }
    // What the office is told when nothing was saved for want of room.
    QString noRoom() const
    {
        return WriteFailureText("NOTHING_SAVED", WriteFailure::NoRoom, QFileInfo(file()).absolutePath());
    }
    static void closeBalloons()
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* balloon = qobject_cast<CBalloonHelp*>(widget))
                balloon->closeBalloon();
    }
};

INSTANTIATE_TEST_SUITE_P(Languages, FullDiskSavesJourney,
    testing::Values(JourneyGround {true, true}, JourneyGround {false, true}), JourneyName);

} // namespace

// A payment added from the bookkeeping window and a member saved from the
// members window, the disk full as OK or Save is pressed: each says there is
// no room, at the button pressed, and stays as it was typed.
TEST_P(FullDiskSavesJourney, APaymentAndAMemberSavedOnAFullDiskSayTheDiskIsFull)
{
    const int payments = scalar("select count(*) from credits");
    const int members = scalar("select count(*) from members");
    const QByteArray bytes = testsupport::fileBytes(file());
    {
        FullDiskVfs disk;
        openThrough(*main, CVelmo2Dlg::BookKeeping, [&](Dialog& window) {
            auto* bookkeeping = qobject_cast<CBookKeepingDlg*>(&window);
            ASSERT_NE(bookkeeping, nullptr);
            CTabST* tabs = bookkeeping->tabs();
            QTest::mouseClick(
                tabs, Qt::LeftButton, {}, tabs->tabOutline(BkPanePayments, false).boundingRect().center());
            openThrough(*bookkeeping->pane(BkPanePayments), CBkCreditsDlg::AddCredit, [&](Dialog& entry) {
                type(entry, CBkAddCreditDlg::MemberIdEdit, QString::number(payer()));
                type(entry, CBkAddCreditDlg::Amount, QStringLiteral("52"));
                disk.fillUpAfter(0);
                entry.pressButton(IDOK);
                EXPECT_FALSE(entry.isEnded()) << "left as typed";
                EXPECT_EQ(BalloonTextAt(entry.item(IDOK)), noRoom());
                EXPECT_GT(disk.failedWrites(), 0) << "the disk was reached";
                closeBalloons();
                disk.fillUpAfter(-1);
            });
        });
        openThrough(*main, CVelmo2Dlg::Members, [&](Dialog& window) {
            type(window, CMembersDlg::FirstName, QStringLiteral("Aharon"));
            type(window, CMembersDlg::LastName, QStringLiteral("Mizrahi"));
            disk.fillUpAfter(0);
            window.pressButton(CMembersDlg::Save);
            EXPECT_EQ(BalloonTextAt(window.item(CMembersDlg::Save)), noRoom());
            EXPECT_EQ(window.GetDlgItemText(CMembersDlg::LastName), QStringLiteral("Mizrahi")) << "left as typed";
            closeBalloons();
            disk.fillUpAfter(-1);
            Dialog::clearPreAnswers();
            Dialog::answerNextModal(IDNO); // the typed record is let go as the window closes
        });
        Dialog::clearPreAnswers();
    }
    EXPECT_EQ(scalar("select count(*) from credits"), payments) << "no payment written";
    EXPECT_EQ(scalar("select count(*) from members"), members) << "no member written";
}

// Every writer whose statements stand or fall together, run on a file whose
// disk has no room left: it fails, and the failure it leaves on the
// connection is the full disk, which the windows tell, not what the rollback
// after it met. The file is as it was.
TEST_P(FullDiskSavesJourney, EveryWriterOfStatementsThatStandTogetherLeavesTheFullDiskAsItsFailure)
{
    const CivilDate day(15, 3, 2024);
    // What the writers work on, written while the disk has room: a fee and
    // the members linked to it, a charge of it, an honour that moves a queue,
    // a payment group without a receipt and a receipt.
    {
        AutoOpenDatabase::AutoIncrement guard(&app->database);
        SQLite::Database* db = app->database.GetDatabase();
        ASSERT_TRUE(SQLite::Database::IsOpen(db));
        MemberFee fee;
        fee.desc = QStringLiteral("Yearly fee");
        fee.amount = Money::fromCents(36000);
        ASSERT_EQ(SaveMemberFees(db, {fee}), 0);
        std::vector<MemberFee> fees;
        ASSERT_EQ(LoadMemberFees(db, fees), 0);
        ASSERT_EQ(fees.size(), 1u);
        const qint64 feeId = fees[0].id;
        execute(QStringLiteral("insert into fees_members (fee_id, member_id) values (%1, 1), (%1, 2)").arg(feeId));
        ASSERT_EQ(ChargeFeesByRate(db, {feeId}, day, QStringLiteral("Fees")), 0);
        // Honours of the first kind move the members' places in the first queue.
        execute("insert or ignore into queue_type (id, desc) values (1, 'Torah')");
        execute("insert into aliot_types_to_queue_type (aliot_types_id, queue_type_id) values (0, 1)");
        AliyahSave honour;
        honour.memberId = 1;
        honour.date = day;
        ASSERT_EQ(WriteAliyah(db, honour), 0);
        execute("insert into credits (id, main_id, member_id, amount, means, date) values (40, 40, 1, 20, -1, "
                "'2024-03-15')");
        execute("insert into receipts (id, member_id, amount, date) values (50, 2, 180, '2024-03-15')");
        execute("update credits set receipt_id=50 where id=1");
    }
    std::vector<MemberFee> fees;
    {
        AutoOpenDatabase::AutoIncrement guard(&app->database);
        ASSERT_EQ(LoadMemberFees(app->database.GetDatabase(), fees), 0);
    }
    const qint64 feeId = fees.at(0).id;
    const qint64 honourId = scalar("select max(id) from aliot");
    ASSERT_GT(honourId, 0);

    // Each writer, with what it is given; nonzero when it reports a failure.
    const struct {
        const char* what;
        std::function<int(SQLite::Database*)> write;
    } writers[] = {
        {"a member saved",
            [](SQLite::Database* db) {
                MemberSave save;
                save.row.fname = QStringLiteral("Aharon");
                save.row.lname = QStringLiteral("Mizrahi");
                return WriteMember(db, save);
            }},
        {"a member deleted", [](SQLite::Database* db) { return DeleteMember(db, 2).result; }},
        {"a payment saved",
            [&](SQLite::Database* db) {
                PaymentEntry entry;
                entry.memberId = 1;
                entry.amount = Money::fromCents(5200);
                entry.date = day;
                PaymentSaveResult result;
                return int(WritePayment(db, entry, result) != PaymentSaveStatus::Saved);
            }},
        {"a payment's receipt issued",
            [&](SQLite::Database* db) {
                ReceiptRequest request;
                request.memberId = 1;
                request.amount = Money::fromCents(2000);
                request.mainId = 40;
                request.date = day;
                return int(IssuePaymentReceipt(db, request) == 0);
            }},
        {"a receipt cancelled",
            [&](SQLite::Database* db) { return int(CancelReceipt(db, 50, day) != CancelResult::Cancelled); }},
        {"an honour saved",
            [&](SQLite::Database* db) {
                AliyahSave honour;
                honour.memberId = 2;
                honour.date = day;
                return WriteAliyah(db, honour);
            }},
        {"an honour deleted", [&](SQLite::Database* db) { return DeleteAliyah(db, honourId, 1); }},
        {"the queue positions after an honour",
            [&](SQLite::Database* db) { return ApplyAliyahToQueuePositions(db, 1, 0, CivilDate(22, 3, 2024)); }},
        {"every queue position worked out again",
            [](SQLite::Database* db) { return RecalculateAllQueuePositions(db); }},
        {"fees charged by their rates",
            [&](SQLite::Database* db) { return ChargeFeesByRate(db, {feeId}, day, QStringLiteral("Fees")); }},
        {"a constant amount charged",
            [&](SQLite::Database* db) {
                return ChargeConstantAmount(db, Money::fromCents(1800), feeId, day, QStringLiteral("Building"));
            }},
        {"the last charge deleted", [](SQLite::Database* db) { return DeleteLastFeeCharge(db); }},
        {"the fee definitions saved",
            [&](SQLite::Database* db) {
                std::vector<MemberFee> edited = fees;
                MemberFee added;
                added.desc = QStringLiteral("Seat fee");
                added.amount = Money::fromCents(10000);
                edited.push_back(added);
                return SaveMemberFees(db, edited);
            }},
        {"queues given to many members",
            [](SQLite::Database* db) {
                QueueAssignment assignment;
                assignment.queueTypes = {1};
                assignment.ignoreQueued = false;
                return AssignQueues(db, assignment);
            }},
    };
    const QByteArray bytes = testsupport::fileBytes(file());
    for (const auto& w : writers) {
        SCOPED_TRACE(w.what);
        FullDiskVfs disk;
        SQLite::Database db;
        ASSERT_EQ(db.Open(file(), SQLite::Database::OpenMode::ReadWrite), 0);
        disk.fillUpAfter(0);
        EXPECT_NE(w.write(&db), 0) << "told as failed";
        EXPECT_GT(disk.failedWrites(), 0) << "the disk was reached";
        EXPECT_EQ(db.GetLastError() & 0xFF, SQLITE_FULL) << "the cause kept: " << db.GetLastError();
        EXPECT_FALSE(db.InTransaction());
        db.Close();
        EXPECT_EQ(testsupport::fileBytes(file()), bytes) << "nothing reached the file";
    }
}
