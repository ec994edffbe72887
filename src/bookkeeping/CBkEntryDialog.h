// What the bookkeeping's entry windows (payment, debt, expense, transfer)
// share at the keyboard: Enter on Add, Save or Cancel presses it, and
// anywhere else moves on to the next control as Tab does, along the same
// Tab order, so a row of figures is typed with Enter between them.
#pragma once

#include "ui/CSKDialog.h"

class CBkEntryDialog : public CSKDialog {
    Q_OBJECT
public:
    enum EntryButton : int { AddButton = 1002 };

    explicit CBkEntryDialog(TemplatePair templates, QWidget* parent = nullptr);
};
