/*
 * Presents a table whose rows are numbered with the heading rows included, on top of a Qt table
 * view with row numbers of its own. Callers speak in grid rows; viewIndex() and the model's
 * gridRow() translate to and from view rows where the selection, the mouse or scrolling is
 * involved. Cell contents live in the model and are changed through it, while column types,
 * compare functions, width flags and sort levels are kept here and fitted to the column count by
 * ensureColumnState(). Header signals caused by the grid's own calls are told from the user's by
 * resizingInCode_ and movingInCode_.
 */
#include "platform/widgets/CGridCtrl.h"

#include "platform/widgets/GridCellDelegate.h"
#include "platform/widgets/GridModel.h"
#include "platform/LeadingNumber.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>

#include <cstdarg>

CGridCtrl::CGridCtrl(QWidget* parent) : QTableView(parent), model_(new GridModel(this))
{
    setModel(model_);
    setItemDelegate(new GridCellDelegate(model_, this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setTabKeyNavigation(false);

    QHeaderView* rows = verticalHeader();
    rows->hide();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(fontMetrics().height() + 6);

    QHeaderView* heading = horizontalHeader();
    heading->setHighlightSections(false);
    heading->setStretchLastSection(false);
    // A style's larger minimum would otherwise hold narrow columns wider than SetColumnWidth()
    // asked.
    heading->setMinimumSectionSize(1);
    heading->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    heading->setSectionsClickable(true);
    heading->setContextMenuPolicy(Qt::CustomContextMenu);
    heading->hide();
    connect(heading, &QHeaderView::sectionClicked, this, &CGridCtrl::onHeadingClicked);
    connect(heading, &QHeaderView::sectionResized, this, &CGridCtrl::onSectionResized);
    connect(heading, &QHeaderView::sectionMoved, this, &CGridCtrl::onSectionMoved);
    connect(heading, &QWidget::customContextMenuRequested, this, &CGridCtrl::onHeadingContextMenu);
    // setModel() gives the view a new selection model, so this connection has to come after it.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
        [this](const QModelIndex& current) { onCurrentChanged(current); });
}

CGridCtrl::~CGridCtrl() = default;

// ---- shape ----

bool CGridCtrl::SetRowCount(int rows)
{
    // Heading rows count as rows: with one fixed row, asking for 0 rows is refused and asking for
    // 1 leaves just the heading. Negative counts fail the same test.
    if (rows < model_->fixedRowCount())
        return false;
    model_->setGridRowCount(rows);
    return true;
}

int CGridCtrl::GetRowCount() const { return model_->gridRowCount(); }

bool CGridCtrl::SetColumnCount(int columns)
{
    if (columns < 0)
        return false;
    model_->setGridColumnCount(columns);
    ensureColumnState();
    return true;
}

int CGridCtrl::GetColumnCount() const { return model_->gridColumnCount(); }

bool CGridCtrl::SetFixedRowCount(int rows)
{
    if (rows < 0)
        return false;
    model_->setFixedRowCount(rows);
    horizontalHeader()->setVisible(rows > 0);
    return true;
}

int CGridCtrl::GetFixedRowCount() const { return model_->fixedRowCount(); }

bool CGridCtrl::SetFixedColumnCount(int columns)
{
    if (columns < 0 || columns > 1)
        return false;
    model_->setFixedColumnCount(columns);
    // The user may have dragged column 0 elsewhere; fixing it brings it back to the leading edge,
    // where onSectionMoved() then keeps it.
    if (columns > 0 && GetColumnCount() > 0)
        MoveColumn(0, 0);
    viewport()->update();
    return true;
}

int CGridCtrl::GetFixedColumnCount() const { return model_->fixedColumnCount(); }

int CGridCtrl::InsertColumn(const QString& heading, Qt::Alignment format, int col)
{
    // Brings the per-column arrays to the old column count first, so that the insertions below, at
    // the index the model returns, keep them in step with the columns.
    ensureColumnState();
    if (GetRowCount() == 0)
        SetRowCount(1); // the heading row holds the column's heading
    col = model_->insertGridColumn(col, heading, format);
    columnTypes_.insert(columnTypes_.begin() + col, GRID_TYPE_TEXT);
    compares_.insert(compares_.begin() + col, GridCompareFunc {});
    explicitWidth_.insert(explicitWidth_.begin() + col, false);
    // Sort levels name columns by number and follow the shift: after an insertion at 1, a level on
    // column 2 moves to 3 and one on column 0 stays.
    for (auto& level : sortLevels_)
        if (level.col >= col)
            ++level.col;
    return col;
}

int CGridCtrl::InsertRow(const QString& firstCellText, int row) { return model_->insertGridRow(row, firstCellText); }

bool CGridCtrl::DeleteRow(int row)
{
    if (row < 0 || row >= GetRowCount())
        return false;
    model_->removeGridRow(row);
    return true;
}

void CGridCtrl::DeleteNonFixedRows() { model_->removeRowsBelowFixed(); }

void CGridCtrl::BeginLoad() { model_->beginLoad(); }

void CGridCtrl::EndLoad() { model_->endLoad(); }

void CGridCtrl::DeleteAllItems()
{
    // Goes to the model directly, because SetRowCount() refuses to drop below the fixed rows.
    model_->setGridRowCount(0);
    model_->setFixedRowCount(0);
    model_->setFixedColumnCount(0);
    model_->setGridColumnCount(0);
    horizontalHeader()->hide();
    sortLevels_.clear();
    ensureColumnState();
}

// ---- cells ----

bool CGridCtrl::SetItemText(int row, int col, const QString& text)
{
    return model_->changeCell(row, col, [&text](CGridCell& c) { c.text = text; });
}

bool CGridCtrl::SetItemTextFmt(int row, int col, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // vasprintf reads %s arguments as UTF-8, so text in another encoding must be converted first.
    const QString text = QString::vasprintf(format, args);
    va_end(args);
    return SetItemText(row, col, text);
}

QString CGridCtrl::GetItemText(int row, int col) const
{
    const CGridCell* c = model_->cell(row, col);
    return c ? c->text : QString();
}

bool CGridCtrl::SetItemData(int row, int col, qint64 data) { return model_->setCellData(row, col, data); }

qint64 CGridCtrl::GetItemData(int row, int col) const
{
    const CGridCell* c = model_->cell(row, col);
    return c ? c->data : 0;
}

bool CGridCtrl::SetItemFormat(int row, int col, Qt::Alignment format)
{
    return model_->changeCell(row, col, [format](CGridCell& c) { c.format = format; });
}

Qt::Alignment CGridCtrl::GetItemFormat(int row, int col) const
{
    const CGridCell* c = model_->cell(row, col);
    return c ? c->format : Qt::Alignment();
}

bool CGridCtrl::SetItemBkColour(int row, int col, COLORREF colour)
{
    return model_->changeCell(row, col, [colour](CGridCell& c) { c.bkColour = colour; });
}

bool CGridCtrl::SetItemFgColour(int row, int col, COLORREF colour)
{
    return model_->changeCell(row, col, [colour](CGridCell& c) { c.fgColour = colour; });
}

bool CGridCtrl::SetCellType(int row, int col, GridCellType type)
{
    return model_->changeCell(row, col, [type](CGridCell& c) {
        c.type = type;
        // Setting a type resets these flags, even when the type stays the same, so the check mark,
        // read-only and centring have to be set after it.
        c.checked = false;
        c.readOnly = false;
        c.centred = false;
    });
}

bool CGridCtrl::IsCheckCell(int row, int col) const
{
    const CGridCell* c = model_->cell(row, col);
    return c && c->type == GridCellType::Check;
}

CGridCellCheck CGridCtrl::GetCheckCell(int row, int col)
{
    return IsCheckCell(row, col) ? CGridCellCheck(this, row, col) : CGridCellCheck();
}

const CGridCell* CGridCtrl::GetCell(int row, int col) const { return model_->cell(row, col); }

void CGridCtrl::SetHeadingTip(int col, const QString& tip) { model_->setHeadingTip(col, tip); }

bool CGridCtrl::toggleCheck(int row, int col)
{
    const CGridCell* c = model_->cell(row, col);
    if (!c || c->type != GridCellType::Check || c->readOnly)
        return false;
    // The change comes before the signal, so a listener that reads the cell sees the new state.
    // The result tells keyPressEvent() whether the key was used.
    model_->changeCell(row, col, [](CGridCell& cell) { cell.checked = !cell.checked; });
    emit checkToggled(row, col);
    return true;
}

// ---- columns ----

void CGridCtrl::ensureColumnState()
{
    // New columns start as text, without a compare function or an explicit width. Shrinking also
    // drops sort levels on lost columns: with 3 columns left, a level on column 3 goes and one on
    // column 2 stays.
    const size_t n = size_t(GetColumnCount());
    columnTypes_.resize(n, GRID_TYPE_TEXT);
    compares_.resize(n);
    explicitWidth_.resize(n, false);
    std::erase_if(sortLevels_, [n](const SortLevel& l) { return l.col >= int(n); });
}

bool CGridCtrl::SetColumnWidth(int col, int width)
{
    if (col < 0 || col >= GetColumnCount())
        return false;
    QHeaderView* heading = horizontalHeader();
    // Hiding and resizing a section both make the header emit sectionResized; while the counter is
    // above zero, onSectionResized() does not take them for the user's drag.
    ++resizingInCode_;
    if (width <= 0) {
        heading->setSectionHidden(col, true);
    } else {
        heading->setSectionHidden(col, false);
        heading->resizeSection(col, width);
    }
    --resizingInCode_;
    return true;
}

int CGridCtrl::GetColumnWidth(int col) const
{
    if (col < 0 || col >= GetColumnCount())
        return 0;
    const QHeaderView* heading = horizontalHeader();
    return heading->isSectionHidden(col) ? 0 : heading->sectionSize(col);
}

bool CGridCtrl::IsColumnWidthExplicit(int col) const
{
    return col >= 0 && size_t(col) < explicitWidth_.size() && explicitWidth_[size_t(col)];
}

void CGridCtrl::SetColumnWidthExplicit(int col, bool isExplicit)
{
    ensureColumnState();
    if (col >= 0 && size_t(col) < explicitWidth_.size())
        explicitWidth_[size_t(col)] = isExplicit;
}

int CGridCtrl::widestText(int col) const
{
    // Measuring every cell of a long list is slow; the widest text is among
    // the longest ones, so only those are measured.
    constexpr size_t measured = 48;
    const int rows = GetRowCount();
    const int first = model_->headingRows();
    std::vector<std::pair<qsizetype, int>> lengths;
    lengths.reserve(size_t(std::max(rows - first, 0)));
    bool hasCheck = false;
    for (int r = first; r < rows; ++r) {
        const CGridCell* c = model_->cell(r, col);
        // The cell is used without a null test, so col must be a column of the grid;
        // AutoSizeColumn() checks that before calling.
        lengths.emplace_back(c->text.size(), r);
        hasCheck = hasCheck || c->type == GridCellType::Check;
    }
    if (lengths.size() > measured) {
        // Moves the 48 texts with the most characters to the front without sorting the rest: of
        // 1000 rows, 48 are measured in pixels. A list of 48 or fewer is measured whole.
        std::nth_element(lengths.begin(), lengths.begin() + measured, lengths.end(),
            [](const auto& a, const auto& b) { return a.first > b.first; });
        lengths.resize(measured);
    }
    const QFontMetrics metrics = fontMetrics();
    int widest = 0;
    for (const auto& [length, row] : lengths)
        widest = std::max(widest, metrics.horizontalAdvance(model_->cell(row, col)->text));
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 6;
    // One check cell widens the whole column by the indicator and a gap of 6, even if the widest
    // text is in a plain cell.
    if (hasCheck)
        widest += style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this) + 6;
    return widest + margin;
}

void CGridCtrl::AutoSizeColumn(int col)
{
    if (col < 0 || col >= GetColumnCount())
        return;
    int width = widestText(col);
    if (model_->headingRows() > 0) {
        const QHeaderView* heading = horizontalHeader();
        const int margin = heading->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, heading);
        const int arrow = heading->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, heading);
        // The heading's width includes the sort arrow's size whether or not one is shown, so an
        // arrow has its room later.
        width = std::max(width, heading->fontMetrics().horizontalAdvance(GetItemText(0, col)) + 2 * margin + arrow + 4);
    }
    SetColumnWidth(col, width);
    // The width was computed, so the column stays open to the next AutoSizeColumns(true).
    SetColumnWidthExplicit(col, false);
}

void CGridCtrl::AutoSizeColumns(bool keepExplicit)
{
    for (int col = 0; col < GetColumnCount(); ++col) {
        // Hidden columns are passed over because AutoSizeColumn() would set a positive width and
        // so show them again. With keepExplicit, widths marked explicit are left alone too.
        if (GetColumnWidth(col) <= 0 || (keepExplicit && IsColumnWidthExplicit(col)))
            continue;
        AutoSizeColumn(col);
    }
}

int CGridCtrl::GetColumnOrder(int* order) const
{
    const int n = GetColumnCount();
    // order may be null to ask just for the count; otherwise it needs space for that many entries.
    // order[0] is the column at the leading position.
    if (order)
        for (int position = 0; position < n; ++position)
            order[position] = horizontalHeader()->logicalIndex(position);
    return n;
}

std::vector<int> CGridCtrl::GetColumnOrder() const
{
    std::vector<int> order(static_cast<size_t>(GetColumnCount()));
    GetColumnOrder(order.data());
    return order;
}

int CGridCtrl::GetColumnAtPosition(int position) const { return horizontalHeader()->logicalIndex(position); }

int CGridCtrl::GetColumnPosition(int col) const { return horizontalHeader()->visualIndex(col); }

void CGridCtrl::MoveColumn(int col, int position)
{
    QHeaderView* heading = horizontalHeader();
    const int from = heading->visualIndex(col);
    if (from < 0 || position < 0 || position >= GetColumnCount() || from == position)
        return;
    // moveSection() emits sectionMoved before it returns; the flag stops onSectionMoved() from
    // answering a move made here.
    movingInCode_ = true;
    heading->moveSection(from, position);
    movingInCode_ = false;
}

void CGridCtrl::EnableColumnReorder(bool enable) { horizontalHeader()->setSectionsMovable(enable); }

void CGridCtrl::onSectionMoved(int, int, int)
{
    // A fixed first column keeps its place at the leading edge.
    if (movingInCode_ || GetFixedColumnCount() == 0)
        return;
    // If the user drags column 2 to position 0, column 0 lands at position 1 and is moved back,
    // which leaves column 2 at position 1.
    if (GetColumnPosition(0) != 0)
        MoveColumn(0, 0);
}

void CGridCtrl::onSectionResized(int section, int, int)
{
    if (resizingInCode_ == 0)
        SetColumnWidthExplicit(section, true);
}

void CGridCtrl::SetColumnType(int col, int type)
{
    ensureColumnState();
    if (col >= 0 && size_t(col) < columnTypes_.size())
        columnTypes_[size_t(col)] = type;
}

int CGridCtrl::GetColumnType(int col) const
{
    return col >= 0 && size_t(col) < columnTypes_.size() ? columnTypes_[size_t(col)] : GRID_TYPE_TEXT;
}

void CGridCtrl::SetColumnCompare(int col, GridCompareFunc compare)
{
    ensureColumnState();
    if (col >= 0 && size_t(col) < compares_.size())
        compares_[size_t(col)] = std::move(compare);
}

// ---- behaviour ----

void CGridCtrl::SetSingleRowSelection(bool single)
{
    setSelectionMode(single ? QAbstractItemView::SingleSelection : QAbstractItemView::ExtendedSelection);
}

void CGridCtrl::SetRightToLeft(bool rightToLeft)
{
    rightToLeft_ = rightToLeft;
    setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
}

// ---- selection and scrolling ----

QModelIndex CGridCtrl::viewIndex(int row, int col) const { return model_->index(model_->viewRow(row), col); }

CCellID CGridCtrl::GetFocusCell() const
{
    const QModelIndex at = currentIndex();
    if (!at.isValid())
        return {};
    return {model_->gridRow(at.row()), at.column()};
}

void CGridCtrl::SetFocusCell(int row, int col)
{
    const QModelIndex at = viewIndex(row, col);
    // NoUpdate moves the focus alone and leaves the selected rows as they are.
    if (at.isValid())
        selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
}

CCellRange CGridCtrl::GetSelectedCellRange() const
{
    CCellRange range;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    for (const QModelIndex& at : selected) {
        const int row = model_->gridRow(at.row());
        // The first index seeds the range, as a negative minRow marks it empty. The result is a
        // bounding box: with rows 2 and 5 selected it runs from 2 to 5, though 3 and 4 are not
        // selected.
        if (range.minRow < 0) {
            range = {row, at.column(), row, at.column()};
            continue;
        }
        range.minRow = std::min(range.minRow, row);
        range.maxRow = std::max(range.maxRow, row);
        range.minCol = std::min(range.minCol, at.column());
        range.maxCol = std::max(range.maxCol, at.column());
    }
    return range;
}

void CGridCtrl::SetSelectedRange(int minRow, int minCol, int maxRow, int maxCol)
{
    const QModelIndex from = viewIndex(minRow, minCol);
    const QModelIndex to = viewIndex(maxRow, maxCol);
    if (!from.isValid() || !to.isValid())
        return;
    // The Rows flag widens the selection to whole rows, so the columns need only be valid.
    selectionModel()->select(QItemSelection(from, to), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

std::vector<int> CGridCtrl::GetSelectedRows() const
{
    std::vector<int> rows;
    for (const QModelIndex& at : selectionModel()->selectedRows())
        rows.push_back(model_->gridRow(at.row()));
    // selectedRows() promises no order; callers get ascending grid rows.
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool CGridCtrl::IsRowSelected(int row) const
{
    const QModelIndex at = viewIndex(row, 0);
    return at.isValid() && selectionModel()->isRowSelected(at.row(), {});
}

void CGridCtrl::ClearSelection() { selectionModel()->clearSelection(); }

void CGridCtrl::EnsureVisible(int row, int col)
{
    const QModelIndex at = viewIndex(row, col);
    if (at.isValid())
        scrollTo(at);
}

CCellID CGridCtrl::GetCellFromPt(const QPoint& clientPoint) const
{
    const QHeaderView* heading = horizontalHeader();
    if (heading->isVisible() && heading->geometry().contains(clientPoint)) {
        const int col = heading->logicalIndexAt(heading->mapFrom(this, clientPoint));
        // A point on the heading is reported as row 0, whatever the number of fixed rows.
        return col >= 0 ? CCellID {0, col} : CCellID {};
    }
    // The point is relative to the whole widget, while indexAt() expects viewport coordinates,
    // which start below a visible heading.
    const QModelIndex at = indexAt(viewport()->mapFrom(this, clientPoint));
    if (!at.isValid())
        return {};
    return {model_->gridRow(at.row()), at.column()};
}

void CGridCtrl::onCurrentChanged(const QModelIndex& current)
{
    if (current.isValid())
        emit cellSelectionChanged(model_->gridRow(current.row()), current.column());
    else
        emit cellSelectionChanged(-1, -1);
}

// ---- mouse and keys ----

void CGridCtrl::mousePressEvent(QMouseEvent* event)
{
    // The base class goes first so that focus and selection have been handled for the clicked row
    // when toggleCheck() emits its signal.
    QTableView::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid())
        toggleCheck(model_->gridRow(at.row()), at.column());
}

void CGridCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    QTableView::mouseReleaseEvent(event);
    if (event->button() != Qt::RightButton)
        return;
    const QModelIndex at = indexAt(event->position().toPoint());
    if (at.isValid())
        offerRightClick(model_->gridRow(at.row()), at.column(), event->globalPosition().toPoint());
}

void CGridCtrl::mouseDoubleClickEvent(QMouseEvent* event)
{
    QTableView::mouseDoubleClickEvent(event);
    const QModelIndex at = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && at.isValid())
        emit cellDoubleClicked(model_->gridRow(at.row()), at.column());
}

void CGridCtrl::keyPressEvent(QKeyEvent* event)
{
    const CCellID focus = GetFocusCell();
    // Space is consumed only when a check box was toggled; on a text or read-only cell it goes on
    // to the table view.
    if (event->key() == Qt::Key_Space && focus.IsValid() && toggleCheck(focus.row, focus.col))
        return;
    QTableView::keyPressEvent(event);
}

bool CGridCtrl::offerRightClick(int row, int col, const QPoint& screenPoint)
{
    // False both when no handler is set and when the handler declines, so a caller can fall back
    // on its own menu.
    return rightClick_ && rightClick_(row, col, screenPoint);
}

void CGridCtrl::onHeadingContextMenu(const QPoint& pos)
{
    const QHeaderView* heading = horizontalHeader();
    const int col = heading->logicalIndexAt(pos);
    if (col < 0)
        return;
    const QPoint screenPoint = heading->mapToGlobal(pos);
    // The handler comes first, with the heading given as row 0; the column chooser opens only if
    // the handler declined and the chooser is enabled.
    if (offerRightClick(0, col, screenPoint) || !m_bColumnChooser)
        return;
    ShowColumnChooser(mapFromGlobal(screenPoint));
}
