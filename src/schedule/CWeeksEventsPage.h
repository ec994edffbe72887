// What the three pages of the week's events window share: a child dialog in
// the tab's page area, painted in the page colour, that raises its "changed"
// flag on any change of text in its fields, the window's own settings of
// texts included (a computed time, rows refilled by scrolling).
#pragma once

#include "platform/widgets/Dialog.h"
#include "ui/DialogTemplates.h"

class CEditTime;
class QLineEdit;

class CWeeksEventsPage : public Dialog {
    Q_OBJECT
public:
    // The English form for the language code "en", the Hebrew one otherwise.
    explicit CWeeksEventsPage(TemplatePair templates, QWidget* parent = nullptr);

    bool m_bChanged = false;

    void SetColor(COLORREF color);
    QLineEdit* edit(int id) const;
    CEditTime* timeEdit(int id) const;
    // The stored form of a time edit's text, and the reverse.
    QString timeText(int id) const;
    void setTimeText(int id, const QString& time);

protected:
    // Every edit and editable list of the ids raises the flag when its text changes.
    void watchChanges(const QList<int>& ids);
    // Enter and Esc belong to the window.
    void keyPressEvent(QKeyEvent* event) override;
};
