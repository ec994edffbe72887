// Sets the titles before and after the name of all men, all women or both at
// once, optionally leaving out the deceased, those who already have a title
// and those younger than an age in Hebrew years. Works on the connection its
// opener holds open.
#pragma once

#include "ui/CSKDialog.h"

#include <memory>

namespace Ui {
class CPreSufCollDlg;
}
namespace SQLite {
class Database;
}
struct PrefixSuffixUpdate;

class CPreSufCollDlg : public CSKDialog {
    Q_OBJECT
public:
    CPreSufCollDlg(QWidget* parent, SQLite::Database* database);
    ~CPreSufCollDlg() override;

    enum Control : int {
        Prefix = 1273,
        Suffix = 1396,
        UpdateMales = 1453,
        UpdateFemales = 1452,
        IgnoreDeceased = 1154,
        IgnoreTitled = 1156,
        OnlyAge = 1127,
        Age = 1012,
    };

    // The update the controls describe now.
    PrefixSuffixUpdate chosenUpdate() const;

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    // At least one of the two sex boxes stays ticked.
    void keepOneSex(int clicked, int other);

    std::unique_ptr<Ui::CPreSufCollDlg> ui_;
    SQLite::Database* database_;
};
