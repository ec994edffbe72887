// What the profile keeps of each data file's backups, by the file's path:
// the folder they were last made in and the identities the file held. A
// file that cannot be read (gone, moved away, unreadable) no longer names the
// folder its settings chose, nor its identity; yet its backups are found
// where they were made, and a file made new in its place tells them as the
// earlier file's wherever that file made them.
#pragma once

#include <QString>
#include <QStringList>

struct RecordedBackups {
    QString folder; // empty when none is recorded
    QStringList identities; // the file's own first
};
RecordedBackups RecordedBackupsOf(const QString& databasePath);

// A backup of the data file is made in the folder. Kept as the copy
// starts, rather than whenever a copy beside the windows ends: the folder
// is where the file's backups go either way.
void RecordBackupsOf(const QString& databasePath, const QString& folder);

// The program moves the data file from `from` to `to`. Its backups stay
// where they were made when its settings name their folder, and the record
// goes with the file; a file made later at the path it left is another file.
void RecordBackupsForMove(const QString& from, const QString& to);
