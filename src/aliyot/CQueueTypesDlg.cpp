/*
 * Edits the queue types and the aliyah kinds bound to each. OnInitDialog fills the list, the tick
 * list and the copies in queueTypes_ and boundKinds_; after that a change of the current row leads
 * to OnSelChange, which shows that row's name and ticks, and a tick leads to OnKindTicked, which
 * writes the difference. Adding, renaming and deleting write to the database first and change the
 * list and copies once that succeeded, while a tick is remembered first and taken back on failure.
 * The id stored in each list item links the list to both copies, since sorting makes row numbers
 * meaningless.
 */
#include "aliyot/CQueueTypesDlg.h"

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
#include "ui_CQueueTypesDlg.h"

#include <QLineEdit>

namespace {
constexpr int kIdRole = Qt::UserRole;
}

CQueueTypesDlg::CQueueTypesDlg(QWidget* parent, SQLite::Database* database)
    : CSKDialog(DialogTemplates::CQueueTypesDlg, parent), ui_(std::make_unique<Ui::CQueueTypesDlg>()),
      database_(database)
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    onCommand(Add, &CQueueTypesDlg::OnAdd);
    onCommand(Update, &CQueueTypesDlg::OnUpdate);
    onCommand(Delete, &CQueueTypesDlg::OnDelete);
    connect(ui_->queueList, &QListWidget::currentRowChanged, this, [this] { OnSelChange(); });
    connect(ui_->kindList, &CChkListBox::tickChanged, this, [this] { OnKindTicked(); });
}

// Closing moves the focus out of an edit, which must no longer reach this
// half-destroyed window.
CQueueTypesDlg::~CQueueTypesDlg()
{
    for (QObject* control : body()->findChildren<QObject*>())
        disconnect(control, nullptr, this, nullptr);
}

QListWidget* CQueueTypesDlg::queueList() const { return ui_->queueList; }
CChkListBox* CQueueTypesDlg::kindList() const { return ui_->kindList; }

bool CQueueTypesDlg::OnInitDialog()
{
    helpTopic_.emplace(QStringLiteral("Queue Types.htm"));
    SetSkin(1);
    for (CButtonST* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    loadQueueTypes();
    std::vector<IdNameItem> kinds;
    BuildAliaTypeList(kinds, database_);
    for (const IdNameItem& kind : kinds)
        ui_->kindList->AddString(kind.name, kind.id);
    // No type is selected at the start. The list emits no signal when its current row already is
    // -1, so OnSelChange is called directly to empty the name and disable the controls that need a
    // selection.
    ui_->queueList->setCurrentRow(-1);
    OnSelChange();
    return true;
}

void CQueueTypesDlg::loadQueueTypes()
{
    if (!SQLite::Database::IsOpen(database_))
        return;
    SQLite::TablePtr rows = database_->Query(QStringLiteral("SELECT id,desc FROM queue_type"));
    for (bool more = rows && rows->ResetRow(); more; more = rows->NextRow()) {
        const qint64 id = rows->Value(0).toLongLong();
        queueTypes_.emplace_back(id, rows->Value(1));
        // Given the list as its parent, the item adds itself and belongs to the list from here on.
        auto* item = new QListWidgetItem(rows->Value(1), ui_->queueList);
        item->setData(kIdRole, id);
    }
    ui_->queueList->sortItems();
    // The bindings are read one query a type, after the first result has been walked. The []
    // creates an entry even for a type with no bound kind.
    for (const IdNameItem& queue : queueTypes_) {
        QList<qint64>& bound = boundKinds_[queue.id];
        SQLite::TablePtr kinds = database_->Query(
            FormatC("SELECT aliot_types_id FROM aliot_types_to_queue_type where queue_type_id=%I64d", queue.id));
        for (bool more = kinds && kinds->ResetRow(); more; more = kinds->NextRow())
            bound << kinds->Value(0).toLongLong();
    }
}

// The id comes from the item, not from its row. With no current item it is -1, which callers take
// as "nothing selected".
qint64 CQueueTypesDlg::selectedId() const
{
    const QListWidgetItem* item = ui_->queueList->currentItem();
    return item ? item->data(kIdRole).toLongLong() : -1;
}

void CQueueTypesDlg::OnSelChange()
{
    const QListWidgetItem* item = ui_->queueList->currentItem();
    SetDlgItemText(NameEdit, item ? item->text() : QString());
    for (int id : {int(KindList), int(Update), int(Delete)})
        EnableDlgItem(id, item != nullptr);
    // value() returns an empty list for -1 and for a type added in this session, without creating
    // an entry in the map.
    const QList<qint64> bound = boundKinds_.value(selectedId());
    for (int i = 0; i < ui_->kindList->GetCount(); ++i)
        ui_->kindList->SetCheck(i, item && bound.contains(ui_->kindList->GetItemData(i)));
}

void CQueueTypesDlg::OnAdd()
{
    if (!SQLite::Database::IsOpen(database_))
        return;
    const QString name = GetDlgItemText(NameEdit).trimmed();
    // MatchFixedString ignores case, so "levi" is refused while "Levi" is listed. An empty or
    // blank name is dropped in the same silent way.
    if (name.isEmpty() || !ui_->queueList->findItems(name, Qt::MatchFixedString).isEmpty())
        return;
    if (database_->Execute(QStringLiteral("INSERT INTO queue_type (desc) VALUES('%1')").arg(SqlQuote(name))) != 0) {
        // The name stays in its field, to be added once the file takes it.
        ShowSaveFailureBox(this);
        return;
    }
    // Read straight after the insert, because another insert on this connection would replace the
    // id.
    const qint64 id = database_->GetLastInsertRowId();
    auto* item = new QListWidgetItem(name, ui_->queueList);
    item->setData(kIdRole, id);
    ui_->queueList->sortItems();
    queueTypes_.emplace_back(id, name);
    SetDlgItemText(NameEdit, QString());
}

void CQueueTypesDlg::OnUpdate()
{
    QListWidgetItem* item = ui_->queueList->currentItem();
    const QString name = GetDlgItemText(NameEdit).trimmed();
    if (!SQLite::Database::IsOpen(database_) || !item || name.isEmpty() || name == item->text())
        return;
    const qint64 id = selectedId();
    // Both values go through one arg() call, which fills the places in a single pass; a name that
    // itself contains "%2" is therefore not filled in again.
    if (database_->Execute(
            QStringLiteral("UPDATE queue_type SET desc='%1' WHERE id=%2").arg(SqlQuote(name), QString::number(id)))
        != 0) {
        ShowSaveFailureBox(this);
        return;
    }
    item->setText(name);
    for (IdNameItem& queue : queueTypes_)
        if (queue.id == id)
            queue.name = name;
}

void CQueueTypesDlg::OnDelete()
{
    if (!SQLite::Database::IsOpen(database_))
        return;
    if (!CMessageBoxDlg::AskBeforeLoss(
            this, Translate(QStringLiteral("Queues"), QStringLiteral("DELETE_QUEUE_TYPE_PROMPT"))))
        return;
    const qint64 id = selectedId();
    if (id < 0)
        return;
    // The type goes with its positions, memberships and kind bindings, or not
    // at all; the members' wishes for it (pref id + 1) stay.
    int rc = 0;
    {
        // The block limits the savepoint's life: on a failure it is left without release(), and
        // the box is shown after the savepoint is gone. A failed open, statement or release all
        // end in the same rc.
        Savepoint together(database_, QStringLiteral("delete_queue_type"));
        rc = together.openResult();
        // The first statement that fails sets rc, and the remaining ones are then passed over.
        for (const char* statement : {"DELETE FROM queue_type WHERE id=%I64d",
                 "DELETE FROM queue_positions WHERE queue_type_id=%I64d",
                 "DELETE FROM members_queue_type WHERE queue_type_id=%I64d",
                 "DELETE FROM aliot_types_to_queue_type WHERE queue_type_id=%I64d"})
            if (rc == 0)
                rc = database_->Execute(FormatC(statement, id));
        if (rc == 0)
            rc = together.release();
    }
    // Told once the file is let go: the type stays listed, as it stays in the file.
    if (rc != 0) {
        ShowSaveFailureBox(this);
        return;
    }
    {
        // Taking the item out moves the current row to a neighbour, whose name and ticks would be
        // shown for a moment. The signals stay blocked until the selection is cleared, and one
        // call to OnSelChange then refreshes the controls.
        const QSignalBlocker quiet(ui_->queueList);
        // takeItem hands the item over to the caller, who must delete it.
        delete ui_->queueList->takeItem(ui_->queueList->currentRow());
        ui_->queueList->setCurrentRow(-1);
    }
    OnSelChange();
    boundKinds_.remove(id);
    std::erase_if(queueTypes_, [id](const IdNameItem& queue) { return queue.id == id; });
}

// Gathers the whole set of ticks and writes just what differs from the remembered set. With kinds
// 1 and 3 bound before and 3 and 5 ticked now, it deletes the binding of 1, inserts that of 5 and
// leaves 3 alone.
void CQueueTypesDlg::OnKindTicked()
{
    const qint64 id = selectedId();
    if (id < 0)
        return;
    QList<qint64> ticked;
    for (int i = 0; i < ui_->kindList->GetCount(); ++i)
        if (ui_->kindList->GetCheck(i))
            ticked << ui_->kindList->GetItemData(i);
    const QList<qint64> before = boundKinds_.value(id);
    boundKinds_[id] = ticked;
    QStringList statements;
    for (qint64 kind : before)
        if (!ticked.contains(kind))
            statements << FormatC(
                "DELETE FROM aliot_types_to_queue_type WHERE aliot_types_id=%I64d AND queue_type_id=%I64d", kind, id);
    for (qint64 kind : ticked)
        if (!before.contains(kind))
            statements << FormatC(
                "insert into aliot_types_to_queue_type (aliot_types_id, queue_type_id) values(%I64d, %I64d)", kind, id);
    if (statements.isEmpty() || !SQLite::Database::IsOpen(database_))
        return;
    int rc = 0;
    {
        // All the differences are written together, so that restoring the remembered set after a
        // failure matches the table again.
        Savepoint together(database_, QStringLiteral("bind_kinds"));
        rc = together.openResult();
        for (const QString& sql : statements)
            if (rc == 0)
                rc = database_->Execute(sql);
        if (rc == 0)
            rc = together.release();
    }
    if (rc != 0) {
        // Nothing was written: the ticks go back to what the file holds.
        boundKinds_[id] = before;
        // Needs the old set back in boundKinds_ first, since it draws the ticks from there.
        OnSelChange();
        ShowSaveFailureBox(this);
    }
}

void CQueueTypesDlg::OnCancel()
{
    // The window closes only if this returns true. It is given OnAdd itself, so a name added on
    // the way out passes the same checks as one added by button.
    if (AskToAddTypedNameBeforeGoingOn(
            this, qobject_cast<QLineEdit*>(item(NameEdit)), ui_->queueList, [this] { OnAdd(); }, ui_->updateButton))
        CSKDialog::OnCancel();
}
