/*
 * Fills a drop-down from id and name rows and reads back the chosen id. The SQL overload only runs
 * its query and hands the rows to the table overload.
 */
#include "bookkeeping/LookupCombo.h"

#include "core/LanguageDocument.h"
#include "core/SQLiteDatabase.h"
#include "core/SQLiteTable.h"

#include <QComboBox>

QString NoneEntryText(const char* section, const char* key)
{
    return QStringLiteral("- %1 -").arg(Translate(QLatin1String(section), QLatin1String(key)));
}

void FillLookupCombo(QComboBox* combo, const QString& noneText, SQLite::Database* db, const QString& sql)
{
    const SQLite::TablePtr rows = SQLite::Database::IsOpen(db) ? db->Query(sql) : SQLite::TablePtr();
    FillLookupCombo(combo, noneText, rows.get());
}

void FillLookupCombo(QComboBox* combo, const QString& noneText, SQLite::Table* rows)
{
    combo->clear();
    combo->addItem(noneText, -1);
    for (bool more = rows && rows->ResetRow(); more; more = rows->NextRow()) {
        const qint64 id = rows->Value(QStringLiteral("id")).toLongLong();
        if (id != -1)
            combo->addItem(rows->Value(QStringLiteral("name")), int(id));
    }
    // The none entry is sorted with the rest, so find it by its data of -1, not by position.
    combo->model()->sort(0);
}

qint64 ChosenLookupData(const QComboBox* combo)
{
    // With no current entry, the empty data would read as 0 rather than -1.
    return combo->currentIndex() >= 0 ? combo->currentData().toLongLong() : -1;
}
