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

    // Reads the clipboard's text as the mask's value (takePasted).
    void pasteAndRefresh();
    void cutToClipboard();

protected:
    // False for a character the mask does not take.
    virtual bool typeChar(MaskedText& state, QChar ch) = 0;
    // Says why a character typed was not taken; by default nothing.
    virtual void refuseChar(QChar) { }
    // A pasted text (trimmed, not empty): by default typed as keys would
    // type it, then re-shown; a mask whose value can be written in other
    // layouts reads it wholly.
    virtual void takePasted(const QString& pasted);

    void applyChar(QChar ch);
    void typeText(const QString& typed);
    void refreshKeepingSelection(const QString& newText);

    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};
