// Chooses the calendar's location: the 80 built-in places, then the user's
// own, each as "name (candle-lighting minutes)". The user's places can be
// added, updated and deleted here; built-in ones cannot.
#pragma once

#include "calendar/VekLocation.h"
#include "ui/CSKDialog.h"

#include <memory>

namespace Ui {
class CVEKTimeZonesDlg;
}
class AutoOpenDatabase;
class QListWidget;

class CVEKTimeZonesDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int { List = 6018, Add = 6037, Delete = 6038, Update = 6036 };

    CVEKTimeZonesDlg(QWidget* parent, AutoOpenDatabase* holder, QList<VekLocation>* locations);
    ~CVEKTimeZonesDlg() override;

    int m_nLocationId = 0; // given before opening, the chosen one after OK

    QListWidget* list() const;
    // The row's value: -1 for a built-in location, else its row id.
    int rowValue(int row) const;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void addRow(const VekLocation& location, int value, bool english);
    void selectRow(int row);
    void renewButtons();
    void OnAdd();
    void OnUpdate();
    void OnDelete();

    std::unique_ptr<Ui::CVEKTimeZonesDlg> ui_;
    AutoOpenDatabase* holder_;
    QList<VekLocation>* locations_;
};
