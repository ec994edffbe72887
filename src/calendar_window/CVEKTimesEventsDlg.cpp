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
    ui_->c6003->setLineWrapMode(QTextEdit::NoWrap);
}

CVEKTimesEventsDlg::~CVEKTimesEventsDlg() = default;

void CVEKTimesEventsDlg::showText(int id, const QString& text, Qt::Alignment alignment)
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
    cursor.mergeBlockFormat(format);
}

void CVEKTimesEventsDlg::SetEventsText(const QString& text)
{
    events_ = text;
    // Aligned to the side the language reads from.
    showText(Events, text, Qt::AlignLeading);
}

void CVEKTimesEventsDlg::SetTimesText(const QString& text)
{
    times_ = text;
    // One tab stop past the longest name: every line is then as wide as the
    // next, and the centred times stand in one column.
    const QFontMetrics metrics = ui_->c6003->fontMetrics();
    int widest = 0;
    for (const QString& line : text.split(QStringLiteral("\r\n")))
        widest = std::max(widest, metrics.horizontalAdvance(line.section(QLatin1Char('\t'), 0, 0)));
    ui_->c6003->setTabStopDistance(widest + metrics.horizontalAdvance(QStringLiteral("   ")));
    showText(Times, text, Qt::AlignHCenter);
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
