// The folder picker of the backups window, the database page and the tax
// export: a folder of the file system, or with `drivesOnly` one of the mounted
// volumes (the drives a removable disk appears as).
#pragma once

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// True with the chosen folder in `folder`; false (folder unchanged) when the
// user cancels.
bool BrowseForFolder(QWidget* owner, bool withEditBox, bool drivesOnly, const QString& initialFolder,
    const QString& title, QString& folder);

// Tests answer the next pickers here instead of a user: no value cancels.
inline std::function<std::optional<QString>()> BrowseForFolderAnswer;

// The root folders of the mounted volumes that can be written to.
QStringList WritableVolumeRoots();
