// Notices volumes mounted and unmounted while it watches, by looking at the
// mounted volumes every few seconds: the desktop's way of saying a memory
// stick arrived or went.
#pragma once

#include <QObject>
#include <QSet>
#include <QTimer>

#include <functional>

class MountedVolumeWatch : public QObject {
public:
    static constexpr int kPollMs = 2000;
    // Called with a volume's mount point, removed or arrived.
    using Handler = std::function<void(const QString& volume, bool removed)>;

    explicit MountedVolumeWatch(Handler handler, QObject* parent = nullptr);

    // Compares the mounted volumes with the last look; the timer calls it.
    void Poll();
    // The look to compare with, for tests.
    void Poll(const QSet<QString>& mounted);

private:
    Handler handler_;
    QSet<QString> known_;
    QTimer timer_;
};
