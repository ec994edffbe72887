// The user's own payment means, beside the built-in ones: added, renamed and
// deleted in place, each change written when its button is pressed. A means
// that a payment uses is not deleted, and no two means share a name.
#pragma once

#include "ui/CSKDialog.h"

#include <QStringList>

#include <memory>

namespace Ui {
class CPaymentMethodsDlg;
}
namespace SQLite {
class Database;
}

class CPaymentMethodsDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int { NameEdit = 1246, MethodList = 1180, Add = 1002, Update = 1449, Delete = 1086 };

    // The opener holds the connection open while the dialog runs.
    CPaymentMethodsDlg(QWidget* parent, SQLite::Database* db);
    ~CPaymentMethodsDlg() override;

    void OnAdd();
    void OnUpdate();
    void OnDelete();

protected:
    // A name typed and not added is asked about before the window closes.
    void OnCancel() override;
    bool OnInitDialog() override;

private:
    void OnSelChangeList();
    // Whether the name is taken by a built-in means or another of the list's,
    // told at the name field when it is.
    bool refusedAsTaken(const QString& name, int ownRow);

    std::unique_ptr<Ui::CPaymentMethodsDlg> ui_;
    SQLite::Database* m_db;
    QStringList builtInNames_;
};
