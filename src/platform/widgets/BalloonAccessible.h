// What a screen reader is told of a balloon tip: a notice (an alert, as a
// message box is) named by its words, told as it comes into view. A balloon
// was an unnamed filler that told nothing: a refusal said only by a balloon
// went unheard, and the reader's user took the command for done.
#pragma once

class CBalloonHelp;

// Once per program, before any balloon is shown.
void InstallBalloonAccessibility();

// Tells a reader that the balloon came into view, with its words. Qt tells
// nothing of a tool-tip window that shows.
void AnnounceBalloon(CBalloonHelp* balloon);
