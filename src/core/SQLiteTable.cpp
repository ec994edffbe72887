/*
 * Walks a loaded result with a row index as cursor, where -1 means no row. The constructor already
 * stands on the first row if there is one, so a read loop handles that row before it calls
 * NextRow. Reads by name look up the column index first and end in the index overload of GetValue,
 * which does the bounds checks.
 */
#include "SQLiteTable.h"

namespace SQLite {

Table::Table(const QStringList& columnNames, QList<QStringList> rows)
    : columns_(columnNames), rows_(std::move(rows)), current_(rows_.isEmpty() ? -1 : 0)
{
}

int Table::GetColumnIndex(const QString& name) const
{
    for (int i = 0; i < columns_.size(); ++i) {
        if (columns_.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool Table::ResetRow()
{
    if (rows_.isEmpty())
        return false;
    current_ = 0;
    return true;
}

bool Table::NextRow()
{
    if (current_ + 1 >= rows_.size())
        return false;
    ++current_;
    return true;
}

const QString* Table::GetValue(const QString& column) const { return GetValue(GetColumnIndex(column)); }

const QString* Table::GetValue(int column) const
{
    // The column is checked against the names, not the row, so each row must hold a cell for each
    // name.
    if (current_ < 0 || current_ >= rows_.size() || column < 0 || column >= columns_.size())
        return nullptr;
    return &rows_.at(current_).at(column);
}

QString Table::Value(const QString& column) const
{
    const QString* value = GetValue(column);
    return value ? *value : QString();
}

QString Table::Value(int column) const
{
    const QString* value = GetValue(column);
    return value ? *value : QString();
}

void Table::Append(const Table& other)
{
    // A table without columns also takes over the other's cursor; in the other branch the cursor
    // stays.
    if (columns_.isEmpty()) {
        *this = other;
        return;
    }
    if (other.columns_.size() != columns_.size() || other.rows_.isEmpty())
        return;
    rows_.append(other.rows_);
}

void Table::InsertRow(const Table& other, int row, int position)
{
    if (columns_.isEmpty())
        columns_ = other.columns_;
    if (other.columns_.size() != columns_.size() || row < 0 || row >= other.rows_.size())
        return;
    if (position < 0 || position >= rows_.size())
        rows_.append(other.rows_.at(row));
    else
        rows_.insert(position, other.rows_.at(row));
}

} // namespace SQLite
