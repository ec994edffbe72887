// A plain edit that keeps every key, Tab included, instead of letting the
// dialog move the focus or close.
#pragma once

#include <QLineEdit>

class CEditSupportsTab : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};
