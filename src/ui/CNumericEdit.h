// An edit for numbers: either a typing filter that lets through one signed
// decimal number, or an amount field of free text, replaced when the focus
// leaves by the amount its arithmetic expression gives, as a save stores it
// (AmountAsStored).
#pragma once

#include "ui/AmountTyping.h"

#include <QLineEdit>

class CNumericEdit : public QLineEdit {
public:
    explicit CNumericEdit(QWidget* parent = nullptr);

    bool m_bAllowDecimal = false;
    bool m_bExpression = false;
    // What the amount field's save takes, which it shows on leaving.
    AmountRule m_amountRule;

    // What the filter keeps of a text set by code or pasted.
    static QString FilterText(const QString& text);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    bool acceptsChar(QChar ch) const;
    void refilter();

    bool refiltering_ = false;
};
