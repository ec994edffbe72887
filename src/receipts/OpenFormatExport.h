// What an open-format export reads from the data file and hands to the
// writer: the receipts of the period with their payment lines, every account
// with its balances, and the journal of payments, paid expenses and
// transfers. Each step answers false when a query failed or the writer
// refused a record; the export must then stop (queryFailed() tells which).
#pragma once

#include "calendar/CalendarDate.h"

#include <QString>

#include <map>

namespace SQLite {
class Database;
class Table;
}
class ITAOpenFormatHelper;

class OpenFormatExport {
public:
    // The texts the records take from the language file.
    struct Texts {
        QString guest;
        QString defaultAccount;
        QString expenseType;
        QString providerName;
        QString paymentMethod;
    };

    OpenFormatExport(SQLite::Database* db, ITAOpenFormatHelper& writer, CivilDate from, CivilDate to, Texts texts);

    bool prefixAndSuffix = false; // the customer's name with the prefix and suffix
    std::map<qint64, QString> paymentMeans; // name by means code, for the movements' details

    bool WriteDocuments();
    bool WriteAccounts();
    bool WriteMovements();

    bool queryFailed() const { return queryFailed_; }

    // "DEFAULT" for an account id that is empty or below 1, else "ID<id>".
    static QString AccountKey(const QString& accountId);

private:
    bool query(const QString& sql, SQLite::Table& rows);
    QString periodCondition(const char* column) const;

    SQLite::Database* db_;
    ITAOpenFormatHelper& writer_;
    CivilDate from_;
    CivilDate to_;
    Texts texts_;
    bool queryFailed_ = false;
};
