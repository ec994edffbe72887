// A member's children: the members whose father (or mother) he is. New
// children are added by first name and take the family's last name, existing
// members are linked as children, links are removed, and a child can be
// opened in the member record. Every change is written at once. The family
// is the one the member record shows, saved or not: a spouse added a moment
// ago is the children's other parent before the record is saved.
#pragma once

#include "ui/CSKDialog.h"

#include <memory>

namespace Ui {
class CChildrenDlg;
}
class AutoOpenDatabase;
namespace SQLite {
class Database;
}
class QListWidget;

class CChildrenDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int {
        ChildList = 1180,
        FirstName = 1246,
        Add = 1002,
        AddFromList = 1010,
        Remove = 1318,
        GoTo = 1141,
    };

    CChildrenDlg(QWidget* parent, AutoOpenDatabase* database);
    ~CChildrenDlg() override;

    // Set by the caller: exactly one parent id, and the family's last name
    // that the member picker starts with.
    int fatherId = -1;
    int motherId = -1;
    QString familyName;
    // The rest of the family as the member record shows it, set by the caller.
    struct ShownFamily {
        int partnerId = -1; // the other parent when linked, else -1
        QString partnerName; // the other parent's name when none is linked
        int status = 0; // the tribe, which a father's children take
        int fatherId = -1, motherId = -1; // the parent's own parents, never his children
    } family;
    // The child chosen with "Go to...", read after IDOK.
    int childToOpen = -1;

    QListWidget* childList() const;

    void OnAdd();
    void OnAddFromList();
    void OnRemove();
    void OnGoTo();

protected:
    bool OnInitDialog() override;
    // A first name typed and not added is asked about before the window closes.
    void OnCancel() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool parentIsMother() const { return motherId > 0; }
    int parentId() const { return parentIsMother() ? motherId : fatherId; }
    void FillList();
    void addLine(const QString& id, const QString& first, const QString& last);
    void OnSelectionChanged();
    bool refusedAsChild(int id) const;
    void tellAccessError();

    std::unique_ptr<Ui::CChildrenDlg> ui_;
    AutoOpenDatabase* database_;
};
