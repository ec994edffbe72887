// The chooser of a stored hall: the names of the halls, sorted, and "Load...".
#pragma once

#include "ui/CSKDialog.h"

#include <memory>

namespace Ui {
class CLoadMapDlg;
}
namespace SQLite {
class Database;
}
class QLabel;
class QListWidget;

class CLoadMapDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int { Halls = 1184 };

    CLoadMapDlg(QWidget* parent, SQLite::Database* db);
    ~CLoadMapDlg() override;

    // The chosen hall's name, after IDOK.
    QString chosenName;

    QListWidget* list() const;
    // Says, while no hall is stored, how one comes to be.
    QLabel* emptyHint() const;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void updateLoadButton();

    std::unique_ptr<Ui::CLoadMapDlg> ui_;
    SQLite::Database* db_;
};
