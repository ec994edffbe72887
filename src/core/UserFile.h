// Files that users keep (backups, exports, a moved or restored database) are
// written through here: the bytes go to a temporary file beside the target,
// which takes the target's name only once every byte is written and flushed.
// A failed write (a full disk, a lost drive) leaves the old file whole and
// makes commit() answer false, so the caller can say so.
#pragma once

#include "WriteFailure.h"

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
    // Test seam: asked before a new file is made at the path; a system error
    // number (EROFS, EACCES) makes that fail as on a medium that refuses it.
    static inline std::function<int(const QString& path)> NewFileRefused;

    bool open(OpenMode mode) override;
    // The system's error number of the open or the write that failed; 0 when
    // none failed or it is not known.
    int systemError() const { return systemError_; }

protected:
    qint64 writeData(const char* data, qint64 size) override;

private:
    int systemError_ = 0;
};

// The system's error number a new file at the path meets on a medium the
// tests fake (UserFile::NewFileRefused); 0 elsewhere.
int NewFileRefusedAt(const QString& path);

// Copies the file `from` to `to` through a UserFile; true when the whole file
// arrived. A new `to` has the permissions of `from` where its file system
// keeps them. On failure `to` is as it was before (absent or whole), and
// `why` (when given) says what kept the copy from being written.
bool CopyUserFile(const QString& from, const QString& to, WriteFailure* why = nullptr);

// Writes the bytes as the whole file `to` through a UserFile; true when all of
// them arrived. On failure `to` is as it was before (absent or whole).
bool WriteUserFile(const QString& to, const QByteArray& bytes);
