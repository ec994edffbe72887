/*
 * Gives a pane its colour, its one-time creation as a child, and its line to the bookkeeping
 * window. The window is looked up through the parents at each call and not stored, so a pane that
 * stands alone works too, and its change reports then do nothing.
 */
#include "bookkeeping/CBkBaseDialog.h"

#include "bookkeeping/CBookKeepingDlg.h"
#include "platform/CDC.h"
#include "ui/CSKDialog.h"


CBkBaseDialog::CBkBaseDialog(TemplatePair templates, BkPane pane, AutoOpenDatabase* database, QWidget* parent)
    : Dialog(templates.choose(CSKDialog::languageRightToLeft()), CSKDialog::languageRightToLeft(), parent),
      m_database(database), m_pane(pane)
{
}

CBkBaseDialog::CBkBaseDialog(
    int templateId, bool rightToLeft, BkPane pane, AutoOpenDatabase* database, QWidget* parent)
    : Dialog(templateId, rightToLeft, parent), m_database(database), m_pane(pane)
{
}

void CBkBaseDialog::SetColor(COLORREF color)
{
    m_color = color;
    m_colorSet = true;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, qColorFrom(color));
    palette.setColor(QPalette::Button, qColorFrom(color));
    setPalette(palette);
    // Without this Qt does not fill a child widget's background from its palette.
    setAutoFillBackground(true);
}

void CBkBaseDialog::CreateAsChild(QWidget* parent)
{
    if (m_created)
        return;
    // Set before Create, so that a call made while the pane is being initialised returns at once.
    m_created = true;
    setParent(parent, Qt::Widget);
    Create();
}

CBookKeepingDlg* CBkBaseDialog::bookKeeping() const
{
    for (QWidget* up = parentWidget(); up; up = up->parentWidget())
        if (auto* window = qobject_cast<CBookKeepingDlg*>(up))
            return window;
    return nullptr;
}

void CBkBaseDialog::MarkChanged(BkChange kind)
{
    if (CBookKeepingDlg* window = bookKeeping())
        window->MarkChanged(kind, m_pane);
}

void CBkBaseDialog::ClearPaneFlags()
{
    if (CBookKeepingDlg* window = bookKeeping())
        window->ClearPaneFlags(m_pane);
}
