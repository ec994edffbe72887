// While the file the profile names was not taken up at the start (missing,
// unreadable or read-only), the actions of the Settings that would write it
// say what kept it from use, as the start did, with the start's way on.
#pragma once

class QWidget;

// True when the file was not taken up: the box over `parent` opened with the
// text of `leadKey` (of the settings' texts), which says what was not done,
// then the start's reason. "Try again" closes the window `parent` is in, and
// the main window then looks for the file again, asking as at the start.
bool TellRecordedFileNotTakenUp(QWidget* parent, const char* leadKey);
