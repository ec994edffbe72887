// Base of the fixed-width masked edits: every keystroke is applied to a copy of
// the text by the subclass's typing rule, then set back with the caret placed.
#pragma once

#include "ui/MaskedTyping.h"

#include <QLineEdit>

class CMaskedEdit : public QLineEdit {
public:
    explicit CMaskedEdit(QWidget* parent = nullptr);

    bool IsBlank() const { return MaskedTyping::hasNoDigit(text()); }
    virtual void ShowEmptyMask() = 0;
    // Re-shows the value normalised, or the empty mask when nothing was typed.
    virtual void Refresh() = 0;

    // Pastes as the plain edit would, then re-shows the value.
    void pasteAndRefresh();
    void cutToClipboard();

protected:
    virtual void typeChar(MaskedText& state, QChar ch) = 0;

    void applyChar(QChar ch);
    void refreshKeepingSelection(const QString& newText);

    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};
