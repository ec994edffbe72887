#include "calendar_window/CVEKTimesEventsDlg.h"

#include "core/LanguageDocument.h"
#include "ui_CVEKTimesEventsDlg.h"

#include <QFontMetrics>
#include <QKeyEvent>

#include <algorithm>
#include <QTextBlockFormat>
#include <QTextCursor>
#include <QTextEdit>

namespace {

bool englishForm() { return LanguageDocument::code == QLatin1String("en"); }

} // namespace

CVEKTimesEventsDlg::CVEKTimesEventsDlg(QWidget* parent)
    : Dialog(Templates.choose(!englishForm()), !englishForm(), parent), ui_(std::make_unique<Ui::CVEKTimesEventsDlg>())
{
    ui_->setupUi(body());
    ui_->timesView->setLineWrapMode(QTextEdit::NoWrap);
}

CVEKTimesEventsDlg::~CVEKTimesEventsDlg() = default;

void CVEKTimesEventsDlg::showText(int id, const QString& text, Qt::Alignment alignment, int blockWidth)
{
    auto* edit = qobject_cast<QTextEdit*>(item(id));
    if (!edit)
        return;
    QString shown = text;
    edit->setPlainText(shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QTextCursor cursor(edit->document());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setAlignment(alignment);
    format.setLayoutDirection(isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    if (blockWidth > 0) {
        // The lines as one column in the middle of the box.
        const int margin = std::max(0, (edit->viewport()->width() - blockWidth) / 2);
        format.setLeftMargin(margin);
        format.setRightMargin(margin);
    }
    cursor.mergeBlockFormat(format);
}

void CVEKTimesEventsDlg::SetEventsText(const QString& text)
{
    events_ = text;
    // Aligned to the side the language reads from.
    showText(Events, text, Qt::AlignLeading, 0);
}

void CVEKTimesEventsDlg::SetTimesText(const QString& text)
{
    times_ = text;
    // The names carry tabs of their own that pad them for other tab stops:
    // shown as a name, one tab and the time, with one tab stop past the
    // longest name, so the times stand in one column.
    const QFontMetrics metrics = ui_->timesView->fontMetrics();
    QStringList lines;
    int widest = 0;
    for (const QString& line : text.split(QStringLiteral("\r\n"))) {
        const QStringList parts = line.split(QLatin1Char('\t'), Qt::SkipEmptyParts);
        if (parts.size() < 2) {
            lines.append(line);
            continue;
        }
        widest = std::max(widest, metrics.horizontalAdvance(parts.first()));
        lines.append(parts.first() + QLatin1Char('\t') + parts.last());
    }
    const int tabStop = widest + metrics.horizontalAdvance(QStringLiteral("   "));
    ui_->timesView->setTabStopDistance(tabStop);
    showText(Times, lines.join(QStringLiteral("\r\n")), Qt::AlignLeading,
        tabStop + metrics.horizontalAdvance(QStringLiteral("00:00 ")));
}

void CVEKTimesEventsDlg::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        event->ignore();
        break;
    default:
        Dialog::keyPressEvent(event);
    }
}
