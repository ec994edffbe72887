#include "ui/DayStepArrows.h"

#include "platform/widgets/FooButton.h"

namespace {

constexpr int kPointingLeft = 116;
constexpr int kPointingRight = 130;

void showArrow(FooButton* button, bool pointsLeft, COLORREF face)
{
    button->SetFaceColor(face);
    button->SetBitmapResource(pointsLeft ? kPointingLeft : kPointingRight);
    // A picture alone names nothing to a screen reader: it reads the tip.
    button->setAccessibleName(button->toolTip());
}

} // namespace

void ShowDayStepArrows(FooButton* before, FooButton* after, bool rightToLeft, COLORREF face)
{
    showArrow(before, !rightToLeft, face);
    showArrow(after, rightToLeft, face);
}
