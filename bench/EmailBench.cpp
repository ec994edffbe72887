// A personalised mailing of 5,000 members with their account statements:
// every message's HTML document and its MIME bytes built as the e-mail
// worker builds them, each member with twenty bookkeeping rows.
#include <benchmark/benchmark.h>

#include "support/WindowBenchmarks.h"

#include "app/CVelmo2App.h"
#include "core/AutoOpenDatabase.h"
#include "core/SQLiteDatabase.h"
#include "letters/CLetterMainDlg.h"
#include "letters/MailMessage.h"
#include "ui/CRichTextBox.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>

namespace {

// Times the building of a whole mailing, from preparing it in the letters window to the finished
// bytes of each message. The database is filled and the sender address, subject, text, statement
// option and recipients are all set before the timed loop. Inside it PrepareEmail comes first, and
// then each message's recipients and content are fetched by index and serialised. Nothing is sent
// here.
constexpr int kMembers = 5000;
constexpr int kRowsPerMember = 10; // of each kind: ten payments and ten debts

void fillMembers(SQLite::Database& db)
{
    db.BeginTransaction();
    for (int id = 1; id <= kMembers; ++id) {
        db.Execute(QStringLiteral("insert into members (id, fname, lname, email) values(%1, 'First%1', 'Last%1', "
                                  "'m%1@example.org')")
                       .arg(id));
        for (int n = 0; n < kRowsPerMember; ++n) {
            // The day stays within 1 to 28, so the date is valid in every month, and n moves the
            // month from 1 to 10. Member 1 with n = 9 gets 2024-10-11.
            const QString date = QString::asprintf("%04d-%02d-%02d", 2020 + n % 5, 1 + n, 1 + (id + n) % 28);
            // The ampersand here and the angle brackets in the debts' comments have a meaning of
            // their own in HTML. Over ten rows each, a member has 1000 in payments and 800 in
            // debts.
            db.Execute(QStringLiteral("insert into credits (member_id, main_id, amount, comment, date, reference) "
                                      "values(%1, %1, 100, 'Payment & thanks', '%2', 'CHQ %3')")
                           .arg(id)
                           .arg(date)
                           .arg(n));
            db.Execute(QStringLiteral("insert into debts (member_id, amount, comment, date) "
                                      "values(%1, 80, 'Seat <main hall>', '%2')")
                           .arg(id)
                           .arg(date));
        }
    }
    db.CommitTransaction();
}

void BM_FiveThousandPersonalisedMessagesWithStatements(benchmark::State& state)
{
    QTemporaryDir folder;
    CVelmo2App app;
    app.databasePathOverride = folder.filePath(QStringLiteral("bench.dat"));
    delete app.OpenDatabase();
    AutoOpenDatabase::AutoIncrement guard(&app.database);
    fillMembers(*app.database.GetDatabase());
    app.settings.EmailAccAddress = QStringLiteral("office@shul.example");

    CLetterMainDlg window(nullptr, app.database.GetDatabase());
    window.Create();
    window.subjectBox()->setEditText(QStringLiteral("Dues of [2]"));
    window.editor()->setPlainText(QStringLiteral("Dear [0],\nyour balance is [4].\nThank you."));
    window.pressButton(CLetterMainDlg::AttachStatement);
    window.pressButton(CLetterMainDlg::SelectAll);
    qint64 bytes = 0;
    for (auto _ : state) {
        // Inside the timing on purpose of the measure: preparing is part of the mailing's cost,
        // and the count is read only after it.
        window.PrepareEmail();
        const int count = window.GetMessageCount();
        for (int i = 0; i < count; ++i) {
            MailMessage message;
            message.fromAddress = QStringLiteral("office@shul.example");
            // Declared inside the loop so that each message starts with empty lists. The copy
            // recipients are fetched but not put into the message.
            QStringList cc, ccNames, bcc, bccNames;
            window.GetRecipients(i, message.to, message.toNames, cc, ccNames, bcc, bccNames);
            window.GetMessage(i, message.subject, message.html);
            bytes += message.toBytes().size();
        }
    }
    // Uses the total, so the compiler cannot drop the work that produced it.
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(state.iterations() * kMembers);
}
BENCHMARK(BM_FiveThousandPersonalisedMessagesWithStatements)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, BenchProgram::Own); }
