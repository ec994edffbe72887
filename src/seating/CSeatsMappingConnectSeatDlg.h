// Binds one seat to a member of the synagogue, chosen by id (typed, or with
// the member picker), or to a free name: a guest's last and first name.
#pragma once

#include "ui/CSKDialog.h"

#include <memory>

namespace Ui {
class CSeatsMappingConnectSeatDlg;
}
class AutoOpenDatabase;

class CSeatsMappingConnectSeatDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int {
        ToMember = 1064,
        MemberId = 1221,
        PickMember = 1195,
        MemberLastName = 1185,
        MemberFirstName = 1132,
        MemberMiddleName = 1229,
        ToName = 1065,
        LastName = 1248,
        FirstName = 1247,
    };

    CSeatsMappingConnectSeatDlg(QWidget* parent, AutoOpenDatabase* database);
    ~CSeatsMappingConnectSeatDlg() override;

    // Set before DoModal; after IDOK the binding chosen (a member and no
    // names, or -1 and the free name).
    int memberId = -1;
    QString lastName;
    QString firstName;

    // Shows the member of the id; false, changing nothing, when no member
    // that is not deleted has it.
    bool LoadMember(int id);

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnPickMember();
    void memberIdTyped();

    std::unique_ptr<Ui::CSeatsMappingConnectSeatDlg> ui_;
    AutoOpenDatabase* database_;
};
