/*
 * Draws and measures item texts in two columns split at tabs. sizeHint and paint both take the
 * second column's width from trailingColumnWidth, which looks at every row, so all items agree on
 * where it stands. FitListToItems then sizes a list from the hints of its items.
 */
#include "ui/TabColumnsDelegate.h"

#include <QApplication>
#include <QListWidget>
#include <QPainter>

namespace {

QString leadingPart(const QString& text) { return text.section(u'\t', 0, 0); }

// Without a tab, section(-1) would return the whole text and it would be drawn twice. Of "a\tb\tc"
// the columns show "a" and "c"; the middle is dropped.
QString trailingPart(const QString& text) { return text.contains(u'\t') ? text.section(u'\t', -1) : QString(); }

} // namespace

TabColumnsDelegate::TabColumnsDelegate(QObject* parent) : QStyledItemDelegate(parent) { }

// Nothing is kept between calls, so a changed text counts at once, at the cost of a pass over all
// rows for each item measured or painted.
int TabColumnsDelegate::trailingColumnWidth(const QFontMetrics& metrics, const QModelIndex& index) const
{
    int widest = 0;
    const QAbstractItemModel* model = index.model();
    for (int row = 0; row < model->rowCount(index.parent()); ++row) {
        const QString text = model->index(row, index.column(), index.parent()).data().toString();
        widest = std::max(widest, metrics.horizontalAdvance(trailingPart(text)));
    }
    return widest;
}

QSize TabColumnsDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The base class gives the height; its width is replaced below, as it measures the text with
    // its tabs as one run.
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QFontMetrics metrics(option.font);
    const QString text = index.data().toString();
    const int trailing = trailingColumnWidth(metrics, index);
    // The style draws the text inside margins of its own, at either side.
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    const int styleMargin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, widget) + 1;
    // With a style margin of 3, a leading text of 80 and a widest trailing text of 30 this is 6 +
    // 4 + 80 + 16 + 30 + 4 = 140.
    size.setWidth(2 * styleMargin + Margin + metrics.horizontalAdvance(leadingPart(text))
        + (trailing > 0 ? Gap + trailing : 0) + Margin);
    return size;
}

void TabColumnsDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    // With the text gone the style draws only background, selection and icon; the columns are
    // painted over that below.
    item.text.clear();
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget)
                           .adjusted(Margin, 0, -Margin, 0);
    const QFontMetrics metrics(item.font);
    const int trailing = trailingColumnWidth(metrics, index);
    const bool rtl = item.direction == Qt::RightToLeft;
    QRect leading = area;
    QRect column = area;
    if (trailing > 0) {
        // The symbol column stands at the trailing edge, its texts centred in it.
        if (rtl) {
            column.setRight(area.left() + trailing);
            leading.setLeft(column.right() + Gap);
        } else {
            // For an area from 0 to 199 and a trailing width of 30 the column starts at 169 and
            // the leading text ends at 153.
            column.setLeft(area.right() - trailing);
            leading.setRight(column.left() - Gap);
        }
    }
    painter->save();
    painter->setFont(item.font);
    painter->setPen(item.palette.color(item.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
    // AlignAbsolute keeps Qt from swapping left and right again in a right-to-left layout, as the
    // side is already chosen here.
    const Qt::Alignment side = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignAbsolute | Qt::AlignVCenter;
    painter->drawText(leading, side, metrics.elidedText(leadingPart(text), Qt::ElideRight, leading.width()));
    if (trailing > 0)
        painter->drawText(column, Qt::AlignCenter, trailingPart(text));
    painter->restore();
}

// The size is fixed, so this has to be called again when the items change.
void FitListToItems(QListWidget* list)
{
    const int frame = 2 * list->frameWidth();
    int rows = 0;
    for (int row = 0; row < list->count(); ++row)
        rows += list->sizeHintForRow(row);
    list->setFixedSize(list->sizeHintForColumn(0) + frame, rows + frame);
}
