// An edit for numbers: either a typing filter that lets through one signed
// decimal number, or free text replaced by the value of its arithmetic
// expression when the focus leaves.
#pragma once

#include <QLineEdit>

class CNumericEdit : public QLineEdit {
public:
    explicit CNumericEdit(QWidget* parent = nullptr);

    bool m_bAllowDecimal = false;
    bool m_bExpression = false;

    // What the filter keeps of a text set by code or pasted.
    static QString FilterText(const QString& text);
    // The "%f" text of a value without trailing zeros and decimal point.
    static QString FormatResult(double value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool acceptsChar(QChar ch) const;
    void refilter();

    bool refiltering_ = false;
};
