#include "bookkeeping/CBkEntryDialog.h"

#include <QKeyEvent>

void CBkEntryDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        CSKDialog::keyPressEvent(event);
        return;
    }
    for (int id : {int(AddButton), int(IDOK), int(IDCANCEL)})
        if (focusWidget() == item(id)) {
            pressButton(id);
            return;
        }
    focusNextChild();
}
