// A restore from the Backups window, on a real congregation's file (about
// 35 MB) and on one four times its size: how long the office waits from its
// Yes to the box that says the backup was restored, while the copies and
// checks run beside the window; and how long the window goes unserved at
// worst meanwhile.
#include <benchmark/benchmark.h>

#include "support/Congregation.h"
#include "support/WindowBenchmarks.h"

#include "app/CVelmo2App.h"
#include "platform/widgets/Dialog.h"
#include "settings/Velmo2Settings.h"
#include "shell/CBackupsDlg.h"
#include "ui/CDoubleListBox.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

namespace {

void scales(benchmark::internal::Benchmark* b)
{
    b->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
}

void BM_RestoreFromTheBackupsWindow(benchmark::State& state)
{
    double longestUnserved = 0;
    for (auto _ : state) {
        CongregationProgram program(int(state.range(0)));
        QTemporaryDir backups;
        program.app.settings.Backup_Folder_Path = backups.path();
        const QString backup = QDir(backups.path()).filePath(QStringLiteral("2026_12_01_10_00_00.dat"));
        QFile::copy(CongregationFile(int(state.range(0))), backup);
        CBackupsDlg window;
        window.settings = &program.app.settings;
        window.Create();
        window.list()->SetCurSel(0);
        Dialog::answerNextModal(IDYES); // restore the backup of that day?
        Dialog::answerNextModal(IDOK); // restored
        // A timer of the window's thread: the gaps between its ticks are
        // how long the window could not repaint.
        QElapsedTimer sinceTick;
        qint64 unserved = 0;
        QTimer tick;
        QObject::connect(&tick, &QTimer::timeout, [&] { unserved = std::max(unserved, sinceTick.restart()); });
        tick.start(10);
        sinceTick.start();
        QElapsedTimer clock;
        clock.start();
        window.pressButton(CBackupsDlg::Restore);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        tick.stop();
        longestUnserved = std::max(longestUnserved, double(unserved));
        if (Dialog::pendingPreAnswers() != 0) {
            Dialog::clearPreAnswers();
            state.SkipWithError("the restore did not end as restored");
        }
        window.EndDialog(IDCANCEL);
    }
    state.counters["longest_unserved_ms"] = longestUnserved;
}
BENCHMARK(BM_RestoreFromTheBackupsWindow)->Apply(scales);

} // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, BenchProgram::Shared); }
