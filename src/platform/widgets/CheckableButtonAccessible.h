// What a screen reader sees of a radio button or a check box, and what its
// action does.
#pragma once

// Once per program, before any window is built. Each button is named by its
// own caption: Qt names a button in a group box after the group, so every
// choice of a group sounded alike (the group stays its label relation). The
// reader's press or toggle clicks the button, so that the window's command
// for it runs: Qt's own action only checks or toggles the button without a
// click, and a window that acts on the click (a period that enables its
// options, a filter that lists anew) stayed as it was.
void InstallCheckableButtonAccessibility();
