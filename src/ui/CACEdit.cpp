/*
 * Feeds a completer from a model of texts with values and keeps track of the entry picked. A pick
 * from the popup or through choose() stores the entry's value in chosen_ and sends a message to
 * the window; typing or setting the text quietly puts chosen_ back to -1. An event filter on the
 * popup handles Delete and remembers the popup's size.
 */
#include "ui/CACEdit.h"

#include "core/RegisteredMessages.h"
#include "platform/WindowMessages.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QEvent>
#include <QKeyEvent>
#include <QStandardItemModel>

namespace {
constexpr int kDataRole = Qt::UserRole;
}

CACEdit::CACEdit(QWidget* parent)
    : QLineEdit(parent), entries_(new QStandardItemModel(this)), completer_(new QCompleter(entries_, this))
{
    completer_->setCaseSensitivity(Qt::CaseInsensitive);
    completer_->setCompletionMode(QCompleter::PopupCompletion);
    completer_->setFilterMode(Qt::MatchStartsWith);
    setCompleter(completer_);
    // The open popup is a widget of its own, so its keys and its showing and hiding can be seen
    // only through a filter.
    completer_->popup()->installEventFilter(this);
    connect(completer_, qOverload<const QModelIndex&>(&QCompleter::activated), this, [this](const QModelIndex& index) {
        // The index belongs to the completer's filtered list, whose rows differ from those of
        // entries_, so the value is read through the index and not by row number.
        chosen_ = index.data(kDataRole).toInt();
        notifyChoice();
    });
    // textEdited is sent for the user's edits but not for setText, so text set by the program does
    // not pass through here.
    connect(this, &QLineEdit::textEdited, this, [this] { chosen_ = -1; });
}

void CACEdit::AddString(const QString& text, int data)
{
    auto* entry = new QStandardItem(text);
    entry->setData(data, kDataRole);
    entry->setEditable(false);
    entries_->appendRow(entry);
}

void CACEdit::RemoveAll()
{
    entries_->clear();
    chosen_ = -1;
}

void CACEdit::RemoveString(const QString& text)
{
    // Going from the last row up keeps the rows still to be checked in place when one is removed.
    for (int row = entries_->rowCount() - 1; row >= 0; --row)
        if (entries_->item(row)->text() == text)
            entries_->removeRow(row);
}

QString CACEdit::GetHighlightedText() const
{
    const QAbstractItemView* list = completer_->popup();
    return list->isVisible() && list->currentIndex().isValid() ? list->currentIndex().data().toString() : QString();
}

int CACEdit::GetCount() const { return entries_->rowCount(); }

void CACEdit::SetTextQuietly(const QString& text)
{
    completer_->popup()->hide();
    setText(text); // only typing opens the list
    chosen_ = -1;
}

void CACEdit::choose(int row)
{
    const QStandardItem* entry = entries_->item(row);
    // A row outside the list has no item: text and choice stay as they were and no message is
    // sent.
    if (!entry)
        return;
    SetTextQuietly(entry->text());
    // The value must be stored after SetTextQuietly, which resets chosen_ to -1, and before the
    // message, whose receiver may ask for it.
    chosen_ = entry->data(kDataRole).toInt();
    notifyChoice();
}

void CACEdit::notifyChoice()
{
    SendMessage(window(), WM_ACEDIT_CHOICE, 0, property("ctrlId").toInt());
}

bool CACEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == completer_->popup()) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete
            && !GetHighlightedText().isEmpty()) {
            SendMessage(window(), WM_ACEDIT_DELETE_PRESSED, 0, property("ctrlId").toInt());
            // Consuming the key keeps Delete from also editing the text; with no entry highlighted
            // it goes on as usual.
            return true;
        }
        if (event->type() == QEvent::Show && !dropDown_.isEmpty())
            completer_->popup()->resize(dropDown_);
        else if (event->type() == QEvent::Hide)
            dropDown_ = completer_->popup()->size();
    }
    return QLineEdit::eventFilter(watched, event);
}
