/*
 * Asks who holds a seat: a member, found by number or through the search dialog, or a person given
 * by name. The caller sets memberId, lastName and firstName beforehand and reads them back after
 * IDOK. LoadMember is the common way in for a member, whether the number was passed in, picked or
 * typed, and the two radio buttons decide in OnOK which kind of holder is answered.
 */
#include "seating/CSeatsMappingConnectSeatDlg.h"

#include "core/AutoOpenDatabase.h"
#include "core/LanguageDocument.h"
#include "core/SQLiteDatabase.h"
#include "core/SQLiteTable.h"
#include "members/CSearchMemberDlg.h"
#include "members/MemberRecord.h"
#include "ui/DialogTemplates.h"
#include "ui_CSeatsMappingConnectSeatDlg.h"

#include <QFocusEvent>
#include <QRegularExpression>

CSeatsMappingConnectSeatDlg::CSeatsMappingConnectSeatDlg(QWidget* parent, AutoOpenDatabase* database)
    : CSKDialog(DialogTemplates::CSeatsMappingConnectSeatDlg, parent),
      ui_(std::make_unique<Ui::CSeatsMappingConnectSeatDlg>()), database_(database)
{
    ui_->setupUi(body());
    setWindowTitle(tr("Connect seat to member / name"));
    ui_->memberIdEdit->installEventFilter(this);
    // The signal comes from typing and not from text set by code, so filling in the names in
    // OnInitDialog does not switch the choice.
    for (QLineEdit* name : {ui_->lastNameEdit, ui_->firstNameEdit})
        connect(name, &QLineEdit::textEdited, this, [this] { CheckDlgButton(ToName, BST_CHECKED); });
    onCommand(PickMember, &CSeatsMappingConnectSeatDlg::OnPickMember);
    moveOnWithEnter({IDOK, IDCANCEL});
}

CSeatsMappingConnectSeatDlg::~CSeatsMappingConnectSeatDlg() = default;

bool CSeatsMappingConnectSeatDlg::OnInitDialog()
{
    SetSkin(1);
    ui_->pickMemberButton->SetBitmapResource(133, RGB(255, 0, 255));
    // A picture only: named for a screen reader, and for the pointer.
    const QString pick = Translate(QStringLiteral("SeatMapping"), QStringLiteral("PICK_MEMBER"));
    ui_->pickMemberButton->setAccessibleName(pick);
    ui_->pickMemberButton->setToolTip(pick);
    const bool named = !lastName.isEmpty() || !firstName.isEmpty();
    CheckDlgButton(named ? ToName : ToMember, BST_CHECKED);
    // An id below 1 means that no member holds the seat; the names are then shown if there are
    // any.
    if (memberId < 1) {
        if (named) {
            SetDlgItemText(LastName, lastName);
            SetDlgItemText(FirstName, firstName);
        }
    } else {
        LoadMember(memberId);
    }
    // The typing goes where the seat's holder is named: a radio button
    // would take the first digit of a member's number for nothing.
    if (named) {
        ui_->lastNameEdit->setFocus();
    } else {
        ui_->memberIdEdit->setFocus();
        ui_->memberIdEdit->selectAll();
    }
    return true;
}

// Shows an undeleted member and makes him the choice. When the database is closed or no such
// member exists it answers false before touching memberId or the fields, so the former member
// stands.
bool CSeatsMappingConnectSeatDlg::LoadMember(int id)
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
    if (!SQLite::Database::IsOpen(db))
        return false;
    SQLite::Table table
        = db->QueryTable(QString::asprintf("SELECT fname, lname, mname FROM members WHERE id=%d AND deleted=0", id));
    if (!table.ResetRow())
        return false;
    memberId = id;
    SetDlgItemText(MemberId, QString::asprintf("%d", id));
    SetDlgItemText(MemberFirstName, table.Value(QStringLiteral("fname")));
    SetDlgItemText(MemberLastName, table.Value(QStringLiteral("lname")));
    SetDlgItemText(MemberMiddleName, table.Value(QStringLiteral("mname")));
    CheckDlgButton(ToMember, BST_CHECKED);
    return true;
}

void CSeatsMappingConnectSeatDlg::OnPickMember()
{
    CSearchMemberDlg picker(this, database_);
    // A guest's seat carries his name; the guest member, listed first, would
    // otherwise be the row chosen by a hasty Enter.
    picker.excludedId = MemberRecord::GuestId;
    if (picker.DoModal() == IDOK && picker.chosenId >= 0)
        LoadMember(picker.chosenId);
}

void CSeatsMappingConnectSeatDlg::memberIdTyped()
{
    const QString typed = GetDlgItemText(MemberId).trimmed();
    // The pattern lets a minus stand anywhere, so "1-2" passes it and then fails as a number,
    // which brings the focus back with the text selected. Text such as "abc" stops here.
    static const QRegularExpression number(QStringLiteral("^[0-9-]+$"));
    if (typed.isEmpty() || !number.match(typed).hasMatch())
        return; // anything else is left as typed, without a message
    bool ok = false;
    const int id = typed.toInt(&ok);
    // Leaving the field without changing the number needs no new query and does not move the radio
    // button.
    if (ok && id == memberId)
        return;
    if (!ok || !LoadMember(id)) {
        ui_->memberIdEdit->setFocus();
        ui_->memberIdEdit->selectAll();
    }
}

bool CSeatsMappingConnectSeatDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The check is queued so that it runs after the focus has finished moving; its own setFocus
    // would otherwise be called in the middle of that move. The event still goes on to the base
    // class.
    if (watched == ui_->memberIdEdit && event->type() == QEvent::FocusOut)
        QMetaObject::invokeMethod(
            this, [this] { memberIdTyped(); }, Qt::QueuedConnection);
    return CSKDialog::eventFilter(watched, event);
}

void CSeatsMappingConnectSeatDlg::OnOK()
{
    if (IsDlgButtonChecked(ToName) == BST_CHECKED) {
        lastName = GetDlgItemText(LastName).trimmed();
        firstName = GetDlgItemText(FirstName).trimmed();
        // A seat given to a name carries -1, which OnInitDialog takes as no member when the dialog
        // is opened with it again.
        memberId = -1;
    } else {
        // For a member the names are emptied, so that one kind of holder is answered; memberId
        // keeps the number LoadMember last accepted or the one passed in.
        lastName.clear();
        firstName.clear();
    }
    EndDialog(IDOK);
}
