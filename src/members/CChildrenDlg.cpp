/*
 * Lists the members linked to one parent and lets the user add, link, unlink or open a child.
 * parentId picks the mother when motherId is positive and the father otherwise, and that choice
 * selects the column to query and the form of each INSERT or UPDATE. Handlers write to the
 * database first and change the list only after success, so the list follows what is stored. Each
 * line keeps its member's id in Qt::UserRole, which removing, opening and the duplicate check rely
 * on. The caller must set the parent id, familyName and family before the dialog is run.
 */
#include "members/CChildrenDlg.h"

#include "core/AutoOpenDatabase.h"
#include "core/LanguageDocument.h"
#include "core/TextQuoting.h"
#include "members/CSearchMemberDlg.h"
#include "members/CheckedQuery.h"
#include "members/FieldBalloon.h"
#include "members/MemberRecord.h"
#include "platform/FormatC.h"
#include "platform/widgets/CBalloonHelp.h"
#include "platform/widgets/CButtonST.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/AskToSave.h"
#include "ui/SaveFailureNotice.h"
#include "ui_CChildrenDlg.h"

#include <QLineEdit>

#include <QKeyEvent>
#include <QListWidget>

namespace {

// The bytes come back by value, so whoever passes constData on must keep the result alive for the
// whole FormatC call. Locals and temporaries within the same expression both do.
QByteArray quoted(const QString& text) { return SqlQuote(text).toUtf8(); }

// A link cell's value: the member's id, or NULL for none.
QByteArray link(int id) { return MemberRecord::IsLink(id) ? QByteArray::number(id) : QByteArrayLiteral("NULL"); }

} // namespace

CChildrenDlg::CChildrenDlg(QWidget* parent, AutoOpenDatabase* database)
    : CSKDialog(DialogTemplates::CChildrenDlg, parent), ui_(std::make_unique<Ui::CChildrenDlg>()), database_(database)
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    onCommand(Add, &CChildrenDlg::OnAdd);
    onCommand(AddFromList, &CChildrenDlg::OnAddFromList);
    onCommand(Remove, &CChildrenDlg::OnRemove);
    onCommand(GoTo, &CChildrenDlg::OnGoTo);
    connect(ui_->childList, &QListWidget::itemSelectionChanged, this, &CChildrenDlg::OnSelectionChanged);
    connect(ui_->childList, &QListWidget::itemDoubleClicked, this, &CChildrenDlg::OnGoTo);
    for (QWidget* child : body()->findChildren<QWidget*>())
        child->installEventFilter(this);
}

CChildrenDlg::~CChildrenDlg()
{
    // The controls still exist at this point. A signal or event they send during the teardown
    // would otherwise run a handler that uses ui_ after it is gone.
    for (QObject* control : body()->findChildren<QObject*>()) {
        disconnect(control, nullptr, this, nullptr);
        control->removeEventFilter(this);
    }
}

QListWidget* CChildrenDlg::childList() const { return ui_->childList; }

bool CChildrenDlg::OnInitDialog()
{
    SetSkin(1);
    for (CButtonST* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    FillList();
    // Called by hand to set the buttons at the start, since filling the list selects nothing and
    // need not send a selection signal.
    OnSelectionChanged();
    ui_->firstNameEdit->setFocus();
    return true;
}

// Enter in the name edit adds the child; in the list it closes; on a button
// it presses that button.
bool CChildrenDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (watched == ui_->firstNameEdit)
                OnAdd();
            else if (watched == ui_->childList || ui_->childList->isAncestorOf(qobject_cast<QWidget*>(watched)))
                EndDialog(IDOK);
            else if (auto* button = qobject_cast<QAbstractButton*>(watched))
                button->click();
            // Enter is consumed whatever control had it, so it cannot also trigger a default
            // button in the base class.
            return true;
        }
    }
    return CSKDialog::eventFilter(watched, event);
}

void CChildrenDlg::addLine(const QString& id, const QString& first, const QString& last)
{
    // Giving the list as parent appends the item at once and makes the list its owner.
    auto* line = new QListWidgetItem(QStringLiteral("%1 %2").arg(first, last), ui_->childList);
    line->setData(Qt::UserRole, id.toInt());
}

// Deleted children are listed too: they are still the parent's.
void CChildrenDlg::FillList()
{
    ui_->childList->clear();
    // The guard is taken before GetDatabase and lives to the end of the method, so it spans every
    // use of db. The other handlers keep the same order.
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_->GetDatabase();
    // An unset parent id is -1, and the list then stays empty.
    if (!SQLite::Database::IsOpen(db) || parentId() <= 0)
        return;
    const QString sql = parentIsMother() ? FormatC("SELECT id, fname, lname FROM members WHERE mother_id=%d", motherId)
                                         : FormatC("SELECT id, fname, lname FROM members WHERE father_id=%d", fatherId);
    SQLite::TablePtr rows = db->Query(sql);
    for (bool more = rows && rows->ResetRow(); more; more = rows->NextRow())
        addLine(rows->Value(0), rows->Value(1), rows->Value(2));
}

void CChildrenDlg::OnSelectionChanged()
{
    const bool selected = !ui_->childList->selectedItems().isEmpty();
    EnableDlgItem(Remove, selected);
    EnableDlgItem(GoTo, selected);
}

void CChildrenDlg::tellAccessError() { ShowSaveFailureBox(this); }

// A father's child takes the family's last name and his tribe, and his
// partner for a mother; a mother's child takes the family's last name and her
// partner for a father.
void CChildrenDlg::OnAdd()
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_->GetDatabase();
    const QString first = GetDlgItemText(FirstName).trimmed();
    if (!SQLite::Database::IsOpen(db) || parentId() <= 0 || first.isEmpty())
        return;
    // The partner's name and id go into separate columns. For father 12 with an unlinked partner
    // named Rut, the values start with 12, NULL, 'Rut'.
    const QByteArray partnerName = quoted(family.partnerName);
    const QByteArray lastName = quoted(familyName.trimmed());
    const QString insert = parentIsMother()
        ? FormatC("INSERT INTO members (father_id, father_name, mother_id, lname, fname) VALUES (%s, '%s', %d, '%s', "
                  "'%s')",
            link(family.partnerId).constData(), partnerName.constData(), motherId, lastName.constData(),
            quoted(first).constData())
        : FormatC("INSERT INTO members (father_id, mother_id, mother_name, lname, fname, status) VALUES (%d, %s, '%s', "
                  "'%s', '%s', %d)",
            fatherId, link(family.partnerId).constData(), partnerName.constData(), lastName.constData(),
            quoted(first).constData(), family.status);
    if (db->Execute(insert) != 0) {
        tellAccessError(); // the name stays for another try
        return;
    }
    // The row is read back, so the new line shows the names as the database holds them and carries
    // the new id.
    SQLite::TablePtr added
        = db->Query(FormatC("SELECT id, fname, lname FROM members WHERE id=%I64d", db->GetLastInsertRowId()));
    if (added && added->ResetRow())
        addLine(added->Value(0), added->Value(1), added->Value(2));
    // The emptied edit is ready for the next child, and OnCancel no longer finds a typed name to
    // ask about.
    SetDlgItemText(FirstName, QString());
}

// The parent himself, the guest and the parent's own father or mother can
// never be his child.
bool CChildrenDlg::refusedAsChild(int id) const
{
    // Parents of the parent that are not known are -1 and match nothing here, because
    // OnAddFromList has already turned away negative ids.
    return id == parentId() || id == MemberRecord::GuestId || id == family.fatherId || id == family.motherId;
}

void CChildrenDlg::OnAddFromList()
{
    CSearchMemberDlg picker(this, database_);
    picker.searchText = familyName;
    if (picker.DoModal() != IDOK || picker.chosenId < 0)
        return;
    const int child = picker.chosenId;
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_->GetDatabase();
    if (!SQLite::Database::IsOpen(db))
        return;
    // Read before the update, both to make sure that the member exists and to have the names for
    // the new line. The last name comes before the first here, unlike in FillList, so the addLine
    // call below passes column 2 before column 1.
    SQLite::TablePtr chosen = db->Query(FormatC("SELECT id, lname, fname FROM members WHERE id=%d", child));
    if (!chosen || !chosen->ResetRow())
        return;
    if (refusedAsChild(child)) {
        ShowFieldBalloon(item(AddFromList),
            Translate(QStringLiteral("Members"), QStringLiteral("INVALID_MEMBER_RELATION")), IDI_WARNING);
        return;
    }
    // The other parent is the linking parent's partner; the tribe is the father's.
    const int partnerId = family.partnerId;
    const QByteArray partnerName = quoted(family.partnerName);
    QString update;
    if (parentIsMother()) {
        int status = 0;
        // Under a mother the tribe has to come from the father's own row. With partner 5 whose
        // status is 2, the child gets father_id=5 and status=2; with no linked partner the status
        // is 0.
        if (MemberRecord::IsLink(partnerId)) {
            SQLite::Table father;
            // CheckedQuery keeps a failed read apart from an empty result: a failure ends the
            // method before anything is written, while a missing row counts as status 0.
            if (CheckedQuery(db, FormatC("SELECT status FROM members WHERE id=%d", partnerId), father) != 0) {
                tellAccessError();
                return;
            }
            status = father.ResetRow() ? father.Value(0).toInt() : 0;
        }
        update = FormatC("UPDATE members SET mother_id=%d, father_id=%s, father_name='%s', status=%d WHERE id=%d",
            motherId, link(partnerId).constData(), partnerName.constData(), status, child);
    } else {
        update = FormatC("UPDATE members SET father_id=%d, mother_id=%s, mother_name='%s', status=%d WHERE id=%d",
            fatherId, link(partnerId).constData(), partnerName.constData(), family.status, child);
    }
    if (db->Execute(update) != 0) {
        tellAccessError();
        return;
    }
    // Picking a child who is already listed still writes the update above, which refreshes the
    // other parent and the tribe, but must not add a second line.
    for (int line = 0; line < ui_->childList->count(); ++line)
        if (ui_->childList->item(line)->data(Qt::UserRole).toInt() == child)
            return; // already listed
    addLine(chosen->Value(0), chosen->Value(2), chosen->Value(1));
}

void CChildrenDlg::OnRemove()
{
    QListWidgetItem* line = ui_->childList->currentItem();
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_->GetDatabase();
    if (!line || !line->isSelected() || !SQLite::Database::IsOpen(db))
        return;
    // Both parents' columns are cleared, so the child leaves the other parent's list as well. The
    // member's own row stays.
    if (db->Execute(FormatC("UPDATE members SET mother_id=NULL, mother_name=NULL, father_id=NULL, father_name=NULL "
                            "WHERE id=%d",
            line->data(Qt::UserRole).toInt()))
        != 0) {
        tellAccessError();
        return;
    }
    // Deleting the item also takes it out of the list widget. This comes after the write, so a
    // failed update leaves the line in place.
    delete line;
    OnSelectionChanged();
}

void CChildrenDlg::OnGoTo()
{
    QListWidgetItem* line = ui_->childList->currentItem();
    // A list can have a current item that is not selected, so both are checked before the line is
    // used.
    if (!line || !line->isSelected())
        return;
    // Set before closing, as the caller reads it after IDOK. Enter in the list also closes with
    // IDOK but leaves it at -1, so the caller has to check for that.
    childToOpen = line->data(Qt::UserRole).toInt();
    EndDialog(IDOK);
}

// Each line shows the child's first name before the last.
void CChildrenDlg::OnCancel()
{
    const auto listed = [this](const QString& first) {
        // The space after the name makes it match whole: "Dan" matches "dan Levi" but not "Daniel
        // Levi".
        for (int row = 0; row < ui_->childList->count(); ++row)
            if (ui_->childList->item(row)->text().startsWith(first + u' ', Qt::CaseInsensitive))
                return true;
        return false;
    };
    if (AskToAddTypedNameBeforeGoingOn(this, qobject_cast<QLineEdit*>(item(FirstName)), listed, [this] { OnAdd(); }))
        CSKDialog::OnCancel();
}
