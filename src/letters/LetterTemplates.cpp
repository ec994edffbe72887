/*
 * Keeps letters in the database under their subject, with the statement options as XML in a column
 * of the same row. LoadLetter and SaveLetterRow mirror each other through the two XML functions at
 * the end. Without an open connection, reading gives nothing and writing gives 1.
 */
#include "letters/LetterTemplates.h"

#include "core/SQLiteDatabase.h"
#include "core/SQLiteTable.h"
#include "core/TextQuoting.h"
#include "core/XmlDocument.h"

QStringList LoadLetterSubjects(SQLite::Database* db)
{
    QStringList subjects;
    if (!SQLite::Database::IsOpen(db))
        return subjects;
    SQLite::TablePtr rows = db->Query(QStringLiteral("SELECT subject FROM letters"));
    if (rows && rows->ResetRow()) {
        // ResetRow has already moved to the first row, so it is read before NextRow is called;
        // testing NextRow first would lose it.
        do
            subjects.push_back(rows->Value(0));
        while (rows->NextRow());
    }
    return subjects;
}

std::optional<StoredLetter> LoadLetter(SQLite::Database* db, const QString& subject)
{
    if (!SQLite::Database::IsOpen(db))
        return std::nullopt;
    SQLite::TablePtr row = db->Query(
        QStringLiteral("SELECT body,plain,report_settings_account_balance FROM letters WHERE subject='%1'")
            .arg(SqlQuote(subject)));
    if (!row || !row->ResetRow())
        return std::nullopt;
    StoredLetter letter;
    letter.body = row->Value(0);
    // Whatever does not read as 1, an empty column included, means rich text.
    letter.plain = row->Value(1).trimmed().toInt() == 1;
    letter.statement = StatementOptionsFromXml(row->Value(2));
    return letter;
}

int SaveLetterRow(
    SQLite::Database* db, const QString& subject, const QString& rtf, LetterAccountReportSettings& statement)
{
    if (!SQLite::Database::IsOpen(db))
        return 1;
    // Saving writes plain as 0, so an old plain-text letter becomes a rich-text one when it is
    // replaced. One arg call fills all three values: in chained calls a "%2" inside the subject
    // would itself be replaced.
    return db->Execute(QStringLiteral("REPLACE INTO letters (subject, body, plain, report_settings_account_balance) "
                                      "VALUES ('%1', '%2', 0, '%3')")
                           .arg(SqlQuote(subject), SqlQuote(rtf), SqlQuote(StatementOptionsToXml(statement))));
}

int DeleteLetterRow(SQLite::Database* db, const QString& subject)
{
    if (!SQLite::Database::IsOpen(db))
        return 1;
    // Deleting a subject that has no row is no error in SQL, so the result does not tell whether a
    // letter was there.
    return db->Execute(QStringLiteral("DELETE FROM letters WHERE subject='%1'").arg(SqlQuote(subject)));
}

LetterAccountReportSettings StatementOptionsFromXml(const QString& xml)
{
    LetterAccountReportSettings statement;
    if (xml.trimmed().isEmpty())
        return statement;
    XmlDocument document;
    document.ParseWide(xml);
    // Without a root element the options keep the defaults they were constructed with.
    if (document.Root())
        statement.ReadFromXml(*document.Root());
    return statement;
}

QString StatementOptionsToXml(LetterAccountReportSettings& statement)
{
    XmlDocument document;
    statement.WriteToXml(document);
    return document.ToWideString();
}
