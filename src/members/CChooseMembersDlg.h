// Chooses a set of members by moving them between two lists: the members not
// chosen and the chosen ones. The opener hands in the set chosen so far,
// holds the connection open while the dialog runs and reads the set back
// after IDOK. Ids of members that are not listed (deleted or missing) stay in
// the set until "<<" empties it.
#pragma once

#include "ui/CSKDialog.h"

#include <memory>
#include <set>

namespace Ui {
class CChooseMembersDlg;
}
namespace SQLite {
class Database;
}
class CGridCtrl;

class CChooseMembersDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int {
        MembersGrid = 1147,
        ChosenGrid = 1148,
        Choose = 1002,
        ChooseAll = 1003,
        Unchoose = 1318,
        UnchooseAll = 1319,
    };

    CChooseMembersDlg(QWidget* parent, SQLite::Database* database);
    ~CChooseMembersDlg() override;

    // Replaces the chosen set; the rows already listed move to their side.
    void SetChosenMembers(const std::set<qint64>& members);
    const std::set<qint64>& GetChosenMembers() const { return chosen_; }

protected:
    bool OnInitDialog() override;
    // A pre-answer's text names the chosen ids, separated by commas.
    void applyPreAnswer(const PreAnswer& answer) override;

private:
    enum class Move { Chosen, Unchosen };
    void setUpGrid(CGridCtrl* grid);
    void LoadMembers();
    // Moves the selected rows of one grid (or all of them) to the end of the
    // other, visited from the last row up, and records them in the chosen set.
    void MoveRows(Move move, bool all);

    std::unique_ptr<Ui::CChooseMembersDlg> ui_;
    SQLite::Database* database_;
    std::set<qint64> chosen_;
};
