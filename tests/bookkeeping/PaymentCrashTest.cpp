// A payment with its cheques and receipt is one transaction on the file: a
// process killed at any moment of its saves leaves a sound file in which
// each payment is whole with its receipt, or absent, and the receipt numbers
// run on without a gap. And a payment window destroyed while it is shown,
// with an amount half typed, takes the program down with it no longer.
#include "TestSupport.h"
#include "AppFixture.h"

#include "bookkeeping/CBkAddCreditDlg.h"
#include "bookkeeping/PaymentMeans.h"
#include "bookkeeping/PaymentSave.h"
#include "core/SQLiteDatabase.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>

#include <cstdio>

namespace {

const char* const kFileVariable = "VELMORA_CRASH_FILE";

PaymentEntry chequePayment(int n)
{
    PaymentEntry entry;
    entry.memberId = n % 5;
    entry.means = MeansCheque;
    entry.date = CivilDate(5, 3, 2024);
    entry.receiptDate = entry.date;
    entry.issueReceipt = true;
    entry.comment = QStringLiteral("Payment %1").arg(n);
    entry.cheques = QList<ChequeLine> {};
    for (int i = 0; i < 3; ++i)
        entry.cheques->append({0, Money::fromCents(1000 + n % 97 + i), std::nullopt, QString::number(n * 3 + i), "1",
            "2", "3"});
    return entry;
}

QString scalarOf(SQLite::Database& db, const QString& sql)
{
    std::optional<QString> value;
    db.QueryScalar(sql, value);
    return value.value_or(QStringLiteral("<failed>"));
}

// Run by the test below in a child process, which it kills; never on its own.
TEST(PaymentCrashChild, DISABLED_SavesPaymentsUntilKilled)
{
    SQLite::Database db;
    ASSERT_EQ(db.Open(qEnvironmentVariable(kFileVariable)), 0);
    std::puts("saving");
    std::fflush(stdout);
    for (int n = 0;; ++n) {
        PaymentEntry entry = chequePayment(n);
        PaymentSaveResult result;
        WritePayment(&db, entry, result);
    }
}

class PaymentCrashTest : public AppFixture { };

TEST_F(PaymentCrashTest, AKilledSaveLeavesWholePaymentsAndReceiptNumbersWithoutAGap)
{
    const QString file = app->databasePathOverride;
    ASSERT_FALSE(file.isEmpty());
    QProcessEnvironment environment = testsupport::childTestEnvironment();
    environment.insert(QString::fromLatin1(kFileVariable), file);
    int receipts = 0;
    for (int round = 0; round < 10; ++round) {
        QProcess child;
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
            {"--gtest_filter=PaymentCrashChild.DISABLED_SavesPaymentsUntilKilled", "--gtest_also_run_disabled_tests"});
        QByteArray said;
        while (!said.contains("saving") && child.waitForReadyRead(20000))
            said += child.readAllStandardOutput();
        ASSERT_TRUE(said.contains("saving")) << "the child did not start saving";
        QThread::msleep(20 + QRandomGenerator::global()->bounded(120));
        child.kill(); // SIGKILL
        ASSERT_TRUE(child.waitForFinished(10000));

        SQLite::Database db;
        ASSERT_EQ(db.Open(file), 0);
        EXPECT_EQ(scalarOf(db, "PRAGMA integrity_check"), "ok") << round;
        EXPECT_EQ(scalarOf(db,
                      "SELECT COUNT(*) FROM (SELECT main_id FROM credits GROUP BY main_id HAVING COUNT(*)<>3 OR "
                      "COUNT(DISTINCT receipt_id)<>1 OR COUNT(receipt_id)<>3 OR MIN(id)<>main_id)"),
            "0")
            << round << ": a payment is not whole with its receipt";
        EXPECT_EQ(scalarOf(db,
                      "SELECT COUNT(*) FROM receipts r WHERE r.credit_ids IS NOT (SELECT group_concat(id, ',') FROM "
                      "(SELECT id FROM credits WHERE receipt_id=r.id ORDER BY id)) OR printf('%.2f', r.amount) IS NOT "
                      "(SELECT printf('%.2f', SUM(amount)) FROM credits WHERE receipt_id=r.id)"),
            "0")
            << round << ": a receipt does not match its rows";
        EXPECT_EQ(scalarOf(db, "SELECT COUNT(*) = ifnull(MAX(id), 0) FROM receipts"), "1") << round;
        EXPECT_EQ(scalarOf(db, "SELECT COUNT(DISTINCT main_id) = (SELECT COUNT(*) FROM receipts) FROM credits"), "1");
        const int now = scalarOf(db, "SELECT COUNT(*) FROM receipts").toInt();
        EXPECT_GE(now, receipts);
        receipts = now;
    }
    EXPECT_GT(receipts, 0) << "the children saved nothing before they were killed";
}

// Destroying the window hides it, and the amount losing the focus rewrote
// "." as "0" into a window whose payment part was already gone.
TEST_F(PaymentCrashTest, AShownPaymentWindowDestroyedWithAnAmountHalfTypedClosesQuietly)
{
    execute("INSERT INTO members (id, fname, lname) VALUES (7, 'Moshe', 'Cohen')");
    for (const char* typed : {".", "12+", "3*."}) {
        SCOPED_TRACE(typed);
        auto dialog = std::make_unique<CBkAddCreditDlg>(nullptr, &app->database);
        dialog->m_memberId = 7;
        dialog->Create();
        QApplication::setActiveWindow(dialog.get());
        auto* amount = qobject_cast<QLineEdit*>(dialog->item(CBkAddCreditDlg::Amount));
        amount->setFocus();
        QTest::keyClicks(amount, QString::fromLatin1(typed));
        ASSERT_TRUE(amount->hasFocus());
        dialog.reset();
    }
}

} // namespace
