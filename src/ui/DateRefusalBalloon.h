// The balloon at a date field that tells why its text holds no date. It
// speaks of the text it was raised for, so it goes as soon as that text
// changes, however it changes: a key, a paste, the picker, or the program
// showing the day typed into the other date field.
#pragma once

#include "platform/widgets/CBalloonHelp.h"

class QString;
class QWidget;

// Replaces the one shown before at the field (said again on each leaving and
// each save: one balloon, not a stack); stays 10 s unless the text changes.
// The balloon shown, for words that speak of more than the field's text.
CBalloonHelp* ShowDateRefusal(QWidget* field, const QString& words, int icon = IDI_WARNING);
