// A process of this computer that has ended, as a copy of the program that
// was killed or lost its power leaves its number in its mark.
#pragma once

#include <QObject>
#include <QProcess>

namespace testsupport {

// The number of a process that has ended and was waited for, so that none
// runs under it now; 0 when no process could be started.
inline qint64 endedProcessId()
{
    QProcess ended;
    qint64 id = 0;
    QObject::connect(&ended, &QProcess::started, [&] { id = ended.processId(); });
    ended.start(QStringLiteral("true"));
    return ended.waitForFinished() ? id : 0;
}

} // namespace testsupport
