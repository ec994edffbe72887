// The long printouts of a real congregation's file, and of one four times its
// size (the argument), printed to PDF as the user prints them: from the Print
// button through the preview's Print to the written file. The events report
// of a Hebrew year in the year layout, and a civil year of the payments,
// debts and receipts lists. "s/page" is the time of one page; the times at
// both sizes show how the cost grows with the pages.
#include <benchmark/benchmark.h>

#include "support/Congregation.h"
#include "support/WindowBenchmarks.h"

#include "app/CVelmo2App.h"
#include "bookkeeping/CBkCreditsDlg.h"
#include "bookkeeping/CBkDebtsDlg.h"
#include "calendar/CalendarDate.h"
#include "platform/widgets/Dialog.h"
#include "receipts/CBkReceiptsDlg.h"
#include "schedule/CEventsReportDlg.h"
#include "ui/CEditDate.h"
#include "ui/CPrintPreviewDlg.h"

#include <QApplication>
#include <QFile>
#include <QFocusEvent>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>

namespace {

void scales(benchmark::internal::Benchmark* b) { b->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->Iterations(1); }

// The pages Qt's PDF writer put into the file: one page object each.
int pdfPageCount(const QString& pdf)
{
    QFile file(pdf);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page\\b"));
    return int(QString::fromLatin1(file.readAll()).count(page));
}

// Presses the command that opens the print preview, prints every page into
// a PDF file and counts the pages printed.
void printToPdf(benchmark::State& state, const std::function<void()>& print)
{
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("printout.pdf"));
    int pages = 0;
    for (auto _ : state) {
        Dialog::answerNextModal(CPrintPreviewDlg::ID_PRINT);
        CPrintPreviewDlg::answerNextPrintDialog({true, 0, 0, pdf});
        print();
        state.PauseTiming();
        pages = pdfPageCount(pdf);
        QFile::remove(pdf);
        state.ResumeTiming();
    }
    if (pages == 0)
        state.SkipWithError("nothing was printed");
    state.counters["pages"] = pages;
    state.counters["s/page"]
        = benchmark::Counter(double(pages), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A Hebrew year of events and chiuvs, in the year layout.
void BM_EventsReportOfAYearToPdf(benchmark::State& state)
{
    CongregationProgram program(int(state.range(0)));
    CEventsReportDlg window(nullptr, &program.app.database);
    window.SetHebrewDate(HebrewDate(1, 8, 5784));
    window.Create();
    window.pressButton(CEventsReportDlg::TypeBoth);
    window.pressButton(CEventsReportDlg::HebrewYear);
    printToPdf(state, [&window] { window.OnPrint(); });
}
BENCHMARK(BM_EventsReportOfAYearToPdf)->Apply(scales);

// The civil year 2020 typed into a list pane's dates, as a user leaving each edit.
void showYear(CBkListPane& pane)
{
    pane.CheckDlgButton(CBkListPane::AllDates, BST_UNCHECKED);
    pane.CheckDlgButton(CBkListPane::FilterDates, BST_CHECKED);
    for (auto [id, day, month] : {std::tuple {CBkListPane::FromDate, 1, 1}, std::tuple {CBkListPane::ToDate, 31, 12}}) {
        auto* edit = dynamic_cast<CEditDate*>(pane.item(id));
        edit->SetDate(std::uint8_t(day), std::uint8_t(month), 2020);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &out);
    }
    pane.Refresh();
}

template <class Pane> void printListOfAYear(benchmark::State& state)
{
    CongregationProgram program(int(state.range(0)));
    Pane pane(&program.app.database);
    pane.Create();
    showYear(pane);
    printToPdf(state, [&pane] { pane.pressButton(CBkListPane::Print); });
}

void BM_PaymentsOfAYearToPdf(benchmark::State& state) { printListOfAYear<CBkCreditsDlg>(state); }
BENCHMARK(BM_PaymentsOfAYearToPdf)->Apply(scales);

void BM_DebtsOfAYearToPdf(benchmark::State& state) { printListOfAYear<CBkDebtsDlg>(state); }
BENCHMARK(BM_DebtsOfAYearToPdf)->Apply(scales);

void BM_ReceiptsOfAYearToPdf(benchmark::State& state) { printListOfAYear<CBkReceiptsDlg>(state); }
BENCHMARK(BM_ReceiptsOfAYearToPdf)->Apply(scales);

} // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, BenchProgram::Shared); }
