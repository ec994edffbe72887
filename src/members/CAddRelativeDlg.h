// The quick entry of a relative who is not a member yet: a first and a last
// name make a new member of the given sex, to be completed later in the
// member record. Works on the connection its opener holds open.
#pragma once

#include "ui/CSKDialog.h"

#include <memory>

namespace Ui {
class CAddRelativeDlg;
}
namespace SQLite {
class Database;
}

class CAddRelativeDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int { LastName = 1185, FirstName = 1132 };

    CAddRelativeDlg(QWidget* parent, SQLite::Database* database);
    ~CAddRelativeDlg() override;

    int sex = 0; // of the new member: 0 male, 1 female
    int newMemberId = -1; // read after IDOK

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    // Enter in an edit moves on (and so tidies the name just typed); on a
    // button it presses that button.
    bool eventFilter(QObject* watched, QEvent* event) override;
    // A pre-answer's text holds the last and the first name, split by "|".
    void applyPreAnswer(const PreAnswer& answer) override;

private:
    void tidy(int id);

    std::unique_ptr<Ui::CAddRelativeDlg> ui_;
    SQLite::Database* database_;
};
