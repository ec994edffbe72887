// What every pane of the bookkeeping window shares: a frameless child dialog
// painted, labels and buttons included, in one colour that the window
// chooses, with the shared database holder, and its place in the window's
// refresh table. A pane whose own page is not built yet is one of these
// alone, an empty page.
#pragma once

#include "bookkeeping/BkRefreshTable.h"
#include "bookkeeping/SharedListChanges.h"
#include "platform/widgets/Dialog.h"
#include "ui/DialogTemplates.h"

class AutoOpenDatabase;
class CBookKeepingDlg;

class CBkBaseDialog : public Dialog {
    Q_OBJECT
public:
    CBkBaseDialog(TemplatePair templates, BkPane pane, AutoOpenDatabase* database, QWidget* parent = nullptr);
    // A pane whose form is chosen by its owner rather than by the language's direction.
    CBkBaseDialog(int templateId, bool rightToLeft, BkPane pane, AutoOpenDatabase* database, QWidget* parent = nullptr);

    BkPane pane() const { return m_pane; }

    // Set before or after the pane is created.
    void SetColor(COLORREF color);
    COLORREF color() const { return m_color; }
    bool isColorSet() const { return m_colorSet; }

    // Makes the pane a child of the window and initialises it (once).
    void CreateAsChild(QWidget* parent);
    bool isCreated() const { return m_created; }

    // Reads the pane's data again; the window calls it when a change that the
    // pane shows was announced since its last refresh.
    virtual void Refresh() { }
    // The window read the list again: the pane offers it anew in its filters
    // and names its entries by it.
    virtual void OnSharedListChanged(SharedList list) { }

protected:
    // The bookkeeping window the pane stands in, or null on its own (tests).
    CBookKeepingDlg* bookKeeping() const;
    // Tells the window that this pane changed data of the kind.
    void MarkChanged(BkChange kind);
    void ClearPaneFlags();

    AutoOpenDatabase* m_database;

private:
    BkPane m_pane;
    COLORREF m_color = 0;
    bool m_colorSet = false;
    bool m_created = false;
};
