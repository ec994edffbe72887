#include "ui/CMaskedEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

CMaskedEdit::CMaskedEdit(QWidget* parent) : QLineEdit(parent) { }

void CMaskedEdit::applyChar(QChar ch)
{
    MaskedText state {text(), selectionStart(), selectionStart() + int(selectedText().size())};
    if (!hasSelectedText())
        state.selStart = state.selEnd = cursorPosition();
    const bool taken = typeChar(state, ch);
    setText(state.text);
    setCursorPosition(std::min<int>(state.selStart, state.text.size()));
    if (!taken)
        refuseChar(ch);
}

void CMaskedEdit::refreshKeepingSelection(const QString& newText)
{
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int length = int(selectedText().size());
    setText(newText);
    if (length > 0)
        setSelection(start, length);
    else
        setCursorPosition(std::min<int>(start, newText.size()));
}

void CMaskedEdit::typeText(const QString& typed)
{
    for (QChar ch : typed)
        applyChar(ch);
}

void CMaskedEdit::pasteAndRefresh()
{
    const QString pasted = QGuiApplication::clipboard()->text().trimmed();
    if (!pasted.isEmpty())
        takePasted(pasted);
}

void CMaskedEdit::takePasted(const QString& pasted)
{
    typeText(pasted);
    Refresh();
}

void CMaskedEdit::cutToClipboard()
{
    if (!hasSelectedText())
        return;
    copy();
    applyChar(QLatin1Char('.'));
}

void CMaskedEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        pasteAndRefresh();
        return;
    }
    if (event->matches(QKeySequence::Cut)) {
        cutToClipboard();
        return;
    }
    switch (event->key()) {
    case Qt::Key_Delete:
        applyChar(QLatin1Char('.'));
        return;
    case Qt::Key_Backspace:
        applyChar(QLatin1Char('\b'));
        return;
    default:
        break;
    }
    const QString typed = event->text();
    const bool printable
        = !typed.isEmpty() && typed.at(0).isPrint() && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!printable) {
        QLineEdit::keyPressEvent(event); // caret movement, Tab, Enter
        return;
    }
    typeText(typed);
}

void CMaskedEdit::keyReleaseEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Delete)
        return;
    QLineEdit::keyReleaseEvent(event);
}

void CMaskedEdit::focusInEvent(QFocusEvent* event)
{
    if (text().isEmpty())
        ShowEmptyMask();
    QLineEdit::focusInEvent(event);
}

void CMaskedEdit::focusOutEvent(QFocusEvent* event)
{
    Refresh();
    QLineEdit::focusOutEvent(event);
}

void CMaskedEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // The standard menu's paste and cut would bypass the mask.
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste")) {
            action->disconnect();
            connect(action, &QAction::triggered, this, &CMaskedEdit::pasteAndRefresh);
        } else if (action->objectName() == QLatin1String("edit-cut")) {
            action->disconnect();
            connect(action, &QAction::triggered, this, &CMaskedEdit::cutToClipboard);
        }
    }
    menu->exec(event->globalPos());
}
