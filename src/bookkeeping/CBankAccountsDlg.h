// The congregation's accounts: the default account (the cash box), always
// first and never deleted, and the bank accounts the user defines, each
// opened in the account editor to add or change it. An account that a
// payment, an expense or a transfer uses is not deleted.
#pragma once

#include "ui/CSKDialog.h"

#include <memory>

namespace Ui {
class CBankAccountsDlg;
}
class AutoOpenDatabase;
class CDoubleListBox;

class CBankAccountsDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int { AccountList = 1180, Add = 1002, Update = 1449, Delete = 1086, Help = 57670 };

    CBankAccountsDlg(QWidget* parent, AutoOpenDatabase* database);
    ~CBankAccountsDlg() override;

    CDoubleListBox* accountList() const;

    void OnAdd();
    void OnUpdate();
    void OnDelete();

protected:
    bool OnInitDialog() override;
    void OnOK() override { }
    void done(int result) override;

private:
    void OnSelChangeList();

    std::unique_ptr<Ui::CBankAccountsDlg> ui_;
    AutoOpenDatabase* m_database;
    bool m_helpTopicPushed = false;
};
