// Runs a piece of work that touches only files (a check, a copy) on a thread
// of its own and waits for its end in an event loop of the calling thread, so
// that the windows are drawn and a progress bar moves meanwhile; the progress
// the work tells reaches the calling thread.
#pragma once

#include "app/DatabaseBackup.h"

#include <QObject>

#include <functional>

// A step of file work; it tells its progress as a backup's copy does.
using FileStep = std::function<void(const BackupProgress& progress)>;
// Runs a step and returns when it has ended. An empty runner stands for
// running the step at once on the calling thread.
using FileStepRunner = std::function<void(const FileStep& step)>;

// Runs the step with the runner, or here without one.
void RunFileStep(const FileStepRunner& runner, const FileStep& step);

class WorkBesideWindows {
public:
    // Pages done of the pages in all, on the calling thread; 0 of 0 while
    // the work tells no measure (a check).
    using Shown = std::function<void(int done, int total)>;

    explicit WorkBesideWindows(Shown shown) : shown_(std::move(shown)) { }
    WorkBesideWindows(const WorkBesideWindows&) = delete;
    WorkBesideWindows& operator=(const WorkBesideWindows&) = delete;

    // Returns when the step has ended; the events of the calling thread are
    // served meanwhile.
    void run(const FileStep& step);
    FileStepRunner runner()
    {
        return [this](const FileStep& step) { run(step); };
    }

private:
    void show(int done, int total);

    QObject receiver_; // lives on the calling thread: progress is delivered there
    Shown shown_;
};
