// Left-to-right fragments (paths, file names, addresses) composed into a text
// that reads right to left. Without an isolate the bidirectional algorithm
// lets the fragment's neutral characters join the Hebrew around it, so a path
// shows with its leading slash at the wrong end.
#pragma once

#include <QString>
#include <QStringView>

// The fragment between LEFT-TO-RIGHT ISOLATE (U+2066) and POP DIRECTIONAL
// ISOLATE (U+2069) when the interface reads right to left; as it stands
// otherwise, so left-to-right texts keep their plain characters.
QString IsolateLeftToRight(const QString& fragment);
QString IsolateLeftToRight(const QString& fragment, bool rightToLeft);

// A file's or a folder's path as a message names it: with the system's
// separators, isolated as above.
QString IsolatedPath(const QString& path);

// Each line of the text between FIRST STRONG ISOLATE (U+2068) and POP
// DIRECTIONAL ISOLATE: a name or an address keeps the direction of its own
// first letter whatever the page's, so "Cohen Moshe Jr." keeps its point at
// the end and "12 Herzl St." its number at the start on a Hebrew receipt.
QString IsolateLines(const QString& text);

// A piece of data (a name, a comment, a date in the calendar's language) set
// into a line that reads in the page's direction: between two of the page's
// direction marks (LEFT-TO-RIGHT or RIGHT-TO-LEFT MARK) where it holds a
// letter reading against the page, as it stands otherwise. Without the mark
// after it a Hebrew comment on an English line draws the comma and the
// number after it into its own run: "(16 ,אזכרהth in Iyyar)" for "(אזכרה,
// 16th in Iyyar)"; without the one before it a line that starts with a
// Hebrew name reads right to left, the name at its far end.
// Marks rather than isolates: a printed face that lacks the isolates
// borrows them from a font whose taller line pushes the letters out of
// their row.
QString MarkPageDirectionAround(const QString& piece, bool rightToLeft);

// Whether the text's first letter of a strong direction reads right to left,
// as a paragraph of it would by itself; false for a text without letters
// (a phone number, a date in digits).
bool FirstStrongIsRightToLeft(QStringView text);

// Whether the text holds a letter of a right-to-left script. A line without
// one (a Latin name or address, a date, "-20.00") reads left to right even
// on a right-to-left page, or its neutral characters wander to the wrong end.
bool HasRightToLeftLetters(QStringView text);
