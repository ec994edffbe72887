/*
 * Handles keys, clipboard and undo for a masked line edit, leaving the change of the text to
 * typeKey and deleteKey. Before an edit beginEdit saves the shown state on undo_; restore moves
 * states between undo_ and redo_. lastEdit_ and afterEdit_ remember how the last edit left the
 * field, so that typing without a break forms one undo step. Texts shown by the class go through
 * showOwnText, which lets textSetElsewhere tell them from texts set by others, and the latter
 * discard the history.
 */
#include "ui/CMaskedEdit.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>

namespace {

// Enough for an office's corrections; older edits are let go.
constexpr int kUndoDepth = 100;

} // namespace

CMaskedEdit::CMaskedEdit(QWidget* parent) : QLineEdit(parent)
{
    connect(this, &QLineEdit::textChanged, this, &CMaskedEdit::textSetElsewhere);
}

MaskedText CMaskedEdit::shownState() const
{
    // Without a selection Qt reports its start as -1, so the caret stands for both ends.
    if (!hasSelectedText())
        return {text(), cursorPosition(), cursorPosition()};
    return {text(), selectionStart(), selectionEnd()};
}

void CMaskedEdit::showOwnText(const MaskedText& state)
{
    // setText emits textChanged before it returns; without the flag textSetElsewhere would take
    // this text for a foreign one and clear both stacks.
    showingOwnText_ = true;
    setText(state.text);
    ownText_ = state.text;
    showingOwnText_ = false;
    // The saved positions may lie beyond a shorter text: a selection from 8 to 10 in a text of 5
    // becomes a caret at 5.
    const int start = std::min<int>(state.selStart, state.text.size());
    const int end = std::min<int>(state.selEnd, state.text.size());
    if (end > start)
        setSelection(start, end - start);
    else
        setCursorPosition(start);
}

void CMaskedEdit::showEdited(const MaskedText& state)
{
    showOwnText(state);
    // Read back from the field, not copied from state, because the positions may have been cut to
    // the text.
    afterEdit_ = shownState();
}

// A text set by the program, or by a screen reader, is no edit of the
// user's to take back.
void CMaskedEdit::textSetElsewhere(const QString& newText)
{
    if (showingOwnText_ || newText == ownText_)
        return;
    ownText_ = newText;
    undo_.clear();
    redo_.clear();
    lastEdit_ = LastEdit::None;
}

// Must run before the text changes, as it saves what undo will bring back. A new edit also makes
// the redo states meaningless, so they are dropped.
void CMaskedEdit::beginEdit()
{
    undo_.append(shownState());
    if (undo_.size() > kUndoDepth)
        undo_.removeFirst();
    redo_.clear();
}

// Serves undo and redo alike with the stacks swapped. The present state goes to the other stack
// before the saved one is shown. If no saved state differs from the present text, the field stays
// as it is.
void CMaskedEdit::restore(QList<MaskedText>& from, QList<MaskedText>& to)
{
    const MaskedText now = shownState();
    while (!from.isEmpty() && from.last().text == now.text)
        from.removeLast(); // an edit that changed nothing
    if (from.isEmpty())
        return;
    to.append(now);
    showOwnText(from.takeLast());
    lastEdit_ = LastEdit::None;
}

void CMaskedEdit::undoEdit() { restore(undo_, redo_); }

void CMaskedEdit::redoEdit() { restore(redo_, undo_); }

void CMaskedEdit::refreshKeepingSelection(const QString& newText)
{
    MaskedText state = shownState();
    state.text = newText;
    showOwnText(state);
    // A reformatted text would no longer equal afterEdit_ and would break the typing run, so the
    // remembered state moves along with it.
    if (lastEdit_ != LastEdit::None)
        afterEdit_ = shownState();
}

// A run goes on only while text, caret and selection are just as the last edit left them. After
// typing "12", pressing Left and typing "3", undo first takes back only the "3".
CMaskedEdit::Run CMaskedEdit::runOfNextKey() const
{
    if (lastEdit_ == LastEdit::None || !(shownState() == afterEdit_))
        return Run::New;
    return lastEdit_ == LastEdit::Typing ? Run::GoesOn : Run::AfterDeletion;
}

void CMaskedEdit::typeText(const QString& typed)
{
    for (QChar ch : typed) {
        const Run run = runOfNextKey();
        // Only the first character of a run saves a state, so "123" typed in one go is undone in
        // one step.
        if (run != Run::GoesOn)
            beginEdit();
        typeKey(ch, run);
        lastEdit_ = LastEdit::Typing;
        afterEdit_ = shownState();
    }
}

void CMaskedEdit::pasteAndRefresh()
{
    const QString pasted = QGuiApplication::clipboard()->text().trimmed();
    if (pasted.isEmpty())
        return;
    // Cleared before, so that the paste opens its own undo step, and after, so that the next typed
    // key does not join it.
    lastEdit_ = LastEdit::None;
    takePasted(pasted);
    lastEdit_ = LastEdit::None;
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
    // The copy comes first, while the selection still exists.
    copy();
    beginEdit();
    deleteKey(false);
    lastEdit_ = LastEdit::None;
}

void CMaskedEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Undo)) {
        undoEdit();
        return;
    }
    if (event->matches(QKeySequence::Redo)) {
        redoEdit();
        return;
    }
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
    if (event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace) {
        // Each deletion saves a state, so unlike typing, deletions are undone one key at a time.
        beginEdit();
        deleteKey(event->key() == Qt::Key_Backspace);
        lastEdit_ = LastEdit::Deletion;
        afterEdit_ = shownState();
        return;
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

// A click places the caret anew, even where typing left it.
void CMaskedEdit::mousePressEvent(QMouseEvent* event)
{
    lastEdit_ = LastEdit::None;
    QLineEdit::mousePressEvent(event);
}

void CMaskedEdit::focusInEvent(QFocusEvent* event)
{
    lastEdit_ = LastEdit::None;
    // The mask is put in before the base handler runs, so that a selection made on entering by Tab
    // covers it.
    if (text().isEmpty())
        ShowEmptyMask();
    QLineEdit::focusInEvent(event);
}

void CMaskedEdit::focusOutEvent(QFocusEvent* event)
{
    // Comes before the base handler, which may emit editingFinished; listeners then read the
    // refreshed text.
    Refresh();
    QLineEdit::focusOutEvent(event);
}

void CMaskedEdit::contextMenuEvent(QContextMenuEvent* event)
{
    // The standard menu's undo, redo, paste and cut would bypass the mask.
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    const struct {
        const char* name;
        void (CMaskedEdit::*action)();
        bool enabled;
    } ours[] = {{"edit-undo", &CMaskedEdit::undoEdit, !undo_.isEmpty()},
        {"edit-redo", &CMaskedEdit::redoEdit, !redo_.isEmpty()},
        {"edit-paste", &CMaskedEdit::pasteAndRefresh, true}, {"edit-cut", &CMaskedEdit::cutToClipboard, true}};
    for (QAction* action : menu->actions())
        for (const auto& own : ours)
            if (action->objectName() == QLatin1String(own.name)) {
                // Cuts the action's link to QLineEdit's own slot; otherwise both would run on one
                // click.
                action->disconnect();
                connect(action, &QAction::triggered, this, own.action);
                // Qt enables undo and redo by its own history, so they are set by this class's
                // stacks; paste and cut keep the state Qt gave them.
                if (own.action == &CMaskedEdit::undoEdit || own.action == &CMaskedEdit::redoEdit)
                    action->setEnabled(own.enabled && !isReadOnly());
            }
    menu->exec(event->globalPos());
}
