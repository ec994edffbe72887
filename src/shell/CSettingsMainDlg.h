// The settings window: a list of categories and, beside it, one page per
// category. Every page is loaded when the window opens and copied back into
// the application's settings object on "Save & Exit"; storing the object is
// the caller's job. The database page acts at once and stores nothing on OK.
#pragma once

#include "ui/CSKDialog.h"

#include <memory>

namespace Ui {
class CSettingsMainDlg;
}
class AutoOpenDatabase;
class CSettingsPage;
class CSettingsPageDb;
class CSettingsPageEmail;
class CSettingsPageGeneral;
class CSettingsPageInterface;
class CSettingsPageIsraelTax;
class CSettingsPageReports;
class CSettingsPageVek;
class Velmo2Settings;

class CSettingsMainDlg : public CSKDialog {
    Q_OBJECT
public:
    CSettingsMainDlg(QWidget* parent, AutoOpenDatabase* database);
    ~CSettingsMainDlg() override;

    enum Control : int { PageList = 1180, PageArea = 1533, Help = 57670 };
    enum Page : int { General, Interface, Database, Vek, Email, Reports, IsraelTax, PageCount };

    // "interface", "db", "vek", "email", "reports" or "tax" (compared exactly);
    // anything else opens the general page. Set before DoModal.
    QString m_strStartPage;

    static int StartPageIndex(const QString& name);

    void LoadPages();
    void ShowSelectedPage();
    int shownPage() const;

    CSettingsPageGeneral* generalPage() const { return m_general.get(); }
    CSettingsPageInterface* interfacePage() const { return m_interface.get(); }
    CSettingsPageDb* databasePage() const { return m_database.get(); }
    CSettingsPageVek* vekPage() const { return m_vek.get(); }
    CSettingsPageEmail* emailPage() const { return m_email.get(); }
    CSettingsPageReports* reportsPage() const { return m_reports.get(); }
    CSettingsPageIsraelTax* israelTaxPage() const { return m_israelTax.get(); }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    QWidget* page(int index) const;
    // What OK does short of closing: the pages into the settings, stored in
    // the file; false (told, the settings as they were) when not stored.
    bool storePages();
    // The settings with what the pages hold, as OK would take them; false in
    // `whole` when a page holds what OK would refuse.
    Velmo2Settings typedSettings(const Velmo2Settings& base, bool& whole);
    bool pagesChanged();
    // Before the pages are loaded from another file: changes typed on them
    // are saved, dropped or kept by the user's answer; false to keep them.
    bool settleTypedChanges();

    std::unique_ptr<Ui::CSettingsMainDlg> ui_;
    Velmo2Settings* m_settings;
    std::unique_ptr<CSettingsPageGeneral> m_general;
    std::unique_ptr<CSettingsPageInterface> m_interface;
    std::unique_ptr<CSettingsPageDb> m_database;
    std::unique_ptr<CSettingsPageVek> m_vek;
    std::unique_ptr<CSettingsPageEmail> m_email;
    std::unique_ptr<CSettingsPageReports> m_reports;
    std::unique_ptr<CSettingsPageIsraelTax> m_israelTax;
    // What the pages held as they were loaded.
    std::unique_ptr<Velmo2Settings> m_loaded;
};
