// The one question that sets the receipt numbering where the file cannot
// tell which receipts were handed out last: asked by a restore that could
// not read the replaced file's numbers, and by the settings while the
// numbering it left waits to be set. The office has the receipt book at
// hand, so it is asked for the last number handed out, never for the next
// one, whose meaning a person may take either way.
#pragma once

#include <QString>

#include <optional>

class QWidget;

// Where the highest receipt number known was read: the file in use and its
// backups, or only the backups of an earlier file that is gone, which the
// words then name lest the office look for it in a new, empty file.
enum class ReceiptsKnownFrom { FileAndBackups, EarlierFilesBackups };

// Asks for the number of the last receipt handed out, after `why` (a line
// of its own, or empty). `highestKnown` is the highest number known (0:
// none): it is shown, and a number below it or a blank is refused with the
// reason and asked again. Where none is known, 0 says that no receipt was
// handed out yet, and a blank is refused with words that offer it; else 0
// is refused. The number typed, or none when the question was closed.
std::optional<qint64> AskLastReceiptHandedOut(QWidget* parent, const QString& why, qint64 highestKnown,
    ReceiptsKnownFrom knownFrom = ReceiptsKnownFrom::FileAndBackups);
