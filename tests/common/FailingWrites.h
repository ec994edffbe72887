// A disk that fills up while one scope lives: from the n-th write of a user's
// file on (backups, exports, a moved or restored database, all written
// through UserFile), every write fails as it would with no space left.
#pragma once

#include "ScopedSeam.h"
#include "core/UserFile.h"

namespace testsupport {

class FailingWrites {
public:
    explicit FailingWrites(int firstFailing) : firstFailing_(firstFailing) { }

    // Writes asked for so far, the failed ones included.
    int writes() const { return writes_; }

private:
    int firstFailing_;
    int writes_ = 0;
    ScopedSeam<std::function<bool()>> seam_ {UserFile::WriteFails, [this] { return ++writes_ >= firstFailing_; }};
};

} // namespace testsupport
