// The members dialog's relatives: the host, father, mother and partner linked
// by member id after the checks that keep a family possible, picked with the
// member picker, entered on the spot as new members, unlinked by typing a
// name, and opened by their link buttons.
#include "members/CMembersDlg.h"

#include "core/AutoOpenDatabase.h"
#include "core/LanguageDocument.h"
#include "members/CAddRelativeDlg.h"
#include "members/CSearchMemberDlg.h"
#include "members/CheckedQuery.h"
#include "members/FieldBalloon.h"
#include "members/MemberRecord.h"
#include "platform/FormatC.h"
#include "platform/LeadingNumber.h"
#include "platform/widgets/CBalloonHelp.h"
#include "ui/CEditDate.h"
#include "ui_CMembersDlg.h"

#include <QLineEdit>
#include "core/SectionTexts.h"

namespace {


// An id edit as the checks read it: its leading integer, 0 for an empty or
// non-numeric text.
int idOf(const QString& text) { return LeadingInteger(text.trimmed()); }

} // namespace

CMembersDlg::RelationFields CMembersDlg::fieldsOf(Relation relation)
{
    switch (relation) {
    case Relation::GuestOf:
        return {GuestOfId, GuestOfName, GuestOfLink, GuestOfSearch, 0, {}};
    case Relation::Father:
        return {FatherId, FatherName, FatherLink, FatherSearch, AddFather, {MotherId, PartnerId}};
    case Relation::Mother:
        return {MotherId, MotherName, MotherLink, MotherSearch, AddMother, {FatherId, PartnerId}};
    case Relation::Partner:
        break;
    }
    return {PartnerId, PartnerName, PartnerLink, PartnerSearch, AddPartner, {FatherId, MotherId}};
}

void CMembersDlg::connectRelatives()
{
    // The links' captions come and go with the relatives: their column takes
    // its share of the room whatever they show, so that a name appearing
    // there never narrows the name fields.
    ui_->relativesGrid->setColumnStretch(1, 1);
    ui_->relativesGrid->setColumnStretch(5, 1);
    for (Relation relation : kRelations) {
        const RelationFields f = fieldsOf(relation);
        QWidget* link = item(f.link);
        link->setSizePolicy(QSizePolicy::Ignored, link->sizePolicy().verticalPolicy());
        link->setMinimumWidth(link->fontMetrics().averageCharWidth() * 12);
        onCommand(f.search, [this, relation] { OnSearchRelative(relation); });
        if (f.add)
            onCommand(f.add, [this, relation] { OnAddRelative(relation); });
        onCommand(f.link, [this, relation] { OnRelativeLink(relation); });
        connect(qobject_cast<QLineEdit*>(item(f.id)), &QLineEdit::editingFinished, this,
            [this, relation] { OnRelativeIdDone(relation); });
        connect(qobject_cast<QLineEdit*>(item(f.name)), &QLineEdit::editingFinished, this,
            [this, relation] { OnRelativeNameDone(relation); });
    }
}

void CMembersDlg::SetGuestOf(int id) { SetRelation(Relation::GuestOf, id); }
void CMembersDlg::SetFather(int id) { SetRelation(Relation::Father, id); }
void CMembersDlg::SetMother(int id) { SetRelation(Relation::Mother, id); }
void CMembersDlg::SetPartner(int id) { SetRelation(Relation::Partner, id); }

// A change made for the user counts as his edit, as typing does.
void CMembersDlg::setRelationText(int field, const QString& text)
{
    relationTextsShown_[field] = text;
    if (GetDlgItemText(field) == text)
        return;
    SetDlgItemText(field, text);
    if (!loading_)
        modified = true;
}

void CMembersDlg::clearRelation(const RelationFields& fields)
{
    for (int field : {fields.id, fields.name, fields.link})
        setRelationText(field, QString());
}

void CMembersDlg::warnAt(int field, const QString& text, int icon)
{
    ShowFieldBalloon(item(field), text, icon);
}

// "There is no member with the ID 4."
QString CMembersDlg::noMemberText(int id)
{
    const QString format = TranslateFormat(
        QStringLiteral("Members"), QStringLiteral("INVALID_MEMBER_ID"), QStringLiteral("There is no member with the ID %d."));
    return FormatC(format.toUtf8().constData(), id);
}

bool CMembersDlg::SetRelation(Relation relation, int id)
{
    const RelationFields f = fieldsOf(relation);
    if (id < 1) {
        clearRelation(f);
        return true;
    }
    if (id == memberId) {
        clearRelation(f);
        warnAt(f.id, members("INVALID_MEMBER_SAME"), IDI_WARNING);
        return false;
    }
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_->GetDatabase();
    if (!SQLite::Database::IsOpen(db))
        return false;
    bool invalid = false;
    if (memberId >= 1) {
        // The one proposed must not be this member's own child (or, as host, his guest).
        const QString sql = relation == Relation::GuestOf
            ? FormatC("SELECT id FROM members WHERE id=%d AND (guestof_id=%d)", id, memberId)
            : FormatC("SELECT id FROM members WHERE id=%d AND (father_id=%d OR mother_id=%d)", id, memberId, memberId);
        SQLite::Table rows;
        if (CheckedQuery(db, sql, rows) != 0)
            return false;
        if (rows.ResetRow()) {
            clearRelation(f);
            invalid = true;
        }
    }
    for (int other : f.compared)
        invalid = invalid || idOf(GetDlgItemText(other)) == id;
    if (invalid) {
        // The number refused is not left to be saved; a name typed beside it stays.
        setRelationText(f.id, QString());
        setRelationText(f.link, QString());
        warnAt(f.id, members("INVALID_MEMBER_RELATION"), IDI_WARNING);
        return false;
    }
    SQLite::Table found;
    const QString lookup = relation == Relation::Partner
        ? FormatC("SELECT lname, fname, mname, birth, father_id, father_name, mother_id, mother_name FROM members "
                  "WHERE id=%d AND deleted=0",
            id)
        : FormatC("SELECT lname, fname, mname FROM members WHERE id=%d AND deleted=0", id);
    if (CheckedQuery(db, lookup, found) != 0)
        return false;
    const bool linked = found.ResetRow();
    if (linked) {
        setRelationText(f.link, QStringLiteral("%1 %2").arg(found.Value(0), found.Value(1)));
        setRelationText(f.name, QString());
        if (relation == Relation::Partner)
            ShowPartnerDetails(db, found);
    } else {
        warnAt(f.id, noMemberText(id), IDI_WARNING);
        clearRelation(f);
    }
    setRelationText(f.id, QString::number(id));
    return linked;
}

// The partner's parents by their current names when they are linked members,
// else as the partner's record names them; and the partner's birth date.
void CMembersDlg::ShowPartnerDetails(SQLite::Database* db, const SQLite::Table& partner)
{
    const auto value = [&partner](const char* column) { return partner.Value(QLatin1String(column)); };
    setRelationText(PartnerFatherName, value("father_name"));
    setRelationText(PartnerMotherName, value("mother_name"));
    CEditDate* birth = dynamic_cast<CEditDate*>(item(PartnerBirth));
    const QString before = birth->text();
    if (const auto born = MemberRecord::ReadStoredDate(value("birth")))
        birth->SetDate(born->day, born->month, born->year);
    else
        birth->ShowEmptyMask();
    if (birth->text() != before && !loading_)
        modified = true;
    const std::pair<const char*, int> parents[] = {{"father_id", PartnerFatherName}, {"mother_id", PartnerMotherName}};
    for (const auto& [column, field] : parents) {
        const int parentId = value(column).toInt();
        if (parentId <= 0)
            continue;
        SQLite::Table parent;
        if (CheckedQuery(db, FormatC("SELECT fname, lname FROM members WHERE id=%d AND deleted=0", parentId), parent)
                == 0
            && parent.ResetRow())
            setRelationText(field, QStringLiteral("%1 %2").arg(parent.Value(0), parent.Value(1)).trimmed());
    }
    // What the partner's row holds now is no change of the user's.
    const PartnerValues shown = shownPartnerValues();
    partnerValuesShown_.birth = shown.birth;
    partnerValuesShown_.fatherName = shown.fatherName;
    partnerValuesShown_.motherName = shown.motherName;
}

// The partner is sought among the other sex; a member with neither box
// ticked is taken for a woman.
int CMembersDlg::sexSoughtFor(Relation relation) const
{
    switch (relation) {
    case Relation::Father:
        return 0;
    case Relation::Mother:
        return 1;
    case Relation::Partner:
        return IsDlgButtonChecked(Male) ? 1 : 0;
    case Relation::GuestOf:
        break;
    }
    return -1;
}

void CMembersDlg::OnSearchRelative(Relation relation)
{
    CSearchMemberDlg picker(this, database_);
    picker.refuseGuest = true;
    picker.excludedId = memberId;
    picker.sexFilter = sexSoughtFor(relation);
    if (picker.DoModal() == IDOK && picker.chosenId >= 0)
        SetRelation(relation, picker.chosenId);
}

void CMembersDlg::OnAddRelative(Relation relation)
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_->GetDatabase();
    if (!SQLite::Database::IsOpen(db))
        return;
    CAddRelativeDlg add(this, db);
    add.sex = sexSoughtFor(relation);
    if (add.DoModal() == IDOK)
        SetRelation(relation, add.newMemberId);
}

bool CMembersDlg::OnRelativeIdDone(Relation relation)
{
    const RelationFields f = fieldsOf(relation);
    const QString text = GetDlgItemText(f.id).trimmed();
    bool taken = true;
    if (text.isEmpty())
        setRelationText(f.link, QString());
    else
        taken = SetRelation(relation, idOf(text));
    relationTextsShown_[f.id] = GetDlgItemText(f.id);
    return taken;
}

// A number the relatives' fields show but were not left with (one a screen
// reader set) goes through the checks the field makes as it is left; false
// when one was refused, which its field then says.
bool CMembersDlg::takeShownRelatives()
{
    bool taken = true;
    for (Relation relation : kRelations) {
        const int id = fieldsOf(relation).id;
        if (GetDlgItemText(id) != relationTextsShown_.value(id) && !OnRelativeIdDone(relation)) {
            taken = false;
            item(id)->setFocus();
        }
    }
    return taken;
}

// Before the record is saved or its family linked, every relative's number
// names a member, however it came (typed, left as a deleted member's, set by
// a screen reader): a number of no member is refused at its field, in the
// words of `saying`, and the user is taken there to correct or empty it.
CMembersDlg::RelativesCheck CMembersDlg::relativesConfirmed(const std::function<QString(int id)>& saying)
{
    const bool taken = takeShownRelatives();
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_->GetDatabase();
    for (Relation relation : kRelations) {
        const int field = fieldsOf(relation).id;
        const QString number = GetDlgItemText(field).trimmed();
        if (number.isEmpty())
            continue;
        SQLite::Table found;
        if (CheckedQuery(db, FormatC("SELECT id FROM members WHERE id=%d AND deleted=0", idOf(number)), found) != 0)
            return RelativesCheck::Unread;
        if (found.ResetRow())
            continue;
        warnAt(field, saying(idOf(number)), IDI_WARNING);
        auto* edit = qobject_cast<QLineEdit*>(item(field));
        edit->setFocus();
        edit->selectAll();
        return RelativesCheck::Refused;
    }
    return taken ? RelativesCheck::Confirmed : RelativesCheck::Refused;
}

// A relative as the record shows him: linked by the number in his field,
// else named in free text.
void CMembersDlg::shownRelative(Relation relation, int& id, QString& name) const
{
    const RelationFields f = fieldsOf(relation);
    const QString idText = GetDlgItemText(f.id).trimmed();
    id = idText.isEmpty() ? -1 : idOf(idText);
    name = idText.isEmpty() ? GetDlgItemText(f.name) : QString();
}

// Typing a name unlinks the relative.
void CMembersDlg::OnRelativeNameDone(Relation relation)
{
    const RelationFields f = fieldsOf(relation);
    if (GetDlgItemText(f.name).trimmed().isEmpty())
        return;
    setRelationText(f.id, QString());
    setRelationText(f.link, QString());
}

void CMembersDlg::OnRelativeLink(Relation relation)
{
    // The link is a flat button without a frame: a click on an empty one is
    // a click on a blank spot, and names no one to open.
    const RelationFields f = fieldsOf(relation);
    if (GetDlgItemText(f.link).isEmpty())
        return;
    if (PromptSaveChanges())
        return;
    LoadMember(idOf(GetDlgItemText(f.id)));
}
