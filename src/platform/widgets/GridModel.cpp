/*
 * Keeps the cells as a vector of rows and presents them to Qt's views as a table. With a fixed
 * row, grid row 0 goes out through headerData() and the view counts from the row after it, so
 * viewRow() and gridRow() convert wherever the two numberings meet. Adding or removing rows is
 * announced as a range of view rows, or as a model reset when the heading row itself is affected.
 * While a load is open, one reset around the whole fill stands in for the row and cell notices.
 */
#include "platform/widgets/GridModel.h"

#include "platform/CDC.h"

#include <QApplication>
#include <QBrush>
#include <QPalette>

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) { }

namespace {

// splitmix64's finaliser: neighbouring cells get unrelated numbers.
quintptr scattered(int row, int column)
{
    // The row fills the upper 32 bits and the column the lower, so no two cells start from the
    // same number: row 2, column 3 gives 0x0000000200000003.
    quint64 x = (quint64(quint32(row)) << 32) | quint32(column);
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return quintptr(x ^ (x >> 31));
}

} // namespace

// The number must depend on row and column alone: Qt compares it when it compares indexes, so two
// indexes of one cell have to carry the same one.
QModelIndex GridModel::index(int row, int column, const QModelIndex& parent) const
{
    return hasIndex(row, column, parent) ? createIndex(row, column, scattered(row, column)) : QModelIndex();
}

void GridModel::setGridRowCount(int rows)
{
    rows = std::max(rows, 0);
    const int oldRows = gridRowCount();
    if (rows == oldRows)
        return;
    // True when the heading row is created or dropped. It has no view row (viewRow(0) would be
    // -1), so no range can describe that change. With a heading, going from 1 row to 4 inserts
    // view rows 0 to 2, while going from 0 to 4 resets the model.
    const bool touchesHeading = std::min(rows, oldRows) < headingRows();
    const bool insert = rows > oldRows;
    beginRowsChange(touchesHeading, insert, viewRow(std::min(rows, oldRows)), viewRow(std::max(rows, oldRows)) - 1);
    rows_.resize(size_t(rows), std::vector<CGridCell>(size_t(columns_)));
    endRowsChange(touchesHeading, insert);
    if (touchesHeading && loads_ == 0)
        emit headerDataChanged(Qt::Horizontal, 0, std::max(columns_ - 1, 0));
}

void GridModel::beginRowsChange(bool reset, bool insert, int first, int last)
{
    // The reset begun by beginLoad() is still open and covers this change; endRowsChange() tests
    // the same counter, so the pair stays matched.
    if (loads_ > 0)
        return;
    if (reset)
        beginResetModel();
    else if (insert)
        beginInsertRows({}, first, last);
    else
        beginRemoveRows({}, first, last);
}

void GridModel::endRowsChange(bool reset, bool insert)
{
    if (loads_ > 0)
        return;
    if (reset)
        endResetModel();
    else if (insert)
        endInsertRows();
    else
        endRemoveRows();
}

void GridModel::beginLoad()
{
    if (loads_++ == 0)
        beginResetModel();
}

void GridModel::endLoad()
{
    // An endLoad() without a beginLoad() does nothing, and in nested loads only the outermost one
    // closes the reset.
    if (loads_ == 0 || --loads_ > 0)
        return;
    endResetModel();
    emit headerDataChanged(Qt::Horizontal, 0, std::max(columns_ - 1, 0));
}

void GridModel::setGridColumnCount(int columns)
{
    columns = std::max(columns, 0);
    if (columns == columns_)
        return;
    // Qt wants the first and last column concerned, before the change: 3 to 5 columns inserts 3 to
    // 4, and 5 to 3 removes 3 to 4.
    if (columns > columns_)
        beginInsertColumns({}, columns_, columns - 1);
    else
        beginRemoveColumns({}, columns, columns_ - 1);
    for (auto& row : rows_)
        row.resize(size_t(columns));
    const int old = columns_;
    // Set before the end call, because views ask for columnCount() as soon as they hear of it.
    columns_ = columns;
    if (columns > old)
        endInsertColumns();
    else
        endRemoveColumns();
    // Tips of dropped columns go too, or a column added later at the same place would inherit
    // them.
    for (auto it = tips_.begin(); it != tips_.end();)
        it = it.key() >= columns_ ? tips_.erase(it) : std::next(it);
}

void GridModel::setFixedRowCount(int rows)
{
    rows = std::max(rows, 0);
    if (rows == fixedRows_)
        return;
    // Only a change between no fixed row and some moves headingRows() and with it every view row.
    // From 1 to 2 fixed rows the numbering stays, so no reset is needed.
    if ((rows > 0) != (fixedRows_ > 0)) {
        beginResetModel();
        fixedRows_ = rows;
        endResetModel();
    } else {
        fixedRows_ = rows;
    }
    if (gridRowCount() < fixedRows_)
        setGridRowCount(fixedRows_);
}

int GridModel::insertGridRow(int row, const QString& firstText)
{
    if (row < 0 || row > gridRowCount())
        row = gridRowCount();
    // A row put in at 0 becomes the heading and pushes the old heading into the view's rows, so
    // this too needs a reset.
    const bool heading = row < headingRows();
    beginRowsChange(heading, true, viewRow(row), viewRow(row));
    auto at = rows_.insert(rows_.begin() + row, std::vector<CGridCell>(size_t(columns_)));
    if (columns_ > 0)
        (*at)[0].text = firstText;
    endRowsChange(heading, true);
    return row;
}

int GridModel::insertGridColumn(int column, const QString& heading, Qt::Alignment format)
{
    if (column < 0 || column > columns_)
        column = columns_;
    beginInsertColumns({}, column, column);
    for (auto& row : rows_) {
        auto at = row.insert(row.begin() + column, CGridCell {});
        at->format = format;
    }
    ++columns_;
    if (!rows_.empty())
        rows_[0][size_t(column)].text = heading;
    // Tips at or after the new column move up by one: with an insertion at 1, the tip of column 2
    // goes to 3. A second hash keeps a moved tip from overwriting one not yet moved.
    QHash<int, QString> shifted;
    for (auto it = tips_.cbegin(); it != tips_.cend(); ++it)
        shifted.insert(it.key() >= column ? it.key() + 1 : it.key(), it.value());
    tips_ = shifted;
    endInsertColumns();
    return column;
}

void GridModel::removeGridRow(int row)
{
    if (row < 0 || row >= gridRowCount())
        return;
    // When the heading is removed, the next row takes its place and leaves the view's rows.
    const bool heading = row < headingRows();
    beginRowsChange(heading, false, viewRow(row), viewRow(row));
    rows_.erase(rows_.begin() + row);
    endRowsChange(heading, false);
}

void GridModel::removeRowsBelowFixed()
{
    if (gridRowCount() > fixedRows_)
        setGridRowCount(fixedRows_);
}

// The pointer leads into the row's own storage: inserting, removing or reordering rows or columns
// can leave it dangling, so use it at once. Outside the table it is null.
const CGridCell* GridModel::cell(int row, int column) const
{
    return isValidCell(row, column) ? &rows_[size_t(row)][size_t(column)] : nullptr;
}

void GridModel::cellChanged(int row, int column)
{
    if (loads_ > 0)
        return;
    // The heading is not among the view's rows, so its change is told as header data.
    if (row < headingRows()) {
        emit headerDataChanged(Qt::Horizontal, column, column);
    } else {
        const QModelIndex at = index(viewRow(row), column);
        emit dataChanged(at, at);
    }
}

// newOrder must hold each old place once, counted from the first free row, since it is used as an
// index unchecked. For {2, 0, 1} oldToNew becomes {1, 2, 0}: the row at old place 2 goes to 0.
void GridModel::reorderFreeRows(const std::vector<int>& newOrder)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const int first = fixedRows_;
    std::vector<int> oldToNew(newOrder.size());
    for (size_t i = 0; i < newOrder.size(); ++i)
        oldToNew[size_t(newOrder[i])] = int(i);

    // Selection and focus follow their rows.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& at : before) {
        int row = gridRow(at.row());
        // Fixed rows that the view shows, and rows past the end of newOrder, keep their places.
        if (row >= first && size_t(row - first) < oldToNew.size())
            row = first + oldToNew[size_t(row - first)];
        after.append(index(viewRow(row), at.column()));
    }

    // The rows are gathered aside first, since writing straight into rows_ would overwrite rows
    // still waiting to move. Moving the vectors spares copying the cells.
    std::vector<std::vector<CGridCell>> moved;
    moved.reserve(newOrder.size());
    for (int old : newOrder)
        moved.push_back(std::move(rows_[size_t(first + old)]));
    std::move(moved.begin(), moved.end(), rows_.begin() + first);

    // The persistent indexes must be exchanged before layoutChanged, when views start using them
    // again.
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : gridRowCount() - headingRows();
}

int GridModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : columns_; }

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    // An invalid index has column -1, so cell() returns null and the answer is empty.
    const CGridCell* c = cell(gridRow(index.row()), index.column());
    if (!c)
        return {};
    const bool fixed = gridRow(index.row()) < fixedRows_ || index.column() < fixedColumns_;
    switch (role) {
    case Qt::DisplayRole:
        return c->text;
    case Qt::CheckStateRole:
        if (c->type == GridCellType::Check)
            return c->checked ? Qt::Checked : Qt::Unchecked;
        // An empty answer, unlike Qt::Unchecked, means no check box at all.
        return {};
    case Qt::TextAlignmentRole: {
        // Without an alignment of its own a cell starts at the reading side
        // (Qt mirrors AlignLeft in a right-to-left view); a cell told to sit
        // left or right sits there on the screen in both directions.
        Qt::Alignment align = c->format;
        if (!(align & Qt::AlignHorizontal_Mask))
            align |= Qt::AlignLeft;
        else if (align & (Qt::AlignLeft | Qt::AlignRight))
            align |= Qt::AlignAbsolute;
        if (!(align & Qt::AlignVertical_Mask))
            align |= Qt::AlignVCenter;
        return QVariant::fromValue(align);
    }
    case Qt::BackgroundRole:
        if (c->bkColour != GRID_DEFAULT_COLOUR)
            return QBrush(qColorFrom(c->bkColour));
        // A cell's own colour goes before the button shade of fixed rows and columns.
        if (fixed)
            return QApplication::palette().brush(QPalette::Button);
        return {};
    case Qt::ForegroundRole:
        if (c->fgColour != GRID_DEFAULT_COLOUR)
            return QBrush(qColorFrom(c->fgColour));
        return {};
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers, and column headers without a heading row, get Qt's default, which numbers them
    // from 1.
    if (orientation != Qt::Horizontal || headingRows() == 0)
        return QAbstractTableModel::headerData(section, orientation, role);
    const CGridCell* c = cell(0, section);
    if (!c)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return c->text;
    case Qt::ToolTipRole:
        return tips_.value(section);
    default:
        return {};
    }
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Neither editable nor user-checkable: Qt opens no editor and toggles no box by itself.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
