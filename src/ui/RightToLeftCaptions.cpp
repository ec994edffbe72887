/*
 * Goes through all descendants of a widget, at any depth, and puts stored captions into buttons,
 * labels and group boxes; other kinds are passed over.
 */
#include "ui/RightToLeftCaptions.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

void ApplyHebrewCaptions(QWidget* root)
{
    if (!root)
        return;
    for (QWidget* widget : root->findChildren<QWidget*>()) {
        const QVariant caption = widget->property("captionHe");
        // An unset property reads as invalid, so that control keeps its text.
        if (!caption.isValid())
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            button->setText(caption.toString());
        else if (auto* label = qobject_cast<QLabel*>(widget))
            label->setText(caption.toString());
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            group->setTitle(caption.toString());
    }
}
