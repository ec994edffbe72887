// The layout string of CGridCtrl and the column chooser.
//
// A layout string keeps, for a grid of n columns: the head "Layout_v1-n;",
// the display position of each column, each column's width (-1 when the
// window decides it, 0 for a hidden column) and the sort levels as
// "column,ascending" pairs, all separated by ";". The list windows store it
// per window, so a list reopens as the user left it.
#include "platform/widgets/CGridCtrl.h"

#include "platform/LeadingNumber.h"

#include <QMenu>

namespace {

constexpr int kLayoutVersion = 1;

QString layoutHead(int columns) { return QStringLiteral("Layout_v%1-%2").arg(kLayoutVersion).arg(columns); }

// Display positions must name every position once; anything else means the
// natural order.
bool isPermutation(const std::vector<int>& positions)
{
    std::vector<bool> seen(positions.size(), false);
    for (int p : positions) {
        if (p < 0 || size_t(p) >= positions.size() || seen[size_t(p)])
            return false;
        seen[size_t(p)] = true;
    }
    return true;
}

} // namespace

QString CGridCtrl::GetLayout() const
{
    const int n = GetColumnCount();
    QString layout = layoutHead(n) + u';';
    for (int col = 0; col < n; ++col)
        layout += QString::number(GetColumnPosition(col)) + u';';
    for (int col = 0; col < n; ++col)
        layout += QString::number(IsColumnWidthExplicit(col) ? GetColumnWidth(col) : -1) + u';';
    for (size_t j = 0; j < sortLevels_.size() && j < size_t(n) && j < size_t(maxSortLevels_); ++j) {
        const int col = sortLevels_[j].col;
        if (col == -1)
            break;
        // A column listed twice keeps the direction of its first level.
        const auto first
            = std::find_if(sortLevels_.begin(), sortLevels_.end(), [col](const SortLevel& l) { return l.col == col; });
        if (j > 0)
            layout += u',';
        layout += QStringLiteral("%1,%2").arg(col).arg(first->ascending ? 1 : 0);
    }
    return layout + u';';
}

bool CGridCtrl::SetLayout(const QString& layout)
{
    const int n = GetColumnCount();
    const QStringList pieces = layout.split(u';');
    if (pieces.isEmpty() || pieces.front() != layoutHead(n))
        return false;

    qsizetype next = 1;
    auto readNumbers = [&](auto apply) {
        for (int col = 0; col < n; ++col, ++next) {
            if (next >= pieces.size() || pieces[next].contains(u','))
                return;
            apply(col, LeadingInteger(pieces[next]));
        }
    };

    std::vector<int> positions(static_cast<size_t>(n));
    for (int col = 0; col < n; ++col)
        positions[size_t(col)] = GetColumnPosition(col);
    readNumbers([&](int col, int position) { positions[size_t(col)] = position; });

    readNumbers([&](int col, int width) {
        if (width < 0) {
            SetColumnWidthExplicit(col, false);
        } else {
            SetColumnWidth(col, width);
            SetColumnWidthExplicit(col, true);
        }
    });

    if (next < pieces.size() && pieces[next].contains(u',')) {
        const QStringList numbers = pieces[next].split(u',');
        for (qsizetype i = 0; i + 1 < numbers.size(); i += 2) {
            const int col = LeadingInteger(numbers[i]);
            SetSortLevel(int(i / 2), col >= 0 && col < n ? col : -1, LeadingInteger(numbers[i + 1]) != 0);
        }
    }

    if (!isPermutation(positions))
        for (int col = 0; col < n; ++col)
            positions[size_t(col)] = col;
    std::vector<int> order(static_cast<size_t>(n));
    for (int col = 0; col < n; ++col)
        order[size_t(positions[size_t(col)])] = col;
    for (int position = 0; position < n; ++position)
        MoveColumn(order[size_t(position)], position);

    updateSortIndicator();
    viewport()->update();
    return true;
}

void CGridCtrl::ShowColumnChooser(std::optional<QPoint> clientPoint)
{
    const QPoint screenPoint = clientPoint ? mapToGlobal(*clientPoint) : QCursor::pos();
    QMenu menu(this);
    menu.setLayoutDirection(rightToLeft_ ? Qt::RightToLeft : Qt::LeftToRight);
    // By column number, not display position.
    for (int col = 0; col < GetColumnCount(); ++col) {
        QAction* action = menu.addAction(GetItemText(0, col));
        action->setCheckable(true);
        action->setChecked(GetColumnWidth(col) > 0);
        action->setData(col);
    }
    const QAction* chosen = nullptr;
    connect(&menu, &QMenu::triggered, &menu, [&chosen](QAction* action) { chosen = action; });
    menu.exec(screenPoint);
    if (!chosen)
        return;
    const int col = chosen->data().toInt();
    if (GetColumnWidth(col) <= 0) {
        SetColumnWidth(col, 1);
        AutoSizeColumn(col);
    } else {
        SetColumnWidth(col, 0);
        SetColumnWidthExplicit(col, true);
    }
    viewport()->update();
}
