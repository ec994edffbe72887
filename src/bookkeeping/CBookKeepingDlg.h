// The window of the whole bookkeeping: eight panes on one tab strip, the
// lists they all read (bank accounts, debt types, payment means), read when
// the window is built and again whenever one of them is written, and the
// refresh table through which panes and
// editors announce their changes. A pane is made the first time its tab is
// shown and reads the database on showing only when data it shows changed.
#pragma once

#include "bookkeeping/BkRefreshTable.h"
#include "bookkeeping/SharedListChanges.h"
#include "core/SQLiteTable.h"
#include "ui/CSKDialog.h"

#include <array>
#include <memory>

namespace Ui {
class CBookKeepingDlg;
}
class AutoOpenDatabase;
class CBkBaseDialog;
class CTabST;

class CBookKeepingDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int { Tabs = 1410, Help = 57670 };

    CBookKeepingDlg(QWidget* parent, AutoOpenDatabase* database);
    ~CBookKeepingDlg() override;

    // The shared lists, read in place by the panes and their editors.
    const SQLite::TablePtr& bankAccounts() const { return m_bankAccounts; }
    QStringList m_debtTypeNames;
    QList<int> m_debtTypeCodes;
    QStringList m_paymentMeansNames;
    QList<int> m_paymentMeansCodes;

    void MarkChanged(BkChange kind, BkPane writer) { m_refresh.MarkChanged(kind, writer); }
    void ClearPaneFlags(BkPane pane) { m_refresh.ClearPaneFlags(pane); }
    const BkRefreshTable& refreshTable() const { return m_refresh; }

    CTabST* tabs() const;
    CBkBaseDialog* pane(BkPane pane) const { return m_panes[pane].get(); }
    // The pane, made (hidden) if its tab was never shown.
    CBkBaseDialog* createdPane(BkPane pane);
    // Shows the tab's pane, making it on its first showing and refreshing it
    // when a change it shows was announced.
    void OnTabChanged(int index);
    // The area below the tab strip, where the panes stand, in the strip's
    // coordinates.
    QRect pageRect() const;

protected:
    bool OnInitDialog() override;
    void OnOK() override { } // Enter does not close the window
    void OnCancel() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadSharedList(SharedList list);
    // A list written anywhere reaches every pane made so far at once; their
    // rows, which name its entries, are read again on their next showing.
    void OnSharedListChanged(SharedList list);
    void keepRoomForPanes();
    void placePanes();
    COLORREF paneColor() const;

    std::unique_ptr<Ui::CBookKeepingDlg> ui_;
    AutoOpenDatabase* m_database;
    std::array<std::unique_ptr<CBkBaseDialog>, BkPaneCount> m_panes;
    SQLite::TablePtr m_bankAccounts;
    BkRefreshTable m_refresh;
};
