// What a typed or pasted text shows. Marks that show nothing (direction
// marks, zero-width spaces and joiners, a byte-order mark) come along when a
// date or a month is copied from a document or a web page, and so do spaces
// of other widths: the text read is the one the user sees.
#pragma once

#include <QString>
#include <QStringView>

// Without the invisible marks, every space a plain one, trimmed.
QString VisibleText(QStringView text);
