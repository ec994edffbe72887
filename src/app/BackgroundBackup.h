// Makes a backup on a thread of its own, so that the windows answer and the
// program goes on saving while the copy is made; how far it has come and how
// it ended are told on the thread that started it, through its event loop.
#pragma once

#include "app/DatabaseBackup.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <functional>
#include <thread>

class BackgroundBackup {
public:
    // Pages copied of the pages in all; 0 of 0 while the copy is checked.
    using Progress = std::function<void(int done, int total)>;
    // The backup's path, or an empty text and the reason it failed.
    using Answer = std::function<void(const QString& backup, BackupFailure failure)>;

    BackgroundBackup() = default;
    ~BackgroundBackup();
    BackgroundBackup(const BackgroundBackup&) = delete;
    BackgroundBackup& operator=(const BackgroundBackup&) = delete;

    // Stops any backup under way and copies the file into the folder.
    void start(const QString& databasePath, const QString& folder, Progress progress, Answer answer);
    // Ends the backup under way at its next step, leaving no partial copy,
    // and waits for its thread; a stopped backup gives no answer.
    void stop();
    bool running() const { return thread_.joinable(); }

private:
    void copy(const QString& databasePath, const QString& folder, int generation, Progress progress, Answer answer);
    // Runs on the starting thread unless the backup was stopped meanwhile.
    void post(int generation, std::function<void()> call);

    QObject receiver_; // lives on the starting thread: progress and answer are delivered there
    std::thread thread_;
    std::atomic<bool> stop_ = false;
    // Counts the backups started and stopped, on the starting thread: what
    // a stopped backup still had on its way is dropped.
    int generation_ = 0;
};
