#include "receipts/OpenFormatFolder.h"

#include "platform/FormatC.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// The highest minute the search reaches: past 59 only when several runs of one
// minute already exist; a search that goes further is stuck on something else.
constexpr int LastMinute = 99;

bool makeLevel(const QString& path) { return QDir().mkdir(path) || QFileInfo(path).isDir(); }

} // namespace

QString OpenFormatBaseFolder(const QString& setting)
{
    if (!setting.isEmpty() && QDir::isAbsolutePath(setting))
        return setting;
    // An account without a Documents folder gets its home folder, which is
    // always there: the first export must not fail on a folder never made.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString MakeOpenFormatFolder(const QString& baseFolder, const QString& taxNumber, const QDateTime& run)
{
    QString path = baseFolder;
    if (!path.endsWith(u'/'))
        path += u'/';
    path += QStringLiteral("OPENFRMT/");
    if (!makeLevel(path))
        return QString();
    if (!taxNumber.isEmpty())
        path += taxNumber + u'.';
    path += FormatC("%02d/", run.date().year() % 100);
    if (!makeLevel(path))
        return QString();
    path += FormatC("%02d%02d%02d", run.date().month(), run.date().day(), run.time().hour());
    for (int minute = run.time().minute(); minute <= LastMinute; ++minute) {
        const QString candidate = path + FormatC("%02d", minute);
        if (QFileInfo::exists(candidate))
            continue;
        return QDir().mkdir(candidate) ? candidate + u'/' : QString();
    }
    return QString();
}
