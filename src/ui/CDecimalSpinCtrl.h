// Up and down arrows that step a decimal value shown in a buddy edit, within
// a range, by a step, in a chosen number format.
#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

class CDecimalSpinCtrl : public QWidget {
public:
    explicit CDecimalSpinCtrl(QWidget* parent = nullptr);

    void SetBuddy(QLineEdit* buddy);
    QLineEdit* GetBuddy() const { return buddy_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }

    void SetRange(double minimum, double maximum, double step);
    void SetValue(double value);
    void ShowValue(double value);
    double GetValue() const;
    QString FormatValue(double value) const;

    int GetPos() const { return pos_; }
    int positions() const { return positions_; }

    // One click of the arrows: +1 up, -1 down.
    void Step(int delta);

    int precision = -1;
    bool trimZeros = true;

private:
    double minimum_ = 0.0;
    double maximum_ = 100.0;
    double step_ = 1.0;
    int positions_ = 100;
    int pos_ = 0;
    bool wrap_ = false;
    QLineEdit* buddy_ = nullptr;
    QChar decimalPoint_;
};
