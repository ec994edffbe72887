#include "shell/CSettingsPage.h"

#include "platform/CDC.h"
#include "ui/CSKDialog.h"

#include <QKeyEvent>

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
    setAutoFillBackground(true);
}

void CSettingsPage::CreateAsChild(QWidget* parent)
{
    setParent(parent, Qt::Widget);
    Create();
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
        event->ignore();
        break;
    default:
        Dialog::keyPressEvent(event);
    }
}
