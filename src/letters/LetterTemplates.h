// The stored letters: one row of table "letters" per subject, holding the
// body (RTF, or plain text for letters kept before rich text) and the
// statement options as XML text.
#pragma once

#include "settings/LetterAccountReportSettings.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace SQLite {
class Database;
}

struct StoredLetter {
    QString body;
    bool plain = false;
    LetterAccountReportSettings statement;
};

// Every stored subject in row order; none without an open connection.
QStringList LoadLetterSubjects(SQLite::Database* db);
// The letter of the subject (compared exactly); none when there is no such row.
std::optional<StoredLetter> LoadLetter(SQLite::Database* db, const QString& subject);
// Stores the RTF body and options under the subject, replacing a row of the
// same subject; the SQLite result code (1 without an open connection).
int SaveLetterRow(SQLite::Database* db, const QString& subject, const QString& rtf,
    LetterAccountReportSettings& statement);
int DeleteLetterRow(SQLite::Database* db, const QString& subject);

// The options read from their stored XML text; defaults for an empty or
// unreadable text.
LetterAccountReportSettings StatementOptionsFromXml(const QString& xml);
QString StatementOptionsToXml(LetterAccountReportSettings& statement);
