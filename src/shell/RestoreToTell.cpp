/*
 * Keeps what is to be told about a restore as one compact JSON text in a row of the file's
 * settings table. MarkRestoreToTell writes the row, RestoreLeftToTell reads it back and
 * ForgetRestoreToTell deletes it. The keys in toJson and fromJson must match, since a key not
 * found reads as empty, 0 or false without an error.
 */
#include "shell/RestoreToTell.h"

#include "core/SQLiteDatabase.h"
#include "core/SettingsTable.h"
#include "core/TextQuoting.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <sqlite3.h>

namespace {

const QString markName = QStringLiteral("restore_to_tell");

QJsonObject toJson(const RestoreToTell& told)
{
    const ReceiptNumbers& numbers = told.numbers;
    // The reason is stored as the enum's number, so renumbering NumbersUnknown would change what a
    // mark already written says.
    return QJsonObject {{"backup", told.backup}, {"fileWasGone", told.fileWasGone}, {"damagedKept", told.damagedKept},
        {"first", numbers.first}, {"lastIssued", numbers.lastIssued}, {"last", numbers.last}, {"next", numbers.next},
        {"unread", numbers.unread}, {"why", static_cast<int>(numbers.why)}, {"notMovedOn", numbers.notMovedOn}};
}

RestoreToTell fromJson(const QJsonObject& mark)
{
    RestoreToTell told;
    told.backup = mark.value("backup").toString();
    told.fileWasGone = mark.value("fileWasGone").toBool();
    told.damagedKept = mark.value("damagedKept").toString();
    ReceiptNumbers& numbers = told.numbers;
    numbers.first = mark.value("first").toInteger();
    numbers.lastIssued = mark.value("lastIssued").toInteger();
    numbers.last = mark.value("last").toInteger();
    numbers.next = mark.value("next").toInteger();
    numbers.unread = mark.value("unread").toBool();
    numbers.why = static_cast<NumbersUnknown>(mark.value("why").toInt());
    numbers.notMovedOn = mark.value("notMovedOn").toBool();
    return told;
}

} // namespace

int MarkRestoreToTell(SQLite::Database* db, const RestoreToTell& told)
{
    if (!SQLite::Database::IsOpen(db))
        return SQLITE_MISUSE;
    const QString text = QString::fromUtf8(QJsonDocument(toJson(told)).toJson(QJsonDocument::Compact));
    // One arg call fills both places in a single pass, so a "%1" within the backup's name stays as
    // it is.
    return db->Execute(
        QStringLiteral("replace into settings (name, value) values ('%1', %2)").arg(markName, SqlQuote(text, true)));
}

std::optional<RestoreToTell> RestoreLeftToTell(SQLite::Database* db)
{
    std::optional<QString> mark;
    if (ReadSetting(db, markName, mark) != 0 || !mark)
        return std::nullopt;
    const QJsonDocument read = QJsonDocument::fromJson(mark->toUtf8());
    // Text that does not parse gives a null document, which is no object either, so a broken mark
    // counts as none.
    if (!read.isObject())
        return std::nullopt;
    return fromJson(read.object());
}

int ForgetRestoreToTell(SQLite::Database* db)
{
    if (!SQLite::Database::IsOpen(db))
        return SQLITE_MISUSE;
    // Deleting a row that is not there is no error in SQL, so this may run without a mark.
    return db->Execute(QStringLiteral("delete from settings where name='%1'").arg(markName));
}
