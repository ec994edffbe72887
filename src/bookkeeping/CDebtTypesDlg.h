// The user's own debt types, beside donation, member fee and other: added,
// renamed and deleted in place, each change written when its button is
// pressed; a name that another type has, built in or listed, is refused
// with a balloon. A type that a debt, a member fee or an aliyah kind's
// default still names is not deleted. The opener reloads its own lists afterwards.
#pragma once

#include "ui/CSKDialog.h"

#include <QStringList>

#include <memory>

namespace Ui {
class CDebtTypesDlg;
}
namespace SQLite {
class Database;
}

class CDebtTypesDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int { NameEdit = 1246, TypeList = 1180, Add = 1002, Update = 1449, Delete = 1086, AliaDefaults = 1014 };

    // The opener holds the connection open while the dialog runs and puts
    // its debt-type list in mTypeNames and mTypeCodes before it runs.
    CDebtTypesDlg(QWidget* parent, SQLite::Database* db);
    ~CDebtTypesDlg() override;

    QStringList mTypeNames;
    QList<int> mTypeCodes;

    void OnAdd();
    void OnUpdate();
    void OnDelete();
    void OnAliaDefaults();

protected:
    // A name typed and not added is asked about before the window closes.
    void OnCancel() override;
    bool OnInitDialog() override;

private:
    void OnSelChangeList();
    // A name another type has (letter case ignored) is told at the name field.
    bool refusedAsTaken(const QString& name, int ownRow);

    std::unique_ptr<Ui::CDebtTypesDlg> ui_;
    SQLite::Database* m_db;
    QStringList builtInNames_;
};
