/*
 * Gets a folder from one of three sources: the preset answer, a list of volume roots, or the
 * directory dialog. Each leaves its result in one optional, so cancelling and empty results are
 * handled in a single place at the end.
 */
#include "ui/BrowseForFolder.h"

#include "ui/FileChooserColumns.h"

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
    // A preset answer comes before both dialogs, so no window opens while one is installed.
    if (BrowseForFolderAnswer) {
        chosen = BrowseForFolderAnswer();
    } else if (drivesOnly) {
        // The text getItem returns does not show whether the user cancelled; only ok does.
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
        QFileDialog chooser(owner, title, initialFolder);
        chooser.setFileMode(QFileDialog::Directory);
        chooser.setOptions(options);
        ShowChooserTheProgramsWay(chooser);
        if (chooser.exec() == QDialog::Accepted && !chooser.selectedFiles().isEmpty())
            chosen = chooser.selectedFiles().front();
    }
    // The caller's folder is written only past this point. An empty text, as when there is no
    // writable volume to pick, counts as a cancel.
    if (!chosen || chosen->isEmpty())
        return false;
    folder = *chosen;
    return true;
}
