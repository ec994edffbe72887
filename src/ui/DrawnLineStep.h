// The height a printed line takes as it is drawn: a letter the context's
// face lacks, even an invisible direction mark, comes from another installed
// font, whose line may be taller than the face's own. Lines set one under
// the other this far apart never overprint, whatever fonts the machine has.
#pragma once

#include <QString>
#include <QStringList>

class CDC;

// The tallest line of the texts in the context's font: the face's own line,
// or that of a font the texts borrow letters from. Each letter is looked up
// once, so that a long list's texts are cheap to measure.
int DrawnLineStep(CDC& dc, const QStringList& texts);
int DrawnLineStep(CDC& dc, const QString& text);
