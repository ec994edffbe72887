/*
 * Runs a list pane from opening to printing: it sets up the grid and the period, rebuilds the
 * rows, and prints or exports what the grid shows. Refresh asks the derived pane for query() and
 * passes each result row to fillRow(). Dates typed in the fields reach m_period through takeDate
 * or takePeriodShown, and a refused period stops the refresh, print or export that asked for it.
 * m_period belongs to the derived pane's side and outlives this object. Row 0 of the grid is the
 * heading, so a selected row of 0 or -1 means no record.
 */
#include "bookkeeping/CBkListPane.h"

#include "app/CVelmo2App.h"
#include "bookkeeping/BkAmount.h"
#include "bookkeeping/BkNotices.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "calendar/CivilDateFormat.h"
#include "core/AutoOpenDatabase.h"
#include "core/LanguageDocument.h"
#include "core/RegisteredMessages.h"
#include "platform/FormatC.h"
#include "platform/widgets/CButtonST.h"
#include "platform/widgets/CGridCtrl.h"
#include "platform/widgets/FooButton.h"
#include "ui/CEditDate.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/ExportGridToExcel.h"
#include "ui/GridPrintout.h"
#include "ui/ListHelpers.h"
#include "ui/PeriodDateField.h"
#include "ui/PrintJobName.h"
#include "ui/SystemColors.h"

#include <QKeyEvent>

#include <algorithm>

namespace {

// The zero padding makes text order equal date order in SQL: 2024-03-05 comes before 2024-10-01,
// whereas 2024-3-5 would come after it.
QString dateSql(CivilDate date)
{
    return QString::asprintf("%04d-%02d-%02d", int(date.year), int(date.month), int(date.day));
}

} // namespace

// Traits and period are kept as references, so the caller must pass objects that outlive the pane.
CBkListPane::CBkListPane(TemplatePair templates, BkPane pane, AutoOpenDatabase* database, const ListPaneTraits& traits,
    ListPanePeriod& period, QWidget* parent)
    : CBkBaseDialog(templates, pane, database, parent), m_traits(traits), m_period(period)
{
    onCommand(AllDates, &CBkListPane::OnAllDates);
    onCommand(FilterDates, &CBkListPane::OnFilterDates);
    onCommand(RefreshButton, &CBkListPane::OnRefreshButton);
    onCommand(PickFrom, [this] { pickDate(FromDate); });
    onCommand(PickTo, [this] { pickDate(ToDate); });
    onCommand(Print, &CBkListPane::OnPrintList);
    onCommand(Export, &CBkListPane::OnExport);
    // The preview asks for its pages by message, with the device context and print information
    // passed as pointers in the two parameters.
    onMessage(WM_PREVIEW_BEGIN_PRINTING, [this](WPARAM dc, LPARAM info) -> LRESULT {
        OnBeginPrinting(reinterpret_cast<CDC*>(dc), reinterpret_cast<CPrintInfo*>(info));
        return 0;
    });
    onMessage(WM_PREVIEW_PRINT, [this](WPARAM dc, LPARAM info) -> LRESULT {
        OnPrintPage(reinterpret_cast<CDC*>(dc), reinterpret_cast<CPrintInfo*>(info));
        return 0;
    });
}

CBkListPane::~CBkListPane()
{
    // The grid can still be reached here, because Qt deletes child widgets later, in the QWidget
    // destructor. A pane that was never initialised has no layout worth saving and would overwrite
    // the stored one.
    if (!m_initialised || !grid())
        return;
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SaveColumnSizes(
        grid(), QString::fromLatin1(m_traits.layoutName), m_database ? m_database->GetDatabase() : nullptr, 1);
}

CGridCtrl* CBkListPane::grid() const { return qobject_cast<CGridCtrl*>(item(Grid)); }

// Null when the form has no date field under this id; the callers allow for that.
CEditDate* CBkListPane::dateEdit(int id) const { return dynamic_cast<CEditDate*>(item(id)); }

bool CBkListPane::isDateFilterOn() const { return IsDlgButtonChecked(FilterDates) == BST_CHECKED; }

bool CBkListPane::OnInitDialog()
{
    CBkBaseDialog::OnInitDialog();
    m_initialised = true;
    // A colour has to be settled before the loops below hand it to the buttons.
    if (!isColorSet())
        SetColor(GetSysColor(COLOR_BTNFACE));
    for (auto* button : findChildren<CButtonST*>())
        button->SetFaceColor(color());
    for (auto* button : findChildren<FooButton*>())
        button->SetFaceColor(color());
    CheckDlgButton(FilterDates, BST_CHECKED);
    CheckDlgButton(AllDates, BST_UNCHECKED);
    setUpGrid();
    if (CGridCtrl* g = grid()) {
        // m_selectedRow follows the grid's signal and is set before the hook runs, so a derived
        // pane can already read the new selectedRow() there.
        connect(g, &CGridCtrl::cellSelectionChanged, this, [this](int row, int) {
            m_selectedRow = row;
            onSelectionChanged();
        });
        connect(g, &CGridCtrl::cellDoubleClicked, this, [this](int, int) { onRowDoubleClicked(); });
    }
    for (int id : {FromDate, ToDate}) {
        if (CEditDate* edit = dateEdit(id)) {
            ApplyDateFormat(edit);
            // Lets eventFilter see the focus leave the field, which is when a typed date is taken.
            edit->installEventFilter(this);
        }
    }
    // Year 0 means that no period has been set yet, so the filter year is used. A pane opened
    // later finds the earlier period and keeps it.
    if (m_period.from.year == 0 || m_period.to.year == 0)
        m_period = {GetFilterYearStart(), GetFilterYearEnd()};
    showPeriod();
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    // Needs the columns that setUpGrid has inserted.
    LoadColumnSizes(grid(), QString::fromLatin1(m_traits.layoutName), db);
    // Inside the bookkeeping window its shared table is used, so only a pane standing alone reads
    // the accounts itself.
    if (!bookKeeping() && SQLite::Database::IsOpen(db))
        m_ownAccounts = db->Query(QStringLiteral("SELECT id,name,init_amount FROM bank_accounts"));
    return true;
}

// The pointer may be null and stays owned by the window or by m_ownAccounts, so it should not be
// kept across a change of the accounts. The table also has a current row that every reader moves,
// so start with ResetRow.
SQLite::Table* CBkListPane::accountTable() const
{
    const CBookKeepingDlg* window = bookKeeping();
    return window ? window->bankAccounts().get() : m_ownAccounts.get();
}

void CBkListPane::OnSharedListChanged(SharedList list)
{
    if (list != SharedList::BankAccounts)
        return;
    // Cleared in both cases, since cached names may be outdated even when the window supplies the
    // table.
    m_accountNames.clear();
    if (bookKeeping())
        return;
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    if (SQLite::Database::IsOpen(db))
        m_ownAccounts = db->Query(QStringLiteral("SELECT id,name,init_amount FROM bank_accounts"));
}

// A name found stays right until the accounts are written again.
QString CBkListPane::GetAccountName(qint64 accountId) const
{
    if (const auto known = m_accountNames.constFind(accountId); known != m_accountNames.cend())
        return *known;
    QString name;
    if (accountId == -1) {
        name = QStringLiteral("- %1 -").arg(Translate(QStringLiteral("Accounting"), QStringLiteral("DEFAULT_ACCOUNT")));
    } else {
        SQLite::Table* table = accountTable();
        // Stops at the first account with this id that has a name.
        for (bool more = table && table->ResetRow(); more && name.isEmpty(); more = table->NextRow())
            if (table->Value(QStringLiteral("id")).toLongLong() == accountId)
                name = table->Value(QStringLiteral("name"));
    }
    // An empty result is cached too, so an unknown id is not searched for again until the accounts
    // change.
    return m_accountNames[accountId] = name;
}

void CBkListPane::setUpGrid()
{
    CGridCtrl* g = grid();
    if (!g)
        return;
    g->SetRightToLeft(isRightToLeft());
    g->EnableColumnReorder(true);
    g->m_bColumnChooser = true;
    // Makes row 0 the heading; the loops over records therefore start at 1.
    g->SetFixedRowCount(1);
    for (const ListPaneColumn& column : columns()) {
        // Columns are numbered in the order columns() lists them, which is what a pane's column
        // numbers rely on.
        const int col
            = g->InsertColumn(Translate(QString::fromLatin1(column.section), QString::fromLatin1(column.key)));
        g->SetColumnType(col, column.sortKind);
    }
    g->SetHeaderSort(true);
    g->SetSingleRowSelection(m_traits.singleRowSelection);
}

void CBkListPane::showPeriod()
{
    if (CEditDate* from = dateEdit(FromDate))
        from->SetDate(m_period.from.day, m_period.from.month, m_period.from.year);
    if (CEditDate* to = dateEdit(ToDate))
        to->SetDate(m_period.to.day, m_period.to.month, m_period.to.year);
}

// Both end days are included. The stored period is used whether or not the date filter is on, so
// the caller has to check isDateFilterOn().
QString CBkListPane::periodCondition(const QString& column) const
{
    return QStringLiteral(" (%1>='%2' AND %1<='%3')").arg(column, dateSql(m_period.from), dateSql(m_period.to));
}

void CBkListPane::Refresh()
{
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    CGridCtrl* g = grid();
    // Without a database the rows on show are kept; a query that fails later leaves the list
    // empty, as the rows are removed before it runs.
    if (!SQLite::Database::IsOpen(db) || !g)
        return;
    g->ClearSelection();
    g->DeleteNonFixedRows();
    // Row numbers from before the rebuild would point at other records.
    m_selectedRow = 0;
    const SQLite::TablePtr result = db->Query(query());
    if (result && result->ResetRow()) {
        do {
            const int row = g->InsertRow(QString());
            fillRow(row, *result);
        } while (result->NextRow());
    }
    // The rows arrive in the query's order, so the grid's sorting is applied again once all of
    // them are in.
    g->Resort();
    g->AutoSizeColumns(true);
    g->viewport()->update();
}

bool CBkListPane::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        if (watched == item(FromDate))
            takeDate(FromDate);
        else if (watched == item(ToDate))
            takeDate(ToDate);
    }
    // The event is only watched and goes on to the base, so the edit still handles losing the
    // focus.
    return CBkBaseDialog::eventFilter(watched, event);
}

void CBkListPane::keyPressEvent(QKeyEvent* event)
{
    // The pane's controls leave F5 to the pane, wherever the focus is. A
    // date being typed counts, as the period is taken as its fields show it.
    if (event->key() == Qt::Key_F5) {
        // Reads the list again even when the period is unchanged, to pick up changes in the
        // database; only a refused period prevents it.
        if (takePeriodShown() != ShownPeriod::Refused)
            Refresh();
    }
    CBkBaseDialog::keyPressEvent(event);
}

void CBkListPane::takeDate(int editId)
{
    CEditDate* edit = dateEdit(editId);
    if (edit && TakePeriod(periodFields(), edit, m_period.from, m_period.to, PeriodShows::AList))
        Refresh();
}

PeriodFields CBkListPane::periodFields() const { return {dateEdit(FromDate), dateEdit(ToDate)}; }

// A pane without date fields answers Held, so it has no period to refuse and can always refresh,
// print and export.
ShownPeriod CBkListPane::takePeriodShown()
{
    return dateEdit(FromDate) ? TakeShownPeriod(periodFields(), m_period.from, m_period.to) : ShownPeriod::Held;
}

bool CBkListPane::listOfPeriodShown()
{
    const ShownPeriod period = takePeriodShown();
    // Held means that the list already shows this period, so only a newly taken one costs another
    // query.
    if (period == ShownPeriod::Taken)
        Refresh();
    return period != ShownPeriod::Refused;
}

// Only the fields are disabled; m_period keeps its dates, so turning the filter on again returns
// to the same period.
void CBkListPane::OnAllDates()
{
    for (int id : {PickFrom, PickTo, FromDate, ToDate})
        EnableDlgItem(id, false);
    Refresh();
}

void CBkListPane::OnFilterDates()
{
    // Enabled before the period is checked, so that the user can correct a refused date.
    for (int id : {PickFrom, PickTo, FromDate, ToDate})
        EnableDlgItem(id, true);
    if (takePeriodShown() != ShownPeriod::Refused)
        Refresh();
}

void CBkListPane::OnRefreshButton()
{
    // A refused period leaves both the pane's flags and its list untouched.
    if (takePeriodShown() == ShownPeriod::Refused)
        return;
    ClearPaneFlags();
    Refresh();
}

void CBkListPane::pickDate(int editId)
{
    // The picked date goes into the edit, which takes it when the focus leaves.
    PickDateIntoEdit(this, editId, editId == FromDate ? m_period.from : m_period.to);
}

void CBkListPane::resizeEvent(QResizeEvent* event)
{
    // The grid may not exist yet when a resize arrives, hence the null test below.
    CBkBaseDialog::resizeEvent(event);
    CGridCtrl* g = grid();
    // A grid that a layout places follows the layout.
    if (!g || (g->parentWidget() && g->parentWidget()->layout()))
        return;
    // Leaves 15 pixels across and 135 down for the rest of the pane. A pane only 100 high would
    // give -35, which becomes 0.
    g->resize(std::max(0, width() - 15), std::max(0, height() - 135));
}

void CBkListPane::OnPrintList()
{
    // The list printed is the one of the period the fields show.
    if (listOfPeriodShown())
        OnPrintPreview();
}

void CBkListPane::OnPrintPreview()
{
    // Made at the first print and then reused; the document name is set each time because it
    // depends on the current period. The preview has the pane as its Qt parent, but the unique_ptr
    // deletes it first, and it then leaves the parent's list of children.
    if (!m_preview) {
        m_preview = std::make_unique<CPrintPreviewDlg>(this);
        m_preview->SetProgramTexts(isRightToLeft());
    }
    m_preview->SetDocumentName(printedDocumentName());
    m_preview->DoModal();
}

void CBkListPane::OnExport()
{
    if (!listOfPeriodShown())
        return;
    // Only a failed write is told to the user; any other outcome passes without a message.
    if (ExportGridToExcel(this, grid(), printedDocumentName(), true, true) == EXPORT_WRITE_FAILED)
        CMessageBoxDlg(this).Show(
            Translate(QStringLiteral("Global"), QStringLiteral("ERROR_ACCESS_FILE")), QString(), CMessageBoxDlg::Ok);
}

// Built on first use around the grid, so callers check grid() beforehand. The callbacks ask the
// pane at the time of printing, so title, cell texts and closing lines follow the current filters
// and any override in a derived pane.
GridPrintout& CBkListPane::printout()
{
    if (!m_printout) {
        m_printout = std::make_unique<GridPrintout>(this, grid());
        m_printout->title = [this] { return printedTitle(); };
        m_printout->keyColumn = m_traits.keyColumn;
        m_printout->printedText = [this](int row, int col) { return printedCellText(row, col); };
        m_printout->headingColoured = [this](int row) { return printsLikeHeading(row); };
        m_printout->closingLines = [this] { return closingLines(); };
    }
    return *m_printout;
}

// Before anything has been laid out for printing the answer is 1, so it can be used as a divisor.
int CBkListPane::rowsPerPage() const { return m_printout ? m_printout->rowsPerPage() : 1; }

void CBkListPane::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    if (grid())
        printout().BeginRun(dc, info);
}

void CBkListPane::OnPrintPage(CDC* dc, CPrintInfo* info)
{
    if (grid())
        printout().OnPrintPage(dc, info);
}

// The period appears only while the date filter is on; the pane's own filters follow it.
QString CBkListPane::printedTitle() const
{
    QString title = Translate(QStringLiteral("Reports"), QString::fromLatin1(m_traits.reportKey));
    if (isDateFilterOn())
        title += QStringLiteral(" (%1 - %2)").arg(FormatCivilDate(m_period.from), FormatCivilDate(m_period.to));
    return title + filterDescription();
}

QString CBkListPane::printedDocumentName() const
{
    const QString report = Translate(QStringLiteral("Reports"), QString::fromLatin1(m_traits.reportKey));
    return isDateFilterOn() ? DocumentOfPeriod(report, m_period.from, m_period.to) : report;
}

QString CBkListPane::printedCellText(int row, int col) const { return grid()->GetItemText(row, col); }

// Sums the texts in the grid, so the printed total matches the printed rows.
QStringList CBkListPane::closingLines() const
{
    if (m_traits.sumColumn < 0)
        return {};
    CGridCtrl* g = grid();
    // Adding whole cents avoids the rounding errors of adding fractions: 1050 and -250 give 800,
    // printed as 8.00.
    qint64 cents = 0;
    for (int row = 1; row < g->GetRowCount(); ++row)
        cents += AmountFromText(g->GetItemText(row, m_traits.sumColumn));
    // The translated format must take exactly one floating-point value.
    const QString format
        = TranslateFormat(QStringLiteral("Reports"), QStringLiteral("SUM_FORMAT_1"), QStringLiteral("Total: %.2f"));
    return {FormatC(format.toUtf8().constData(), double(cents) / 100.0)};
}

// Pass a real id: recordIdOf gives 0 for rows without a record, so 0 would match those.
int CBkListPane::findRecordRow(int recordId) const
{
    CGridCtrl* g = grid();
    if (recordIdOf(m_selectedRow) == recordId)
        return m_selectedRow;
    for (int row = 1; row < g->GetRowCount(); ++row)
        if (recordIdOf(row) == recordId)
            return row;
    return -1;
}

void CBkListPane::revealRow(int row)
{
    CGridCtrl* g = grid();
    g->EnsureVisible(row, 0);
    // The new text may be wider than the columns were sized for.
    g->AutoSizeColumns(true);
    g->viewport()->update();
}

bool CBkListPane::deleteRecordRow(int row, const QString& sql, BkChange kind)
{
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    // The user is asked only when the database is open, so no confirmed deletion is dropped for
    // want of one.
    if (!SQLite::Database::IsOpen(db) || !AskDeleteRecord(this))
        return false;
    // The statement runs before the row is removed, so the list never loses a record that is still
    // stored.
    if (db->Execute(sql) != 0) {
        ShowWriteFailure(this);
        return false;
    }
    CGridCtrl* g = grid();
    g->DeleteRow(row);
    g->viewport()->update();
    // Rows below the deleted one have moved up, so the old number would now mean the next record.
    // m_selectedRow is set after ClearSelection so that a selection signal from it cannot leave a
    // row number behind.
    g->ClearSelection();
    m_selectedRow = -1;
    MarkChanged(kind);
    return true;
}
