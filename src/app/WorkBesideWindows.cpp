#include "app/WorkBesideWindows.h"

#include <QEventLoop>
#include <QMetaObject>

#include <thread>

void RunFileStep(const FileStepRunner& runner, const FileStep& step)
{
    if (runner)
        runner(step);
    else
        step(BackupProgress {});
}

void WorkBesideWindows::run(const FileStep& step)
{
    QEventLoop wait;
    // One step in a hundred is worth a repaint: a large file takes many.
    int shownPercent = -1; // read and written on the worker thread only
    BackupProgress progress;
    progress.copied = [this, &shownPercent](int done, int total) {
        const int percent = total > 0 ? int(qint64(done) * 100 / total) : 100;
        if (percent == shownPercent)
            return;
        shownPercent = percent;
        show(done, total);
    };
    progress.checking = [this, &shownPercent] {
        shownPercent = -1;
        show(0, 0);
    };
    std::thread worker([&] {
        step(progress);
        // Queued: the loop may not be waiting yet.
        QMetaObject::invokeMethod(
            &wait, [&wait] { wait.quit(); }, Qt::QueuedConnection);
    });
    wait.exec();
    worker.join();
}

void WorkBesideWindows::show(int done, int total)
{
    if (shown_)
        QMetaObject::invokeMethod(
            &receiver_, [this, done, total] { shown_(done, total); }, Qt::QueuedConnection);
}
