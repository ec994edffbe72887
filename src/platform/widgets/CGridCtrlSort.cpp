// Sorting of CGridCtrl: the rows below the fixed rows, by several columns,
// each compared by its own function or by its data type.
#include "platform/widgets/CGridCtrl.h"

#include "platform/widgets/GridModel.h"
#include "platform/LeadingNumber.h"

#include <QHeaderView>

#include <numeric>

namespace {

// Puts the grid's data rows in order by a list of sort levels, the first being the primary key. A
// heading click or a caller changes that list, and Resort then builds one key reader per level,
// sorts a list of row offsets and hands the finished order to the model. No row moves while
// comparisons run, so the offsets stay valid throughout. Changing a level through SetSortLevel
// does not sort by itself; Resort must follow.
template <class T> int threeWay(T a, T b) { return a < b ? -1 : (b < a ? 1 : 0); }

// One sort level with its keys read once, so that a sort of many rows does
// not parse the same text again at every comparison.
class SortKey {
public:
    // Reads the keys of all rows from firstRow down. A compare function gets the cells themselves,
    // so nothing is read ahead for it.
    SortKey(const GridModel& model, int col, int type, const GridCompareFunc* compare, int firstRow)
        : model_(model), col_(col), type_(type), compare_(compare), firstRow_(firstRow)
    {
        const int rows = model.gridRowCount() - firstRow;
        if (compare_ && *compare_)
            return;
        if (type == GRID_TYPE_DATA) {
            data_.reserve(size_t(rows));
            for (int r = 0; r < rows; ++r)
                data_.push_back(model.cell(firstRow + r, col)->data);
        } else if (type == GRID_TYPE_INTEGER || type == GRID_TYPE_DECIMAL) {
            numbers_.reserve(size_t(rows));
            for (int r = 0; r < rows; ++r)
                numbers_.push_back(number(*model.cell(firstRow + r, col)));
        }
    }

    // Here a and b are offsets from firstRow_, not grid rows: with firstRow_ 1, offset 0 is row 1.
    // The result is negative, zero or positive for ascending order; Resort applies the direction.
    int compare(int a, int b) const
    {
        const CGridCell* first = model_.cell(firstRow_ + a, col_);
        const CGridCell* second = model_.cell(firstRow_ + b, col_);
        if (compare_ && *compare_)
            return (*compare_)(first, second, 0);
        if (!data_.empty())
            return threeWay(data_[size_t(a)], data_[size_t(b)]);
        if (!numbers_.empty())
            return threeWay(numbers_[size_t(a)], numbers_[size_t(b)]);
        // Unchecked sorts before checked; two check cells in the same state are told apart by
        // their text.
        if (first->type == GridCellType::Check && second->type == GridCellType::Check
            && first->checked != second->checked)
            return first->checked ? 1 : -1;
        return threeWay(QString::compare(first->text, second->text, Qt::CaseSensitive), 0);
    }

private:
    double number(const CGridCell& cell) const
    {
        // A check cell without text counts as 1 or 0, so it can be ranked among numeric cells.
        if (cell.type == GridCellType::Check && cell.text.isEmpty())
            return cell.checked ? 1 : 0;
        return type_ == GRID_TYPE_INTEGER ? LeadingInteger(cell.text) : LeadingDecimal(cell.text);
    }

    const GridModel& model_;
    int col_;
    int type_;
    const GridCompareFunc* compare_;
    int firstRow_;
    // At most one of these two lists is filled. Both empty means that the cells are compared
    // directly.
    std::vector<double> numbers_;
    std::vector<qint64> data_;
};

} // namespace

void CGridCtrl::SetHeaderSort(bool sortOnClick)
{
    headerSort_ = sortOnClick;
    if (!sortOnClick)
        horizontalHeader()->setSortIndicatorShown(false);
}

// At least one level must remain, because SortByHeading cuts the list to this size after putting
// the clicked column in front.
void CGridCtrl::SetMaxSortLevels(int levels) { maxSortLevels_ = std::max(levels, 1); }

void CGridCtrl::SetSortLevel(int level, int col, bool ascending)
{
    if (level < 0)
        return;
    // Cuts the list before adding. With three levels, setting level 1 keeps level 0 and drops the
    // other two; a level past the end lands in the next free place, so no gaps arise.
    sortLevels_.resize(std::min(size_t(level), sortLevels_.size()));
    if (col >= 0)
        sortLevels_.push_back({col, ascending});
}

int CGridCtrl::GetSortColumn(int level) const
{
    return level >= 0 && size_t(level) < sortLevels_.size() ? sortLevels_[size_t(level)].col : -1;
}

bool CGridCtrl::GetSortAscending(int level) const
{
    return level >= 0 && size_t(level) < sortLevels_.size() ? sortLevels_[size_t(level)].ascending : true;
}

void CGridCtrl::onHeadingClicked(int section)
{
    if (headerSort_)
        SortByHeading(section);
}

void CGridCtrl::SortByHeading(int col)
{
    if (col < 0 || col >= GetColumnCount())
        return;
    if (!sortLevels_.empty() && sortLevels_.front().col == col) {
        sortLevels_.front().ascending = !sortLevels_.front().ascending;
    } else {
        // Removing the column first keeps it from appearing twice. With at most two levels and
        // keys 2, 0, a click on 0 gives 0, 2, and a click on 5 then gives 5, 0.
        std::erase_if(sortLevels_, [col](const SortLevel& l) { return l.col == col; });
        sortLevels_.insert(sortLevels_.begin(), {col, true});
        if (sortLevels_.size() > size_t(maxSortLevels_))
            sortLevels_.resize(size_t(maxSortLevels_));
    }
    Resort();
}

// Returns whether there is a usable primary key, even when the arrow stays hidden because heading
// clicks do not sort.
bool CGridCtrl::updateSortIndicator()
{
    QHeaderView* heading = horizontalHeader();
    const bool sorted = !sortLevels_.empty() && sortLevels_.front().col < GetColumnCount();
    heading->setSortIndicatorShown(headerSort_ && sorted);
    if (sorted)
        heading->setSortIndicator(
            sortLevels_.front().col, sortLevels_.front().ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    return sorted;
}

void CGridCtrl::Resort()
{
    const bool sorted = updateSortIndicator();
    const int first = GetFixedRowCount();
    const int rows = GetRowCount() - first;
    if (rows < 2 || !sorted)
        return;
    std::vector<SortKey> keys;
    std::vector<bool> ascending;
    const size_t levels = std::min(sortLevels_.size(), size_t(maxSortLevels_));
    for (size_t i = 0; i < levels; ++i) {
        const int col = sortLevels_[i].col;
        if (col < 0 || col >= GetColumnCount())
            break;
        keys.emplace_back(*model_, col, GetColumnType(col), &compares_[size_t(col)], first);
        ascending.push_back(sortLevels_[i].ascending);
    }
    std::vector<int> order(static_cast<size_t>(rows));
    std::iota(order.begin(), order.end(), 0);
    // The sort is stable and descending order flips the test rather than the list, so rows equal
    // on every level keep their present order in both directions.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (size_t i = 0; i < keys.size(); ++i) {
            const int result = keys[i].compare(a, b);
            if (result != 0)
                return ascending[i] ? result < 0 : result > 0;
        }
        return false;
    });
    model_->reorderFreeRows(order);
}
