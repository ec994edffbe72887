/*
 * Fills a combo box with the installed font families and draws each entry in the list through a
 * delegate, which asks the combo for its preview style and sample text when it paints. Selecting
 * goes by name: a listed face becomes the current index, while an unlisted one sets the index to
 * -1 and is kept in uninstalledFace_. That name then feeds the tooltip and the placeholder text,
 * which Qt shows when no index is current. The placeholder is worked out again on each resize,
 * since its wording depends on the width.
 */
#include "platform/widgets/CFontPreviewCombo.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>

namespace {

// Draws a face's entry by the combo's preview style.
class FontPreviewDelegate : public QStyledItemDelegate {
public:
    explicit FontPreviewDelegate(CFontPreviewCombo* combo) : QStyledItemDelegate(combo), combo_(combo) { }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        const QString face = plain.text;
        // With the text emptied, the style draws just the entry's background and state; the name
        // is painted below in a font picked by the preview style.
        plain.text.clear();
        QStyle* style = plain.widget ? plain.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);

        const QRect box = option.rect.adjusted(4, 0, -4, 0);
        const bool rtl = option.direction == Qt::RightToLeft;
        const Qt::Alignment near = Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft);
        const Qt::Alignment far = Qt::AlignVCenter | (rtl ? Qt::AlignLeft : Qt::AlignRight);
        painter->save();
        painter->setPen(option.palette.color(
            option.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
        QFont faceFont = option.font;
        faceFont.setFamily(face);
        if (combo_->previewStyle() == CFontPreviewCombo::NameInFace) {
            painter->setFont(faceFont);
            painter->drawText(box, near, face);
        } else {
            painter->setFont(option.font);
            painter->drawText(box, near, face);
            if (combo_->previewStyle() == CFontPreviewCombo::NameThenSample) {
                painter->setFont(faceFont);
                painter->drawText(box, far, combo_->sampleText());
            }
        }
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // Room for the sample beside the name, measured in the list's own font, with 24 pixels
        // added to hold the two apart.
        if (combo_->previewStyle() == CFontPreviewCombo::NameThenSample)
            size.rwidth() += option.fontMetrics.horizontalAdvance(combo_->sampleText()) + 24;
        return size;
    }

private:
    CFontPreviewCombo* combo_;
};

} // namespace

CFontPreviewCombo::CFontPreviewCombo(QWidget* parent) : QComboBox(parent)
{
    setItemDelegate(new FontPreviewDelegate(this));
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(12);
    QPalette shown = palette();
    shown.setColor(QPalette::PlaceholderText, shown.color(QPalette::Text));
    setPalette(shown);
    Init();
}

void CFontPreviewCombo::SetPreviewStyle(int style)
{
    style_ = style;
    // The width of an entry depends on the style, so the list view is reset to lay its entries out
    // afresh.
    view()->reset();
}

void CFontPreviewCombo::SetSampleText(const QString& sample) { sample_ = sample; }

void CFontPreviewCombo::Init()
{
    // Read before clear(), which drops the selection; SelectFontName() then finds the same face at
    // whatever index it has in the new list.
    const QString selected = GetSelectedFontName();
    clear();
    addItems(QFontDatabase::families());
    SelectFontName(selected);
}

bool CFontPreviewCombo::SelectFontName(const QString& face)
{
    // MatchFixedString ignores case, so "arial" finds "Arial". An empty name skips the search and
    // simply clears the selection, without a mark or a tooltip.
    const int index = face.isEmpty() ? -1 : findText(face, Qt::MatchFixedString);
    setCurrentIndex(index);
    // An uninstalled face stays named (the system draws a substitute) but
    // unselected; the box says so in plain text, so that it does not look
    // disabled, and its tooltip names the face that is drawn instead.
    uninstalledFace_ = index < 0 && !face.isEmpty() ? face : QString();
    setToolTip(uninstalledFace_.isEmpty() ? QString() : uninstalledFaceText(uninstalledFace_));
    showUninstalledFace();
    return index >= 0;
}

QString CFontPreviewCombo::uninstalledFaceText(const QString& face)
{
    // QFontInfo reports the family the system really uses for a font asked for by this name.
    return QCoreApplication::translate("CFontPreviewCombo", "%1 is not installed on this computer; its text is shown in %2.")
        .arg(face, QFontInfo(QFont(face)).family());
}

QString CFontPreviewCombo::uninstalledFaceMark(const QString& face)
{
    return QCoreApplication::translate("CFontPreviewCombo", "%1 (not installed)").arg(face);
}

// The words in the box are never cut: where the mark does not fit, the
// face's name stands with a star, and the tooltip says the rest.
void CFontPreviewCombo::showUninstalledFace()
{
    if (uninstalledFace_.isEmpty()) {
        setPlaceholderText(QString());
        return;
    }
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const int room = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width();
    const QString mark = uninstalledFaceMark(uninstalledFace_);
    // With 120 pixels of room, a mark 150 wide gives way to the name and a star, while one 120
    // wide still fits.
    setPlaceholderText(fontMetrics().horizontalAdvance(mark) <= room ? mark : uninstalledFace_ + QStringLiteral(" *"));
}

void CFontPreviewCombo::resizeEvent(QResizeEvent* event)
{
    QComboBox::resizeEvent(event);
    showUninstalledFace();
}

QString CFontPreviewCombo::GetSelectedFontName() const { return currentIndex() < 0 ? QString() : currentText(); }
