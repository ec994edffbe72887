/*
 * Catches Tab and Backtab in event(), because QWidget::event would use them to move the focus
 * before keyPressEvent saw them.
 */
#include "ui/CEditSupportsTab.h"

#include <QKeyEvent>

bool CEditSupportsTab::event(QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
            keyPressEvent(key);
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CEditSupportsTab::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Tab:
        insert(QStringLiteral("\t"));
        event->accept();
        return;
    case Qt::Key_Return:
    // QLineEdit does not see these keys, so returnPressed is not emitted either.
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->accept(); // kept from the dialog
        return;
    default:
        QLineEdit::keyPressEvent(event);
    }
}
