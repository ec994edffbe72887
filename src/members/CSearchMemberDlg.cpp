/*
 * Lets the user pick one member from a list narrowed by sex and by typed words. LoadMembers
 * queries the rows into members_, and FillList filters those held rows, so typing needs no new
 * query while a change of sex does. Both kinds of change go through timers, and OnTimer does the
 * work once the delay has passed. The opener sets sexFilter, excludedId, searchText and
 * refuseGuest before the dialog starts, and reads chosenId after IDOK.
 */
#include "members/CSearchMemberDlg.h"

#include "app/CVelmo2App.h"
#include "calendar/CivilDateFormat.h"
#include "core/AutoOpenDatabase.h"
#include "core/LanguageDocument.h"
#include "core/RegisteredMessages.h"
#include "members/CMembersDlg.h"
#include "members/MemberRecord.h"
#include "members/MemberWordFilter.h"
#include "platform/FormatC.h"
#include "platform/widgets/CButtonST.h"
#include "ui/CListBoxEx.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/ListHelpers.h"
#include "ui_CSearchMemberDlg.h"

namespace {
constexpr int kIdColumnWidth = 40;
// Position of the birth date both in the query's columns and in the list, which must stay in the
// same order.
constexpr int kBirthColumn = 5;
constexpr const char* kPickerLayoutName = "SearchMember";
// Same order as the columns selected in MembersQuery; a change to one needs the same change in the
// other.
const char* const kHeadings[CListBoxEx::kColumnCount]
    = {"NUM_ID", "FIRST_NAME", "LAST_NAME", "MIDDLE_NAME", "CITY", "BIRTH_DATE"};

// A birth date in the user's format; a text that is no date as it stands.
QString shownBirthDate(const QString& stored)
{
    const std::optional<CivilDate> date = MemberRecord::ReadStoredDate(stored);
    return date ? FormatCivilDate(*date) : stored;
}
} // namespace

CSearchMemberDlg::CSearchMemberDlg(QWidget* parent, AutoOpenDatabase* database)
    : CSKDialog(DialogTemplates::CSearchMemberDlg, parent), ui_(std::make_unique<Ui::CSearchMemberDlg>()),
      database_(database)
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    onCommand(Add, &CSearchMemberDlg::OnAdd);
    for (int radio : {ShowAll, ShowMen, ShowWomen})
        onCommand(radio, [this] { SetTimer(SexTimer, kRefilterDelayMs); });
    // A double click beside the rows is ignored here, because OnOK would take the missing row as a
    // cancel.
    connect(ui_->memberList, &CListBoxEx::dblClk, this, [this] {
        if (ui_->memberList->FindRow(ui_->memberList->GetCurSel()))
            OnOK();
    });
}

CSearchMemberDlg::~CSearchMemberDlg() = default;

CListBoxEx* CSearchMemberDlg::memberList() const { return ui_->memberList; }

// A negative argument leaves its condition out. With sexFilter 1 and excludedId 7 the query ends
// in "deleted=0 AND (sex=1 OR id=0) AND id<>7". The row with id 0 passes either sex filter, but an
// excludedId of 0 removes it.
QString CSearchMemberDlg::MembersQuery(int sexFilter, int excludedId)
{
    QString sql = QStringLiteral("SELECT id, fname, lname, mname, city, birth FROM members WHERE deleted=0");
    if (sexFilter >= 0)
        sql += FormatC(" AND (sex=%d OR id=0)", sexFilter);
    if (excludedId >= 0)
        sql += FormatC(" AND id<>%d", excludedId);
    return sql;
}

bool CSearchMemberDlg::OnInitDialog()
{
    SetSkin(1);
    for (CButtonST* button : {ui_->addButton, ui_->chooseButton, ui_->backButton})
        button->SetFaceColor(backgroundColor());
    // The radio ids must run on without gaps: -1 picks the one before ShowMen, 0 ShowMen itself
    // and 1 the next. OnTimer does the reverse by subtracting ShowMen.
    CheckDlgButton(ShowMen + qBound(-1, sexFilter, 1), BST_CHECKED);
    searchText = searchText.trimmed();
    SetDlgItemText(SearchEdit, searchText);
    appliedText_ = searchText;

    CListBoxEx* list = ui_->memberList;
    list->SetColumnCount();
    for (int column = 0; column < CListBoxEx::kColumnCount; ++column)
        list->SetColumnTitle(column, Translate(QStringLiteral("Members"), QLatin1String(kHeadings[column])));
    {
        AutoOpenDatabase::AutoIncrement guard(database_);
        ownWidths_ = LoadColumnSizes(list, QLatin1String(kPickerLayoutName), database_->GetDatabase());
    }
    // The list has its width only once the window is laid out: the columns
    // share it from then on, until the user sets widths of his own.
    list->viewport()->installEventFilter(this);
    connect(list, &CListBoxEx::columnResized, this, &CSearchMemberDlg::KeepColumnWidths);
    LoadMembers();
    FillList(searchText);
    if (isRightToLeft())
        list->SetRightToLeft(true);
    // Connected only after the first text is set and listed, so that opening the dialog does not
    // start the timer.
    connect(ui_->searchEdit, &QLineEdit::textChanged, this, [this] { SetTimer(TextTimer, kRefilterDelayMs); });
    ui_->searchEdit->setFocus();
    return true;
}

void CSearchMemberDlg::ShareColumns()
{
    CListBoxEx* list = ui_->memberList;
    list->SetColumnCount();
    list->SetColumnWidth(0, kIdColumnWidth);
}

// Setting ownWidths_ stops eventFilter from sharing out the columns at the next resize, which
// would undo the user's widths.
void CSearchMemberDlg::KeepColumnWidths()
{
    ownWidths_ = true;
    AutoOpenDatabase::AutoIncrement guard(database_);
    SaveColumnSizes(ui_->memberList, QLatin1String(kPickerLayoutName), database_->GetDatabase());
}

bool CSearchMemberDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The event is only observed; it still goes on to the base class and the list.
    if (watched == ui_->memberList->viewport() && event->type() == QEvent::Resize && !ownWidths_)
        ShareColumns();
    return CSKDialog::eventFilter(watched, event);
}

void CSearchMemberDlg::LoadMembers()
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_->GetDatabase();
    if (!SQLite::Database::IsOpen(db))
        return;
    members_ = db->Query(MembersQuery(sexFilter, excludedId));
}

// Returns the cells as shown, with the birth date formatted, for each row that matches the words.
// Text without words matches every row.
QList<QStringList> CSearchMemberDlg::MatchingRows(SQLite::Table& rows, const QString& text)
{
    const QStringList words = SearchWords(text);
    QList<QStringList> matching;
    for (bool more = rows.ResetRow(); more; more = rows.NextRow()) {
        QStringList cells;
        for (int column = 0; column < CListBoxEx::kColumnCount; ++column)
            cells << (column == kBirthColumn ? shownBirthDate(rows.Value(column)) : rows.Value(column));
        // The stored birth date is searched too: a year typed first still finds it.
        if (words.isEmpty() || RowMatchesWords(cells + QStringList {rows.Value(kBirthColumn)}, words))
            matching << cells;
    }
    return matching;
}

void CSearchMemberDlg::FillList(const QString& text)
{
    CListBoxEx* list = ui_->memberList;
    list->DeleteAllRows();
    if (!members_)
        return;
    for (const QStringList& cells : MatchingRows(*members_, text)) {
        const int row = list->AddRow(cells.first());
        for (int column = 1; column < cells.size(); ++column)
            list->SetCellText(row, column, cells[column]);
    }
}

// Each timer is stopped at its first tick, so a change is handled once. A text tick ends early if
// the text differs from the applied one only in case; a sex tick ends early if the same radio is
// still chosen. A sex tick also applies the current text, so a text tick still pending then finds
// nothing to do.
void CSearchMemberDlg::OnTimer(UINT id)
{
    if (id != TextTimer && id != SexTimer)
        return;
    KillTimer(id);
    if (!members_)
        return;
    const QString text = GetDlgItemText(SearchEdit).trimmed();
    if (id == SexTimer) {
        int checked = ShowAll;
        for (int radio : {ShowMen, ShowWomen})
            if (IsDlgButtonChecked(radio))
                checked = radio;
        if (checked - ShowMen == sexFilter)
            return;
        sexFilter = checked - ShowMen;
        LoadMembers();
    } else if (text.compare(appliedText_, Qt::CaseInsensitive) == 0) {
        return;
    }
    appliedText_ = text;
    FillList(text);
    CListBoxEx* list = ui_->memberList;
    // FillList adds rows in the query's order, so a column the user had sorted by must be sorted
    // again.
    if (list->sortColumn() >= 0 && list->GetRowCount() > 1)
        ::SendMessage(list, WM_SORTHEADER_SORT, WPARAM(list->sortColumn()));
    list->viewport()->update();
}

void CSearchMemberDlg::OnOK()
{
    // A selection left beyond a narrowed list names nobody: as Back.
    const QStringList* row = ui_->memberList->FindRow(ui_->memberList->GetCurSel());
    if (!row) {
        EndDialog(IDCANCEL);
        return;
    }
    // Set even when the guest is then refused, so chosenId counts only together with IDOK. The
    // refusal keeps the dialog open for another choice.
    chosenId = row->value(0).toInt();
    if (chosenId == MemberRecord::GuestId && refuseGuest) {
        CMessageBoxDlg(this).Show(
            Translate(QStringLiteral("Members"), QStringLiteral("CANT_PICK_UP_GUEST")), QString(), CMessageBoxDlg::Ok);
        return;
    }
    EndDialog(IDOK);
}

void CSearchMemberDlg::applyPreAnswer(const PreAnswer& answer)
{
    if (answer.hasText) {
        SetDlgItemText(SearchEdit, answer.text);
        // Setting the text has just started this timer; the list is filled at once instead.
        KillTimer(TextTimer);
        appliedText_ = answer.text.trimmed();
        FillList(appliedText_);
    }
    CSKDialog::applyPreAnswer(answer);
}

void CSearchMemberDlg::OnAdd()
{
    CMembersDlg(this, database_).DoModal();
    AfxGetApp()->SaveSettings();
    // The member dialog may have changed the table, so the held rows are read again before the
    // list is filled.
    LoadMembers();
    FillList(searchText);
}
