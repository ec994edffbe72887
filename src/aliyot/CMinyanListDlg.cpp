/*
 * Keeps the Minyan table and the caller's minyan list in step. Add, Update and Delete run their
 * SQL first and touch the list widget and the caller's list only when it returns 0, so a refused
 * statement leaves both as they were. Each widget row carries a raw pointer to an entry the
 * caller's list owns, and selectedEntry() turns the current row back into that entry. Choosing a
 * row fills the name field and the check box, which the next Add or Update reads.
 */
#include "aliyot/CMinyanListDlg.h"

#include "calendar/LocalClock.h"
#include "core/SQLiteDatabase.h"
#include "core/TextQuoting.h"
#include "members/MemberRecord.h"
#include "platform/FormatC.h"
#include "platform/widgets/CButtonST.h"
#include "ui/AskToSave.h"
#include "ui/CMessageBoxDlg.h"
#include "ui_CMinyanListDlg.h"

#include <QLineEdit>
#include "core/SectionTexts.h"

namespace {
constexpr int kEntryRole = Qt::UserRole;
} // namespace

CMinyanListDlg::CMinyanListDlg(QWidget* parent, MinyanList& minyanim, SQLite::Database* database)
    : CSKDialog(DialogTemplates::CMinyanListDlg, parent), ui_(std::make_unique<Ui::CMinyanListDlg>()),
      minyanim_(minyanim), database_(database), texts_(FindLanguageSection(QStringLiteral("MinyanList")))
{
    ui_->setupUi(body());
    onCommand(Add, &CMinyanListDlg::OnAdd);
    onCommand(Update, &CMinyanListDlg::OnUpdate);
    onCommand(Delete, &CMinyanListDlg::OnDelete);
    connect(ui_->minyanList, &QListWidget::currentRowChanged, this, [this] { OnSelChange(); });
}

CMinyanListDlg::~CMinyanListDlg() = default;

QListWidget* CMinyanListDlg::list() const { return ui_->minyanList; }

bool CMinyanListDlg::OnInitDialog()
{
    SetSkin(1);
    for (CButtonST* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    SetWindowText(texts_.TranslateInSection(QStringLiteral("WINDOW_TITLE")));
    SetDlgItemText(ValidateShabbat, texts_.TranslateInSection(QStringLiteral("CHK_VALIDATE_SHABBAT")));
    SetDlgItemText(NameLabel, texts_.TranslateInSection(QStringLiteral("NAME")));
    SetDlgItemText(IDCANCEL, global("BUTTON_BACK"));
    SetDlgItemText(Add, global("BUTTON_ADD"));
    SetDlgItemText(Update, global("BUTTON_UPDATE"));
    SetDlgItemText(Delete, global("BUTTON_DELETE"));
    for (const auto& entry : minyanim_)
        insertSorted(entry.get());
    // Row 0 becomes current without OnSelChange() running, so selectedEntry() already returns the
    // first entry while the name field is blank.
    const QSignalBlocker quiet(ui_->minyanList); // the fields stay empty until a choice
    ui_->minyanList->setCurrentRow(0);
    return true;
}

// The list shows the names in order, as they were when each was added.
void CMinyanListDlg::insertSorted(MinyanEntry* entry)
{
    QListWidget* names = ui_->minyanList;
    int row = 0;
    // Equal names pass the test too, so a new row lands after those that match it. With "Alef" and
    // "gimel" listed, "Bet" passes row 0, stops at row 1 and is inserted there.
    while (row < names->count() && QString::compare(names->item(row)->text(), entry->Name, Qt::CaseInsensitive) <= 0)
        ++row;
    auto* item = new QListWidgetItem(entry->Name);
    // The pointer leads to the entry itself, not to its slot in the caller's list, so it stays
    // valid when that list grows.
    item->setData(kEntryRole, QVariant::fromValue(static_cast<void*>(entry)));
    names->insertItem(row, item);
}

MinyanEntry* CMinyanListDlg::selectedEntry() const
{
    const QListWidgetItem* item = ui_->minyanList->currentItem();
    return item ? static_cast<MinyanEntry*>(item->data(kEntryRole).value<void*>()) : nullptr;
}

void CMinyanListDlg::OnSelChange()
{
    if (const MinyanEntry* entry = selectedEntry()) {
        SetDlgItemText(NameEdit, entry->Name);
        CheckDlgButton(ValidateShabbat, entry->ValidateShabbat);
    }
}

void CMinyanListDlg::OnAdd()
{
    if (!SQLite::Database::IsOpen(database_))
        return;
    const QString name = GetDlgItemText(NameEdit).trimmed();
    // MatchFixedString ignores case, so "main hall" is refused while "Main Hall" is listed. A
    // blank or repeated name returns here with the fields left as typed.
    if (name.isEmpty() || !ui_->minyanList->findItems(name, Qt::MatchFixedString).isEmpty())
        return;
    const bool validate = IsDlgButtonChecked(ValidateShabbat);
    const int rc = database_->Execute(FormatC("INSERT INTO Minyan (Name, StartDate, ValidateShabbat) VALUES('%s', "
                                              "'%s', %d)",
        SqlQuote(name).toUtf8().constData(), MemberRecord::StoredDate(TodayCivilDate()).toUtf8().constData(),
        validate ? 1 : 0));
    if (rc == 0) {
        // The id is the connection's last insert, so it must be read before anything else inserts
        // there.
        auto entry = std::make_unique<MinyanEntry>(MinyanEntry {database_->GetLastInsertRowId(), name, validate});
        insertSorted(entry.get());
        minyanim_.push_back(std::move(entry));
        SortMinyanList(minyanim_);
    }
    SetDlgItemText(NameEdit, QString());
    CheckDlgButton(ValidateShabbat, BST_UNCHECKED);
}

void CMinyanListDlg::OnUpdate()
{
    MinyanEntry* entry = selectedEntry();
    const QString name = GetDlgItemText(NameEdit).trimmed();
    if (!SQLite::Database::IsOpen(database_) || !entry || name.isEmpty())
        return;
    const bool validate = IsDlgButtonChecked(ValidateShabbat);
    if (database_->Execute(FormatC("UPDATE Minyan SET name='%s', ValidateShabbat=%d WHERE MinyanId=%I64d",
            SqlQuote(name).toUtf8().constData(), validate ? 1 : 0, entry->MinyanId))
        != 0)
        return;
    // The row keeps its place even when the new name sorts elsewhere; only the caller's list is
    // sorted again.
    ui_->minyanList->currentItem()->setText(name);
    entry->Name = name;
    entry->ValidateShabbat = validate;
    SortMinyanList(minyanim_);
}

void CMinyanListDlg::OnDelete()
{
    if (!SQLite::Database::IsOpen(database_))
        return;
    if (!CMessageBoxDlg::AskBeforeLoss(this, global("DELETE_RECORD_PROMPT")))
        return;
    MinyanEntry* entry = selectedEntry();
    if (!entry
        || database_->Execute(FormatC("DELETE FROM Minyan WHERE MinyanId=%I64d", entry->MinyanId)) != 0)
        return;
    // takeItem() gives up ownership, hence the delete. The row must go before its entry: removing
    // it can move the current row and run OnSelChange(), and no row may be left pointing at a
    // freed entry.
    delete ui_->minyanList->takeItem(ui_->minyanList->currentRow());
    // Destroys the entry; the pointer must not be used after this.
    std::erase_if(minyanim_, [entry](const auto& e) { return e.get() == entry; });
}

void CMinyanListDlg::OnCancel()
{
    // The window closes only when the question returns true; the lambda lets it add the typed name
    // through OnAdd(), with the same checks as the button.
    if (AskToAddTypedNameBeforeGoingOn(
            this, qobject_cast<QLineEdit*>(item(NameEdit)), ui_->minyanList, [this] { OnAdd(); }, ui_->updateButton))
        CSKDialog::OnCancel();
}
