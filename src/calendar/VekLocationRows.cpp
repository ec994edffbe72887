/*
 * Reads the user locations from vek_locations and writes single changes back, keeping the caller's
 * list in step. Loading and writing put a record into the same normalised form before using it. A
 * writer that needs an existing entry finds it first; then the SQL text is built, one helper runs
 * it while holding the connection, and the list is touched last. A failure at an earlier step
 * therefore leaves the list as it was.
 */
#include "calendar/VekLocationRows.h"

#include "core/AutoOpenDatabase.h"
#include "core/SQLiteDatabase.h"
#include "core/TextQuoting.h"

namespace {

qsizetype indexOfId(const QList<VekLocation>& locations, int id)
{
    for (qsizetype i = 0; i < locations.size(); ++i) {
        if (locations.at(i).id == id)
            return i;
    }
    return -1;
}

// Runs one statement on the holder's connection; false when there is no open
// connection or the statement failed.
bool executeOnHolder(AutoOpenDatabase* holder, const QString& sql, qint64* insertedRowId = nullptr)
{
    if (!holder)
        return false;
    // Has to exist before GetDatabase is called and until the row id has been read, since that id
    // comes from this same connection.
    AutoOpenDatabase::AutoIncrement guard(holder);
    SQLite::Database* database = holder->GetDatabase();
    if (!SQLite::Database::IsOpen(database) || database->Execute(sql) != 0)
        return false;
    if (insertedRowId)
        *insertedRowId = database->GetLastInsertRowId();
    return true;
}

// The record as the table keeps it: the offset within real bounds, the
// refraction flag as 1 or 0.
VekLocation storedForm(VekLocation location)
{
    location.distance = BoundedUtcOffset(location.distance);
    location.refraction = location.refraction ? 1 : 0;
    return location;
}

// A statement whose format takes the record's columns in table order, the
// names quoted (and, for an update, the row id after them).
QString withLocationValues(const char* format, const VekLocation& l, int id = 0)
{
    // The quoted names are temporaries whose UTF-16 pointers last only until this expression ends,
    // so the quoting has to stay inside the call. The insert format has no place for the trailing
    // id, and the extra argument is ignored.
    return QString::asprintf(format, qUtf16Printable(SqlQuote(l.name_heb)), qUtf16Printable(SqlQuote(l.name_eng)),
        l.latitude, l.longitude, double(l.distance), l.height, l.candle_dif, l.refraction, id);
}

} // namespace

QList<VekLocation> LoadVekLocations(SQLite::Database* database)
{
    QList<VekLocation> locations;
    if (!SQLite::Database::IsOpen(database))
        return locations;
    SQLite::TablePtr table = database->Query(QStringLiteral("SELECT * FROM vek_locations"));
    // A failed query and an empty table look the same to the caller: an empty list. After ResetRow
    // the first row is current, so the loop moves on only at its end.
    if (!table || !table->ResetRow())
        return locations;
    do {
        VekLocation location;
        location.id = table->Value(QStringLiteral("id")).toInt();
        location.name_heb = table->Value(QStringLiteral("name_heb"));
        location.name_eng = table->Value(QStringLiteral("name_eng"));
        location.latitude = table->Value(QStringLiteral("latitude")).toDouble();
        location.longitude = table->Value(QStringLiteral("longitude")).toDouble();
        location.distance = table->Value(QStringLiteral("distance")).toFloat();
        location.height = table->Value(QStringLiteral("height")).toDouble();
        location.candle_dif = table->Value(QStringLiteral("candle_dif")).toInt();
        location.refraction = table->Value(QStringLiteral("refraction")).toInt();
        // An offset of 20 in the table is loaded as 14; the row itself is not rewritten.
        locations.append(storedForm(location));
    } while (table->NextRow());
    return locations;
}

int UpdateVekLocation(AutoOpenDatabase* holder, QList<VekLocation>& locations, const VekLocation& location, int id)
{
    const qsizetype index = indexOfId(locations, id);
    if (index < 0)
        return 0;
    const VekLocation stored = storedForm(location);
    const QString sql
        = withLocationValues("UPDATE vek_locations SET name_heb='%ls', name_eng='%ls', latitude=%f, longitude=%f, "
                             "distance=%f, height=%f, candle_dif=%d, refraction=%d WHERE id=%d",
            stored, id);
    if (!executeOnHolder(holder, sql))
        return 0;
    locations[index] = stored;
    // location.id may differ from the id argument, which names the row and wins.
    locations[index].id = id;
    return 1;
}

int InsertVekLocation(AutoOpenDatabase* holder, QList<VekLocation>& locations, const VekLocation& location)
{
    const VekLocation stored = storedForm(location);
    const QString sql
        = withLocationValues("INSERT INTO vek_locations (name_heb, name_eng, latitude, longitude, distance, height, "
                             "candle_dif, refraction) VALUES('%ls', '%ls', %f, %f, %f, %f, %d, %d)",
            stored);
    qint64 rowId = 0;
    if (!executeOnHolder(holder, sql, &rowId) || rowId <= 0)
        return 0;
    locations.append(stored);
    // Whatever id the given location carried is replaced by the one the database assigned.
    locations.last().id = int(rowId);
    return 1;
}

int DeleteVekLocation(AutoOpenDatabase* holder, QList<VekLocation>& locations, int id)
{
    const qsizetype index = indexOfId(locations, id);
    if (index < 0)
        return 0;
    if (!executeOnHolder(holder, QString::asprintf("DELETE FROM vek_locations WHERE id=%d", id)))
        return 0;
    locations.removeAt(index);
    return 1;
}
