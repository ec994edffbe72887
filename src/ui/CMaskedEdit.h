// Base of the fixed-width masked edits: every keystroke is applied to a copy of
// the text by the subclass's typing rule, then set back with the caret placed.
// Each edit (the keys typed from one place of the caret, a deletion, a cut or
// a paste) can be undone with Ctrl+Z and redone, as in any text field; a text
// the program sets starts the history anew.
#pragma once

#include "ui/MaskedTyping.h"

#include <QLineEdit>
#include <QList>

class CMaskedEdit : public QLineEdit {
public:
    explicit CMaskedEdit(QWidget* parent = nullptr);

    // Holds nothing typed.
    virtual bool IsBlank() const { return MaskedTyping::hasNoDigit(text()); }
    virtual void ShowEmptyMask() = 0;
    // Re-shows the value normalised, or the empty mask when nothing was typed.
    virtual void Refresh() = 0;

    // Reads the clipboard's text as the mask's value (takePasted).
    void pasteAndRefresh();
    void cutToClipboard();
    void undoEdit();
    void redoEdit();

protected:
    // Where the keys about to be typed begin.
    enum class Run {
        GoesOn, // the key follows the one typed before it
        New, // the caret or selection was placed since
        AfterDeletion, // the caret is where Backspace or Delete left it
    };
    // One printable key typed into the field as it stands.
    virtual void typeKey(QChar ch, Run run) = 0;
    // Backspace or Delete.
    virtual void deleteKey(bool backward) = 0;
    // A pasted text (trimmed, not empty): by default typed as keys would
    // type it, then re-shown; a mask whose value can be written in other
    // layouts reads it wholly.
    virtual void takePasted(const QString& pasted);

    void typeText(const QString& typed);
    MaskedText shownState() const;
    // Shows what an edit of the user's made of the field.
    void showEdited(const MaskedText& state);
    // The field as it stands can be had back with Ctrl+Z.
    void beginEdit();
    void refreshKeepingSelection(const QString& newText);

    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    enum class LastEdit { None, Typing, Deletion };
    Run runOfNextKey() const;
    void showOwnText(const MaskedText& state);
    void textSetElsewhere(const QString& newText);
    void restore(QList<MaskedText>& from, QList<MaskedText>& to);

    QList<MaskedText> undo_;
    QList<MaskedText> redo_;
    LastEdit lastEdit_ = LastEdit::None;
    MaskedText afterEdit_; // the field as the last edit left it
    QString ownText_; // the text this edit showed last
    bool showingOwnText_ = false;
};
