// Stores the application settings for a dialog whose OK must not claim a save
// that did not happen (a read-only or full file, a refused file).
#pragma once

class QWidget;

// True when the settings were stored; otherwise tells the user, over
// `parent`, that the changes could not be saved, and returns false.
bool SaveSettingsOrTell(QWidget* parent);
