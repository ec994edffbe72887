/*
 * Saves one member card as a chain of SQL statements under a single savepoint. WriteMember writes
 * the members row first, because the queue links, date rows, picture and fees are keyed by an id
 * that a new member gets only from that insert. The writing helpers return 0 or an error code, and
 * the first nonzero code skips the steps left and keeps the savepoint from being released. What
 * reaches the partner depends on both the card's changes and the partner's own row, which is read
 * again inside the transaction. Birthday and anniversary rows of either person go through
 * writeDateRow.
 */
#include "members/MemberSave.h"

#include "calendar/CalendarArithmetic.h"
#include "core/PictureBlob.h"
#include "core/SQLiteDatabase.h"
#include "core/TextQuoting.h"
#include "members/CheckedQuery.h"
#include "members/MemberRecord.h"
#include "members/PersonalDates.h"
#include "members/Savepoint.h"
#include "platform/FormatC.h"

#include <tuple>

namespace {

// The formats supply the apostrophes, so each text must pass through SqlQuoteUtf8 first. The bytes
// behind constData() belong to temporaries that live only to the end of the full expression, which
// is why the quoting stays inside the FormatC call. Columns, conversions and arguments pair by
// position alone: a new column needs the same place in all three, in both statements.
QString rowStatement(const MemberRow& r, int memberId)
{
    // The id is left out here, and WriteMember picks it up from the insert. The picture is in
    // neither statement, since writePicture binds it as a parameter later.
    if (memberId == -1)
        return FormatC(
            "INSERT INTO members (fname, lname, mname, prefix, suffix, idnum, phone, cellphone, email, city, state, "
            "country, address, zip, comment, birth, birth_as, mitzva, parasha, parasha_id, wedding, wedding_as, sex, "
            "married, is_child_status, dead, status, father_id, mother_id, partner_id, guestof_id, father_name, "
            "mother_name, partner_name, partner_mother_name, partner_father_name, partner_birth, guestof_name) "
            "VALUES('%s', '%s', '%s', '%s', '%s', '%s', '%s', '%s', '%s', '%s', '%s', '%s', '%s', '%s', '%s', '%s', %d, "
            "'%s', '%s', %d, '%s', %d, %d, %d, %d, %d, %d, %d, %d, %d, %d, '%s', '%s', '%s', '%s', '%s', '%s', '%s')",
            SqlQuoteUtf8(r.fname).constData(), SqlQuoteUtf8(r.lname).constData(), SqlQuoteUtf8(r.mname).constData(), SqlQuoteUtf8(r.prefix).constData(),
            SqlQuoteUtf8(r.suffix).constData(), SqlQuoteUtf8(r.idnum).constData(), SqlQuoteUtf8(r.phone).constData(), SqlQuoteUtf8(r.cellphone).constData(),
            SqlQuoteUtf8(r.email).constData(), SqlQuoteUtf8(r.city).constData(), SqlQuoteUtf8(r.state).constData(), SqlQuoteUtf8(r.country).constData(),
            SqlQuoteUtf8(r.address).constData(), SqlQuoteUtf8(r.zip).constData(), SqlQuoteUtf8(r.comment).constData(), SqlQuoteUtf8(r.birth).constData(),
            r.birthAs, SqlQuoteUtf8(r.mitzva).constData(), SqlQuoteUtf8(r.parasha).constData(), r.parashaId, SqlQuoteUtf8(r.wedding).constData(),
            r.weddingAs, r.sex, r.married, r.isChildStatus, r.dead, r.status, r.fatherId, r.motherId, r.partnerId,
            r.guestofId, SqlQuoteUtf8(r.fatherName).constData(), SqlQuoteUtf8(r.motherName).constData(), SqlQuoteUtf8(r.partnerName).constData(),
            SqlQuoteUtf8(r.partnerMotherName).constData(), SqlQuoteUtf8(r.partnerFatherName).constData(), SqlQuoteUtf8(r.partnerBirth).constData(),
            SqlQuoteUtf8(r.guestofName).constData());
    // A missing relative is stored as -1 by these statements, while unlinking a couple writes
    // NULL, so a condition on partner_id has to allow for both.
    return FormatC(
        "UPDATE members SET fname='%s', lname='%s', mname='%s', prefix='%s', suffix='%s', idnum='%s', phone='%s', "
        "cellphone='%s', email='%s', city='%s', state='%s', country='%s', address='%s', zip='%s', comment='%s', "
        "birth='%s', birth_as=%d, mitzva='%s', parasha='%s', parasha_id=%d, wedding='%s', wedding_as=%d, sex=%d, "
        "married=%d, is_child_status=%d, dead=%d, status=%d, father_id=%d, mother_id=%d, partner_id=%d, "
        "guestof_id=%d, father_name='%s', mother_name='%s', partner_name='%s', partner_mother_name='%s', "
        "partner_father_name='%s', partner_birth='%s', guestof_name='%s' WHERE id=%d",
        SqlQuoteUtf8(r.fname).constData(), SqlQuoteUtf8(r.lname).constData(), SqlQuoteUtf8(r.mname).constData(), SqlQuoteUtf8(r.prefix).constData(),
        SqlQuoteUtf8(r.suffix).constData(), SqlQuoteUtf8(r.idnum).constData(), SqlQuoteUtf8(r.phone).constData(), SqlQuoteUtf8(r.cellphone).constData(),
        SqlQuoteUtf8(r.email).constData(), SqlQuoteUtf8(r.city).constData(), SqlQuoteUtf8(r.state).constData(), SqlQuoteUtf8(r.country).constData(),
        SqlQuoteUtf8(r.address).constData(), SqlQuoteUtf8(r.zip).constData(), SqlQuoteUtf8(r.comment).constData(), SqlQuoteUtf8(r.birth).constData(), r.birthAs,
        SqlQuoteUtf8(r.mitzva).constData(), SqlQuoteUtf8(r.parasha).constData(), r.parashaId, SqlQuoteUtf8(r.wedding).constData(), r.weddingAs, r.sex,
        r.married, r.isChildStatus, r.dead, r.status, r.fatherId, r.motherId, r.partnerId, r.guestofId,
        SqlQuoteUtf8(r.fatherName).constData(), SqlQuoteUtf8(r.motherName).constData(), SqlQuoteUtf8(r.partnerName).constData(),
        SqlQuoteUtf8(r.partnerMotherName).constData(), SqlQuoteUtf8(r.partnerFatherName).constData(), SqlQuoteUtf8(r.partnerBirth).constData(),
        SqlQuoteUtf8(r.guestofName).constData(), memberId);
}

// Changes only the difference between stored and ticked links, so unchanged ones keep their rows.
// With 1 and 2 stored, 1, 2 and 3 listed, and 2 and 3 ticked, it inserts 3 and deletes 1.
int writeQueueLinks(SQLite::Database* db, const MemberSave& save)
{
    SQLite::Table rows;
    int rc = CheckedQuery(
        db, FormatC("select queue_type_id from members_queue_type where member_id=%d", save.memberId), rows);
    if (rc != 0)
        return rc;
    QSet<qint64> current;
    for (bool more = rows.ResetRow(); more; more = rows.NextRow())
        current << rows.Value(0).toLongLong();
    QString sql;
    // The list drives the inserts, so a ticked id that is not listed gets no row.
    for (qint64 queue : save.listedQueues)
        if (save.tickedQueues.contains(queue) && !current.contains(queue))
            sql += FormatC("INSERT INTO members_queue_type (member_id, queue_type_id) VALUES(%I64d, %I64d);",
                qint64(save.memberId), queue);
    for (qint64 queue : current) // unticked, or a queue type that is gone
        if (!save.tickedQueues.contains(queue) || !save.listedQueues.contains(queue))
            sql += FormatC("DELETE FROM members_queue_type WHERE member_id=%I64d AND queue_type_id=%I64d;",
                qint64(save.memberId), queue);
    // All inserts and deletes go out as one string; with no difference the database is not called.
    return sql.isEmpty() ? 0 : db->Execute(sql);
}

// The birthday (-1) or anniversary (-2) row: kept when it already says the
// same, else replaced, or removed when the date was cleared.
int writeDateRow(SQLite::Database* db, int memberId, bool existing, qint64 pref, const QString& civil,
    const std::optional<HebrewDate>& hebrew)
{
    // A cleared date gives -1 for month and day, which no inserted row holds, so the lookup below
    // misses and the old row is deleted. A month after Adar II of a leap year is stored one lower,
    // 8 as 7, so that it recurs in common years too.
    const int month = hebrew ? PersonalDates::EncodeRecurringMonth(*hebrew) : -1;
    const int day = hebrew ? int(hebrew->day) : -1;
    int rc = 0;
    // A member inserted in this save has no date rows yet, so lookup and delete are skipped.
    if (existing) {
        SQLite::Table same;
        rc = CheckedQuery(db,
            FormatC("SELECT * FROM member_prefs WHERE member_id=%d AND date='%s' AND pref=%I64d AND hebmonth=%d AND "
                    "hebday=%d",
                memberId, SqlQuoteUtf8(civil).constData(), pref, month, day),
            same);
        // Civil text and Hebrew day are both compared, so changing only the after-sunset mark
        // still replaces the row.
        if (rc != 0 || same.GetRowCount() > 0)
            return rc;
        rc = db->Execute(FormatC("DELETE FROM member_prefs WHERE member_id=%d AND pref=%I64d", memberId, pref));
    }
    if (rc == 0 && hebrew)
        rc = db->Execute(FormatC("INSERT INTO member_prefs (member_id, date, pref, hebmonth, hebday) VALUES(%d, '%s', "
                                 "%I64d, %d, %d)",
            memberId, SqlQuoteUtf8(civil).constData(), pref, month, day));
    return rc;
}

// The partner's birth as his own card would store it: with his bar or bat
// mitzvah date and his birthday row, his after-sunset mark kept.
int writePartnerBirth(SQLite::Database* db, int partner, const QString& birth, bool afterSunset, bool female)
{
    // Both stay empty when the text gives no date; the update then clears mitzva and writeDateRow
    // removes the birthday row.
    std::optional<HebrewDate> hebrew;
    QString mitzva;
    if (const auto civil = MemberRecord::ReadStoredDate(birth)) {
        // The Hebrew day begins at sunset, so a later birth counts as the next Hebrew day, while
        // the civil date is stored as typed.
        hebrew = afterSunset ? NextHebrewDay(CivilToHebrew(*civil)) : CivilToHebrew(*civil);
        mitzva = StoredMitzvaDate(*hebrew, female);
    }
    const int rc = db->Execute(FormatC("UPDATE members SET birth='%s', mitzva='%s' WHERE id=%d",
        SqlQuoteUtf8(birth).constData(), SqlQuoteUtf8(mitzva).constData(), partner));
    // The partner may already have a birthday row, so existing is true: the row is compared and
    // replaced rather than doubled.
    return rc != 0 ? rc : writeDateRow(db, partner, true, PersonalDates::Birthday, birth, hebrew);
}

// The couple's wedding on the partner's row, with his anniversary row.
int writePartnerWedding(SQLite::Database* db, const MemberSave& save)
{
    const MemberRow& r = save.row;
    // The after-sunset mark goes along with the date, because the Hebrew date used for the
    // anniversary row already takes it into account.
    const int rc = db->Execute(FormatC("UPDATE members SET wedding='%s', wedding_as=%d WHERE id=%d",
        SqlQuoteUtf8(r.wedding).constData(), r.weddingAs, r.partnerId));
    return rc != 0
        ? rc
        : writeDateRow(db, r.partnerId, true, PersonalDates::WeddingAnniversary, r.wedding, save.weddingHebrew);
}

// The condition on a partner's row that it links no listed member but this
// one: she is free to be linked to this member, and her link, when it names
// him, is his card's to undo.
QString linksNoOtherThan(int memberId)
{
    // A link to a deleted member, or to an id that is gone, counts as free. The outer parentheses
    // keep the ORs together when the text is appended after an AND.
    return FormatC("(partner_id IS NULL OR partner_id<=0 OR partner_id=%d OR partner_id NOT IN (SELECT id FROM "
                   "members WHERE deleted=0))",
        memberId);
}

// The listed member other than this one whom the partner is linked to, with
// both names; no other id (-1) when she is free.
int readPartnerOfAnother(SQLite::Database* db, const MemberSave& save, MemberSave::PartnerOfAnother& found)
{
    // The inner join yields no row for a partner without a link, or linked to a deleted or
    // vanished member: the same cases that linksNoOtherThan treats as free.
    SQLite::Table rows;
    const int rc = CheckedQuery(db,
        FormatC("SELECT partner.fname, partner.lname, other.id, other.fname, other.lname FROM members AS partner "
                "JOIN members AS other ON other.id=partner.partner_id WHERE partner.id=%d AND other.id<>%d AND "
                "other.deleted=0",
            save.row.partnerId, save.memberId),
        rows);
    if (rc != 0 || !rows.ResetRow())
        return rc;
    // Joins two neighbouring columns, first and last name; the outer trim drops the space left
    // over when one of them is empty.
    const auto name = [&rows](int first) {
        return QStringLiteral("%1 %2").arg(rows.Value(first).trimmed(), rows.Value(first + 1).trimmed()).trimmed();
    };
    found.partnerId = save.row.partnerId;
    found.partnerName = name(0);
    found.otherId = rows.Value(2).toInt();
    found.otherName = name(3);
    return 0;
}

// Links the partner back to this member. One linked to another member is
// taken from him only when the user agrees, and then the old couple is
// unlinked on both sides: no link is left pointing one way.
int linkPartnerBack(SQLite::Database* db, const MemberSave& save)
{
    const int partner = save.row.partnerId;
    MemberSave::PartnerOfAnother other;
    int rc = readPartnerOfAnother(db, save, other);
    if (rc != 0)
        return rc;
    QString mayLink = linksNoOtherThan(save.memberId);
    // The question comes before this function writes anything. A refusal is a nonzero result like
    // any SQL error, so the statements already run for this save are undone as well.
    if (other.otherId > 0) {
        if (!save.takePartner || !save.takePartner(other))
            return MemberSaveDeclined;
        // The other member is cleared only while his row still names this partner; a link he has
        // to someone else stays.
        rc = db->Execute(FormatC(
            "UPDATE members SET partner_id=null, married=0 WHERE id=%d AND partner_id=%d", other.otherId, partner));
        if (rc != 0)
            return rc;
        // The partner's own row still names the other member, who is listed, so the plain
        // condition would refuse the update. The added term admits that one id and no other.
        mayLink = FormatC("(%s OR partner_id=%d)", mayLink.toUtf8().constData(), other.otherId);
    }
    return db->Execute(FormatC("UPDATE members SET partner_id=%d WHERE id=%d AND ", save.memberId, partner) + mayLink);
}

// Links first and passes values on afterwards, so that the couple's shared values follow the link
// as it really stands.
int writePartnerSide(SQLite::Database* db, const MemberSave& save)
{
    const MemberRow& r = save.row;
    const int partner = r.partnerId;
    const bool known = partner == save.loadedPartnerId;
    int rc = linkPartnerBack(db, save);
    if (rc != 0)
        return rc;
    SQLite::Table own;
    // An update that matches no row also returns 0, so partner_id is read back to learn whether
    // the link was made. The column numbers used below follow the order of this select.
    rc = CheckedQuery(
        db, FormatC("SELECT father_id, mother_id, birth_as, sex, partner_id FROM members WHERE id=%d", partner), own);
    if (rc != 0 || !own.ResetRow())
        return rc;
    // The couple's values go only where she is this member's partner.
    const bool couple = own.Value(4).toInt() == save.memberId;
    const MemberSave::PartnerChanges& changed = save.partnerChanged;
    // A value emptied on the card is passed on only to the partner who was
    // linked before; a new partner keeps what his own card holds, but for
    // what the card gives of the couple's.
    const auto passes = [known](bool typed, bool given) { return typed && (known || given); };
    // An untouched wedding date is skipped for a known partner but written for a new one. A date
    // the user emptied is cleared for a known partner, while a new one keeps his own.
    const auto couplePasses = [&](bool typed, bool given) { return passes(typed, given) || (!known && given); };
    if (couple && couplePasses(changed.married, r.married != 0)) {
        if ((rc = db->Execute(FormatC("UPDATE members SET married=%d WHERE id=%d", r.married, partner))) != 0)
            return rc;
    }
    // A parent's name goes only where the partner has no linked parent.
    const std::tuple<int, const char*, bool, QString> parents[] = {
        {0, "father_name", changed.fatherName, r.partnerFatherName.trimmed()},
        {1, "mother_name", changed.motherName, r.partnerMotherName.trimmed()}};
    // The first element is the column of the parent's id in the row read above. The column name
    // goes into the SQL unquoted, being one of the two literals in the table.
    for (const auto& [column, name, typed, value] : parents) {
        if (MemberRecord::IsLink(own.Value(column).toLongLong()) || !passes(typed, !value.isEmpty()))
            continue;
        if ((rc = db->Execute(FormatC(
                 "UPDATE members SET %s='%s' WHERE id=%d", name, SqlQuoteUtf8(value).constData(), partner)))
            != 0)
            return rc;
    }
    if (couple && couplePasses(changed.wedding, !r.wedding.isEmpty())) {
        if ((rc = writePartnerWedding(db, save)) != 0)
            return rc;
    }
    // The after-sunset mark and the sex come from the partner's own row, not from the card; the
    // sex decides between 12 and 13 years.
    if (passes(changed.birth, !r.partnerBirth.isEmpty()))
        rc = writePartnerBirth(db, partner, r.partnerBirth, own.Value(2).toInt() == 1, own.Value(3).toInt() == 1);
    return rc;
}

int writePicture(SQLite::Database* db, const MemberSave& save)
{
    if (!save.picture)
        return db->Execute(FormatC("UPDATE members SET picture=null WHERE id=%d", save.memberId));
    if (SaveBitmapBlob(db, FormatC("UPDATE members SET picture=? WHERE id=%d", save.memberId), *save.picture))
        return 0;
    // SaveBitmapBlob reports only success or failure, so a failure without a database error code
    // becomes 1, lest the caller take 0 for success.
    return db->GetLastError() ? db->GetLastError() : 1;
}

int writeFeeLinks(SQLite::Database* db, const MemberSave& save)
{
    // The first failing statement ends the loop; links already written are undone with the rest of
    // the save.
    for (qint64 fee : save.feesToAdd)
        if (int rc = db->Execute(
                FormatC("insert into fees_members (fee_id, member_id) values(%I64d, %d)", fee, save.memberId)))
            return rc;
    for (qint64 fee : save.feesToRemove)
        if (int rc = db->Execute(
                FormatC("delete from fees_members where fee_id=%I64d and member_id=%d", fee, save.memberId)))
            return rc;
    return 0;
}

int writeChildrenLastName(SQLite::Database* db, const MemberSave& save)
{
    // Without a callback the answer counts as no, and the children keep their names.
    if (!save.renameChildren || !save.renameChildren())
        return 0;
    // Children are found by linked parent id, not by a typed parent name. A row with sex 0
    // qualifies whether married or not, any other only while unmarried.
    return db->Execute(FormatC("UPDATE members SET lname='%s' WHERE (father_id=%d OR mother_id=%d) AND (sex=0 OR "
                               "married=0)",
        SqlQuoteUtf8(save.row.lname).constData(), save.memberId, save.memberId));
}

} // namespace

// On success save.memberId holds the id of the row written, so a later save of the same object
// updates instead of inserting.
int WriteMember(SQLite::Database* db, MemberSave& save)
{
    Savepoint savepoint(db, QStringLiteral("save_member"));
    if (savepoint.openResult() != 0)
        return savepoint.openResult();
    // Taken before the insert replaces memberId, since later steps must still know whether the
    // member is new.
    const bool existing = save.memberId != -1;
    const int idBefore = save.memberId;
    int rc = db->Execute(rowStatement(save.row, save.memberId));
    if (rc != 0)
        return rc;
    // The id has to be read before the next insert, as queue links and date rows would change the
    // last row id.
    if (!existing)
        save.memberId = int(db->GetLastInsertRowId());
    const MemberRow& r = save.row;
    rc = writeQueueLinks(db, save);
    if (rc == 0 && r.partnerId > 0)
        rc = writePartnerSide(db, save);
    // The partner left is unlinked, and her married mark cleared, only where
    // she is still linked to this member: a link or mark another card made
    // since is not this card's to undo.
    if (rc == 0 && save.loadedPartnerId > 0 && save.loadedPartnerId != r.partnerId)
        rc = db->Execute(FormatC("UPDATE members SET partner_id=null, married=0 WHERE id=%d AND partner_id=%d",
            save.loadedPartnerId, save.memberId));
    if (rc == 0)
        rc = writeDateRow(db, save.memberId, existing, PersonalDates::Birthday, r.birth, save.birthHebrew);
    if (rc == 0)
        rc = writeDateRow(
            db, save.memberId, existing, PersonalDates::WeddingAnniversary, r.wedding, save.weddingHebrew);
    if (rc == 0)
        rc = writePicture(db, save);
    if (rc == 0)
        rc = writeFeeLinks(db, save);
    // A member just inserted cannot have children linked to his id yet, so only an existing one
    // leads to the question.
    if (rc == 0 && existing && r.lname != save.loadedLastName)
        rc = writeChildrenLastName(db, save);
    // Releasing comes last and can fail too; its code is then treated like that of a failed
    // statement.
    if (rc == 0)
        rc = savepoint.release();
    // With -1 back in place a retry inserts again, instead of updating an id that no longer
    // exists.
    if (rc != 0)
        save.memberId = idBefore; // the insert was rolled back with the rest
    return rc;
}

QString StoredMitzvaDate(HebrewDate birth, bool female)
{
    // The years are added in the Hebrew calendar and only the result is made civil: a birth in
    // 5770 gives a date in 5783 for a boy and 5782 for a girl.
    return MemberRecord::StoredDate(HebrewToCivil(AddHebrewYears(birth, female ? 12 : 13)));
}
