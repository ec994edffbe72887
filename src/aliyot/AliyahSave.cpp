/*
 * Turns an honour and its donation lines into SQL and runs it inside one savepoint. WriteAliyah
 * goes from the aliyot row to the queue positions, the donation lines and the removed debts, and
 * the first result code other than 0 keeps the later steps from running. The remaining functions
 * give the entry window its automatic comment and its warning key.
 */
#include "aliyot/AliyahSave.h"

#include "aliyot/QueuePositions.h"
#include "core/SQLiteDatabase.h"
#include "core/TextQuoting.h"
#include "members/MemberRecord.h"
#include "members/Savepoint.h"
#include "platform/FormatC.h"

namespace {

QByteArray stored(CivilDate date) { return MemberRecord::StoredDate(date).toUtf8(); }
// Money as the statements write it ("%.2f").
QByteArray amountText(Money amount) { return amount.toString().toUtf8(); }

QString aliyahStatement(const AliyahSave& s)
{
    // An id above 0 updates that row and any other inserts. The comment stands between single
    // quotes in the statement, so it has to pass through SqlQuoteUtf8 or an apostrophe would end
    // it early.
    if (s.aliyahId > 0)
        return FormatC("UPDATE aliot SET member_id=%d, date='%s', MinyanId=%I64d, type=%I64d, comment='%s' WHERE "
                       "id=%I64d",
            s.memberId, stored(s.date).constData(), s.minyanId, s.kind, SqlQuoteUtf8(s.comment).constData(), s.aliyahId);
    return FormatC("INSERT INTO aliot (member_id, MinyanId, type, date, comment) VALUES (%d, %I64d, %I64d, '%s', '%s')",
        s.memberId, s.minyanId, s.kind, stored(s.date).constData(), SqlQuoteUtf8(s.comment).constData());
}

// A line keeps, changes or deletes its debt; a new line of no amount writes nothing.
QString donationStatement(const AliyahSave& s, const DonationLine& line)
{
    // Anything under one cent counts as nothing, so an existing debt set to 0 is deleted rather
    // than kept as an empty row.
    const bool something = line.amount >= Money::fromCents(1);
    if (line.debtId > 0)
        return something ? FormatC("UPDATE debts SET amount=%s, comment='%s', date='%s', type=%d WHERE id=%I64d",
                               amountText(line.amount).constData(), SqlQuoteUtf8(line.comment).constData(),
                               stored(s.date).constData(), line.debtType, line.debtId)
                         : FormatC("DELETE FROM debts WHERE id=%I64d", line.debtId);
    if (!something)
        return QString();
    // Takes alia_id from the save, so for a new honour the id must have been filled in before this
    // is built.
    return FormatC("INSERT INTO debts (member_id, amount, comment, date, type, alia_id) VALUES (%d, %s, '%s', '%s', "
                   "%d, %I64d)",
        s.memberId, amountText(line.amount).constData(), SqlQuoteUtf8(line.comment).constData(), stored(s.date).constData(),
        line.debtType, s.aliyahId);
}

} // namespace

int WriteAliyah(SQLite::Database* db, AliyahSave& save)
{
    Savepoint savepoint(db, QStringLiteral("save_aliyah"));
    if (int rc = savepoint.openResult())
        return rc;
    const qint64 idBefore = save.aliyahId;
    int rc = db->Execute(aliyahStatement(save));
    // Read straight after the insert: a later insert, such as that of a debt, would change the
    // last row id.
    if (rc == 0 && save.aliyahId <= 0)
        save.aliyahId = db->GetLastInsertRowId();
    if (rc == 0 && save.affectQueue)
        rc = ApplyAliyahToQueuePositions(db, save.memberId, save.kind, save.date);
    for (const DonationLine& line : save.donations) {
        // After a failure the statement stays empty, so the remaining lines are passed over and rc
        // keeps the first error.
        const QString sql = rc == 0 ? donationStatement(save, line) : QString();
        if (!sql.isEmpty())
            rc = db->Execute(sql);
    }
    for (qint64 debt : save.debtsToDelete)
        if (rc == 0)
            rc = db->Execute(FormatC("DELETE FROM debts WHERE id=%I64d", debt));
    // The release can fail too, and its code then counts as the result of the save.
    if (rc == 0)
        rc = savepoint.release();
    // The id may already be that of a row that was not kept; with the old value a second try
    // inserts again instead of updating a missing row.
    if (rc != 0)
        save.aliyahId = idBefore;
    return rc;
}

QString AutomaticAliyahComment(const QString& kind, const QString& minyan, const QString& dayName)
{
    QString comment = kind;
    if (!minyan.isEmpty())
        comment += QStringLiteral(", ") + minyan;
    if (!dayName.isEmpty())
        comment += QStringLiteral(", ") + dayName;
    return comment;
}

QString AliyahStatusWarningKey(int entryIndex, int status)
{
    static const char* const table[3][3] = {
        // status 0 Israel, 1 Levi, 2 Cohen
        {"WARNING_COHEN_ISRAEL", "WARNING_COHEN_LEVI", nullptr}, // the Cohen's aliyah
        {"WARNING_LEVI_ISRAEL", nullptr, "WARNING_LEVI_COHEN"}, // the Levi's
        {nullptr, "WARNING_ISRAEL_LEVI", "WARNING_ISRAEL_COHEN"}, // the others
    };
    if (entryIndex < 1 || status < 0 || status > 2)
        return QString();
    // Entries from 3 on share the last row: entry 5 with status 1 reads table[2][1],
    // WARNING_ISRAEL_LEVI.
    const char* key = table[qMin(entryIndex, 3) - 1][status];
    return key ? QString::fromLatin1(key) : QString();
}
