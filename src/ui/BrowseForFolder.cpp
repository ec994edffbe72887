#include "ui/BrowseForFolder.h"

#include <QFileDialog>
#include <QInputDialog>
#include <QStorageInfo>

QStringList WritableVolumeRoots()
{
    QStringList roots;
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && !volume.isReadOnly())
            roots << volume.rootPath();
    }
    return roots;
}

bool BrowseForFolder(QWidget* owner, bool withEditBox, bool drivesOnly, const QString& initialFolder,
    const QString& title, QString& folder)
{
    std::optional<QString> chosen;
    if (BrowseForFolderAnswer) {
        chosen = BrowseForFolderAnswer();
    } else if (drivesOnly) {
        bool ok = false;
        const QString root = QInputDialog::getItem(owner, title, title, WritableVolumeRoots(), 0, false, &ok);
        if (ok)
            chosen = root;
    } else {
        // The dialog always has a path field; without one asked for, only
        // existing folders can be chosen.
        QFileDialog::Options options = QFileDialog::ShowDirsOnly;
        if (!withEditBox)
            options |= QFileDialog::ReadOnly;
        const QString path = QFileDialog::getExistingDirectory(owner, title, initialFolder, options);
        if (!path.isEmpty())
            chosen = path;
    }
    if (!chosen || chosen->isEmpty())
        return false;
    folder = *chosen;
    return true;
}
