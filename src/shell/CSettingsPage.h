// What every page of the settings dialog shares: a frameless child dialog on
// the settings dialog's colour, with the shared database holder and the
// application's settings object, which it edits in place.
#pragma once

#include "platform/widgets/Dialog.h"
#include "ui/DialogTemplates.h"

class AutoOpenDatabase;
class Velmo2Settings;

namespace SettingsPageTemplates {
constexpr TemplatePair General {302, 303};
constexpr TemplatePair Interface {305, 304};
constexpr TemplatePair Database {300, 301};
constexpr TemplatePair Vek {306, 307};
constexpr TemplatePair Email {309, 308};
constexpr TemplatePair Reports {326, 327};
constexpr TemplatePair IsraelTax {338, 339};
} // namespace SettingsPageTemplates

class CSettingsPage : public Dialog {
    Q_OBJECT
public:
    CSettingsPage(
        TemplatePair templates, AutoOpenDatabase* database, Velmo2Settings* settings, QWidget* parent = nullptr);

    // The colour the settings dialog paints; set before the page is created.
    void SetBackgroundColor(COLORREF color);
    COLORREF backgroundColor() const { return m_background; }

    // Makes the page a child of the settings dialog's page area and initialises it.
    void CreateAsChild(QWidget* parent);
    // Shows this page in the page area, laid out at once, as choosing it in
    // the settings dialog's list does: a page that refuses what was typed
    // comes forward to say so at the field.
    void BringForward();

protected:
    bool OnInitDialog() override;
    // Enter and Esc belong to the settings dialog, not to the page.
    void keyPressEvent(QKeyEvent* event) override;

    AutoOpenDatabase* m_database;
    Velmo2Settings* m_settings;
    COLORREF m_background;
};
