// What a screen reader sees of a radio button, and what its action does.
#pragma once

// Once per program, before any window is built: a screen reader's action on
// a radio button then chooses it as a click does, so that the window's
// command for that choice runs. Qt's own action only checks the button
// without a click, and a window that acts on the click (a period that
// enables its options) stayed as it was.
void InstallRadioButtonAccessibility();
