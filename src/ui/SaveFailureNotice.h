// What an entry window says when its save did not reach the file. While the
// program refuses every change to the file (found damaged, or kept by a copy
// that still runs), its box has already said why at the first refused write;
// a second text that sends the user to check the file's place and rights
// would tell the wrong story.
#pragma once

#include "core/AutoOpenDatabase.h"
#include "core/WriteFailure.h"

#include <QString>

class QWidget;
namespace SQLite {
class Database;
}

// The "could not open the database" text, the reason the file was refused
// when it was opened, the file held by another program, or an empty text
// when the refusal box has already told: a window shows the failure only
// when it is not empty.
QString SaveFailureText();
// The same with the text of `key` (section "Global") for an ordinary failure.
QString SaveFailureText(const char* key);
// The same with the window's own words for an ordinary failure.
QString SaveFailureTextOr(const QString& ordinaryFailure);

// What a window that stores the application's settings says when they were
// not stored. A file that takes no change keeps them without trying a write,
// so no refusal box has told why: the refusal is told here, and every other
// failure as SaveFailureText("SAVE_FAILED") tells it.
QString SettingsNotSavedText();

// What was not done (the text of `leadKey`, of the settings' texts), then
// that another program holds the file and what to do; that nothing in the
// file was changed only where what was not done would have changed it.
QString FileHeldText(const char* leadKey);
// That another program holds the file, that nothing in it was changed and
// what to do, for a change's text of its own; the action that asks has told
// it (nothing tells it again when it ends).
QString FileHeldReason();

// That nothing was saved, and why, as the last failure of the application's
// connection tells it (kept after the connection closed): another program's
// lock, a full disk, a file or folder that takes no write, a name too long;
// an empty text for a failure of no known cause.
QString NothingSavedBecause(const AutoOpenDatabase::Failure& failure);

// What was not done (the text of `leadKey`, of the settings' texts), then why
// a file could not be written in `folder` and what to do; an empty text for
// a failure of no known cause, which the caller tells in its own words.
QString WriteFailureText(const char* leadKey, WriteFailure why, const QString& folder);

// The failure in a box over the parent, unless the refusal box has already
// told: for windows that say it in a box rather than at a control. An
// ordinary failure is told in the window's own words where it gives them.
void ShowSaveFailureBox(QWidget* parent);
void ShowSaveFailureBox(QWidget* parent, const QString& ordinaryFailure);

// The entry windows' failure balloon at the anchor, unless the refusal box
// has already told.
void ShowSaveFailure(QWidget* anchor, int timeoutMs);
void ShowSaveFailure(QWidget* anchor, int timeoutMs, const QString& ordinaryFailure);

// Said before any field is checked: when the file takes nothing at all
// (refused when it was opened, or not open), the failure at the anchor, as
// the fields' own words (no member, in a list the file could not fill) would
// send the user to mend what cannot be saved. True when it told.
bool TellFileTakesNothing(SQLite::Database* db, QWidget* anchor, int timeoutMs);
