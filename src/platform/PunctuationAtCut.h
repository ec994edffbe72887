// A line cut out of a longer one (wrapped, or shortened to an ellipsis) is
// laid out as a paragraph of its own: the comma or stop after its last word,
// which read with that word in the whole line, would join the direction the
// line is drawn in and stand at its far end (",Yahrzeit of his grandfather"
// on a Hebrew card). A mark of its word's direction after it keeps it there.
#pragma once

#include <QString>

// The cut line with that mark after its closing punctuation; the line as it
// is when it ends in a letter or a digit, or has none.
QString KeptWithItsWord(const QString& cut);
