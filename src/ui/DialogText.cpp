#include "ui/DialogText.h"

#include "platform/CDC.h"

#include <QWidget>

DialogTextSize measureDialogText(QWidget* control, const QString& text, unsigned int extraFormat)
{
    CDC dc(control, CDC::Mode::MeasureOnly);
    dc.SelectFont(control->font());
    QRect r;
    dc.DrawText(text, r, DT_CALCRECT | extraFormat);
    return DialogTextSize {r.width(), r.height()};
}
