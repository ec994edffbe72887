/*
 * Hands moveOnWithEnter the three buttons that Enter presses.
 */
#include "bookkeeping/CBkEntryDialog.h"

CBkEntryDialog::CBkEntryDialog(TemplatePair templates, QWidget* parent) : CSKDialog(templates, parent)
{
    moveOnWithEnter({AddButton, IDOK, IDCANCEL});
}
