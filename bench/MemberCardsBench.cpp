// The member cards of a large congregation printed to PDF: 1,000 members
// with their children and personal dates, two cards to an A4 page, from the
// beginning of printing to the written file.
#include "app/CVelmo2App.h"
#include "core/AutoOpenDatabase.h"
#include "core/SQLiteDatabase.h"
#include "members/CPrintMemberCardsDlg.h"
#include "ui/CChkListBox.h"
#include "ui/CPrintPreviewDlg.h"

#include <benchmark/benchmark.h>

#include "support/WindowBenchmarks.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

constexpr int kMembers = 1000;

// Points the shared program at a temporary database for the length of one benchmark. The program
// outlives this object, so the destructor has to take the path override back.
class CardsFile {
public:
    explicit CardsFile(CVelmo2App& app) : app_(app)
    {
        app.databasePathOverride = folder.filePath(QStringLiteral("Velmora2.dat"));
        delete app.OpenDatabase();
        guard_ = std::make_unique<AutoOpenDatabase::AutoIncrement>(&app.database);
        db = app.database.GetDatabase();
        db->BeginTransaction();
        for (int id = 1; id <= kMembers; ++id) {
            // For id = 1 this gives 'Last 1', a birth in 1941 and a wedding in 2001; for id = 1000
            // it gives 'Last 30', 1980 and 2000. The wedding year is padded to two digits because
            // '20' stands before it.
            db->Execute(QStringLiteral("insert into members (id, fname, lname, city, phone, birth, wedding, married, "
                                       "status, parasha) values(%1, 'First %1', 'Last %2', 'Haifa', '04-8%1', "
                                       "'19%3-05-11', '20%4-06-01', 1, %5, 'Noah')")
                            .arg(id)
                            .arg(id % 97)
                            .arg(40 + id % 60)
                            .arg(id % 10, 2, 10, QLatin1Char('0'))
                            .arg(id % 3));
            for (int child = 1; child <= 3; ++child)
                db->Execute(QStringLiteral("insert into members (fname, lname, father_id, birth) values('Child %1', "
                                           "'Last', %2, '2010-0%1-15')")
                                .arg(child)
                                .arg(id));
            // One statement adds three rows for the member. QString::arg replaces every %1 at
            // once, so a single argument serves all three.
            db->Execute(QStringLiteral("insert into member_prefs (member_id, pref, date, comment, hebmonth, hebday) "
                                       "values(%1, 0, '2024-03-01', 'Memorial', 7, 15), (%1, -103, '', '', 0, 0), "
                                       "(%1, 0, '', 'A wish', 100, 0)")
                            .arg(id));
        }
        db->CommitTransaction();
    }
    ~CardsFile()
    {
        // The guard is released before the path is cleared, while the override still names the
        // file it was opened on. Left to the member destructors, it would go only after the
        // clearing.
        guard_.reset();
        app_.databasePathOverride.clear();
    }

    QTemporaryDir folder;
    // Borrowed from the program's database and not deleted here.
    SQLite::Database* db = nullptr;

private:
    CVelmo2App& app_;
    // Held by pointer because it can be made only in the constructor's body, after the database
    // has been opened.
    std::unique_ptr<AutoOpenDatabase::AutoIncrement> guard_;
};

void BM_MemberCardsToPdf(benchmark::State& state)
{
    // Declared before the dialog, so that the dialog is destroyed while the database it uses is
    // still there.
    CardsFile file(*AfxGetApp());
    CPrintMemberCardsDlg cards(nullptr, file.db);
    cards.Create();
    // Entry 0 is passed over, and only entries whose data lies between 1 and 1,000 are checked,
    // which are the ids given to the generated parents.
    for (int entry = 1; entry < cards.memberList()->GetCount(); ++entry)
        if (cards.memberList()->GetItemData(entry) > 0 && cards.memberList()->GetItemData(entry) <= kMembers)
            cards.memberList()->SetCheck(entry, true);
    const QString pdf = file.folder.filePath(QStringLiteral("cards.pdf"));
    for (auto _ : state) {
        // Both answers have to be in place before the button is pressed, because the preview and
        // the print dialog come up during that call. Each one answers the next dialog, so they are
        // given again in every pass.
        Dialog::answerNextModal(CPrintPreviewDlg::ID_PRINT);
        CPrintPreviewDlg::answerNextPrintDialog({true, 0, 0, pdf});
        cards.pressButton(CPrintMemberCardsDlg::Print);
    }
    // Both counters describe the last pass, not a sum: each pass prints to the same path. A file
    // of 2,500,000 bytes is shown as 2.5.
    state.counters["cards"] = double(cards.job().members.size());
    state.counters["MB"] = double(QFileInfo(pdf).size()) / 1e6;
}
BENCHMARK(BM_MemberCardsToPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

// Shared goes with AfxGetApp(), which the benchmark uses instead of building a program.
int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, BenchProgram::Shared); }
