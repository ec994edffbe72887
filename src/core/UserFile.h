// Files that users keep (backups, exports, a moved or restored database) are
// written through here: the bytes go to a temporary file beside the target,
// which takes the target's name only once every byte is written and flushed.
// A failed write (a full disk, a lost drive) leaves the old file whole and
// makes commit() answer false, so the caller can say so.
#pragma once

#include <QSaveFile>

#include <functional>

class UserFile : public QSaveFile {
public:
    explicit UserFile(const QString& path);

    // Test seam: asked before every write; answering true makes that write
    // fail as it would on a full disk.
    static inline std::function<bool()> WriteFails;
    // Test seam: answering true makes a change of mode fail, as on a file
    // system that keeps none (FAT, exFAT, many shares).
    static inline std::function<bool()> ModeChangeRefused;

protected:
    qint64 writeData(const char* data, qint64 size) override;
};

// Copies the file `from` to `to` through a UserFile; true when the whole file
// arrived. A new `to` has the permissions of `from` where its file system
// keeps them. On failure `to` is as it
// was before (absent or whole).
bool CopyUserFile(const QString& from, const QString& to);

// Writes the bytes as the whole file `to` through a UserFile; true when all of
// them arrived. On failure `to` is as it was before (absent or whole).
bool WriteUserFile(const QString& to, const QByteArray& bytes);
