// The balloon tip by which the members' dialogs tell a refused field or
// command: anchored at the middle of the control, no title, five seconds,
// mirrored in a right-to-left window; it takes the place of the one the
// control showed.
#pragma once

class QString;
class QWidget;

void ShowFieldBalloon(QWidget* anchor, const QString& text, int icon);
