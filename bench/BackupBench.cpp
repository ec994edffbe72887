// The day the automatic backup is due, on a real congregation's file (about
// 35 MB) and on one four times its size: how long the office waits for the
// main window, how long a save made at once waits for the copy and the page
// check running beside it, and how much memory a backup and the check take.
#include <benchmark/benchmark.h>

#include "support/Congregation.h"
#include "support/WindowBenchmarks.h"

#include "app/BackgroundFileCheck.h"
#include "app/CVelmo2App.h"
#include "app/DatabaseBackup.h"
#include "core/AutoOpenDatabase.h"
#include "core/SQLiteDatabase.h"
#include "settings/Velmo2Settings.h"
#include "shell/CVelmo2Dlg.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

void scales(benchmark::internal::Benchmark* b)
{
    b->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);
}

// A fresh copy of the file whose automatic backup is due today.
class BackupDay {
public:
    explicit BackupDay(int scale) : path_(folder_.filePath(QStringLiteral("Velmora2.dat")))
    {
        QFile::copy(CongregationFile(scale), path_);
        app.databasePathOverride = path_;
        app.welcomeShown = true; // the welcome box is its own wait
    }
    ~BackupDay()
    {
        window_.reset();
        app.setMainWindow(nullptr);
        app.databasePathOverride.clear();
    }

    // The start as the program's pass makes it: the open sequence, then the
    // main window shown. A daily backup, none made yet.
    void start()
    {
        delete app.OpenDatabase();
        app.settings.Backup_Mode = 1;
        app.settings.Backup_Last.clear();
        app.settings.Backup_Folder_Path = folder_.filePath(QStringLiteral("Backups"));
        window_ = std::make_unique<CVelmo2Dlg>();
        app.setMainWindow(window_.get());
        window_->Create();
        QApplication::processEvents(); // the window's first events: the copy starts beside it
    }

    // Waits (unmeasured) for the backup to end; false when it made none.
    bool backupMade()
    {
        const QDeadlineTimer patience(120000);
        while (app.settings.Backup_Last.isEmpty() && !patience.hasExpired()) {
            QApplication::processEvents();
            QThread::msleep(5);
        }
        return !app.settings.Backup_Last.isEmpty();
    }

    CVelmo2App& app = *AfxGetApp();

private:
    QTemporaryDir folder_;
    QString path_;
    std::unique_ptr<CVelmo2Dlg> window_;
};

void BM_StartToMainWindowOnBackupDay(benchmark::State& state)
{
    for (auto _ : state) {
        BackupDay day(int(state.range(0)));
        QElapsedTimer clock;
        clock.start();
        day.start();
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (!day.backupMade())
            state.SkipWithError("no backup was made");
    }
}
BENCHMARK(BM_StartToMainWindowOnBackupDay)->Apply(scales);

// A payment saved as soon as the window is there, while the backup copies
// the file and the page check reads it.
void BM_SaveRightAfterStart(benchmark::State& state)
{
    for (auto _ : state) {
        BackupDay day(int(state.range(0)));
        day.start();
        AutoOpenDatabase::AutoIncrement guard(&day.app.database);
        SQLite::Database* db = day.app.database.GetDatabase();
        QElapsedTimer clock;
        clock.start();
        const int rc = db->Execute(QStringLiteral("BEGIN; insert into credits (member_id, main_id, amount, comment, "
                                                  "date, means) values(1, 1, 180, 'Payment', '2026-12-15', -1); "
                                                  "COMMIT"));
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        if (rc != SQLITE_OK)
            state.SkipWithError("the save failed");
        if (!day.backupMade())
            state.SkipWithError("no backup was made");
    }
}
BENCHMARK(BM_SaveRightAfterStart)->Apply(scales);

// The process's resident memory now and at its peak, in bytes (Linux).
qint64 statusBytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return 0;
}

// Starts counting the peak of resident memory afresh.
void resetPeakMemory()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// The memory a backup adds to the program's own at its peak: the copy and its
// check, as the program makes them, on their own thread.
void BM_BackupPeakMemory(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString source = CongregationFile(int(state.range(0)));
    double beyond = 0;
    double sqlitePeak = 0;
    for (auto _ : state) {
        const QString backups = folder.filePath(QStringLiteral("Backups%1").arg(state.iterations()));
        resetPeakMemory();
        const qint64 before = statusBytes("VmRSS:");
        sqlite3_memory_highwater(1);
        QElapsedTimer clock;
        clock.start();
        QString made;
        QThread* thread = QThread::create([&] { made = CopyDatabaseBackup(source, backups); });
        thread->start();
        thread->wait();
        delete thread;
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        beyond = std::max(beyond, double(statusBytes("VmHWM:") - before));
        sqlitePeak = std::max(sqlitePeak, double(sqlite3_memory_highwater(0)));
        if (made.isEmpty())
            state.SkipWithError("no backup was made");
    }
    state.counters["peak_MB_beyond"] = beyond / (1 << 20);
    state.counters["sqlite_peak_MB"] = sqlitePeak / (1 << 20);
    state.counters["file_MB"] = double(QFileInfo(source).size()) / (1 << 20);
}
BENCHMARK(BM_BackupPeakMemory)->Apply(scales);

// The check of every page that runs beside the main window after each start,
// on its own connection: how long it holds the file, and the memory it takes.
void BM_BackgroundPageCheck(benchmark::State& state)
{
    const QString path = CongregationFile(int(state.range(0)));
    double sqlitePeak = 0;
    for (auto _ : state) {
        sqlite3_memory_highwater(1);
        std::optional<DatabaseFileState> answer;
        BackgroundFileCheck check;
        QElapsedTimer clock;
        clock.start();
        check.start(path, [&](DatabaseFileState found) { answer = found; });
        while (!answer)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
        state.SetIterationTime(double(clock.nsecsElapsed()) / 1e9);
        sqlitePeak = std::max(sqlitePeak, double(sqlite3_memory_highwater(0)));
        if (*answer != DatabaseFileState::Usable)
            state.SkipWithError("the file is not sound");
    }
    state.counters["sqlite_peak_MB"] = sqlitePeak / (1 << 20);
}
BENCHMARK(BM_BackgroundPageCheck)->Apply(scales);

} // namespace

int main(int argc, char** argv) { return RunWindowBenchmarks(argc, argv, BenchProgram::Shared); }
