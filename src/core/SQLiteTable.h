// A fully read query result: column names and rows of text cells, with a
// current-row cursor. Every value arrives as text, as SQLite renders it; a NULL
// value (and a NULL column name) reads as the empty text.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

namespace SQLite {

class Table {
public:
    Table() = default;
    Table(const QStringList& columnNames, QList<QStringList> rows);
    virtual ~Table() = default;
    Table(const Table&) = default;
    Table& operator=(const Table&) = default;
    Table(Table&&) = default;
    Table& operator=(Table&&) = default;

    int GetRowCount() const { return int(rows_.size()); }
    int GetColumnCount() const { return int(columns_.size()); }
    const QStringList& GetColumnNames() const { return columns_; }
    // -1 when there is no current row.
    int GetCurrentRow() const { return current_; }

    // The first column whose name matches ignoring case; -1 when none does.
    int GetColumnIndex(const QString& name) const;

    // Moves to the first row; false when there are no rows.
    bool ResetRow();
    // Moves to the next row; false on the last row (the cursor stays there).
    bool NextRow();

    // A cell of the current row; null without a current row or such a column.
    // The pointer lives until the table changes.
    const QString* GetValue(const QString& column) const;
    const QString* GetValue(int column) const;
    // The same cell by value; the empty text where GetValue gives null.
    QString Value(const QString& column) const;
    QString Value(int column) const;

    // Adds copies of the other table's rows (an empty table takes the other as a whole).
    void Append(const Table& other);
    // Inserts a copy of row `row` of the other table before `position`; a
    // negative or too large position appends.
    void InsertRow(const Table& other, int row, int position);

private:
    QStringList columns_;
    QList<QStringList> rows_;
    int current_ = -1;
};

// Owns the table of a query; null when the query did not reach the database.
class TablePtr {
public:
    TablePtr() = default;
    explicit TablePtr(Table* table) : table_(table) { }
    virtual ~TablePtr() = default;
    TablePtr(TablePtr&&) noexcept = default;
    TablePtr& operator=(TablePtr&&) noexcept = default;
    TablePtr(const TablePtr&) = delete;
    TablePtr& operator=(const TablePtr&) = delete;

    Table* get() const { return table_.get(); }
    Table* operator->() const { return table_.get(); }
    Table& operator*() const { return *table_; }
    explicit operator bool() const { return bool(table_); }
    bool operator!() const { return !table_; }

private:
    std::unique_ptr<Table> table_;
};

} // namespace SQLite
