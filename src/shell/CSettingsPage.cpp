/*
 * Gives the settings pages their shared behaviour: the template is chosen by the interface's
 * reading direction, and the page is then embedded in a parent and raised through that parent's
 * stacked layout. The colour waits in m_background until initialisation applies it to the palette.
 */
#include "shell/CSettingsPage.h"

#include "platform/CDC.h"
#include "ui/CSKDialog.h"

#include <QKeyEvent>
#include <QStackedLayout>

CSettingsPage::CSettingsPage(
    TemplatePair templates, AutoOpenDatabase* database, Velmo2Settings* settings, QWidget* parent)
    : Dialog(templates.choose(CSKDialog::languageRightToLeft()), CSKDialog::languageRightToLeft(), parent),
      m_database(database), m_settings(settings), m_background(RGB(240, 240, 240))
{
}

void CSettingsPage::SetBackgroundColor(COLORREF color)
{
    m_background = color;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, qColorFrom(color));
    setPalette(palette);
    // Qt leaves a child widget's Window colour unpainted unless it fills its own background.
    setAutoFillBackground(true);
}

void CSettingsPage::CreateAsChild(QWidget* parent)
{
    setParent(parent, Qt::Widget);
    Create();
}

void CSettingsPage::BringForward()
{
    // Without a parent that has a stacked layout, nothing happens.
    QWidget* area = parentWidget();
    auto* stack = area ? qobject_cast<QStackedLayout*>(area->layout()) : nullptr;
    if (!stack)
        return;
    stack->setCurrentWidget(this);
    // A page never shown yet has no place of its own until the layout's next pass.
    stack->setGeometry(area->rect());
}

bool CSettingsPage::OnInitDialog()
{
    SetBackgroundColor(m_background);
    return true;
}

void CSettingsPage::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        // Qt hands an ignored key event on to the parent widget.
        event->ignore();
        break;
    default:
        Dialog::keyPressEvent(event);
    }
}
