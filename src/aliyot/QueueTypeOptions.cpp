/*
 * Carries queue options between the XML column of queue_type and QueueSettings, loading all the
 * rows at once but saving a single row by its id.
 */
#include "aliyot/QueueTypeOptions.h"

#include "core/SQLiteDatabase.h"
#include "core/TextQuoting.h"
#include "core/XmlDocument.h"
#include "platform/FormatC.h"

std::vector<QueueTypeEntry> LoadQueueTypeEntries(SQLite::Database* db)
{
    std::vector<QueueTypeEntry> entries;
    if (!SQLite::Database::IsOpen(db))
        return entries;
    SQLite::Table rows = db->QueryTable(QStringLiteral("SELECT id,desc,queue_settings FROM queue_type"));
    for (bool more = rows.ResetRow(); more; more = rows.NextRow()) {
        QueueTypeEntry entry;
        entry.id = rows.Value(0).toLongLong();
        entry.name = rows.Value(1);
        XmlDocument document;
        document.ParseWide(rows.Value(2));
        if (const XmlElement* root = document.Root())
            entry.options.ReadFromXml(*root);
        entries.push_back(std::move(entry));
    }
    return entries;
}

int SaveQueueTypeOptions(SQLite::Database* db, qint64 id, QueueSettings& options)
{
    if (!SQLite::Database::IsOpen(db))
        return 1;
    XmlDocument document;
    options.WriteToXml(document);
    // The XML lands between single quotes in the statement, so it passes through SqlQuote first; a
    // bare apostrophe in it would end the literal early. The temporary UTF-8 bytes live until the
    // whole expression ends, so constData() stays valid throughout FormatC.
    return db->Execute(FormatC("update queue_type set queue_settings='%s' where id=%I64d",
        SqlQuote(document.ToWideString()).toUtf8().constData(), id));
}
