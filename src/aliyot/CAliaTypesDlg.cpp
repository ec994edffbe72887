/*
 * Edits the kinds of aliyah and the queues each one is bound to. The kinds live in the database,
 * the list on screen and the caller's vector; adding, renaming and deleting write the database
 * first and touch the other two only on success. Queue ticks are saved at once, as the difference
 * from the bindings kept in memory. Those bindings and the queue list must be loaded before a
 * selection is shown, because the ticks are drawn from them. Built-in kinds cannot be renamed or
 * deleted, but their queues can be changed.
 */
#include "aliyot/CAliaTypesDlg.h"

#include "core/LanguageDocument.h"
#include "core/SQLiteDatabase.h"
#include "core/TextQuoting.h"
#include "members/AliaTypeList.h"
#include "members/Savepoint.h"
#include "ui/SaveFailureNotice.h"
#include "platform/FormatC.h"
#include "platform/widgets/CButtonST.h"
#include "ui/AskToSave.h"
#include "ui/CChkListBox.h"
#include "ui/CMessageBoxDlg.h"
#include "ui_CAliaTypesDlg.h"

#include <QLineEdit>

#include <QSet>

namespace {
// Each list item carries the code of its kind, not its row id. Statements on aliot_types convert
// the code through AliaKinds, while aliot_types_to_queue_type is keyed by the code itself.
constexpr int kCodeRole = Qt::UserRole;
}

CAliaTypesDlg::CAliaTypesDlg(QWidget* parent, SQLite::Database* database)
    : CSKDialog(DialogTemplates::CAliaTypesDlg, parent), ui_(std::make_unique<Ui::CAliaTypesDlg>()),
      database_(database)
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    onCommand(Add, &CAliaTypesDlg::OnAdd);
    onCommand(Update, &CAliaTypesDlg::OnUpdate);
    onCommand(Delete, &CAliaTypesDlg::OnDelete);
    connect(ui_->kindList, &QListWidget::currentRowChanged, this, [this] { OnSelChange(); });
    connect(ui_->queueList, &CChkListBox::tickChanged, this, [this] { OnQueueTicked(); });
}

CAliaTypesDlg::~CAliaTypesDlg() = default;

QListWidget* CAliaTypesDlg::kindList() const { return ui_->kindList; }
CChkListBox* CAliaTypesDlg::queueList() const { return ui_->queueList; }

bool CAliaTypesDlg::OnInitDialog()
{
    SetSkin(1);
    for (CButtonST* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    loadQueues();
    if (aliaTypes)
        for (const IdNameItem& kind : *aliaTypes) {
            auto* item = new QListWidgetItem(kind.name, ui_->kindList);
            item->setData(kCodeRole, kind.id);
        }
    ui_->kindList->setCurrentRow(0);
    // Called directly as well, because an empty list signals no row change and the buttons and
    // queue list would then stay enabled.
    OnSelChange();
    return true;
}

void CAliaTypesDlg::loadQueues()
{
    if (!SQLite::Database::IsOpen(database_))
        return;
    ui_->queueList->ResetContent();
    SQLite::TablePtr rows = database_->Query(QStringLiteral("SELECT id,desc FROM queue_type ORDER BY desc"));
    for (bool more = rows && rows->ResetRow(); more; more = rows->NextRow()) {
        queueTypes_.emplace_back(rows->Value(0).toLongLong(), rows->Value(1));
        ui_->queueList->AddString(rows->Value(1), rows->Value(0).toLongLong());
    }
    if (!aliaTypes)
        return;
    for (const IdNameItem& kind : *aliaTypes) {
        // Indexing creates an entry even for a kind without queues.
        QList<qint64>& bound = bindings_[kind.id];
        SQLite::TablePtr queues = database_->Query(
            FormatC("SELECT queue_type_id FROM aliot_types_to_queue_type where aliot_types_id=%I64d", kind.id));
        for (bool more = queues && queues->ResetRow(); more; more = queues->NextRow())
            bound << queues->Value(0).toLongLong();
    }
}

// Gives -1 when nothing is selected. Code 0 counts as a real kind, so callers test for below zero
// or below BuiltInCount.
qint64 CAliaTypesDlg::selectedCode() const
{
    const QListWidgetItem* item = ui_->kindList->currentItem();
    return item ? item->data(kCodeRole).toLongLong() : -1;
}

void CAliaTypesDlg::OnSelChange()
{
    const QListWidgetItem* item = ui_->kindList->currentItem();
    SetDlgItemText(NameEdit, item ? item->text() : QString());
    EnableDlgItem(QueueList, item != nullptr);
    const bool userKind = item && selectedCode() >= AliaKinds::BuiltInCount;
    EnableDlgItem(Delete, userKind);
    EnableDlgItem(Update, userKind);
    if (!item)
        return;
    // A kind without an entry, such as one just added, yields an empty list, which clears the
    // ticks left by the kind shown before.
    const QList<qint64> bound = bindings_.value(selectedCode());
    for (int i = 0; i < ui_->queueList->GetCount(); ++i)
        ui_->queueList->SetCheck(i, bound.contains(ui_->queueList->GetItemData(i)));
}

void CAliaTypesDlg::OnAdd()
{
    if (!SQLite::Database::IsOpen(database_))
        return;
    const QString name = GetDlgItemText(NameEdit).trimmed();
    // The match ignores case, so "Levi" is refused when "levi" is listed. Trimming comes first, so
    // a name of blanks counts as empty.
    if (name.isEmpty() || !ui_->kindList->findItems(name, Qt::MatchFixedString).isEmpty())
        return;
    if (database_->Execute(FormatC("INSERT INTO aliot_types (name) VALUES('%s')", SqlQuote(name).toUtf8().constData()))
        != 0) {
        // The name stays in its field, to be added once the file takes it.
        ShowSaveFailureBox(this);
        return;
    }
    // Read straight after the insert, since another insert on this connection would replace the
    // id.
    const qint64 code = AliaKinds::CodeOfUserKind(database_->GetLastInsertRowId());
    auto* item = new QListWidgetItem(name, ui_->kindList);
    item->setData(kCodeRole, code);
    if (aliaTypes)
        aliaTypes->emplace_back(code, name);
    SetDlgItemText(NameEdit, QString());
}

void CAliaTypesDlg::OnUpdate()
{
    QListWidgetItem* item = ui_->kindList->currentItem();
    const QString name = GetDlgItemText(NameEdit).trimmed();
    if (!SQLite::Database::IsOpen(database_) || !item || name.isEmpty() || name == item->text())
        return;
    const qint64 code = selectedCode();
    if (code < AliaKinds::BuiltInCount)
        return;
    if (database_->Execute(FormatC("UPDATE aliot_types SET name='%s' WHERE id=%I64d", SqlQuote(name).toUtf8().constData(),
            AliaKinds::RowIdOfUserKind(code)))
        != 0) {
        ShowSaveFailureBox(this);
        return;
    }
    item->setText(name);
    // The caller's vector is changed in place, found by code, so the order of its kinds stays as
    // it was.
    if (aliaTypes)
        for (IdNameItem& kind : *aliaTypes)
            if (kind.id == code)
                kind.name = name;
}

void CAliaTypesDlg::OnDelete()
{
    if (!SQLite::Database::IsOpen(database_))
        return;
    if (!CMessageBoxDlg::AskBeforeLoss(
            this, Translate(QStringLiteral("Global"), QStringLiteral("DELETE_RECORD_PROMPT"))))
        return;
    const QListWidgetItem* item = ui_->kindList->currentItem();
    const qint64 code = selectedCode();
    if (!item || code < AliaKinds::BuiltInCount)
        return;
    // The kind and its queue bindings go together; its aliyot keep their code.
    bool deleted = false;
    {
        // The chain stops at the first failure, so release() is reached only when both deletes
        // succeeded; leaving the block without it keeps both tables as they were.
        Savepoint together(database_, QStringLiteral("delete_kind"));
        deleted = together.openResult() == 0
            && database_->Execute(FormatC("DELETE FROM aliot_types WHERE id=%I64d", AliaKinds::RowIdOfUserKind(code)))
                == 0
            && database_->Execute(FormatC("DELETE FROM aliot_types_to_queue_type WHERE aliot_types_id=%I64d", code))
                == 0
            && together.release() == 0;
    }
    // Told once the file is let go: the kind stays listed, as it stays in the file.
    if (!deleted) {
        ShowSaveFailureBox(this);
        return;
    }
    {
        // Taking out the current item makes the list select a neighbour, whose name and ticks
        // OnSelChange would then load. With signals held back, the list ends with no kind chosen.
        const QSignalBlocker quiet(ui_->kindList);
        delete ui_->kindList->takeItem(ui_->kindList->currentRow());
        ui_->kindList->setCurrentRow(-1);
    }
    SetDlgItemText(NameEdit, QString());
    bindings_.remove(code);
    if (aliaTypes)
        std::erase_if(*aliaTypes, [code](const IdNameItem& kind) { return kind.id == code; });
}

void CAliaTypesDlg::OnQueueTicked()
{
    const qint64 code = selectedCode();
    if (code < 0)
        return;
    QList<qint64> ticked;
    for (int i = 0; i < ui_->queueList->GetCount(); ++i)
        if (ui_->queueList->GetCheck(i))
            ticked << ui_->queueList->GetItemData(i);
    // Only the difference is written. With queues 1 and 3 bound before and 3 and 4 ticked now, 1
    // is deleted, 4 is inserted and the row for 3 is left alone.
    const QList<qint64> before = bindings_.value(code);
    bindings_[code] = ticked;
    QStringList statements;
    for (qint64 queue : before)
        if (!ticked.contains(queue))
            statements << FormatC(
                "DELETE FROM aliot_types_to_queue_type WHERE queue_type_id=%I64d AND aliot_types_id=%I64d", queue, code);
    for (qint64 queue : ticked)
        if (!before.contains(queue))
            statements << FormatC(
                "insert into aliot_types_to_queue_type (queue_type_id, aliot_types_id) values(%I64d, %I64d)", queue, code);
    if (statements.isEmpty() || !SQLite::Database::IsOpen(database_))
        return;
    int rc = 0;
    {
        Savepoint together(database_, QStringLiteral("bind_queues"));
        rc = together.openResult();
        // After one failure the remaining statements are skipped and rc keeps that first error, so
        // the savepoint is not released.
        for (const QString& sql : statements)
            if (rc == 0)
                rc = database_->Execute(sql);
        if (rc == 0)
            rc = together.release();
    }
    if (rc != 0) {
        // Nothing was written: the ticks go back to what the file holds.
        bindings_[code] = before;
        // Redraws the ticks from the bindings just restored, so screen, memory and database agree
        // again before the failure is shown.
        OnSelChange();
        ShowSaveFailureBox(this);
    }
}

// The dialog closes only if the helper returns true. It is handed OnAdd so that a name typed but
// not yet added can still be saved on the way out.
void CAliaTypesDlg::OnCancel()
{
    if (AskToAddTypedNameBeforeGoingOn(
            this, qobject_cast<QLineEdit*>(item(NameEdit)), ui_->kindList, [this] { OnAdd(); }, ui_->updateButton))
        CSKDialog::OnCancel();
}
