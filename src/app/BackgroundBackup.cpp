/*
 * Runs CopyDatabaseBackup on a worker thread and sends its reports back as queued calls through
 * receiver_. Each run carries the generation number current at its start. stop() raises that
 * number, so calls still queued from an earlier run find a mismatch and do nothing.
 */
#include "app/BackgroundBackup.h"

#include <QMetaObject>

#include <memory>

BackgroundBackup::~BackgroundBackup() { stop(); }

void BackgroundBackup::start(const QString& databasePath, const QString& folder, Progress progress, Answer answer)
{
    stop();
    // stop() has joined the old thread by now, so clearing the flag cannot revive a copy that was
    // told to end.
    stop_ = false;
    thread_ = std::thread(
        &BackgroundBackup::copy, this, databasePath, folder, generation_, std::move(progress), std::move(answer));
}

void BackgroundBackup::stop()
{
    ++generation_;
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
}

void BackgroundBackup::copy(
    const QString& databasePath, const QString& folder, int generation, Progress progress, Answer answer)
{
    // One step in a hundred is worth a repaint: a large file takes many.
    auto shownPercent = std::make_shared<int>(-1);
    BackupProgress report;
    report.stop = &stop_;
    report.copied = [this, generation, progress, shownPercent](int done, int total) {
        // Widened to 64 bits because done * 100 would overflow an int beyond about 21 million
        // pages; 50 of 200 gives 25.
        const int percent = total > 0 ? int(qint64(done) * 100 / total) : 100;
        if (!progress || percent == *shownPercent)
            return;
        *shownPercent = percent;
        post(generation, [progress, done, total] { progress(done, total); });
    };
    report.checking = [this, generation, progress] {
        if (progress)
            post(generation, [progress] { progress(0, 0); });
    };
    BackupFailure failure = BackupFailure::None;
    const QString made = CopyDatabaseBackup(databasePath, folder, &failure, report);
    if (failure == BackupFailure::Stopped)
        return;
    post(generation, [this, made, failure, answer = std::move(answer)] {
        // The thread has ended its work; joining it here frees it at once.
        if (thread_.joinable())
            thread_.join();
        if (answer)
            answer(made, failure);
    });
}

void BackgroundBackup::post(int generation, std::function<void()> call)
{
    QMetaObject::invokeMethod(
        &receiver_,
        [this, generation, call = std::move(call)] {
            // Compared on delivery, not on posting, since stop() may run while the call waits in
            // the queue.
            if (generation == generation_)
                call();
        },
        Qt::QueuedConnection);
}
