/*
 * Paints grid cells through Qt's item-view style, stepping in for two cases. Cell texts pass
 * through initStyleOption(), which may wrap them in direction marks, and Qt's own paint() calls it
 * too, so both drawing paths get the same text. For a centred check cell, paint() draws the cell
 * empty and then the box by itself.
 */
#include "platform/widgets/GridCellDelegate.h"

#include "platform/widgets/GridModel.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace {

bool hasRightToLeftLetters(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        return c.direction() == QChar::DirR || c.direction() == QChar::DirAL;
    });
}

} // namespace

GridCellDelegate::GridCellDelegate(const GridModel* model, QObject* parent) : QStyledItemDelegate(parent), model_(model)
{
}

void GridCellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The marks are invisible and go only into this drawing option, so the model's text stays as
    // it was.
    if (option->direction == Qt::RightToLeft && !option->text.isEmpty() && !hasRightToLeftLetters(option->text))
        option->text = QChar(0x2066) + option->text + QChar(0x2069); // LEFT-TO-RIGHT ISOLATE ... POP
}

void GridCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // The index counts the view's rows, the model's cells count from the heading, hence gridRow().
    const CGridCell* cell = model_->cell(model_->gridRow(index.row()), index.column());
    if (!cell || cell->type != GridCellType::Check || !cell->centred) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();

    // Background and selection without the box and the text...
    item.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    item.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);

    // ...then the box in the middle.
    QStyleOptionViewItem box = option;
    const int w = style->pixelMetric(QStyle::PM_IndicatorWidth, &option, widget);
    const int h = style->pixelMetric(QStyle::PM_IndicatorHeight, &option, widget);
    // A 13 by 13 box around centre x 50 starts at 50 - 6 = 44 and ends at 56.
    box.rect = QRect(option.rect.center() - QPoint(w / 2, h / 2), QSize(w, h));
    // The focus belongs to the whole cell and is left to the item drawn above.
    box.state = option.state & ~QStyle::State_HasFocus;
    box.state |= cell->checked ? QStyle::State_On : QStyle::State_Off;
    if (cell->readOnly)
        box.state &= ~QStyle::State_Enabled;
    style->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &box, painter, widget);
}
