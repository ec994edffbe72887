/*
 * Polls the mounted volumes and reports the differences from the previous look to a handler.
 */
#include "display/MountedVolumeWatch.h"

#include <QStorageInfo>

namespace {

QSet<QString> mountedNow()
{
    QSet<QString> roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady())
            roots.insert(volume.rootPath());
    }
    return roots;
}

} // namespace

// The volumes mounted at this moment are the starting point and are not reported.
MountedVolumeWatch::MountedVolumeWatch(Handler handler, QObject* parent)
    : QObject(parent), handler_(std::move(handler)), known_(mountedNow())
{
    connect(&timer_, &QTimer::timeout, this, [this] { Poll(); });
    timer_.start(kPollMs);
}

void MountedVolumeWatch::Poll() { Poll(mountedNow()); }

void MountedVolumeWatch::Poll(const QSet<QString>& mounted)
{
    // Departures are reported before arrivals. A volume that goes and comes back between two looks
    // goes unnoticed.
    for (const QString& gone : known_ - mounted)
        handler_(gone, true);
    for (const QString& arrived : mounted - known_)
        handler_(arrived, false);
    known_ = mounted;
}
