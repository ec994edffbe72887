/*
 * Reads and writes the events of one day, and the settings rows saved along with them, as SQL text
 * built here. A WeekEventsRow is handled as a flat list of values: the column names and
 * forEachValue run in the same order, and both the save and the load rely on that match. Saving
 * puts all statements in one transaction, while loading takes the day's row, the regular events
 * and the offset minutes by separate calls. The offsets travel as one comma-separated text that
 * the format and parse functions must agree on.
 */
#include "schedule/WeekEventsRecord.h"

#include "core/SQLiteDatabase.h"
#include "core/TextQuoting.h"
#include "platform/LeadingNumber.h"

namespace {

const QString regularPrefix = QStringLiteral("regular_event_");

// Builds 18 + 10 + 8 + 29 + 20 = 85 names, s_0 first and wa_28 last. The order of the groups must
// stay that of forEachValue, or values are stored under other columns' names.
QStringList makeColumns()
{
    QStringList names;
    auto add = [&names](const char* prefix, int first, int last) {
        for (int i = first; i <= last; ++i)
            names << QStringLiteral("%1_%2").arg(QLatin1String(prefix)).arg(i);
    };
    add("s", 0, 17);
    add("sa", 8, 17);
    add("sr", 0, 7);
    add("w", 0, 28);
    add("wa", 9, 28);
    return names;
}

// Where each column's value lives, in column order.
template <class Row, class Visit> void forEachValue(Row& row, Visit visit)
{
    for (auto& v : row.shabbatTimes)
        visit(v);
    for (auto& v : row.shabbatEventNames)
        visit(v);
    for (auto& v : row.roles)
        visit(v);
    for (auto& v : row.weekdayTimes)
        visit(v);
    for (auto& v : row.weekdayEventNames)
        visit(v);
}

QString replaceRowStatement(CivilDate date, const WeekEventsRow& row)
{
    // Every value is quoted as text, so an empty one is stored as an empty string and not as NULL.
    QStringList quoted;
    for (const QString& value : row.values())
        quoted << QLatin1Char('\'') + SqlQuote(value) + QLatin1Char('\'');
    // The three texts go in through one arg call, which does not search inserted text again, so a
    // "%2" typed into an event name stays as it is.
    return QStringLiteral("REPLACE INTO week_events (date, %1) VALUES('%2', %3)")
        .arg(WeekEventsRow::columns().join(QStringLiteral(", ")), WeekEventsDateKey(date),
            quoted.join(QStringLiteral(", ")));
}

QString regularEventStatement(int n, const RegularEvent& event)
{
    // Event 3 becomes the rows regular_event_3 and regular_event_t3. Both are written even when
    // empty, so that clearing an event also clears what was stored.
    return QStringLiteral("REPLACE INTO settings (name, value) VALUES('%1', '%2');"
                          "REPLACE INTO settings (name, value) VALUES('%3', '%4');")
        .arg(regularPrefix + QString::number(n), SqlQuote(event.name), regularPrefix + 't' + QString::number(n),
            SqlQuote(event.time));
}

} // namespace

const QStringList& WeekEventsRow::columns()
{
    static const QStringList names = makeColumns();
    return names;
}

QStringList WeekEventsRow::values() const
{
    QStringList result;
    forEachValue(*this, [&result](const QString& v) { result << v; });
    return result;
}

void WeekEventsRow::setValue(int column, const QString& value)
{
    // Counts through the values until the column is reached; an index outside 0 .. 84 changes
    // nothing.
    int i = 0;
    forEachValue(*this, [&](QString& v) {
        if (i++ == column)
            v = value;
    });
}

QString WeekEventsDateKey(CivilDate date)
{
    // The zero padding matters, since rows are found by comparing this text: 5 March must give
    // "-03-05".
    return QString::asprintf("%04d-%02d-%02d", int(date.year), int(date.month), int(date.day));
}

bool LoadWeekRow(SQLite::Database* database, CivilDate date, WeekEventsRow& row)
{
    if (!SQLite::Database::IsOpen(database))
        return false;
    SQLite::Table table = database->QueryTable(
        QStringLiteral("SELECT * FROM week_events WHERE date='%1'").arg(WeekEventsDateKey(date)));
    // On a missing row the caller's row keeps its former contents, since it is cleared only below
    // this point.
    if (!table.ResetRow())
        return false;
    row = WeekEventsRow();
    const QStringList& names = WeekEventsRow::columns();
    for (int i = 0; i < names.size(); ++i)
        row.setValue(i, table.Value(names[i]));
    return true;
}

WeekSaveResult SaveWeekRecord(SQLite::Database* database, CivilDate date, const WeekEventsRow& row,
    const RegularEvents& regular, const QString& shabbatMinutes)
{
    // A closed database returns this untouched: not committed, error 0 and no failed statement.
    WeekSaveResult result;
    if (!SQLite::Database::IsOpen(database))
        return result;
    // Twelve texts run in order: the day's row, ten pairs of regular event rows, and the offsets.
    QStringList statements {replaceRowStatement(date, row)};
    for (int n = 0; n < int(regular.size()); ++n)
        statements << regularEventStatement(n, regular[n]);
    statements << QStringLiteral("replace into settings (name, value) values('shabbat_events_mins', '%1')")
                      .arg(SqlQuote(shabbatMinutes));
    if (!database->BeginTransaction()) {
        result.error = database->GetLastError();
        result.failedStatement = QStringLiteral("BEGIN TRANSACTION");
        return result;
    }
    for (const QString& sql : statements) {
        if (const int code = database->Execute(sql); code != 0) {
            // SQLite ends the transaction by itself on some errors, and a ROLLBACK would then
            // fail. The code to report is already held in a variable.
            if (database->InTransaction())
                database->Execute(QStringLiteral("ROLLBACK TRANSACTION"));
            result.error = code;
            result.failedStatement = sql;
            return result;
        }
    }
    result.committed = database->CommitTransaction();
    if (!result.committed) {
        // The error is read before the rollback, which would replace it with its own result.
        result.error = database->GetLastError();
        result.failedStatement = QStringLiteral("COMMIT TRANSACTION");
        if (database->InTransaction())
            database->Execute(QStringLiteral("ROLLBACK TRANSACTION"));
    }
    return result;
}

int DeleteWeekRow(SQLite::Database* database, CivilDate date)
{
    if (!SQLite::Database::IsOpen(database))
        return 1;
    return database->Execute(QStringLiteral("DELETE FROM week_events WHERE date='%1'").arg(WeekEventsDateKey(date)));
}

QString FormatShabbatMinutes(const QStringList& offsetTexts)
{
    // The edits "-20", "" and "abc" give "-20,-+,0," followed by five more "-+,". The mark keeps
    // the place of an empty edit, because the parser drops empty parts and later numbers would
    // move up.
    QString value;
    for (int i = 0; i < 8; ++i) {
        const QString text = i < offsetTexts.size() ? offsetTexts[i] : QString();
        value += text.isEmpty() ? QStringLiteral("-+,") : QString::number(LeadingInteger(text)) + QLatin1Char(',');
    }
    return value;
}

std::array<std::optional<QString>, 8> ParseShabbatMinutes(const QString& value)
{
    std::array<std::optional<QString>, 8> shown;
    // Skipping empty parts drops the one after the closing comma, and makes an empty stored value
    // yield no tokens.
    const QStringList tokens = value.split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (int i = 0; i < int(shown.size()) && i < tokens.size(); ++i)
        if (tokens[i] != QLatin1String("-+"))
            shown[i] = QString::number(LeadingInteger(tokens[i]));
    return shown;
}

QString LoadShabbatMinutes(SQLite::Database* database)
{
    std::optional<QString> value;
    if (SQLite::Database::IsOpen(database))
        database->QueryScalar(QStringLiteral("select value from settings where name='shabbat_events_mins'"), value);
    return value.value_or(QString());
}

void ApplyRegularEventRows(SQLite::Table& rows, RegularEvents& events)
{
    for (bool more = rows.ResetRow(); more; more = rows.NextRow()) {
        const QString name = rows.Value(0);
        // LIKE takes "_" for any one character and ignores ASCII case, so the prefix is checked
        // again here. The length test makes sure that a character follows it.
        if (!name.startsWith(regularPrefix, Qt::CaseInsensitive) || name.size() <= regularPrefix.size())
            continue;
        // "regular_event_t3" sets the time of event 3 and "regular_event_3" its name; events
        // without a row keep what they held.
        const bool isTime = name.at(regularPrefix.size()) == QLatin1Char('t');
        const int n = LeadingInteger(QStringView(name).mid(regularPrefix.size() + (isTime ? 1 : 0)));
        // Only the ten events exist; any other number (above 9 or below 0) is not ours.
        if (n < 0 || n >= int(events.size()))
            continue;
        (isTime ? events[n].time : events[n].name) = rows.Value(1);
    }
}

bool LoadRegularEvents(SQLite::Database* database, RegularEvents& events)
{
    if (!SQLite::Database::IsOpen(database))
        return false;
    SQLite::Table rows
        = database->QueryTable(QStringLiteral("SELECT name,value FROM settings WHERE name LIKE 'regular_event_%'"));
    ApplyRegularEventRows(rows, events);
    return true;
}
