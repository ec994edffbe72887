/*
 * Fills a database with invented members, dates, aliyot, debts, credits and receipts, and opens
 * the program on a copy of it. CongregationFile builds one file for each scale on the first
 * request and hands out the remembered path afterwards. CongregationProgram copies that file into
 * a temporary folder of its own, so what a benchmark changes goes away with the folder. Both work
 * through the object that AfxGetApp() returns and steer it with databasePathOverride, so that
 * object has to exist first and two users of the override must not overlap.
 */
#include "Congregation.h"

#include "app/CVelmo2App.h"
#include "core/AutoOpenDatabase.h"
#include "core/SQLiteDatabase.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <map>

namespace {

constexpr int kFamilies = 2000;
constexpr int kMembersPerFamily = 5;
constexpr int kPersonalDates = 100000;
constexpr int kAliyot = 100000;
constexpr int kDebts = 50000;
constexpr int kCredits = 50000;
constexpr int kReceipts = 20000;

// Binds the values in order and runs the prepared insert once.
class Insert {
public:
    Insert(sqlite3* handle, const char* sql) { sqlite3_prepare_v2(handle, sql, -1, &statement_, nullptr); }
    ~Insert() { sqlite3_finalize(statement_); }
    // The fold binds from left to right and SQLite numbers parameters from 1, so the first value
    // goes to the first question mark. Pass as many values as the statement has marks: a reset
    // keeps the old bindings, and a value left out would repeat that of the row before.
    template <class... Values> void operator()(const Values&... values)
    {
        int column = 0;
        (bind(++column, values), ...);
        sqlite3_step(statement_);
        // SQLite refuses new bindings on a statement that has been stepped until it is reset.
        sqlite3_reset(statement_);
    }

private:
    void bind(int column, qint64 value) { sqlite3_bind_int64(statement_, column, value); }
    void bind(int column, int value) { sqlite3_bind_int64(statement_, column, value); }
    void bind(int column, double value) { sqlite3_bind_double(statement_, column, value); }
    void bind(int column, const QString& value)
    {
        const QByteArray text = value.toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because text is gone
        // before the statement is stepped. A null QString is bound as empty text, not as NULL.
        sqlite3_bind_text(statement_, column, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    sqlite3_stmt* statement_ = nullptr;
};

// The years run from firstYear to firstYear + years - 1, so 2015 and 10 give 2015 to 2024. Days
// stop at 28 so that the date exists in any month.
QString dayOf(QRandomGenerator& random, int firstYear, int years)
{
    return QString::asprintf("%04d-%02d-%02d", firstYear + int(random.bounded(years)), 1 + int(random.bounded(12)),
        1 + int(random.bounded(28)));
}

} // namespace

// One transaction spans the inserts, which spares SQLite a commit for each row. The blocks
// finalise their statements as soon as their tables are filled.
void FillCongregation(SQLite::Database& db, int scale)
{
    // A fixed seed, so that repeated runs of one build measure the same data.
    QRandomGenerator random(61);
    sqlite3* handle = db.Handle();
    const int members = kFamilies * kMembersPerFamily * scale;
    db.BeginTransaction();
    db.Execute(QStringLiteral("insert or ignore into queue_type (id, desc) values(1, 'Aliyah')"));
    {
        Insert member(handle,
            "insert into members (id, fname, lname, status, sex, married, partner_id, birth, wedding, mitzva, "
            "parasha_id, email, address, city, is_child_status) values(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
        Insert queueMember(handle, "insert into members_queue_type (member_id, queue_type_id) values(?, 1)");
        Insert position(handle, "insert into queue_positions (member_id, queue_type_id, last_date) values(?, 1, ?)");
        for (int id = 1; id <= members; ++id) {
            // Ids run family by family: id 7 has place 6 % 5 = 1, the mother of Family1, and her
            // partner is id 6, whose own partner_id is 7. Children get partner 0 and an empty
            // wedding date.
            const int place = (id - 1) % kMembersPerFamily; // father, mother, three children
            const bool parent = place < 2;
            member(id, QStringLiteral("First%1").arg(id), QStringLiteral("Family%1").arg((id - 1) / kMembersPerFamily),
                int(random.bounded(3)), place == 1 ? 1 : int(random.bounded(2)), parent ? 1 : 0,
                parent ? (place == 0 ? id + 1 : id - 1) : 0, dayOf(random, parent ? 1950 : 1990, 30),
                parent ? dayOf(random, 1975, 30) : QString(), dayOf(random, 1963, 40), int(random.bounded(54)),
                QStringLiteral("member%1@example.org").arg(id), QStringLiteral("%1 Herzl Street").arg(id % 200),
                QStringLiteral("Jerusalem"), parent ? 0 : 1);
            queueMember(id);
            // About three members in four get a position; the rest are in the queue without a last
            // date.
            if (random.bounded(4) != 0)
                position(id, dayOf(random, 2015, 10));
        }
    }
    {
        Insert pref(handle, "insert into member_prefs (member_id, date, pref, comment, hebyear, hebmonth, hebday) "
                            "values(?, ?, ?, ?, NULL, ?, ?)");
        const int codes[] = {1, 2, 3, 4, 5, 6, 20, 30, 7, 8, 9, 10, 11, 12};
        for (int i = 0; i < kPersonalDates * scale; ++i) {
            // About one row in ten is a reading, with pref from -100 down to -153 and month and
            // day 0. The others have a pref from -2 to 1, one of the month codes and a day from 1
            // to 29.
            const bool reading = random.bounded(10) == 0;
            pref(1 + int(random.bounded(members)), dayOf(random, 1950, 70),
                reading ? -100 - int(random.bounded(54)) : int(random.bounded(4)) - 2, QStringLiteral("note %1").arg(i),
                reading ? 0 : codes[random.bounded(14)], reading ? 0 : 1 + int(random.bounded(29)));
        }
    }
    {
        Insert alia(handle, "insert into aliot (id, member_id, type, date, comment) values(?, ?, ?, ?, '')");
        Insert debt(handle, "insert into debts (member_id, amount, comment, date, type, alia_id) values(?, ?, ?, ?, ?, ?)");
        for (int id = 1; id <= kAliyot * scale; ++id) {
            const int memberId = 1 + int(random.bounded(members));
            const QString date = dayOf(random, 2015, 10);
            alia(id, memberId, int(random.bounded(12)), date);
            // Even ids get a debt tied to the aliyah through alia_id, with the same member and
            // date and an amount from 18 to 180 in steps of 18.
            if (id % 2 == 0)
                debt(memberId, double(18 * (1 + random.bounded(10))), QStringLiteral("Aliyah"), date, 0, id);
        }
    }
    {
        Insert credit(handle, "insert into credits (id, member_id, main_id, amount, comment, receipt_id, date, means, "
                              "reference) values(?, ?, ?, ?, 'Payment', NULL, ?, ?, ?)");
        for (int id = 1; id <= kCredits * scale; ++id)
            credit(id, 1 + int(random.bounded(members)), id, double(50 + random.bounded(500)), dayOf(random, 2015, 10),
                -1 - int(random.bounded(5)), QString::number(id));
        Insert receipt(handle, "insert into receipts (id, member_id, credit_ids, amount, printed, is_donation, date, "
                               "lname, fname) values(?, ?, ?, 100, ?, 1, ?, 'Family', 'First')");
        for (int id = 1; id <= kReceipts * scale; ++id)
            receipt(id, 1 + int(random.bounded(members)), QString::number(id), random.bounded(4) != 0 ? 1 : 0,
                dayOf(random, 2015, 10));
        // Receipt n names credit n in credit_ids; this sets the link in the other direction, for
        // credits 1 to 20,000 at scale 1.
        db.Execute(QStringLiteral("update credits set receipt_id=id where id <= %1").arg(kReceipts * scale));
    }
    {
        Insert debt(handle, "insert into debts (member_id, amount, comment, date, type) values(?, ?, 'Dues', ?, 1)");
        // Counts on from the debts written with the aliyot. Those are 100,000 / 2 = 50,000 at
        // scale 1, which already equals kDebts, so rows are added here only if kDebts is raised
        // above half of kAliyot.
        for (int i = kAliyot * scale / 2; i < kDebts * scale; ++i)
            debt(1 + int(random.bounded(members)), double(100 + random.bounded(900)), dayOf(random, 2015, 10));
    }
    db.CommitTransaction();
}

QString CongregationFile(int scale)
{
    // Static, so the files last until the process ends and a returned path stays valid for the
    // run.
    static QTemporaryDir folder;
    static std::map<int, QString> files;
    if (auto made = files.find(scale); made != files.end())
        return made->second;
    const QString path = folder.filePath(QStringLiteral("congregation%1.dat").arg(scale));
    CVelmo2App& maker = *AfxGetApp();
    maker.databasePathOverride = path;
    delete maker.OpenDatabase();
    {
        // The block ends the guard before the path is handed out to be copied.
        AutoOpenDatabase::AutoIncrement guard(&maker.database);
        FillCongregation(*maker.database.GetDatabase(), scale);
    }
    maker.databasePathOverride.clear();
    return files[scale] = path;
}


CongregationProgram::CongregationProgram(int scale) : app(*AfxGetApp())
{
    const QString path = folder_.filePath(QStringLiteral("Velmora2.dat"));
    // CongregationFile has to run before the override is set below, because building a file for a
    // new scale clears the override when it finishes.
    QFile::copy(CongregationFile(scale), path);
    app.databasePathOverride = path;
    delete app.OpenDatabase();
    guard_.emplace(&app.database);
}

CongregationProgram::~CongregationProgram()
{
    // The guard goes first, while the override still names this file and folder_ has not yet
    // removed it.
    guard_.reset();
    app.databasePathOverride.clear();
}

SQLite::Database* CongregationProgram::db() { return app.database.GetDatabase(); }
