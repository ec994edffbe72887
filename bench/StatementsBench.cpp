// Account statements and printed letters over a large file: the HTML
// statement of a member with 10,000 bookkeeping rows, as every e-mailed
// letter writes it, and 1,000 personalised letter pages laid out on a
// measure-only context, as the preview's check of what fits does.
#include <benchmark/benchmark.h>

#include "support/WindowBenchmarks.h"

#include "app/CVelmo2App.h"
#include "core/AutoOpenDatabase.h"
#include "core/SQLiteDatabase.h"
#include "letters/CLetterMainDlg.h"
#include "platform/CDC.h"
#include "ui/CPrintInfo.h"
#include "ui/CRichTextBox.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>

namespace {

constexpr int kRows = 10000;
constexpr int kMembers = 1000;

QString dateOf(int n) { return QString::asprintf("%04d-%02d-%02d", 2015 + n % 10, 1 + n % 12, 1 + n % 28); }

void fillRows(SQLite::Database& db)
{
    db.BeginTransaction();
    for (int id = 1; id <= kMembers; ++id)
        db.Execute(QStringLiteral("insert into members (id, fname, lname, address, city) values(%1, 'First%1', "
                                  "'Last%1', '%1 Herzl St.', 'Haifa')")
                       .arg(id));
    db.Execute("insert into aliot (id, member_id, type, date) values (1, 1, 3, '2020-05-09')");
    for (int n = 0; n < kRows / 2; ++n) {
        db.Execute(QStringLiteral("insert into credits (member_id, main_id, amount, comment, date, reference) "
                                  "values(1, %1, %2, 'Payment & thanks', '%3', 'CHQ %1')")
                       .arg(n + 1)
                       .arg(n % 50 == 0 ? -20 : 100)
                       .arg(dateOf(n)));
        db.Execute(QStringLiteral("insert into debts (member_id, amount, comment, date, alia_id) "
                                  "values(1, 80, 'Aliyah <Shabbat>', '%1', %2)")
                       .arg(dateOf(n * 7))
                       .arg(n % 3 == 0 ? QStringLiteral("1") : QStringLiteral("NULL")));
    }
    db.CommitTransaction();
}

struct Program {
    QTemporaryDir folder;
    CVelmo2App app;
    std::optional<AutoOpenDatabase::AutoIncrement> guard;

    Program()
    {
        app.databasePathOverride = folder.filePath(QStringLiteral("bench.dat"));
        delete app.OpenDatabase();
        guard.emplace(&app.database);
        fillRows(*app.database.GetDatabase());
    }
};

void BM_StatementHtmlOf10000Rows(benchmark::State& state)
{
    Program program;
    CLetterMainDlg window(nullptr, program.app.database.GetDatabase());
    window.Create();
    qint64 written = 0;
    for (auto _ : state) {
        LetterRecipient member;
        member.id = 1;
        QString html;
        window.BuildStatementHtml(member, html);
        written += html.size();
    }
    benchmark::DoNotOptimize(written);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_StatementHtmlOf10000Rows)->Unit(benchmark::kMillisecond);

void BM_ThousandPersonalisedPagesMeasured(benchmark::State& state)
{
    Program program;
    CLetterMainDlg window(nullptr, program.app.database.GetDatabase());
    window.Create();
    window.subjectBox()->setEditText(QStringLiteral("Dues of [2]"));
    window.editor()->setPlainText(QStringLiteral("Dear [0],\nyour balance is [4].\nThank you."));
    window.pressButton(CLetterMainDlg::AttachStatement);
    window.pressButton(CLetterMainDlg::SelectAll);
    QImage page(1240, 1754, QImage::Format_RGB32);
    page.setDotsPerMeterX(5906);
    page.setDotsPerMeterY(5906);
    CDC measure(&page, CDC::Mode::MeasureOnly);
    for (auto _ : state) {
        CPrintInfo info;
        info.m_bPreview = false;
        info.m_rectDraw = page.rect();
        window.OnBeginPrinting(&measure, &info);
        int fitted = 0;
        for (UINT n = 1; n <= info.GetMaxPage(); ++n) {
            info.m_nCurPage = n;
            info.m_rectDraw = page.rect();
            fitted += window.OnPrintPage(&measure, &info) ? 1 : 0;
        }
        benchmark::DoNotOptimize(fitted);
        window.OnEndPrinting();
    }
    state.SetItemsProcessed(state.iterations() * kMembers);
}
BENCHMARK(BM_ThousandPersonalisedPagesMeasured)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, BenchProgram::Own); }
