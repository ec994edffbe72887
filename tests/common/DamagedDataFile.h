// A data file damaged as a failing disk or a cut write damages one: a few
// bytes of a page that holds a table's rows overwritten, where the outline of
// the file (its header and table of tables) still reads well and only a check
// of every page finds the fault.
#pragma once

#include "core/DirectionalIsolate.h"
#include "core/SQLiteDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <optional>

namespace testsupport {

namespace damage {

inline quint32 bigEndian(const QByteArray& bytes, int at, int size)
{
    quint32 value = 0;
    for (int i = 0; i < size; ++i)
        value = (value << 8) | uchar(bytes[at + i]);
    return value;
}

// The leaf page of a table or an index (by its name in the table of tables)
// at one end of its tree: the first, down each page's first child, or the
// last, down each page's right-most child. 0 when not found.
inline quint32 leafPageOf(const QString& path, const QString& name, bool last)
{
    std::optional<QString> root;
    {
        SQLite::Database db;
        if (db.Open(path, SQLite::Database::OpenMode::ReadOnly) != 0)
            return 0;
        db.QueryScalar(QStringLiteral("select rootpage from sqlite_master where name='%1'").arg(name), root);
    }
    QFile file(path);
    if (!root || !file.open(QIODevice::ReadOnly))
        return 0;
    const int pageSize = int(bigEndian(file.read(100), 16, 2));
    quint32 page = root->toUInt();
    for (;;) {
        file.seek(qint64(page - 1) * pageSize);
        const QByteArray bytes = file.read(pageSize);
        const char kind = bytes[0];
        if (kind == 0x0D || kind == 0x0A) // a leaf of rows, of index entries
            return page;
        if (kind != 0x05 && kind != 0x02)
            return 0;
        page = last ? bigEndian(bytes, 8, 4) : bigEndian(bytes, int(bigEndian(bytes, 12, 2)), 4);
    }
}

// Overwrites 16 bytes of the page: the list of where its cells start.
inline void damagePage(const QString& path, quint32 page)
{
    ASSERT_GT(page, 1u) << "no such page";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const int pageSize = int(bigEndian(file.read(100), 16, 2));
    ASSERT_TRUE(file.seek(qint64(page - 1) * pageSize + 8));
    file.write(QByteArray(16, char(0xA5)));
}

} // namespace damage

// Damages the first leaf page of the table: its first rows.
inline void DamageRowsPageOf(const QString& path, const QString& table)
{
    damage::damagePage(path, damage::leafPageOf(path, table, false));
}

// Damages the last leaf page of a table or an index: the rows or entries
// with the highest keys.
inline void DamageLastPageOf(const QString& path, const QString& name)
{
    damage::damagePage(path, damage::leafPageOf(path, name, true));
}

// A notice that asks for the data file to be copied names it whole, in
// place of its %1.
inline QString NamingTheFile(const QString& text, const QString& path)
{
    return text.arg(IsolateLeftToRight(QDir::toNativeSeparators(QFileInfo(path).canonicalFilePath())));
}

// Receipts enough to fill several pages of the file.
inline void AddReceipts(const QString& path)
{
    {
        SQLite::Database db;
        ASSERT_EQ(db.Open(path), 0);
        ASSERT_TRUE(db.BeginTransaction());
        for (int id = 1; id <= 300; ++id)
            db.Execute(QStringLiteral("insert into receipts (id, member_id, amount, date, comment) "
                                      "values(%1, 0, 18, '2024-03-15', '%2')")
                           .arg(id)
                           .arg(QString(60, u'r')));
        ASSERT_TRUE(db.CommitTransaction());
    }
}

} // namespace testsupport
