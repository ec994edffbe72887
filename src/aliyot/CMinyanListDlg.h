// Keeps the minyanim: added, renamed and deleted in place, each change
// written when its button is pressed. Works on the caller's minyan list and
// on the connection the caller holds open.
#pragma once

#include "aliyot/MinyanList.h"
#include "core/LanguageDocument.h"
#include "ui/CSKDialog.h"

#include <memory>

namespace Ui {
class CMinyanListDlg;
}
class QListWidget;

class CMinyanListDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int { NameLabel = 1001, NameEdit = 1246, List = 1180, ValidateShabbat = 1275, Add = 1002,
        Update = 1449, Delete = 1086 };

    CMinyanListDlg(QWidget* parent, MinyanList& minyanim, SQLite::Database* database);
    ~CMinyanListDlg() override;

    QListWidget* list() const;
    void OnAdd();
    void OnUpdate();
    void OnDelete();

protected:
    bool OnInitDialog() override;
    void OnOK() override { }
    // A name typed and not added is asked about before the window closes.
    void OnCancel() override;

private:
    void OnSelChange();
    MinyanEntry* selectedEntry() const;
    void insertSorted(MinyanEntry* entry);

    std::unique_ptr<Ui::CMinyanListDlg> ui_;
    MinyanList& minyanim_;
    SQLite::Database* database_;
    LanguageSection texts_;
};
