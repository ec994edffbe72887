// Radio buttons as groups of choices. Qt gathers a radio button's group from
// everything below its parent, so a row of choices on a form also answered
// for the groups inside its group boxes: the keyboard's entry into the row
// took the Tab stop of every group below it (Male and Female were never
// reached by Tab), and its arrows walked into them and changed their choice.
// A group here is the radio buttons of one parent, unless the form gathered
// them into a button group of its own.
#pragma once

#include <QList>

class QAbstractButton;
class QWidget;

// Gathers the window's radio buttons into their groups, and keeps each
// group's one Tab stop at its chosen button (at the first it reads, while
// none is chosen). Buttons added since are gathered when it runs again.
void GroupChoices(QWidget* window);

// The buttons of the group the button belongs to; itself alone when none.
QList<QAbstractButton*> ChoicesBeside(QAbstractButton* button);
