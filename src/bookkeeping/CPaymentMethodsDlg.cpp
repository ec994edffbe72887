/*
 * Edits the payment_method table through a list in which each row carries its table id unchanged
 * as item data. LoadPaymentMeans supplies built-in and user means together; only those with a code
 * above zero become rows, and the names of the others are kept to refuse duplicates. A button's
 * handler checks the input, writes, announces the change to the shared list and then alters its
 * own row. Any failure before that point returns with the list untouched.
 */
#include "bookkeeping/CPaymentMethodsDlg.h"

#include "bookkeeping/BkNotices.h"
#include "bookkeeping/NameListItems.h"
#include "bookkeeping/PaymentMeans.h"
#include "bookkeeping/RowExists.h"
#include "bookkeeping/SharedListChanges.h"
#include "core/LanguageDocument.h"
#include "core/SQLiteDatabase.h"
#include "core/TextQuoting.h"
#include "platform/widgets/CButtonST.h"
#include "ui/AskToSave.h"
#include "ui_CPaymentMethodsDlg.h"

#include <QLineEdit>

CPaymentMethodsDlg::CPaymentMethodsDlg(QWidget* parent, SQLite::Database* db)
    : CSKDialog(DialogTemplates::CPaymentMethodsDlg, parent), ui_(std::make_unique<Ui::CPaymentMethodsDlg>()), m_db(db)
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    onCommand(Add, &CPaymentMethodsDlg::OnAdd);
    onCommand(Update, &CPaymentMethodsDlg::OnUpdate);
    onCommand(Delete, &CPaymentMethodsDlg::OnDelete);
    connect(ui_->methodList, &QListWidget::itemSelectionChanged, this, [this] { OnSelChangeList(); });
}

CPaymentMethodsDlg::~CPaymentMethodsDlg() = default;

bool CPaymentMethodsDlg::OnInitDialog()
{
    SetSkin(1);
    for (CButtonST* button : {ui_->addButton, ui_->updateButton, ui_->deleteButton, ui_->backButton})
        button->SetFaceColor(backgroundColor());
    QStringList names;
    QList<int> codes;
    LoadPaymentMeans(names, codes, m_db, true);
    // Indexes names by the length of codes, so the loader must deliver one name for each code.
    for (qsizetype i = 0; i < codes.size(); ++i) {
        // The sign of the code makes the split: 3 is the record with id 3 and can be edited, while
        // 0 or below has no record here and only reserves its name.
        if (codes[i] > 0)
            AddNameItem(ui_->methodList, names[i], codes[i]);
        else
            builtInNames_ << names[i];
    }
    // Chosen, but not copied into the name field until the user chooses.
    const QSignalBlocker quiet(ui_->methodList);
    ui_->methodList->setCurrentRow(0);
    return true;
}

void CPaymentMethodsDlg::OnSelChangeList()
{
    const int row = SelectedNameRow(ui_->methodList);
    // A cleared selection leaves the name field alone.
    if (row >= 0)
        SetDlgItemText(NameEdit, ui_->methodList->item(row)->text());
}

void CPaymentMethodsDlg::OnAdd()
{
    if (!SQLite::Database::IsOpen(m_db))
        return;
    // Trimming comes before the checks, so a field of blanks counts as empty and outer spaces
    // cannot get a duplicate past them.
    const QString name = GetDlgItemText(NameEdit).trimmed();
    // Passing -1 says that no row owns the name yet, so any listed match is refused.
    if (name.isEmpty() || refusedAsTaken(name, -1))
        return;
    if (m_db->Execute(QStringLiteral("INSERT INTO payment_method (name) VALUES('%1')").arg(SqlQuote(name))) != 0) {
        ShowWriteFailure(this);
        return;
    }
    SharedListChanges::announce(SharedList::PaymentMeans);
    const QSignalBlocker quiet(ui_->methodList);
    // The id the database has just assigned becomes the item data, so the new row can be renamed
    // or deleted without reloading the list.
    AddNameItem(ui_->methodList, name, m_db->GetLastInsertRowId());
    SetDlgItemText(NameEdit, QString());
}

bool CPaymentMethodsDlg::refusedAsTaken(const QString& name, int ownRow)
{
    const int listed = FindNameItem(ui_->methodList, name);
    // Built-in names are refused whichever row is being edited. A listed match is allowed only on
    // the row's own entry, which lets "cash box" become "Cash Box".
    if (!builtInNames_.contains(name, Qt::CaseInsensitive) && (listed < 0 || listed == ownRow))
        return false;
    ShowRefusalBalloon(
        item(NameEdit), Translate(QStringLiteral("Accounting"), QStringLiteral("PAYMENT_METHOD_EXISTS")));
    return true;
}

void CPaymentMethodsDlg::OnUpdate()
{
    const int row = SelectedNameRow(ui_->methodList);
    if (!SQLite::Database::IsOpen(m_db) || row < 0)
        return;
    const QString name = GetDlgItemText(NameEdit).trimmed();
    // Saving the very same text is skipped, which spares a needless write and announcement.
    if (name.isEmpty() || name == ui_->methodList->item(row)->text() || refusedAsTaken(name, row))
        return;
    const qint64 id = NameItemData(ui_->methodList, row);
    // One arg call fills both places at once; chained calls would put the id into a name that
    // contains "%1".
    if (m_db->Execute(
            QStringLiteral("UPDATE payment_method SET name='%1' WHERE id=%2").arg(SqlQuote(name), QString::number(id)))
        != 0) {
        ShowWriteFailure(this);
        return;
    }
    SharedListChanges::announce(SharedList::PaymentMeans);
    SetNameItem(ui_->methodList, row, name, id);
}

void CPaymentMethodsDlg::OnDelete()
{
    if (!SQLite::Database::IsOpen(m_db) || !AskDeleteRecord(this))
        return;
    const int row = SelectedNameRow(ui_->methodList);
    if (row < 0)
        return;
    const qint64 id = NameItemData(ui_->methodList, row);
    // Payments refer to a means by its id in credits.means, and a single match is enough to keep
    // the means.
    const std::optional<bool> used
        = RowExists(m_db, QStringLiteral("select id from credits where means=%1 limit 1").arg(id));
    // Tested before the value is read: an empty optional says the query failed, and dereferencing
    // it would be undefined.
    if (!used) {
        ShowWriteFailure(this);
        return;
    }
    if (*used) {
        ShowRecordConnected(this);
        return;
    }
    if (m_db->Execute(QStringLiteral("DELETE FROM payment_method WHERE id=%1").arg(id)) != 0) {
        ShowWriteFailure(this);
        return;
    }
    SharedListChanges::announce(SharedList::PaymentMeans);
    // The item leaves the list only after the record is gone; takeItem passes its ownership on,
    // hence the delete.
    delete ui_->methodList->takeItem(row);
}

void CPaymentMethodsDlg::OnCancel()
{
    // A built-in name, which the list does not show, is no name lost either.
    const auto known = [this](const QString& name) {
        return FindNameItem(ui_->methodList, name) >= 0 || builtInNames_.contains(name, Qt::CaseInsensitive);
    };
    // The base class closes the window only if this returns true. OnAdd is handed over so that a
    // typed name is stored through the same checks as the Add button.
    if (AskToAddTypedNameBeforeGoingOn(
            this, qobject_cast<QLineEdit*>(item(NameEdit)), known, [this] { OnAdd(); },
            NameChosenToRename(ui_->methodList, ui_->updateButton)))
        CSKDialog::OnCancel();
}
