/*
 * Treats paths as plain text in which "\" and "/" both count as separators, whatever the platform.
 * The parts of a path are cut at the last separator, while the listing joins names with "/".
 * FindFiles calls itself for sub-folders and gathers everything into the caller's one list.
 */
#include "core/FileUtils.h"

#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {

// Gives -1 when the path holds neither separator; GetFileNamePart relies on that, as its mid(0) is
// then the whole path.
qsizetype lastSeparator(const QString& path) { return std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/')); }

QString withoutTrailingSeparators(QString path)
{
    while (!path.isEmpty() && (path.endsWith(u'\\') || path.endsWith(u'/')))
        path.chop(1);
    return path;
}

} // namespace

QString GetProgramFilePath() { return QCoreApplication::applicationFilePath(); }

QString GetProgramSubPath(const QString& name)
{
    const QString folder = ProgramFolder::path();
    QString relative = name;
    // The folder's own style decides the separator: "/opt/app" with "Languages\English.xml" gives
    // "/opt/app/Languages/English.xml".
    if (folder.contains(u'/'))
        relative.replace(u'\\', u'/');
    return folder + (folder.contains(u'/') ? u'/' : u'\\') + relative;
}

QString GetFileNamePart(const QString& path) { return path.mid(lastSeparator(path) + 1); }

QString GetDirectoryPart(const QString& path)
{
    const qsizetype separator = lastSeparator(path);
    return separator < 0 ? QString() : path.left(separator);
}

QString MakeLongPath(const QString& path)
{
    // Paths have no length limit here that a prefix would lift.
    return withoutTrailingSeparators(path);
}

bool IsDirectoryPath(const QString& path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

void FindFiles(QStringList& files, const QString& folder, const QString& pattern, bool descend, bool tidy)
{
    QString base = folder;
    if (tidy) {
        // QDir takes an empty path for the current folder, whose files would be listed instead.
        if (base.isEmpty())
            return;
        base = withoutTrailingSeparators(base);
    }
    QDir dir(base);
    const QFileInfoList entries = dir.entryInfoList(
        {pattern}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Unsorted);
    for (const QFileInfo& entry : entries) {
        const QString full = base + u'/' + entry.fileName();
        if (entry.isDir()) {
            // The sub-folder's path ends in a name, so it needs no tidying again.
            if (descend)
                FindFiles(files, full, pattern, true, false);
            continue;
        }
        files.append(full);
    }
}
