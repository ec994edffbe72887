/*
 * Gives the pages of the window their common base: the template is chosen by language, fields are
 * read and written by control id, and text changes end in m_bChanged. The flag is only raised
 * here, so whoever fills or saves the fields has to clear it afterwards.
 */
#include "schedule/CWeeksEventsPage.h"

#include "core/LanguageDocument.h"
#include "platform/CDC.h"
#include "schedule/ScrolledEventRows.h"
#include "ui/CEditTime.h"

#include <QComboBox>
#include <QKeyEvent>

namespace {

bool englishForm() { return LanguageDocument::code == QLatin1String("en"); }

} // namespace

CWeeksEventsPage::CWeeksEventsPage(TemplatePair templates, QWidget* parent)
    : Dialog(templates.choose(!englishForm()), !englishForm(), parent)
{
}

void CWeeksEventsPage::SetColor(COLORREF color)
{
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, qColorFrom(color));
    palette.setColor(QPalette::Button, qColorFrom(color));
    setPalette(palette);
    setAutoFillBackground(true);
}

QLineEdit* CWeeksEventsPage::edit(int id) const { return qobject_cast<QLineEdit*>(item(id)); }

CEditTime* CWeeksEventsPage::timeEdit(int id) const { return dynamic_cast<CEditTime*>(item(id)); }

QString CWeeksEventsPage::timeText(int id) const { return StoredTimeText(timeEdit(id)); }

void CWeeksEventsPage::setTimeText(int id, const QString& time)
{
    if (CEditTime* edit = timeEdit(id))
        ShowStoredTime(edit, time);
}

void CWeeksEventsPage::watchChanges(const QList<int>& ids)
{
    // An id that names neither a line edit nor a combo box is passed over.
    auto raise = [this] { m_bChanged = true; };
    for (int id : ids) {
        if (auto* line = qobject_cast<QLineEdit*>(item(id)))
            connect(line, &QLineEdit::textChanged, this, raise);
        else if (auto* list = qobject_cast<QComboBox*>(item(id)))
            connect(list, &QComboBox::currentTextChanged, this, raise);
    }
}

void CWeeksEventsPage::keyPressEvent(QKeyEvent* event)
{
    // An ignored key goes on to the parent widget, so these keys must be turned away before
    // Dialog's handler sees them.
    if (event->key() == Qt::Key_Escape || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        event->ignore();
        return;
    }
    Dialog::keyPressEvent(event);
}
