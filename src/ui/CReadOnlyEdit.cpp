/*
 * Sets white and black for the active and inactive groups only; the disabled group keeps the
 * colours it had.
 */
#include "ui/CReadOnlyEdit.h"

CReadOnlyEdit::CReadOnlyEdit(QWidget* parent) : QLineEdit(parent)
{
    setReadOnly(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Active, QPalette::Base, Qt::white);
    pal.setColor(QPalette::Inactive, QPalette::Base, Qt::white);
    pal.setColor(QPalette::Active, QPalette::Text, Qt::black);
    pal.setColor(QPalette::Inactive, QPalette::Text, Qt::black);
    setPalette(pal);
}
