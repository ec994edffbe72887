/*
 * Lists the payment means as names and codes in two lists matched by index, the built-in ones
 * first and then the table's rows. The map is built from those same lists, so both forms agree.
 */
#include "bookkeeping/PaymentMeans.h"

#include "core/LanguageDocument.h"
#include "core/SQLiteDatabase.h"
#include "platform/LeadingNumber.h"

namespace {

struct BuiltInMeans {
    int code;
    const char* key;
};

// The order here is the order in which the means are listed.
constexpr BuiltInMeans builtInMeans[] = {
    {MeansCash, "MEANS_CASH"},
    {MeansCheque, "MEANS_CHECK"},
    {MeansStandingOrder, "MEANS_STANDING"},
    {MeansWireTransfer, "MEANS_WIRE_TRANSFER"},
    {MeansCreditCard, "MEANS_CREDIT_CARD"},
    {MeansPaymentApp, "MEANS_PAYMENT_APP"},
};

} // namespace

void LoadPaymentMeans(QStringList& names, QList<int>& codes, SQLite::Database* db, bool includeCheque)
{
    names.clear();
    codes.clear();
    for (const BuiltInMeans& means : builtInMeans) {
        // Skipped before either list grows, which keeps their indexes matched.
        if (means.code == MeansCheque && !includeCheque)
            continue;
        names << Translate(QStringLiteral("Accounting"), QString::fromLatin1(means.key));
        codes << means.code;
    }
    // The built-in means are already in the lists and stay there when the table cannot be read.
    if (!SQLite::Database::IsOpen(db))
        return;
    SQLite::TablePtr table = db->Query(QStringLiteral("SELECT * FROM payment_method"));
    if (!table || !table->ResetRow())
        return;
    do {
        names << table->Value(QStringLiteral("name"));
        codes << LeadingInteger(table->Value(QStringLiteral("id")));
    } while (table->NextRow());
}

std::map<qint64, QString> LoadPaymentMeansMap(SQLite::Database* db)
{
    QStringList names;
    QList<int> codes;
    LoadPaymentMeans(names, codes, db, true);
    std::map<qint64, QString> means;
    // If a code comes twice, the later name replaces the earlier.
    for (qsizetype i = 0; i < codes.size(); ++i)
        means[qint64(codes[i])] = names[i];
    return means;
}
