// The two short lists that classify expenses, expense types and providers,
// kept in one shape of dialog: rows shown as "id - name", added and renamed
// in place (the same name may be added twice), and deleted only while no
// expense names them. Each change is written when its button is pressed.
#pragma once

#include "ui/CSKDialog.h"

#include <memory>

namespace Ui {
class CExpenseLookupDlg;
}
namespace SQLite {
class Database;
}

// What tells the two lists apart.
struct ExpenseLookup {
    TemplatePair templates;
    const char* table; // "expense_types" or "providers"
    const char* expenseColumn; // the column of expenses that names a row
    const char* refusalKey; // ("Accounting", key) when a row is in use
    const char* helpTopic; // shown while the dialog is open, or null
};

class CExpenseLookupDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int { RowList = 1180, NameEdit = 1246, Add = 1002, Update = 1449, Delete = 1086, Help = 57670 };

    ~CExpenseLookupDlg() override;

    void OnAdd();
    void OnUpdate();
    void OnDelete();

protected:
    // The opener holds the connection open while the dialog runs.
    CExpenseLookupDlg(
        const ExpenseLookup& lookup, const QString& title, const QString& nameLabel, QWidget* parent, SQLite::Database* db);

    bool OnInitDialog() override;
    void OnOK() override { } // Enter presses Add, the default button
    // A name typed and not added is asked about before the window closes.
    void OnCancel() override;
    void done(int result) override;

private:
    void OnSelChangeList();
    static QString itemText(qint64 id, const QString& name);

    std::unique_ptr<Ui::CExpenseLookupDlg> ui_;
    const ExpenseLookup& m_lookup;
    SQLite::Database* m_db;
    bool m_helpTopicPushed = false;
};

class CExpenseTypesDlg : public CExpenseLookupDlg {
    Q_OBJECT
public:
    CExpenseTypesDlg(QWidget* parent, SQLite::Database* db);
};

class CProvidersDlg : public CExpenseLookupDlg {
    Q_OBJECT
public:
    CProvidersDlg(QWidget* parent, SQLite::Database* db);
};
