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

} // namespace damage

// Overwrites 16 bytes of a leaf page of the table (its first, found through
// the table's root): the page's list of where its rows start.
inline void DamageRowsPageOf(const QString& path, const QString& table)
{
    std::optional<QString> root;
    {
        SQLite::Database db;
        ASSERT_EQ(db.Open(path, SQLite::Database::OpenMode::ReadOnly), 0);
        db.QueryScalar(QStringLiteral("select rootpage from sqlite_master where type='table' and name='%1'").arg(table),
            root);
    }
    ASSERT_TRUE(root.has_value()) << "no table " << table.toStdString();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray header = file.read(100);
    const int pageSize = int(damage::bigEndian(header, 16, 2));
    quint32 page = root->toUInt();
    for (;;) {
        ASSERT_TRUE(file.seek(qint64(page - 1) * pageSize));
        const QByteArray bytes = file.read(pageSize);
        const char kind = bytes[0];
        if (kind == 0x0D) // a leaf of rows
            break;
        ASSERT_EQ(kind, 0x05) << "not a page of rows";
        // Down the first cell's child: a page nearer the rows.
        page = damage::bigEndian(bytes, int(damage::bigEndian(bytes, 12, 2)), 4);
    }
    ASSERT_TRUE(file.seek(qint64(page - 1) * pageSize + 8));
    file.write(QByteArray(16, char(0xA5)));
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
