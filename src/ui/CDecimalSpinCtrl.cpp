/*
 * Steps a number that lives as text in the buddy edit: each arrow click reads the text, adds the
 * step, holds or wraps the result at the range's ends and writes it back formatted. No separate
 * copy of the value is kept, so whatever the user typed is the start of the next step. pos_ tracks
 * a whole-number position from 0 to positions_ beside it.
 */
#include "ui/CDecimalSpinCtrl.h"

#include "platform/LeadingNumber.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <clocale>
#include <cmath>
#include <cstdlib>

namespace {

QString trimmedNumber(QString text, QChar point)
{
    // Without a decimal point the zeros count: "100" must stay "100", while "12.500" becomes
    // "12.5" and "3.00" becomes "3".
    if (!text.contains(point))
        return text;
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(point))
        text.chop(1);
    return text;
}

} // namespace

CDecimalSpinCtrl::CDecimalSpinCtrl(QWidget* parent) : QWidget(parent)
{
    const char* point = std::localeconv()->decimal_point;
    decimalPoint_ = QLatin1Char(point && *point ? *point : '.');

    auto* up = new QToolButton(this);
    auto* down = new QToolButton(this);
    up->setArrowType(Qt::UpArrow);
    down->setArrowType(Qt::DownArrow);
    // Arrows say nothing to a screen reader: their tips name them.
    up->setObjectName(QStringLiteral("upArrow"));
    down->setObjectName(QStringLiteral("downArrow"));
    up->setToolTip(QCoreApplication::translate("CDecimalSpinCtrl", "Increase"));
    down->setToolTip(QCoreApplication::translate("CDecimalSpinCtrl", "Decrease"));
    for (QToolButton* button : {up, down}) {
        // While an arrow is held down, clicked repeats, and each repeat is one more Step.
        button->setAutoRepeat(true);
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        button->setFixedWidth(16);
        button->setAccessibleName(button->toolTip());
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(up);
    layout->addWidget(down);
    connect(up, &QToolButton::clicked, this, [this] { Step(+1); });
    connect(down, &QToolButton::clicked, this, [this] { Step(-1); });
}

// Only the pointer is kept; the edit must outlive its use here.
void CDecimalSpinCtrl::SetBuddy(QLineEdit* buddy) { buddy_ = buddy; }

void CDecimalSpinCtrl::SetRange(double minimum, double maximum, double step)
{
    minimum_ = minimum;
    maximum_ = maximum;
    step_ = step;
    // A range of 0 to 100 by 0.25 gives 400 positions, with 32767 as the cap. A step of 0 would
    // divide by zero, so the former count stays.
    if (step != 0)
        positions_ = int(std::min(32767.0, std::trunc(std::fabs((maximum - minimum) / step))));
    // Rewrites the buddy's text in the current format and works out pos_ for the new range.
    SetValue(GetValue());
}

void CDecimalSpinCtrl::SetValue(double value)
{
    // The value is shown as given, even outside the range; only pos_ is held to the ends.
    ShowValue(value);
    // Equal bounds would make the division below one by zero.
    if (minimum_ == maximum_)
        return;
    if (value < minimum_)
        pos_ = 0;
    else if (value > maximum_)
        pos_ = positions_;
    else
        pos_ = int((value - minimum_) / (maximum_ - minimum_) * positions_ + 0.5);
}

void CDecimalSpinCtrl::ShowValue(double value)
{
    if (buddy_)
        buddy_->setText(FormatValue(value));
}

double CDecimalSpinCtrl::GetValue() const
{
    if (!buddy_)
        return 0.0;
    return LeadingDecimal(buddy_->text());
}

QString CDecimalSpinCtrl::FormatValue(double value) const
{
    if (precision < 0)
        return QString::asprintf("%g", value);
    // %g decides the notation: 1000000 comes out as "1e+06", so it is formatted with an exponent,
    // while 1000 is not.
    const bool exponent = QString::asprintf("%g", value).contains(QLatin1Char('e'));
    QString text = QString::asprintf(exponent ? "%.*e" : "%.*f", precision, value);
    if (!trimZeros)
        return text;
    if (!exponent)
        return trimmedNumber(text, decimalPoint_);
    // Only the part before the "e" is trimmed; trimming the whole of "1.50e+10" would eat the
    // exponent's own zero.
    const qsizetype e = text.indexOf(QLatin1Char('e'));
    return trimmedNumber(text.left(e), decimalPoint_) + text.mid(e);
}

void CDecimalSpinCtrl::Step(int delta)
{
    double value = GetValue() + delta * step_;
    const double bound = delta < 0 ? minimum_ : maximum_;
    // Repeated steps such as 0.1 gather tiny binary errors; the tolerance keeps a value a hair
    // past the bound from being taken as beyond it and wrapped too early.
    const double tolerance = std::max(1e-9, std::fabs(std::max(value, bound) * 1e-9));
    if (delta < 0 && value < minimum_ - tolerance)
        value = wrap_ ? maximum_ : minimum_;
    else if (delta > 0 && value > maximum_ + tolerance)
        value = wrap_ ? minimum_ : maximum_;
    ShowValue(value);
    pos_ = std::clamp(pos_ + delta, 0, positions_);
}
