// The members dialog's commands around the record: loading another member by
// id or by search, tidying names, choosing the member's fees, the fee
// definitions, the member's preferences, the children and the bulk updates.
#include "members/CMembersDlg.h"

#include "app/CVelmo2App.h"
#include "core/AutoOpenDatabase.h"
#include "core/LanguageDocument.h"
#include "core/TextQuoting.h"
#include "members/CChildrenDlg.h"
#include "members/CMemberFeesDlg.h"
#include "members/CMemberPreferencesDlg.h"
#include "members/CPreSufCollDlg.h"
#include "members/CQueueCollUpdateDlg.h"
#include "members/CSearchMemberDlg.h"
#include "members/CSelectFeesDlg.h"
#include "members/TidiedName.h"
#include "platform/FormatC.h"
#include "platform/widgets/CBalloonHelp.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/FileHeldNotice.h"
#include "ui/ListHelpers.h"
#include "ui/SaveFailureNotice.h"
#include "ui_CMembersDlg.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>

// Return and the keypad's Enter move the focus on, as Tab does. Returning true ends the key there,
// so the watched widget never sees it.
bool CMembersDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return CSKDialog::eventFilter(watched, event);
}

// Text other than digits and hyphens is ignored, and so is the number already shown, so passing
// through the field does not reload the record.
void CMembersDlg::OnMemberIdDone()
{
    if (askingForId_)
        return; // leaving the edit for the save question
    const QString text = GetDlgItemText(MemberIdField).trimmed();
    static const QRegularExpression idText(QStringLiteral("^[0-9-]+$"));
    if (!idText.match(text).hasMatch())
        return;
    const int id = text.toInt();
    if (id == memberId)
        return;
    // Raised before the question opens and lowered once it is answered; left up, it would make the
    // id edit ignore later entries.
    askingForId_ = true;
    const bool stop = PromptSaveChanges();
    askingForId_ = false;
    // The answer is tested first: LoadMember must not replace the edits of a user who chose to
    // stay. After a stop or a failed load the number is selected for retyping.
    if (stop || LoadMember(id))
        return;
    ui_->memberIdEdit->setFocus();
    ui_->memberIdEdit->selectAll();
}

void CMembersDlg::OnSearch()
{
    // Asked before the picker opens, so the edits are settled by the time another member can be
    // loaded.
    if (PromptSaveChanges())
        return;
    CSearchMemberDlg picker(this, database_);
    picker.refuseGuest = true;
    if (picker.DoModal() == IDOK && picker.chosenId >= 0)
        LoadMember(picker.chosenId);
}

// Blanks around the name and doubled spaces inside it go.
void CMembersDlg::TidyName(int id)
{
    const QString typed = GetDlgItemText(id);
    const QString tidy = TidiedName(typed);
    // Returning here keeps a name that was already tidy from marking the record as modified.
    if (tidy == typed)
        return;
    SetDlgItemText(id, tidy);
    if (!loading_)
        modified = true;
}

// The combo shows one entry for the whole choice, so feeChoice reduces it to one value; NoFee and
// SeveralFees are the entry data it is given for this.
void CMembersDlg::ShowFeeChoice()
{
    SelectComboByData(ui_->feeCombo, int(feeChoice.shownEntry(NoFee, SeveralFees)));
}

void CMembersDlg::OnFeeChosen()
{
    modified = true;
    const qint64 entry = ui_->feeCombo->currentData().toLongLong();
    if (entry != SeveralFees) {
        // The entry replaces the earlier choice: NoFee gives an empty list, fee 7 gives a list of
        // just 7.
        feeChoice.choose(entry == NoFee ? QList<qint64>() : QList<qint64> {entry});
        return;
    }
    // Declared before the dialog, the guard is destroyed after it and so covers the whole time the
    // dialog works with db.
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_->GetDatabase();
    if (!SQLite::Database::IsOpen(db))
        return;
    CSelectFeesDlg chooser(this, db);
    chooser.chosenFeeIds = feeChoice.memberFeeIds + feeChoice.feesToAdd;
    if (chooser.DoModal() != IDOK)
        return;
    feeChoice.choose(chooser.chosenFeeIds);
    // The list that comes back may hold one fee or none, so the combo cannot simply stay on
    // SeveralFees.
    ShowFeeChoice();
}

void CMembersDlg::OnFeeDefinitions()
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_->GetDatabase();
    if (!SQLite::Database::IsOpen(db))
        return;
    CMemberFeesDlg definitions(this, db);
    definitions.currencyType = AfxGetApp()->settings.CurrencyType;
    if (definitions.DoModal() != IDOK)
        return;
    // The entry is remembered by its data, not its index, because changed definitions can shift
    // the entries when the combo is refilled.
    const int shown = ui_->feeCombo->currentData().toInt();
    FillFeeCombo();
    SelectComboByData(ui_->feeCombo, shown);
}

// The record is not reloaded afterwards, so unsaved edits stay on screen and no save question is
// needed.
void CMembersDlg::OnPreferences()
{
    CMemberPreferencesDlg preferences(this, database_);
    preferences.memberFilter = memberId;
    preferences.DoModal();
}

// For use after a bulk dialog has changed rows behind the record on screen. Loading replaces what
// is shown, so callers settle unsaved edits first. A record without an id has nothing to reload.
void CMembersDlg::reloadShownMember()
{
    if (memberId > 0)
        LoadMember(memberId);
}

void CMembersDlg::OnPrefixSuffixBulk()
{
    if (PromptSaveChanges())
        return;
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_->GetDatabase();
    if (!SQLite::Database::IsOpen(db))
        return;
    // The dialog's result is not looked at: the record is read again however it was closed.
    CPreSufCollDlg(this, db).DoModal();
    reloadShownMember();
}

void CMembersDlg::OnQueuesBulk()
{
    if (PromptSaveChanges())
        return;
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_->GetDatabase();
    if (!SQLite::Database::IsOpen(db))
        return;
    CQueueCollUpdateDlg(this, db).DoModal();
    reloadShownMember();
}

void CMembersDlg::OnChildren()
{
    // Children refer to a parent by member id, which a record not yet saved lacks.
    if (memberId < 1) {
        warnAt(Children, Translate(QStringLiteral("Members"), QStringLiteral("SAVE_BEFORE_CHILDREN")), IDI_QUESTION);
        return;
    }
    // The children are linked to the family the record shows, saved or not:
    // a spouse added a moment ago is their other parent.
    switch (relativesConfirmed(&CMembersDlg::noMemberText)) {
    case RelativesCheck::Confirmed:
        break;
    case RelativesCheck::Refused:
        return;
    case RelativesCheck::Unread: // the file cannot be read now: the window says why it does not open
        if (!TellWindowNotOpened(this))
            ShowSaveFailureBox(this);
        return;
    }
    // The member becomes the father when Male is ticked, otherwise the mother; the other parent
    // travels in family.partnerId or family.partnerName.
    CChildrenDlg children(this, database_);
    (IsDlgButtonChecked(Male) ? children.fatherId : children.motherId) = memberId;
    children.familyName = GetDlgItemText(LastName);
    CChildrenDlg::ShownFamily& family = children.family;
    shownRelative(Relation::Partner, family.partnerId, family.partnerName);
    QString named; // the parent's own parents count only when they are members
    shownRelative(Relation::Father, family.fatherId, named);
    shownRelative(Relation::Mother, family.motherId, named);
    // A combo with nothing selected has index -1, which is passed on as 0.
    family.status = qMax(0, ui_->statusCombo->currentIndex());
    if (children.DoModal() != IDOK)
        return;
    // The members index reads this flag after the dialog closes and queries its list again.
    saved = true;
    if (children.childToOpen > 0 && !PromptSaveChanges())
        LoadMember(children.childToOpen);
}

// The family's details as they stand on screen, unsaved edits included, go
// to the children on this parent's side who are not married.
void CMembersDlg::OnCopyToChildren()
{
    if (memberId < 1) {
        warnAt(CopyToChildren, Translate(QStringLiteral("Members"), QStringLiteral("SAVE_BEFORE_COPY_CHILDREN")),
            IDI_QUESTION);
        return;
    }
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_->GetDatabase();
    if (!SQLite::Database::IsOpen(db))
        return;
    if (!CMessageBoxDlg::AskBeforeLoss(
            this, Translate(QStringLiteral("Members"), QStringLiteral("PROMPT_COPY_CHILDREN"))))
        return;
    // The order must match the first six columns of the UPDATE below. The list also keeps the byte
    // arrays alive while FormatC reads their pointers.
    QList<QByteArray> texts;
    for (int field : {LastName, City, State, Country, Address, Zip})
        texts << SqlQuote(GetDlgItemText(field)).toUtf8();
    // With Male ticked and member 12 this gives father_id=12, otherwise mother_id=12.
    const QString side = FormatC(IsDlgButtonChecked(Male) ? "father_id=%d" : "mother_id=%d", memberId);
    const QString sql = FormatC("UPDATE members SET lname='%s', city='%s', state='%s', country='%s', address='%s', "
                                "zip='%s', status=%d WHERE %s AND married=0",
        texts[0].constData(), texts[1].constData(), texts[2].constData(), texts[3].constData(), texts[4].constData(),
        texts[5].constData(), qMax(0, ui_->statusCombo->currentIndex()), side.toUtf8().constData());
    if (db->Execute(sql) != 0) {
        ShowSaveFailureBox(this);
        return;
    }
    saved = true;
    // Read straight after the UPDATE, before another statement can change the count. Zero leads to
    // the message that there are no unmarried children.
    const int copied = db->GetChanges();
    const QString told = copied > 0
        ? FormatC(Translate(QStringLiteral("Members"), QStringLiteral("COPIED_TO_CHILDREN")).toUtf8().constData(), copied)
        : Translate(QStringLiteral("Members"), QStringLiteral("NO_UNMARRIED_CHILDREN"));
    CMessageBoxDlg(this).Show(told, QString(), CMessageBoxDlg::Ok);
}
