/*
 * Suggests members of one queue type for a chosen Shabbat or holiday and shows them in a sortable
 * grid. Changes to the date, the queue type or an option raise changed_, and OnSuggestMembers()
 * reads and refills only while it is up. Grid rows refer to candidates_ by index, so sorting or
 * deleting rows leaves the result intact. currentId_ names the queue type whose options the
 * controls show; SaveOptions() has to run before it changes, because it writes the controls back
 * to that entry. SaveOptions() and tellWhyNoneSuggested() rely on the database guard their callers
 * hold.
 */
#include "aliyot/CQueueAliotDlg.h"

#include "aliyot/CQueueTypesDlg.h"
#include "app/CVelmo2App.h"
#include "app/ProductTitle.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/CivilDateFormat.h"
#include "calendar/HebrewDateText.h"
#include "calendar/Holidays.h"
#include "calendar/VekLocaleBase.h"
#include "calendar/WeeklyReadings.h"
#include "core/AutoOpenDatabase.h"
#include "core/DirectionalIsolate.h"
#include "core/LanguageDocument.h"
#include "core/ReadWatch.h"
#include "core/RegisteredMessages.h"
#include "core/SQLiteDatabase.h"
#include "platform/FormatC.h"
#include "platform/widgets/CButtonST.h"
#include "platform/widgets/CGridCtrl.h"
#include "platform/widgets/FooButton.h"
#include "ui/DayStepArrows.h"
#include "ui/CDecimalSpinCtrl.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/EmptyResultNotice.h"
#include "ui/ExportGridToExcel.h"
#include "ui/GridPrintout.h"
#include "ui/ListGridColumns.h"
#include "ui/ListHelpers.h"
#include "ui/QueueGridColumnCompare.h"
#include "ui/SaveFailureNotice.h"
#include "ui_CQueueAliotDlg.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace {

const QString kLayoutName = QStringLiteral("queue_aliot");
// Day 0 of this count is therefore Sunday; fillGrid() uses the same remainder as an index into the
// day names.
constexpr int kSaturday = 6; // day number % 7

bool englishTexts() { return !CalendarTextsInHebrew(); }
QString fromTable(const char16_t* text) { return text ? QString::fromUtf16(text) : QString(); }

// The list printout that suggests anew, when something changed, before
// every page count and page.
class QueuePrintout : public GridPrintout {
public:
    QueuePrintout(CQueueAliotDlg* window, CGridCtrl* grid) : GridPrintout(window, grid), window_(window) { }

protected:
    bool OnWindowMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override
    {
        // While changed_ is down the call returns at once, so rows the user took out of the grid
        // stay out of the printout.
        if (message == WM_PREVIEW_BEGIN_PRINTING)
            window_->OnSuggestMembers();
        return GridPrintout::OnWindowMessage(message, wParam, lParam, result);
    }

private:
    CQueueAliotDlg* window_;
};

} // namespace

CQueueAliotDlg::CQueueAliotDlg(QWidget* parent, AutoOpenDatabase* database)
    : CSKDialog(DialogTemplates::CQueueAliotDlg, parent), ui_(std::make_unique<Ui::CQueueAliotDlg>()),
      database_(database)
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    printout_ = std::make_unique<QueuePrintout>(this, ui_->grid);
    printout_->omittedColumns = {PartnerColumn, PartnerFatherColumn};
    // Evaluated each time the title is asked for, so it names the queue type and reading chosen at
    // that moment, not those at construction.
    printout_->title = [this] {
        const QString name = currentEntry() ? currentEntry()->name : QString();
        const QString format = TranslateFormat(
            QStringLiteral("Queues"), QStringLiteral("NOMINEES_REPORT"), QStringLiteral("Members suggested for %s"));
        return FormatC(format.toUtf8().constData(), name.toUtf8().constData()) + QStringLiteral(" - ")
            + GetDlgItemText(ReadingName);
    };
    onCommand(Calendar, &CQueueAliotDlg::OnCalendar);
    onCommand(Previous, &CQueueAliotDlg::OnPrevious);
    onCommand(Next, &CQueueAliotDlg::OnNext);
    onCommand(QueueTypes, &CQueueAliotDlg::OnQueueTypes);
    onCommand(Suggest, &CQueueAliotDlg::suggestAndTell);
    onCommand(Print, [this] { printout_->Preview(); });
    onCommand(Export, &CQueueAliotDlg::OnExport);
    onCommand(HebrewDates, &CQueueAliotDlg::OnHebrewDates);
    onCommand(Help, [] { AfxGetApp()->OnHelp(); });
    connect(ui_->queueCombo, &QComboBox::currentIndexChanged, this, [this] { OnQueueSelChange(); });
    // Text that is no number reads as 0 and is raised to 1, so an edit emptied while typing still
    // leaves one sort level; 7 is cut to 4.
    connect(ui_->sortEdit, &QLineEdit::textChanged, this,
        [this](const QString& text) { ui_->grid->SetMaxSortLevels(qBound(1, text.toInt(), 4)); });
    connectOptionControls();
}

// Closing moves the focus out of an edit, which must no longer reach this
// half-destroyed window.
CQueueAliotDlg::~CQueueAliotDlg()
{
    for (QObject* control : body()->findChildren<QObject*>())
        disconnect(control, nullptr, this, nullptr);
}

CGridCtrl* CQueueAliotDlg::grid() const { return ui_->grid; }
QComboBox* CQueueAliotDlg::queueCombo() const { return ui_->queueCombo; }

void CQueueAliotDlg::connectOptionControls()
{
    // The pattern allows an empty edit but no sign. optionsOfControls() reads a blank as 0, except
    // for the children, where it becomes -1.
    static const QRegularExpression digits(QStringLiteral("[0-9]*"));
    for (QLineEdit* edit :
        {ui_->cohensEdit, ui_->levisEdit, ui_->israelisEdit, ui_->membersEdit, ui_->childrenEdit, ui_->weeksEdit}) {
        edit->setValidator(new QRegularExpressionValidator(digits, edit));
        // textChanged() also fires when ApplyOptions() fills the edits, not only when the user
        // types.
        connect(edit, &QLineEdit::textChanged, this, [this] { changed_ = optionsApplied_ = true; });
    }
    // clicked() does not fire on setChecked(), so these flags go up here for the user's own
    // clicks; makeSelectedCurrent() raises them after a change of queue type.
    for (QAbstractButton* box : ui_->optionsGroup->findChildren<QAbstractButton*>())
        connect(box, &QAbstractButton::clicked, this, [this] { changed_ = optionsApplied_ = true; });
}

bool CQueueAliotDlg::OnInitDialog()
{
    SetSkin(1);
    setFrameButtons(true, true, true);
    for (CButtonST* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    for (const auto& [button, bitmap] : {std::pair {ui_->calendarButton, 105}, std::pair {ui_->exportButton, 110}}) {
        button->SetFaceColor(backgroundColor());
        button->SetBitmapResource(bitmap);
    }
    ui_->helpButton->SetFaceColor(backgroundColor());
    ShowDayStepArrows(ui_->previousButton, ui_->nextButton, isRightToLeft(), backgroundColor());
    ui_->sortSpin->SetBuddy(ui_->sortEdit);
    ui_->sortSpin->SetRange(1, 4, 1);
    SetSelectedDate(GetTodayHebrewDate());
    setUpGrid();

    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
    LoadWindowSize(this, kLayoutName, db);
    int sortColumns = 1;
    LoadColumnSizes(ui_->grid, kLayoutName, db, &sortColumns);
    // The stored level count is held to the range of the spin control, and to 1 when nothing
    // replaced the starting value.
    ui_->sortSpin->SetValue(qBound(1, sortColumns, 4));
    LoadQueueTypes();
    // Set last, because OnCancel() saves sizes and options only when this is up; a window that was
    // never fully set up must not overwrite the stored layout.
    initialised_ = true;
    return true;
}

// Shown, in the style and font it is shown with, the body may need more room
// than the frame was fitted for.
void CQueueAliotDlg::showEvent(QShowEvent* event)
{
    CSKDialog::showEvent(event);
    // The inner layout is brought up to date before the outer one, so that minimumSizeHint()
    // reflects the body as shown. expandedTo() only enlarges, so a bigger size restored from the
    // database is kept.
    body()->layout()->activate();
    layout()->activate();
    resize(size().expandedTo(minimumSizeHint()));
}

void CQueueAliotDlg::setUpGrid()
{
    CGridCtrl* g = ui_->grid;
    // The order must match the Column enum, since fillGrid() writes cells by that index. The last
    // value is 1 for the columns that hold numbers: the member id and the two counts.
    SetUpListGrid(g, isRightToLeft(),
        {
            {"Aliot", "ALIOT_STATUS", 0},
            {"Members", "MEMBER_ID", 1},
            {"Members", "LAST_NAME", 0},
            {"Members", "FIRST_NAME", 0},
            {"Members", "MIDDLE_NAME", 0},
            {"Members", "FATHER_NAME", 0},
            {"Vek", "DAY_OF_WEEK", 0},
            {"Global", "COMMENT", 0},
            {"Queues", "LAST_TIME", 0},
            {"Queues", "TIMES_THIS_YEAR", 1},
            {"Queues", "TIMES_12_MONTHS", 1},
            {"Queues", "SOON_AGAIN", 0},
            {"Queues", "PARTNER_NAME", 0},
            {"Queues", "PARTNER_FATHER_NAME", 0},
        });
    // lastDateText() goes by this member and not by the check box, so it has to be set before the
    // grid is first filled.
    hebrewDates_ = AppSettings().Queues_Hebrew_Date;
    CheckDlgButton(HebrewDates, hebrewDates_ ? BST_CHECKED : BST_UNCHECKED);
    setLastDateSort();
    g->SetRightClickHandler([this](int row, int, const QPoint& at) { return OnGridRightClick(row, at); });
}

void CQueueAliotDlg::OnCancel()
{
    if (initialised_) {
        AutoOpenDatabase::AutoIncrement guard(database_);
        SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
        if (SQLite::Database::IsOpen(db)) {
            SaveOptions();
            SaveWindowSize(this, kLayoutName, db);
            SaveColumnSizes(ui_->grid, kLayoutName, db, ui_->grid->GetMaxSortLevels());
        }
    }
    CSKDialog::OnCancel();
}

// ---- the date ----

void CQueueAliotDlg::SetSelectedDate(HebrewDate date)
{
    date_ = date;
    ApplyDateRule();
}

// A day of the week moves on to its Shabbat, or to a holiday on the way.
void CQueueAliotDlg::ApplyDateRule()
{
    // Takes at most six steps. A Wednesday has remainder 3 and moves three days to reach 6, unless
    // a holiday stops it earlier; a date that is already a Shabbat stays put.
    const int place = GetParashaMode();
    while (HebrewDayNumber(date_) % 7 != kSaturday && !IsYomTov(date_, place))
        date_ = NextHebrewDay(date_);
    SetDlgItemText(DateText, FormatDualDate(false, QLatin1Char(' '), HebrewToCivil(date_)));
    // A holiday that falls on Saturday is named through the reading lookup, because the weekday is
    // tested first.
    SetDlgItemText(ReadingName,
        HebrewDayNumber(date_) % 7 == kSaturday ? fromTable(ParashaNameOfHebrewDate(date_, englishTexts(), place))
                                                : fromTable(YomTovNameOfHebrewDate(date_, place, englishTexts())));
    // Raised even when the rule ends on the date shown before, so the next suggestion always reads
    // again.
    changed_ = true;
}

// Back to the Shabbat or holiday before; an eve is no holiday of its own.
void CQueueAliotDlg::OnPrevious()
{
    const int place = GetParashaMode();
    auto holiday = [place](HebrewDate date) {
        const YomTov day = YomTovOfHebrewDate(date, place);
        return day.code != 0 && day.kind != YomTovErev;
    };
    // The step comes before the test, so the day now shown cannot be found again. From a Shabbat
    // with no holiday in the week before, seven steps lead to the previous Shabbat.
    do
        date_ = PrevHebrewDay(date_);
    while (HebrewDayNumber(date_) % 7 != kSaturday && !holiday(date_));
    ApplyDateRule();
}

// One day on is enough, as the date rule does the rest: from a Shabbat this gives Sunday, which
// then moves to the next holiday or Shabbat.
void CQueueAliotDlg::OnNext() { SetSelectedDate(NextHebrewDay(date_)); }

void CQueueAliotDlg::OnCalendar()
{
    CivilDate chosen = HebrewToCivil(date_);
    // The picker starts from the current date. With no picker installed, or when it returns false,
    // the date and the suggestion stay as they are.
    if (DatePicker && DatePicker(this, chosen))
        SetSelectedDate(CivilToHebrew(chosen));
}

// ---- the queue types and their options ----

QueueTypeEntry* CQueueAliotDlg::currentEntry()
{
    // Searched by id on every call, because LoadQueueTypes() replaces the whole vector and a kept
    // pointer would dangle. Gives null when no queue type is selected.
    const auto found = std::find_if(
        queueTypes_.begin(), queueTypes_.end(), [this](const QueueTypeEntry& entry) { return entry.id == currentId_; });
    return found == queueTypes_.end() ? nullptr : &*found;
}

void CQueueAliotDlg::LoadQueueTypes()
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
    if (!SQLite::Database::IsOpen(db))
        return;
    // Must come before queueTypes_ is replaced: the controls still show the options of the old
    // current entry, and refilling them would lose the user's changes.
    SaveOptions();
    QComboBox* combo = ui_->queueCombo;
    // The queue type selected in the combo wins, so a reload keeps the user's place; the
    // remembered setting serves when nothing is selected yet, as on opening.
    const qint64 wanted = combo->currentIndex() >= 0 && combo->currentData().toLongLong() > 0
        ? combo->currentData().toLongLong()
        : AppSettings().AliotQueue_SelectedQueueType;
    queueTypes_ = LoadQueueTypeEntries(db);
    std::vector<const QueueTypeEntry*> byName;
    for (const QueueTypeEntry& entry : queueTypes_)
        byName.push_back(&entry);
    // Only pointers are sorted, so queueTypes_ keeps its loaded order. They point into that
    // vector, which must not change until the combo is filled.
    std::stable_sort(byName.begin(), byName.end(), [](const QueueTypeEntry* a, const QueueTypeEntry* b) {
        return a->name.compare(b->name, Qt::CaseInsensitive) < 0;
    });
    {
        // Without the block, the first addItem() would select row 0 and run OnQueueSelChange(),
        // making that queue type current and overwriting the remembered one. makeSelectedCurrent()
        // is called once afterwards instead.
        const QSignalBlocker quiet(combo);
        combo->clear();
        for (const QueueTypeEntry* entry : byName)
            combo->addItem(entry->name, entry->id);
        const int index = combo->findData(wanted);
        // A wanted queue type that no longer exists gives way to the first by name; an empty combo
        // gets no selection.
        combo->setCurrentIndex(index >= 0 ? index : combo->count() > 0 ? 0 : -1);
    }
    makeSelectedCurrent();
}

void CQueueAliotDlg::OnQueueSelChange()
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    // The combo already shows the new choice, but currentId_ still names the queue type being
    // left, so the controls are saved to the right entry.
    SaveOptions();
    makeSelectedCurrent();
}

void CQueueAliotDlg::makeSelectedCurrent()
{
    QComboBox* combo = ui_->queueCombo;
    // Zero stands for no selection; currentEntry() then finds nothing and ApplyOptions() leaves
    // the controls unchanged.
    currentId_ = combo->currentIndex() >= 0 ? combo->currentData().toLongLong() : 0;
    AppSettings().AliotQueue_SelectedQueueType = currentId_;
    ApplyOptions();
    changed_ = optionsApplied_ = true;
}

void CQueueAliotDlg::ApplyOptions()
{
    const QueueTypeEntry* entry = currentEntry();
    if (!entry)
        return;
    const QueueSettings& o = entry->options;
    SetDlgItemInt(Cohens, o.CountCohens);
    SetDlgItemInt(Levis, o.CountLevis);
    SetDlgItemInt(Israelis, o.CountIsraelis);
    SetDlgItemInt(Members, o.CountPayingMembers);
    // A limit of -1 is shown as a blank edit, and optionsOfControls() turns the blank back into
    // -1, so an untouched limit compares equal when saving. A limit of 0 is shown as 0 and stays
    // distinct.
    SetDlgItemText(Children, o.MaxMemberChildren == -1 ? QString() : QString::number(o.MaxMemberChildren));
    SetDlgItemInt(Weeks, o.MaxFutureEventsWeeks);
    // Each pair of radio buttons is set from one flag and its negation. EventsPrecedeShabbat true
    // checks EventsAfter and clears EventsBefore; optionsOfControls() therefore reads back only
    // the After button of each pair.
    const std::pair<int, bool> boxes[] = {{IgnoreBirthdays, o.IgnoreBirthDates},
        {ParashaAsBirthday, o.UseParashaForBirthday}, {IgnoreAnniversaries, o.IgnoreEvents},
        {IgnorePrefs, o.IgnorePrefs}, {IgnoreChiuvs, o.IgnoreChiuvs}, {IgnoreWomen, o.IgnoreWomenEvents},
        {OnlyPaying, o.ShowOnlyPayingMembers}, {BothShabbats, o.ConsiderChiuvsBothShabbats},
        {EventsAfter, o.EventsPrecedeShabbat}, {EventsBefore, !o.EventsPrecedeShabbat},
        {ChiuvsAfter, o.ChiuvsPrecedeShabbat}, {ChiuvsBefore, !o.ChiuvsPrecedeShabbat}};
    for (const auto& [id, on] : boxes)
        CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED);
}

QueueSettings CQueueAliotDlg::optionsOfControls() const
{
    QueueSettings o;
    o.CountCohens = GetDlgItemText(Cohens).toInt();
    o.CountLevis = GetDlgItemText(Levis).toInt();
    o.CountIsraelis = GetDlgItemText(Israelis).toInt();
    o.CountPayingMembers = GetDlgItemText(Members).toInt();
    const QString children = GetDlgItemText(Children).trimmed();
    o.MaxMemberChildren = children.isEmpty() ? -1 : children.toInt();
    // A blank gives 0 weeks and 80 gives 52.
    o.MaxFutureEventsWeeks = std::clamp(GetDlgItemText(Weeks).toInt(), 0, 52);
    auto on = [this](int id) { return IsDlgButtonChecked(id) == BST_CHECKED; };
    o.IgnoreBirthDates = on(IgnoreBirthdays);
    o.UseParashaForBirthday = on(ParashaAsBirthday);
    o.IgnoreEvents = on(IgnoreAnniversaries);
    o.IgnorePrefs = on(IgnorePrefs);
    o.IgnoreChiuvs = on(IgnoreChiuvs);
    o.IgnoreWomenEvents = on(IgnoreWomen);
    o.ShowOnlyPayingMembers = on(OnlyPaying);
    o.ConsiderChiuvsBothShabbats = on(BothShabbats);
    o.EventsPrecedeShabbat = on(EventsAfter);
    o.ChiuvsPrecedeShabbat = on(ChiuvsAfter);
    return o;
}

// Writes the options shown back to their queue type; a write that fails is
// told, so that the user does not count on options that were not kept.
// Options left as they were are not written: closing the window or choosing
// another queue is no save the user asked for (on a file that only reads,
// it would be refused and told).
void CQueueAliotDlg::SaveOptions()
{
    QueueTypeEntry* entry = currentEntry();
    SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
    // While optionsApplied_ is down the controls have not been filled from an entry, and their
    // contents must not be written to one.
    if (!optionsApplied_ || !entry || !SQLite::Database::IsOpen(db))
        return;
    QueueSettings shown = optionsOfControls();
    if (shown == entry->options)
        return;
    if (SaveQueueTypeOptions(db, entry->id, shown) != 0) {
        ShowSaveFailureBox(this); // still unsaved: the next save tries again
        return;
    }
    // Updated only after the write succeeded, so entry->options remains what was last stored and
    // the comparison above can tell whether anything is left to save.
    entry->options = shown;
}

void CQueueAliotDlg::OnQueueTypes()
{
    {
        AutoOpenDatabase::AutoIncrement guard(database_);
        SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
        if (!SQLite::Database::IsOpen(db))
            return;
        CQueueTypesDlg(this, db).DoModal();
        // The list is reloaded however the dialog was closed; its result is not looked at. The
        // guard spans both steps, so they work under the same hold on the database.
        LoadQueueTypes();
    }
}

// ---- the suggestion ----

void CQueueAliotDlg::SuggestMembers()
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    SQLite::Database* db = database_ ? database_->GetDatabase() : nullptr;
    QueueSuggestionInput input;
    input.queueTypeId = currentId_;
    input.date = date_;
    // Taken from the controls rather than from the entry, so options changed but not yet saved
    // already count in this suggestion.
    input.options = optionsOfControls();
    input.place = GetParashaMode();
    input.english = englishTexts();
    input.today = TodayCivilDate();
    input.memorialsInAdarI = AppSettings().MemorialsRecurInAdarA;
    // Created before the query so that it covers the whole read.
    const ReadWatch read(db);
    std::optional<std::vector<QueueCandidate>> list = SuggestQueueCandidates(db, input);
    // A list read in part is no suggestion, nor is the last one, for other
    // choices: the grid empties, and the next press reads again.
    if (read.Failed()) {
        candidates_.clear();
        return;
    }
    // When no list comes back though the read did not fail, the former candidates stay and
    // changed_ remains up, so the next request tries again.
    if (list) {
        candidates_ = std::move(*list);
        changed_ = false;
    }
}

void CQueueAliotDlg::OnSuggestMembers()
{
    if (!changed_)
        return;
    SuggestMembers();
    // Runs after a failed read as well, since that is what clears the old rows from the grid.
    fillGrid();
}

// "Suggest Members" pressed: the list, or why there is none.
void CQueueAliotDlg::suggestAndTell()
{
    AutoOpenDatabase::AutoIncrement guard(database_);
    const ReadWatch read(database_ ? database_->GetDatabase() : nullptr);
    // Remembered beforehand, because a successful suggestion lowers changed_. A press that had
    // nothing to read shows the existing candidates, and the watch then has no say unless that
    // list is empty.
    const bool reads = changed_;
    OnSuggestMembers();
    if (candidates_.empty() || (reads && read.Failed()))
        tellWhyNoneSuggested(read);
}

// An empty list alone would leave the user guessing: a queue nobody was put
// in (as on a new file) says where members join it. A list that could not be
// read says so, and never that nobody is in the queue.
void CQueueAliotDlg::tellWhyNoneSuggested(const ReadWatch& read)
{
    // With no queue type selected there is no queue to explain, so nothing is told.
    if (!currentId_)
        return;
    // After a failed read the members are not counted. Otherwise the count separates a queue with
    // no members from one whose members were all ruled out by the options.
    const int members
        = read.Failed() ? 0 : CountQueueMembers(database_ ? database_->GetDatabase() : nullptr, currentId_);
    const QString name = currentEntry() ? currentEntry()->name : QString();
    const QString none = members == 0
        ? Translate(QStringLiteral("Queues"), QStringLiteral("NO_MEMBERS_IN_QUEUE")).arg(IsolateLines(name))
        : Translate(QStringLiteral("Queues"), QStringLiteral("NO_MEMBER_FITS_OPTIONS"));
    TellEmptyResult(this, read, none, Translate(QStringLiteral("Queues"), QStringLiteral("NONE_SUGGESTED")));
}

void CQueueAliotDlg::fillGrid()
{
    CGridCtrl* g = ui_->grid;
    g->DeleteNonFixedRows();
    const char16_t* const* days = VekLocale(englishTexts()).DayNames();
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        const QueueCandidate& c = candidates_[i];
        const int row = g->InsertRow(GetTribeText(c.status));
        // In the order of the Column enum. An event day of 0 means there is no event, so the
        // weekday stays blank, and counts below 1 are shown as blanks rather than zeros.
        const QString cells[ColumnCount]
            = {GetTribeText(c.status), QString::number(c.memberId), c.lastName, c.firstName, c.middleName, c.fatherName,
                c.eventDate.day == 0 ? QString() : QString::fromUtf16(days[HebrewDayNumber(c.eventDate) % 7]), c.reason,
                lastDateText(c.lastDate), c.timesThisYear < 1 ? QString() : QString::number(c.timesThisYear),
                c.times12Months < 1 ? QString() : QString::number(c.times12Months), c.soonAgain, c.partnerName,
                c.partnerFatherName};
        for (int col = 0; col < ColumnCount; ++col)
            g->SetItemText(row, col, cells[col]);
        // Both columns find their candidate again after a sort or a deleted row.
        g->SetItemData(row, StatusColumn, qint64(i));
        g->SetItemData(row, LastDateColumn, qint64(i));
    }
    // The rows were added in candidate order, so the user's chosen sort has to be applied again
    // once all cells are filled.
    g->Resort();
    g->AutoSizeColumns(true);
}

// ---- the grid ----

QString CQueueAliotDlg::lastDateText(const QString& stored) const
{
    if (stored.isEmpty())
        return stored;
    if (!hebrewDates_)
        return FormatCivilDate(ParseDashDate(stored));
    const int place = GetParashaMode();
    const HebrewDate date = CivilToHebrew(ParseDashDate(stored));
    const YomTov day = YomTovOfHebrewDate(date, place);
    // A holiday gives its own name; any other day, an eve included, gets the name from the reading
    // lookup.
    const QString name = day.code != 0 && day.kind != YomTovErev
        ? fromTable(YomTovName(day.code, day.kind, place, englishTexts(), false))
        : fromTable(ParashaNameOfHebrewDate(date, englishTexts(), place));
    return FormatHebrewDate(date) + QStringLiteral(", ") + name;
}

int CQueueAliotDlg::CompareCellText(const CGridCell* first, const CGridCell* second) const
{
    auto stored = [this](const CGridCell* cell) -> const QString* {
        // Cells without a valid index, such as those of a row not yet tied to a candidate, yield
        // null, and the comparison then treats the two as equal.
        return cell && cell->data >= 0 && std::size_t(cell->data) < candidates_.size()
            ? &candidates_[std::size_t(cell->data)].lastDate
            : nullptr;
    };
    const QString* a = stored(first);
    const QString* b = stored(second);
    if (!a || !b)
        return 0;
    // Compares the stored text, not the displayed one, so switching between Hebrew and civil dates
    // does not alter the order. A member with no last date has an empty text, which is lower than
    // any filled one.
    return a->compare(*b);
}

// Neither a Hebrew date nor one in the user's order sorts as text: the
// column sorts by the stored dates either way.
void CQueueAliotDlg::setLastDateSort()
{
    SetQueueGridColumnCompare(
        ui_->grid, [this](const CGridCell* a, const CGridCell* b, LPARAM) { return CompareCellText(a, b); });
}

void CQueueAliotDlg::OnHebrewDates()
{
    const bool on = IsDlgButtonChecked(HebrewDates) == BST_CHECKED;
    AppSettings().Queues_Hebrew_Date = on;
    if (on == hebrewDates_)
        return;
    hebrewDates_ = on;
    CGridCtrl* g = ui_->grid;
    // Row 0 is the heading. Each row finds its candidate through the index in its cell, because
    // after sorting or deleting the row number says nothing about it. Only the text changes, so no
    // new query or sort is needed.
    for (int row = 1; row < g->GetRowCount(); ++row) {
        const qint64 index = g->GetItemData(row, LastDateColumn);
        if (index >= 0 && std::size_t(index) < candidates_.size())
            g->SetItemText(row, LastDateColumn, lastDateText(candidates_[std::size_t(index)].lastDate));
    }
    g->AutoSizeColumns(true);
}

// The menu takes a row out of the grid only: printed and exported lists
// follow the grid, the suggestion and the database stay as they are.
bool CQueueAliotDlg::OnGridRightClick(int row, const QPoint& screenPoint)
{
    if (row < 1)
        return false; // the heading keeps its column chooser
    // Built on the first right click and kept for later ones.
    if (!contextMenu_.IsMenu()) {
        contextMenu_.CreatePopupMenu();
        contextMenu_.AppendMenu(
            MF_STRING, DeleteRowCommand, Translate(QStringLiteral("Global"), QStringLiteral("BUTTON_DELETE")));
    }
    // TPM_RETURNCMD makes the call return the chosen command instead of sending it to the window.
    // Dismissing the menu gives 0, which differs from DeleteRowCommand, so the row stays.
    UINT flags = TPM_RETURNCMD | TPM_RIGHTBUTTON;
    if (isRightToLeft())
        flags |= TPM_LAYOUTRTL | TPM_RIGHTALIGN;
    if (contextMenu_.TrackPopupMenu(flags, screenPoint.x(), screenPoint.y(), this) == int(DeleteRowCommand))
        ui_->grid->DeleteRow(row);
    return true;
}

void CQueueAliotDlg::OnExport()
{
    // Only a failed write is reported; any other result ends without a message.
    if (ExportGridToExcel(this, ui_->grid, windowTitle(), true, true) == EXPORT_WRITE_FAILED)
        CMessageBoxDlg(this).Show(
            Translate(QStringLiteral("Global"), QStringLiteral("ERROR_ACCESS_FILE")), QString(), CMessageBoxDlg::Ok);
}
