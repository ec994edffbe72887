// What a window says where a read of the data file gave it nothing to show
// or print. "No member has a birthday this week" is said only of a read that
// went through; where the read failed (another program holds the file, the
// file is gone from its place, a page cannot be read), the window says what
// it did not do and why, and never that there is nothing.
#pragma once

#include <QString>

class QWidget;
class ReadWatch;

// What was not done (`notDone`, ending in a colon: "No greeting cards were
// printed:"), then why the read failed. A lock of another program's is then
// told: nothing tells it again when the action ends.
QString ReadFailureText(const ReadWatch& read, const QString& notDone);

// `none` when the read went through, else ReadFailureText.
QString EmptyResultText(const ReadWatch& read, const QString& none, const QString& notDone);

// EmptyResultText in a box over the parent.
void TellEmptyResult(QWidget* parent, const ReadWatch& read, const QString& none, const QString& notDone);
