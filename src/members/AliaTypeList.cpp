/*
 * Fills a list with the built-in kinds from the language file, then appends the user's from the
 * database; without an open connection the built-in ones stand alone.
 */
#include "members/AliaTypeList.h"

#include "core/LanguageDocument.h"
#include "core/SQLiteDatabase.h"

void BuildAliaTypeList(std::vector<IdNameItem>& list, SQLite::Database* database)
{
    list.clear();
    const LanguageSection texts = FindLanguageSection(QStringLiteral("Aliot"));
    for (int code = 0; code < AliaKinds::BuiltInCount; ++code)
        list.emplace_back(code, texts.TranslateInSection(QStringLiteral("ALIA%1").arg(code + 1)));
    if (!SQLite::Database::IsOpen(database))
        return;
    SQLite::Table rows = database->QueryTable(QStringLiteral("SELECT * FROM aliot_types ORDER BY name"));
    if (!rows.ResetRow())
        return;
    do {
        // Row id 1 becomes code 13, past the built-in 0 to 11.
        list.emplace_back(AliaKinds::CodeOfUserKind(rows.Value(QStringLiteral("id")).toLongLong()),
            rows.Value(QStringLiteral("name")));
    } while (rows.NextRow());
}
