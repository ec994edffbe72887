// The list of every payment means: the built-in ones with negative codes
// (-1 cash, -2 cheque, -3 standing order, -4 wire transfer, -5 credit card,
// -6 payment app) and each row of payment_method, whose code is its id.
#pragma once

#include <QList>
#include <QStringList>

#include <map>

namespace SQLite {
class Database;
}

enum PaymentMeansCode : int {
    MeansCash = -1,
    MeansCheque = -2,
    MeansStandingOrder = -3,
    MeansWireTransfer = -4,
    MeansCreditCard = -5,
    MeansPaymentApp = -6,
};

// Empties and fills the two lists in step; the cheque comes second only when
// asked for. Without an open connection only the built-in means are listed.
void LoadPaymentMeans(QStringList& names, QList<int>& codes, SQLite::Database* db, bool includeCheque);
// Every means by its code, the cheque included.
std::map<qint64, QString> LoadPaymentMeansMap(SQLite::Database* db);
