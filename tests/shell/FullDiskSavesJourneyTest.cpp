// Saves made of statements that stand or fall together, on a disk that has
// no room left: whatever the rollback that follows meets (SQLite may have
// ended the transaction itself), the user is told that the disk is full and
// what to do, not that the file could not be opened; and nothing reaches
// the file.
#include "Journey.h"

#include "BalloonOnScreen.h"
#include "BoxesAsMet.h"
#include "FirstHallChooser.h"
#include "FullDiskVfs.h"
#include "ScopedSeam.h"

#include "aliyot/AliyahSave.h"
#include "aliyot/AliyotList.h"
#include "aliyot/CAddAliaDlg.h"
#include "aliyot/CAliaTypesDlg.h"
#include "aliyot/CBindAliaDebtTypesDlg.h"
#include "aliyot/CManageQueuesDlg.h"
#include "aliyot/CQueueAliotDlg.h"
#include "aliyot/CQueueTypesDlg.h"
#include "aliyot/QueuePositions.h"
#include "bookkeeping/CBkAddCreditDlg.h"
#include "bookkeeping/CBkAddDebtDlg.h"
#include "bookkeeping/CBkAddTransferDlg.h"
#include "bookkeeping/CBkCreditsDlg.h"
#include "bookkeeping/CBkDebtsDlg.h"
#include "bookkeeping/CBkTransfersDlg.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "bookkeeping/CDebtTypesDlg.h"
#include "bookkeeping/PaymentReceipt.h"
#include "bookkeeping/PaymentSave.h"
#include "display/CPresentorEditDlg.h"
#include "display/PresentorScreens.h"
#include "letters/CLetterMainDlg.h"
#include "members/CChargeFeesDlg.h"
#include "members/CMembersDlg.h"
#include "members/CQueueCollUpdateDlg.h"
#include "members/DeleteMember.h"
#include "members/FeeCharging.h"
#include "members/MemberFeeList.h"
#include "members/MemberSave.h"
#include "members/QueueAssignment.h"
#include "receipts/CBkIssueReceiptDlg.h"
#include "receipts/ReceiptChanges.h"
#include "receipts/ReceiptNumbering.h"
#include "schedule/CDiaryDlg.h"
#include "schedule/CWeeksEventsChild0.h"
#include "schedule/CWeeksEventsDlg.h"
#include "schedule/DiaryWindows.h"
#include "seating/CSeatsMappingDlg.h"
#include "seating/CSeatsMappingWnd.h"
#include "seating/HallBlob.h"
#include "seating/HallRows.h"
#include "ui/CChkListBox.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/CRichTextBox.h"
#include "ui/CTabST.h"
#include "ui/SaveFailureNotice.h"

#include <QComboBox>
#include <QFileInfo>
#include <QRegularExpression>

#include <sqlite3.h>

#include <functional>

namespace {

// The fixture pairs the sentence a user should be told with two ways of getting at what a window
// really said: a balloon at a button or the words of a message box. The tests fill the disk
// through a FullDiskVfs, press a button through the real windows or call a writer directly, then
// compare the words, the count of refused writes and the state of the file. The windows are opened
// and filled in before the disk is full, so that the press itself is what meets the lack of room.
class FullDiskSavesJourney : public JourneyTest {
protected:
    QString file() const { return app->currentDatabasePath(); }
    // What the office is told when nothing was saved for want of room.
    QString noRoom() const
    {
        // The text names the folder that holds the file, not the file: for a database at
        // /data/office.db the path handed over is /data. It is built by the same function for
        // every check, so a test compares whole sentences and not a fragment.
        return WriteFailureText("NOTHING_SAVED", WriteFailure::NoRoom, QFileInfo(file()).absolutePath());
    }
    // Balloons are looked for among all widgets of the application, as a test holds no pointer to
    // the one a press brought up. One left open could be read as the answer to a later press at
    // the same button.
    static void closeBalloons()
    {
        for (QWidget* widget : QApplication::allWidgets())
            if (auto* balloon = qobject_cast<CBalloonHelp*>(widget))
                balloon->closeBalloon();
    }

    // What a window said of a press on a full disk.
    struct Said {
        // The starting values are those of a press that never happened. If an ASSERT leaves one of
        // the nested window functions early, the caller still gets a Said with no text, no failed
        // write and fileAsItWas false, which cannot pass for a good outcome.
        QString text;
        int failedWrites = 0;
        bool fileAsItWas = false;
    };
    // Runs on the window that is open at the press: `press` does what the
    // user does, the disk full from its first write on; what the window said.
    Said pressOnAFullDisk(FullDiskVfs& disk, const std::function<QString()>& press) const
    {
        // The steps keep a strict order: the file is read while nothing is pending, then the disk
        // fills, the press runs, the count is taken, and the disk gets its room back before
        // anything else may write. What the window said has to be read inside `press`, since
        // balloons are closed at the end.
        Said said;
        const QByteArray bytes = testsupport::fileBytes(file());
        // The counter belongs to the disk and runs on through several presses in one window, so
        // the press is measured by the difference: 3 before and 5 after gives 2 for this press.
        const int failedBefore = disk.failedWrites();
        disk.fillUpAfter(0);
        said.text = press();
        said.failedWrites = disk.failedWrites() - failedBefore;
        // Room is given back here so that whatever the window writes or asks later, such as when
        // it closes, does not meet the full disk and add failures that are not part of the press.
        disk.fillUpAfter(-1);
        said.fileAsItWas = testsupport::fileBytes(file()) == bytes;
        closeBalloons();
        // Answers prepared for the press but not used are dropped, so that they do not answer a
        // question of the next press. For the same reason an answer meant for the closing of the
        // window has to be queued after this function returns.
        Dialog::clearPreAnswers();
        return said;
    }

    // The words of the last box a press shows, met as it stands on the
    // screen (not answered ahead) after each question before it was answered
    // Yes: its words as shown, where they are every word a screen reader
    // hears (the box breaks its lines and marks their direction, which no
    // reader says).
    static QString heardBoxAfter(const std::function<void()>& press)
    {
        // A box with more than one button is a question and gets its first button, index 0; a box
        // with a single button is closed with Enter. With a question followed by a failure notice
        // the list holds two boxes, and the last is the notice.
        const QList<MetBox> met
            = meetBoxes(press, [](const MetBox& box) { return box.buttons.size() > 1 ? 0 : pressEnter; });
        if (met.isEmpty())
            return QStringLiteral("(no box)");
        // Whitespace and invisible format characters are removed from both texts before they are
        // compared. "disk is full" broken over two lines and "disk is full" on one line both
        // become "diskisfull", while a missing or different word still shows as a difference.
        const auto unbroken
            = [](QString text) { return text.remove(QRegularExpression(QStringLiteral("[\\s\\p{Cf}]"))); };
        const MetBox& last = met.last();
        // When the spoken and the shown words differ, the spoken ones come back with a prefix. The
        // prefix makes the caller's comparison fail even if the shown words alone were right.
        return unbroken(last.heard) == unbroken(last.text) ? last.text : QStringLiteral("heard: ") + last.heard;
    }
};

// Each TEST_P of this fixture runs twice, once for each ground; the grounds differ in their first
// flag and share the second.
INSTANTIATE_TEST_SUITE_P(Languages, FullDiskSavesJourney,
    testing::Values(JourneyGround {true, true}, JourneyGround {false, true}), JourneyName);

} // namespace

// A payment added from the bookkeeping window and a member saved from the
// members window, the disk full as OK or Save is pressed: each says there is
// no room, at the button pressed, and stays as it was typed.
TEST_P(FullDiskSavesJourney, APaymentAndAMemberSavedOnAFullDiskSayTheDiskIsFull)
{
    // The counts are taken before the disk exists and compared after it is gone, so they also
    // cover what the windows might write while closing, when there is room again.
    const int payments = scalar("select count(*) from credits");
    const int members = scalar("select count(*) from members");
    const QByteArray bytes = testsupport::fileBytes(file());
    {
        // SQLite settles which VFS a connection uses at the moment it is opened, so the disk has
        // to be in place before the windows open the file. It lives in its own block so that the
        // final counts are read without it.
        FullDiskVfs disk;
        openThrough(*main, CVelmo2Dlg::BookKeeping, [&](Dialog& window) {
            auto* bookkeeping = qobject_cast<CBookKeepingDlg*>(&window);
            ASSERT_NE(bookkeeping, nullptr);
            CTabST* tabs = bookkeeping->tabs();
            // A click in the middle of the tab's own outline switches the pane the way a user
            // does, before the pane is asked for its button.
            QTest::mouseClick(
                tabs, Qt::LeftButton, {}, tabs->tabOutline(BkPanePayments, false).boundingRect().center());
            openThrough(*bookkeeping->pane(BkPanePayments), CBkCreditsDlg::AddCredit, [&](Dialog& entry) {
                type(entry, CBkAddCreditDlg::MemberIdEdit, QString::number(payer()));
                type(entry, CBkAddCreditDlg::Amount, QStringLiteral("52"));
                // The entry window is already open and filled in at this point. Filling the disk
                // earlier could let some other write fail first and leave the OK button untested.
                disk.fillUpAfter(0);
                entry.pressButton(IDOK);
                // An entry window that ended would have thrown away the typed payment, so staying
                // open is part of what is promised to the user.
                EXPECT_FALSE(entry.isEnded()) << "left as typed";
                EXPECT_EQ(BalloonTextAt(entry.item(IDOK)), noRoom());
                // Without this check the test could pass on a notice shown for a save that was
                // given up before it wrote anything.
                EXPECT_GT(disk.failedWrites(), 0) << "the disk was reached";
                // The balloon goes and the room comes back while the entry is still open, so the
                // windows close as on an ordinary disk and the members window below starts without
                // an old balloon.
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
            // Old answers go first, so that the IDNO queued next is the one the closing window
            // receives.
            Dialog::clearPreAnswers();
            Dialog::answerNextModal(IDNO); // the typed record is let go as the window closes
        });
        // If the closing window asked nothing, the IDNO is still waiting; it must not answer a
        // question in whatever runs next.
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
        // The fee has no id yet, so after saving it is loaded again to learn the id that the
        // database gave it. The links to members 1 and 2 and the charge are built on that id.
        MemberFee fee;
        fee.desc = QStringLiteral("Yearly fee");
        fee.amount = Money::fromCents(36000);
        ASSERT_EQ(SaveMemberFees(db, {fee}), 0);
        std::vector<MemberFee> fees;
        ASSERT_EQ(LoadMemberFees(db, fees), 0);
        ASSERT_EQ(fees.size(), 1u);
        const qint64 feeId = fees[0].id;
        execute(QStringLiteral("insert into fees_members (fee_id, member_id) values (%1, 1), (%1, 2)").arg(feeId));
        // This charge is what the case that deletes the last charge works on. Without it that
        // writer might have nothing to delete and never reach the disk.
        ASSERT_EQ(ChargeFeesByRate(db, {feeId}, day, QStringLiteral("Fees")), 0);
        // Honours of the first kind move the members' places in the first queue.
        execute("insert or ignore into queue_type (id, desc) values (1, 'Torah')");
        // The link ties kind 0 to queue 1, so that an honour of that kind touches a queue as well
        // as its own table. Several of the writers below depend on there being such positions to
        // change.
        execute("insert into aliot_types_to_queue_type (aliot_types_id, queue_type_id) values (0, 1)");
        AliyahSave honour;
        honour.memberId = 1;
        honour.date = day;
        ASSERT_EQ(WriteAliyah(db, honour), 0);
        // The group's main_id equals its own id, 40, and its amount is 20. The receipt request
        // further down asks for mainId 40 and 2000 cents, which is the same 20.
        execute("insert into credits (id, main_id, member_id, amount, means, date) values (40, 40, 1, 20, -1, "
                "'2024-03-15')");
        execute("insert into receipts (id, member_id, amount, date) values (50, 2, 180, '2024-03-15')");
        // Receipt 50 is tied to payment 1, so cancelling it has a payment to release as well as
        // the receipt to change.
        execute("update credits set receipt_id=50 where id=1");
    }
    // The fees are read again because the vector above ended with its block. The list stays
    // available to the writers below, which capture it by reference and run before the test ends.
    std::vector<MemberFee> fees;
    {
        AutoOpenDatabase::AutoIncrement guard(&app->database);
        ASSERT_EQ(LoadMemberFees(app->database.GetDatabase(), fees), 0);
    }
    const qint64 feeId = fees.at(0).id;
    // The highest id is that of the honour written above; the check for more than zero stops the
    // test if no honour was stored, as deleting nothing would not reach the disk.
    const qint64 honourId = scalar("select max(id) from aliot");
    ASSERT_GT(honourId, 0);

    // Each writer, with what it is given; nonzero when it reports a failure.
    const struct {
        const char* what;
        // The writers report in different ways: an error code, a result structure, a status or a
        // receipt number. Each entry turns its own into an int where nonzero means failure, so a
        // single loop can check them all.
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
                // Anything other than Saved counts as failed; the comparison gives 1 for it and 0
                // for a saved payment.
                return int(WritePayment(db, entry, result) != PaymentSaveStatus::Saved);
            }},
        {"a payment's receipt issued",
            [&](SQLite::Database* db) {
                ReceiptRequest request;
                request.memberId = 1;
                request.amount = Money::fromCents(2000);
                request.mainId = 40;
                request.date = day;
                // Here zero from the writer is the failure, the reverse of the error codes around
                // it, so the comparison turns 0 into 1.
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
                // A copy is edited, leaving the shared list as loaded. It carries the existing fee
                // together with a new one, so the save has to deal with a stored row and a row to
                // insert in one go.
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
    // One reading serves the whole loop. As every writer has to leave these bytes unchanged, each
    // one starts from the same data, and the order of the cases does not matter: the member
    // deleted in one case is still there for the next.
    const QByteArray bytes = testsupport::fileBytes(file());
    for (const auto& w : writers) {
        SCOPED_TRACE(w.what);
        // A new disk and a new connection are made for each writer, the disk first because the
        // connection takes its VFS on opening. Being declared first, the disk is also destroyed
        // last, after the connection that uses it.
        FullDiskVfs disk;
        SQLite::Database db;
        ASSERT_EQ(db.Open(file(), SQLite::Database::OpenMode::ReadWrite), 0);
        // The file is opened while there is still room, so a failure to open cannot be mistaken
        // for the failure of the writer.
        disk.fillUpAfter(0);
        EXPECT_NE(w.write(&db), 0) << "told as failed";
        EXPECT_GT(disk.failedWrites(), 0) << "the disk was reached";
        // The error is read before Close and before any other statement, as either could replace
        // it. Masking with 0xFF leaves the primary code of an extended one: 778, a failed write
        // reported as an I/O error, becomes 10 and not the 13 of SQLITE_FULL, so it would be
        // caught here.
        EXPECT_EQ(db.GetLastError() & 0xFF, SQLITE_FULL) << "the cause kept: " << db.GetLastError();
        // A transaction still open would hold its locks and its unsaved changes on the connection,
        // and the next save over it could not begin one of its own.
        EXPECT_FALSE(db.InTransaction());
        db.Close();
        // The connection is closed first, so that the comparison sees the file as it is left once
        // SQLite has let it go.
        EXPECT_EQ(testsupport::fileBytes(file()), bytes) << "nothing reached the file";
    }
}

// Each window's own writer of statements that stand together, reached as
// the office reaches it and run as the disk fills up: each says that the
// disk is full, in a box or at the button pressed, however the window holds
// the file (a receipt issued is told after the window has let the file go),
// and the file is as it was.
TEST_P(FullDiskSavesJourney, EveryWindowsOwnWriterOnAFullDiskSaysTheDiskIsFull)
{
    // What the windows work on: receipts numbered, a kind of honour of the
    // office's own, a second account to transfer to.
    {
        AutoOpenDatabase::AutoIncrement guard(&app->database);
        ASSERT_TRUE(SetNextReceiptNumber(app->database.GetDatabase(), 1));
    }
    // Kind 1 is added by name because the windows are later searched for "Petichah"; it is the row
    // that the delete, rename and tick cases select.
    execute("insert into aliot_types (id, name) values (1, 'Petichah')");
    // Account 5 may already exist, in which case the row is left as it is; the transfer below
    // needs only that the id can be chosen.
    execute("insert or ignore into bank_accounts (id, name, init_amount) values (5, 'Charity fund', 0)");
    // An honour charged as a debt, whose type the update of past honours sets.
    execute("insert into aliot (id, member_id, type, date) values (900, 1, 0, '2024-03-15')");
    // The debt points at honour 900 through alia_id, which gives the update of past honours a row
    // to work on.
    execute("insert into debts (member_id, amount, date, type, mark, comment, alia_id) values (1, 18, '2024-03-15', 1, "
            "0, '', 900)");

    // The words of a box that the press shows after the answers given.
    const auto boxAfter = [](Dialog& window, int button, QList<int> answers) {
        // One answer is queued for each expected question and a last IDOK for the notice. For a
        // delete with {IDYES} that makes two: if the question appears but no notice follows, one
        // answer is left over, the count is not 0 and "(no box)" comes back in place of the
        // question's own words.
        Dialog::clearPreAnswers();
        for (int answer : answers)
            Dialog::answerNextModal(answer);
        Dialog::answerNextModal(IDOK);
        window.pressButton(button);
        return Dialog::pendingPreAnswers() == 0 ? Dialog::lastShownText() : QStringLiteral("(no box)");
    };
    const auto boxAfterTick = [](QListWidget* list, int row) {
        Dialog::clearPreAnswers();
        Dialog::answerNextModal(IDOK);
        QListWidgetItem* item = list->item(row);
        // The tick is turned to its opposite whatever it was, since Qt announces a change of an
        // item only when the value really differs. There is no button here: the change of the tick
        // is itself the press that makes the window write.
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        return Dialog::pendingPreAnswers() == 0 ? Dialog::lastShownText() : QStringLiteral("(no box)");
    };
    // The nested openings keep every outer window open while `inside` runs, so the pane is used in
    // the setting it has in the office. An ASSERT inside leaves just this function, and the press
    // is then never made.
    const auto inBookkeeping = [&](BkPane tab, const std::function<void(CBkBaseDialog&)>& inside) {
        openThrough(*main, CVelmo2Dlg::BookKeeping, [&](Dialog& window) {
            auto* bookkeeping = qobject_cast<CBookKeepingDlg*>(&window);
            ASSERT_NE(bookkeeping, nullptr);
            inside(*showTab(*bookkeeping, tab));
        });
    };
    const auto inQueueTypes = [&](const std::function<void(CQueueTypesDlg&)>& inside) {
        openThrough(*main, CVelmo2Dlg::QueueAliot, [&](Dialog& queues) {
            openThrough(queues, CQueueAliotDlg::QueueTypes, [&](Dialog& window) {
                auto& types = static_cast<CQueueTypesDlg&>(window);
                ASSERT_GT(types.queueList()->count(), 0);
                // Delete, Update and the ticks all act on the chosen queue type, so a row is
                // chosen before `inside` gets the window; the check above makes sure that row 0
                // exists.
                types.queueList()->setCurrentRow(0);
                inside(types);
            });
        });
    };
    const auto inHonourKinds = [&](const std::function<void(CAliaTypesDlg&)>& inside) {
        openThrough(*main, CVelmo2Dlg::ManageQueues, [&](Dialog& honours) {
            openThrough(honours, CManageQueuesDlg::Add, [&](Dialog& entry) {
                openThrough(entry, CAddAliaDlg::Kinds, [&](Dialog& window) {
                    auto& kinds = static_cast<CAliaTypesDlg&>(window);
                    // The kind is found by its exact name and must be the single match, so that
                    // the cases work on the row added by this test. The queue list must not be
                    // empty either, as the tick case uses its row 0.
                    const QList<QListWidgetItem*> own = kinds.kindList()->findItems("Petichah", Qt::MatchExactly);
                    ASSERT_EQ(own.size(), 1);
                    kinds.kindList()->setCurrentItem(own[0]);
                    ASSERT_GT(kinds.queueList()->count(), 0);
                    inside(kinds);
                });
            });
        });
    };
    // Four windows stand on top of one another here: bookkeeping, the debt entry, the debt types
    // and the honours' defaults. `inside` is handed on as it is and receives the innermost one.
    const auto inHonoursDebtTypes = [&](const std::function<void(Dialog&)>& inside) {
        inBookkeeping(BkPaneDebts, [&](CBkBaseDialog& debts) {
            openThrough(debts, CBkDebtsDlg::AddDebt, [&](Dialog& entry) {
                openThrough(entry, CBkAddDebtDlg::DebtTypes, [&](Dialog& types) {
                    openThrough(types, CDebtTypesDlg::AliaDefaults, inside);
                });
            });
        });
    };

    // Each road opens its own windows, gets everything ready with room on the disk, and makes one
    // press through pressOnAFullDisk. It returns what was said by way of a local, because the
    // window functions in between return nothing.
    const struct {
        const char* what;
        std::function<Said(FullDiskVfs&)> road;
    } roads[] = {
        {"a receipt issued for a payment",
            [&](FullDiskVfs& disk) {
                Said said;
                inBookkeeping(BkPanePayments, [&](CBkBaseDialog& pane) {
                    auto& payments = static_cast<CBkCreditsDlg&>(pane);
                    int row = -1;
                    // The search begins below the heading rows and looks for the amount 180. Had
                    // no row matched, the row would stay -1 and the check below would stop the
                    // road before a wrong payment was selected.
                    for (int r = payments.grid()->GetFixedRowCount(); r < payments.grid()->GetRowCount(); ++r)
                        if (payments.grid()->GetItemText(r, CBkCreditsDlg::ColAmount).toDouble() == 180)
                            row = r;
                    ASSERT_GE(row, 1) << "the payment is listed";
                    payments.grid()->SetFocusCell(row, 1);
                    payments.grid()->SetSelectedRange(row, 0, row, CBkCreditsDlg::ColComment);
                    // The selection is set by code, so the pane is told to bring its buttons up to
                    // date before the receipt button is pressed.
                    payments.UpdateButtons();
                    openThrough(payments, CBkCreditsDlg::IssueReceipt, [&](Dialog& issue) {
                        said = pressOnAFullDisk(disk, [&] {
                            issue.pressButton(CBkIssueReceiptDlg::Issue);
                            // The balloon is read within the press, because pressOnAFullDisk
                            // closes every balloon before it returns.
                            return BalloonTextAt(issue.item(CBkIssueReceiptDlg::Issue));
                        });
                    });
                });
                return said;
            }},
        {"a transfer saved",
            [&](FullDiskVfs& disk) {
                Said said;
                inBookkeeping(BkPaneTransfers, [&](CBkBaseDialog& transfers) {
                    openThrough(transfers, CBkTransfersDlg::AddTransfer, [&](Dialog& entry) {
                        auto* to = qobject_cast<QComboBox*>(entry.item(CBkAddTransferDlg::DestAccount));
                        auto* from = qobject_cast<QComboBox*>(entry.item(CBkAddTransferDlg::SourceAccount));
                        ASSERT_TRUE(to && from);
                        // The two accounts must differ: when the source is account 4 the target is
                        // 5, and for any other source it is 4. The target is picked by its stored
                        // id and not by its place in the list.
                        to->setCurrentIndex(to->findData(from->currentData().toInt() == 4 ? 5 : 4));
                        type(entry, CBkAddTransferDlg::Amount, QStringLiteral("25"));
                        said = pressOnAFullDisk(disk, [&] {
                            entry.pressButton(IDOK);
                            return BalloonTextAt(entry.item(IDOK));
                        });
                    });
                });
                return said;
            }},
        {"a queue type deleted",
            [&](FullDiskVfs& disk) {
                Said said;
                inQueueTypes([&](CQueueTypesDlg& types) {
                    said = pressOnAFullDisk(disk, [&] { return boxAfter(types, CQueueTypesDlg::Delete, {IDYES}); });
                });
                return said;
            }},
        {"a queue type added",
            [&](FullDiskVfs& disk) {
                Said said;
                inQueueTypes([&](CQueueTypesDlg& types) {
                    types.SetDlgItemText(CQueueTypesDlg::NameEdit, QStringLiteral("Seudah"));
                    said = pressOnAFullDisk(disk, [&] { return boxAfter(types, CQueueTypesDlg::Add, {}); });
                    // This runs with room on the disk again. The field is emptied afterwards, so
                    // that the window does not close with a name waiting in it.
                    EXPECT_EQ(types.GetDlgItemText(CQueueTypesDlg::NameEdit), "Seudah") << "the name kept to add again";
                    types.SetDlgItemText(CQueueTypesDlg::NameEdit, QString());
                });
                return said;
            }},
        {"a queue type renamed",
            [&](FullDiskVfs& disk) {
                Said said;
                inQueueTypes([&](CQueueTypesDlg& types) {
                    // The old name is noted before the press, as the list could show the new one
                    // even though the file refused it.
                    const QString before = types.queueList()->item(0)->text();
                    types.SetDlgItemText(CQueueTypesDlg::NameEdit, QStringLiteral("Seudah"));
                    said = pressOnAFullDisk(disk, [&] { return boxAfter(types, CQueueTypesDlg::Update, {}); });
                    EXPECT_EQ(types.queueList()->item(0)->text(), before) << "the list shows what the file holds";
                    types.SetDlgItemText(CQueueTypesDlg::NameEdit, QString());
                });
                return said;
            }},
        {"a kind of honour ticked for a queue type",
            [&](FullDiskVfs& disk) {
                Said said;
                inQueueTypes([&](CQueueTypesDlg& types) {
                    said = pressOnAFullDisk(disk, [&] { return boxAfterTick(types.kindList(), 0); });
                });
                return said;
            }},
        {"a kind of honour deleted",
            [&](FullDiskVfs& disk) {
                Said said;
                inHonourKinds([&](CAliaTypesDlg& kinds) {
                    said = pressOnAFullDisk(disk, [&] { return boxAfter(kinds, CAliaTypesDlg::Delete, {IDYES}); });
                });
                return said;
            }},
        {"a kind of honour added",
            [&](FullDiskVfs& disk) {
                Said said;
                inHonourKinds([&](CAliaTypesDlg& kinds) {
                    kinds.SetDlgItemText(CAliaTypesDlg::NameEdit, QStringLiteral("Seudah"));
                    said = pressOnAFullDisk(disk, [&] { return boxAfter(kinds, CAliaTypesDlg::Add, {}); });
                    EXPECT_EQ(kinds.GetDlgItemText(CAliaTypesDlg::NameEdit), "Seudah") << "the name kept to add again";
                    kinds.SetDlgItemText(CAliaTypesDlg::NameEdit, QString());
                });
                return said;
            }},
        {"a kind of honour renamed",
            [&](FullDiskVfs& disk) {
                Said said;
                inHonourKinds([&](CAliaTypesDlg& kinds) {
                    kinds.SetDlgItemText(CAliaTypesDlg::NameEdit, QStringLiteral("Seudah"));
                    said = pressOnAFullDisk(disk, [&] { return boxAfter(kinds, CAliaTypesDlg::Update, {}); });
                    // The row selected before the press is looked at again by way of the current
                    // item, so this also fails if the refused rename changed the name shown there.
                    EXPECT_EQ(kinds.kindList()->currentItem()->text(), "Petichah") << "the list shows what the file holds";
                    kinds.SetDlgItemText(CAliaTypesDlg::NameEdit, QString());
                });
                return said;
            }},
        {"a queue type ticked for a kind of honour",
            [&](FullDiskVfs& disk) {
                Said said;
                inHonourKinds([&](CAliaTypesDlg& kinds) {
                    said = pressOnAFullDisk(disk, [&] { return boxAfterTick(kinds.queueList(), 0); });
                });
                return said;
            }},
        {"the honours' debt types saved",
            [&](FullDiskVfs& disk) {
                Said said;
                inHonoursDebtTypes([&](Dialog& bindings) {
                    said = pressOnAFullDisk(disk, [&] { return boxAfter(bindings, IDOK, {}); });
                    EXPECT_FALSE(bindings.isEnded()) << "left as set";
                });
                return said;
            }},
        {"the debt types of past honours updated",
            [&](FullDiskVfs& disk) {
                Said said;
                inHonoursDebtTypes([&](Dialog& bindings) {
                    said = pressOnAFullDisk(
                        disk, [&] { return boxAfter(bindings, CBindAliaDebtTypesDlg::RetroactiveUpdate, {IDYES}); });
                });
                return said;
            }},
    };
    for (const auto& road : roads) {
        SCOPED_TRACE(road.what);
        // The result is declared outside the block so that it outlives the disk. The disk and any
        // unused answers are gone before the checks run and before the next road opens its
        // windows.
        Said said;
        {
            FullDiskVfs disk;
            said = road.road(disk);
            Dialog::clearPreAnswers();
        }
        EXPECT_EQ(said.text, noRoom());
        EXPECT_GT(said.failedWrites, 0) << "the disk was reached";
        EXPECT_TRUE(said.fileAsItWas) << "nothing reached the file";
    }
}

// The last writers that told a full disk in general words ("check that there
// is room on the disk and that the file may be written", "please try
// again", "a hall of this name may exist already"), or told nothing, reached
// as the office reaches them and pressed as the disk fills up: each names the
// full disk and what to do, heard from its box as the box stands on the
// screen or shown at the button pressed; what was typed stays; the file is as
// it was. Each window opens once for the presses it takes.
TEST_P(FullDiskSavesJourney, TheLastWritersOnAFullDiskNameTheFullDiskAndKeepWhatWasTyped)
{
    // What the windows work on: a fee charged once, a letter, a hall and a
    // screen of the display, each stored.
    {
        AutoOpenDatabase::AutoIncrement guard(&app->database);
        SQLite::Database* db = app->database.GetDatabase();
        ASSERT_TRUE(SQLite::Database::IsOpen(db));
        execute("insert into member_fees (id, desc, amount) values (1, 'Yearly fee', 360)");
        execute("insert into fees_members (fee_id, member_id) values (1, 1), (1, 2)");
        ASSERT_EQ(
            ChargeConstantAmount(db, Money::fromCents(1800), 1, CivilDate(15, 3, 2024), QStringLiteral("Fees")), 0);
        // The hall is stored without a single object, which is why the seat map case can later
        // expect exactly one after adding a seat.
        ASSERT_TRUE(InsertHallRow(db, QStringLiteral("Main hall"), WriteHallBlob(std::vector<SeatMapObject>()), {}));
    }
    // A charge has to exist, or the button that deletes the last one would have nothing to work
    // on.
    ASSERT_GT(scalar("select count(*) from debts where fee_charge_id is not null"), 0) << "a charge to delete";
    execute("insert into letters (subject, body, plain) values ('Greeting', 'Shalom', 1)");
    execute("insert into presentor_main (name) values ('Shabbat')");
    // The diary opens its letters through this seam, so the real letters window is set in it. The
    // object is a local of the test and has to stay alive through the loop below.
    const testsupport::ScopedSeam letters(DiaryWindows::Letters, DiaryWindows::Opener(&OpenLettersWindow));

    const auto throughBookkeepingDebts = [&](int button, const std::function<void(Dialog&)>& inside) {
        openThrough(*main, CVelmo2Dlg::BookKeeping, [&](Dialog& window) {
            auto* bookkeeping = qobject_cast<CBookKeepingDlg*>(&window);
            ASSERT_NE(bookkeeping, nullptr);
            openThrough(*showTab(*bookkeeping, BkPaneDebts), button, inside);
        });
    };
    const auto throughMain = [&](int button, int next) {
        // Both numbers are captured by value, because the returned function is called long after
        // throughMain has ended and references to its parameters would be dangling. A `next` of 0
        // means that the first window is itself the one wanted.
        return [this, button, next](const std::function<void(Dialog&)>& inside) {
            openThrough(*main, button, [&](Dialog& window) {
                if (next == 0)
                    inside(window);
                else
                    openThrough(window, next, inside);
            });
        };
    };
    // The old text is selected so that the typed keys replace it. Real key presses are used
    // because a QLineEdit reports text as edited by the user only then, not when it is set by
    // code.
    const auto typeInto = [](QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    };

    // A press has two halves that run at different times: `told` while the disk is full, and
    // `kept` after the room has come back and the prepared answers were cleared.
    struct Press {
        const char* what;
        std::function<QString(Dialog&)> told; // does what the user does; what the window told
        std::function<void(Dialog&)> kept; // what was typed or chosen, still there
    };
    // Each window comes with the way to open it and the presses made in it, one after another.
    // Later presses start from what the earlier ones left on the screen, so the order within a
    // list matters.
    const struct {
        const char* window;
        std::function<void(const std::function<void(Dialog&)>&)> open;
        std::vector<Press> presses;
    } windows[] = {
        {"the fee charge",
            [&](const std::function<void(Dialog&)>& inside) {
                throughBookkeepingDebts(CBkDebtsDlg::MemberFees, inside);
            },
            {{"every member charged a constant amount",
                 [&](Dialog& charging) {
                     // The charge by rates is switched off and the constant amount on, so that the
                     // typed 18 is what the button charges.
                     charging.CheckDlgButton(CChargeFeesDlg::ByRate, BST_UNCHECKED);
                     charging.CheckDlgButton(CChargeFeesDlg::ByConstantAmount, BST_CHECKED);
                     type(charging, CChargeFeesDlg::Amount, QStringLiteral("18"));
                     return heardBoxAfter([&] { charging.pressButton(CChargeFeesDlg::ChargeAll); });
                 },
                 [](Dialog& charging) { EXPECT_EQ(charging.GetDlgItemText(CChargeFeesDlg::Amount).toDouble(), 18); }},
                {"the last charge deleted",
                    [](Dialog& charging) {
                        // The charge made in the preparation is still the last one, since the
                        // press before this failed and added none.
                        return heardBoxAfter([&] { charging.pressButton(CChargeFeesDlg::DeleteLastCharge); });
                    },
                    [](Dialog& charging) {
                        EXPECT_TRUE(charging.IsDlgItemEnabled(CChargeFeesDlg::DeleteLastCharge)) << "still there";
                    }}}},
        {"the week's events", throughMain(CVelmo2Dlg::Diary, CDiaryDlg::WeeksEvents),
            {{"the week saved",
                [&](Dialog& window) {
                    auto& week = static_cast<CWeeksEventsDlg&>(window);
                    typeInto(week.shabbatPage()->edit(1105), QStringLiteral("Kiddush"));
                    return heardBoxAfter([&] { week.pressButton(CWeeksEventsDlg::Save); });
                },
                [](Dialog& window) {
                    auto& week = static_cast<CWeeksEventsDlg&>(window);
                    EXPECT_EQ(week.shabbatPage()->edit(1105)->text(), "Kiddush");
                    EXPECT_TRUE(week.shabbatPage()->m_bChanged) << "still to be saved";
                    // The answer is queued here and not in `told`, as pressOnAFullDisk clears the
                    // waiting answers after each press. The same holds for the other windows that
                    // ask about unsaved work on closing.
                    Dialog::answerNextModal(IDNO); // the typed week let go as the window closes
                }}}},
        {"the queues given in bulk", throughMain(CVelmo2Dlg::Members, CMembersDlg::QueuesBulk),
            {{"a queue given to every member",
                [](Dialog& bulk) {
                    static_cast<CQueueCollUpdateDlg&>(bulk).queueList()->SetCheck(0, true);
                    // The choice is set explicitly, so that the outcome does not rest on how the
                    // window opens.
                    bulk.CheckDlgButton(CQueueCollUpdateDlg::IgnoreQueued, BST_UNCHECKED);
                    return heardBoxAfter([&] { bulk.pressButton(IDOK); });
                },
                [](Dialog& bulk) {
                    EXPECT_FALSE(bulk.isEnded()) << "left as set";
                    EXPECT_TRUE(static_cast<CQueueCollUpdateDlg&>(bulk).queueList()->GetCheck(0));
                }}}},
        {"the letters", throughMain(CVelmo2Dlg::Diary, CDiaryDlg::Letters),
            {{"a letter saved",
                 [](Dialog& window) {
                     auto& letters = static_cast<CLetterMainDlg&>(window);
                     letters.subjectBox()->setEditText(QStringLiteral("New year"));
                     letters.editor()->setFocus();
                     QTest::keyClicks(letters.editor(), QStringLiteral("Shanah tovah"));
                     letters.pressButton(CLetterMainDlg::Save);
                     // This window speaks through a balloon at the button, so no box is met and
                     // the text is taken from the button itself.
                     return BalloonTextAt(letters.item(CLetterMainDlg::Save));
                 },
                 [](Dialog& window) {
                     auto& letters = static_cast<CLetterMainDlg&>(window);
                     EXPECT_EQ(letters.subjectBox()->currentText(), "New year");
                     EXPECT_EQ(letters.editor()->toPlainText(), "Shanah tovah");
                     EXPECT_TRUE(letters.isModified()) << "still to be saved";
                 }},
                {"a letter deleted",
                    [](Dialog& window) {
                        auto& letters = static_cast<CLetterMainDlg&>(window);
                        // The letter typed in the press before is still unsaved, so choosing
                        // another one brings up a question first; IDNO gives the typed text up.
                        Dialog::answerNextModal(IDNO); // the typed letter let go for the stored one
                        const int stored = letters.subjectBox()->findText(QStringLiteral("Greeting"));
                        letters.subjectBox()->setCurrentIndex(stored);
                        // Qt sends `activated` for a choice made by the user and not for
                        // setCurrentIndex, so the signal is sent by hand to make the window load
                        // the letter.
                        emit letters.subjectBox()->activated(stored);
                        // If the question about the typed letter was not asked, its IDNO would
                        // still be waiting and would refuse the deletion. Clearing it makes IDYES
                        // the answer that the deletion gets.
                        Dialog::clearPreAnswers();
                        Dialog::answerNextModal(IDYES);
                        letters.pressButton(CLetterMainDlg::DeleteLetter);
                        return BalloonTextAt(letters.item(CLetterMainDlg::DeleteLetter));
                    },
                    [](Dialog& window) {
                        auto& letters = static_cast<CLetterMainDlg&>(window);
                        EXPECT_GE(letters.subjectBox()->findText(QStringLiteral("Greeting")), 0) << "still listed";
                        // The body of the stored letter is still in the editor, which shows that
                        // the window did not empty itself for a deletion that failed.
                        EXPECT_EQ(letters.editor()->toPlainText(), "Shalom");
                    }}}},
        {"the seat map",
            [&](const std::function<void(Dialog&)>& inside) {
                openThrough(*main, CVelmo2Dlg::SeatsMapping, [&](Dialog& editor) {
                    // The chooser is closed and the first hall opened by its command, so the
                    // editor reaches a known hall by the same steps in each run. The name is
                    // checked before any press, as the later cases save over or delete that hall.
                    closeFirstHallChooser();
                    editor.dispatchCommand(CSeatsMappingDlg::FirstHallCommand);
                    ASSERT_EQ(static_cast<CSeatsMappingDlg&>(editor).hallName(), "Main hall");
                    inside(editor);
                });
            },
            {{"a seat added to the hall and the hall saved",
                 [](Dialog& window) {
                     auto& editor = static_cast<CSeatsMappingDlg&>(window);
                     editor.canvas()->hall().append(NewSeatMapObject(SeatMapObject::Seat, 0, 0));
                     // The seat is put straight into the hall's data, past the mouse handling of
                     // the canvas, so the canvas is marked as changed by hand.
                     editor.canvas()->SetModified(true);
                     return heardBoxAfter([&] { editor.dispatchCommand(CSeatsMappingDlg::SaveCommand); });
                 },
                 [](Dialog& window) {
                     auto& editor = static_cast<CSeatsMappingDlg&>(window);
                     // The stored hall was empty, so the one object is the seat added by the
                     // press.
                     EXPECT_EQ(editor.canvas()->hall().objects.size(), 1u);
                     EXPECT_TRUE(editor.canvas()->IsModified()) << "still to be saved";
                 }},
                {"the hall saved under a new name",
                    [](Dialog& editor) {
                        // The window asking for the new name is answered ahead with the name to
                        // type. The notice that follows has no prepared answer, so heardBoxAfter
                        // meets it on the screen.
                        Dialog::answerNextModal(IDOK, QStringLiteral("Small hall"));
                        return heardBoxAfter([&] { editor.dispatchCommand(CSeatsMappingDlg::SaveAsCommand); });
                    },
                    [](Dialog& window) { EXPECT_EQ(static_cast<CSeatsMappingDlg&>(window).hallName(), "Main hall"); }},
                {"the hall deleted",
                    [](Dialog& editor) {
                        // The hall still carries the unsaved seat of the first press. The name
                        // must stay "Main hall" afterwards, as an editor that had let go of the
                        // hall would show a deletion the file never took.
                        return heardBoxAfter([&] { editor.dispatchCommand(CSeatsMappingDlg::DeleteCommand); });
                    },
                    [](Dialog& window) {
                        EXPECT_EQ(static_cast<CSeatsMappingDlg&>(window).hallName(), "Main hall");
                        Dialog::answerNextModal(IDNO); // the added seat let go as the window closes
                    }}}},
        {"the display's screens",
            [&](const std::function<void(Dialog&)>& inside) {
                openThrough(*main, CVelmo2Dlg::Presentation, [&](Dialog& designer) {
                    // The first stored screen is loaded by its command, and the check on its name
                    // makes sure that saving and deleting work on "Shabbat".
                    designer.dispatchCommand(PresentorScreens::kFirstLoadCommand);
                    ASSERT_EQ(static_cast<CPresentorEditDlg&>(designer).screens().currentName(), "Shabbat");
                    inside(designer);
                });
            },
            {{"the screen saved",
                 [](Dialog& designer) {
                     return heardBoxAfter([&] { designer.dispatchCommand(CPresentorEditDlg::SaveCommand); });
                 },
                 [](Dialog&) {}},
                {"the screen saved under a new name",
                    [](Dialog& designer) {
                        Dialog::answerNextModal(IDOK, QStringLiteral("Weekdays"));
                        return heardBoxAfter([&] { designer.dispatchCommand(CPresentorEditDlg::SaveAsCommand); });
                    },
                    [](Dialog& designer) {
                        EXPECT_EQ(static_cast<CPresentorEditDlg&>(designer).screens().currentName(), "Shabbat");
                    }},
                {"the screen deleted",
                    [](Dialog& designer) {
                        return heardBoxAfter([&] { designer.dispatchCommand(CPresentorEditDlg::DeleteCommand); });
                    },
                    [](Dialog& designer) {
                        EXPECT_EQ(static_cast<CPresentorEditDlg&>(designer).screens().currentName(), "Shabbat");
                    }}}},
    };
    for (const auto& window : windows) {
        SCOPED_TRACE(window.window);
        // One disk serves all presses of a window, because its connections are bound to it from
        // their opening. It is full only within each press, and has room while the window opens,
        // between presses and as the window closes.
        FullDiskVfs disk;
        window.open([&](Dialog& opened) {
            for (const Press& press : window.presses) {
                SCOPED_TRACE(press.what);
                const Said said = pressOnAFullDisk(disk, [&] { return press.told(opened); });
                EXPECT_EQ(said.text, noRoom());
                EXPECT_GT(said.failedWrites, 0) << "the disk was reached";
                EXPECT_TRUE(said.fileAsItWas) << "nothing reached the file";
                // The check runs before the next press changes the screen, and may queue the
                // answer that the closing window will need.
                press.kept(opened);
            }
        });
        Dialog::clearPreAnswers();
    }
    // The file was compared right after each press, before the windows closed. These counts are
    // read at the very end, so they also catch a late write: a "Small hall" or "Weekdays" stored
    // while closing would give 2, and a deletion carried out after all would give 0.
    EXPECT_EQ(scalar("select count(*) from letters where subject='Greeting'"), 1);
    EXPECT_EQ(scalar("select count(*) from seats_mapping"), 1);
    EXPECT_EQ(scalar("select count(*) from presentor_main"), 1);
}
