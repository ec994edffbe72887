/*
 * Runs the window that shows, edits, saves and prints the schedule of one Shabbat or holiday and
 * its week. ShowWeek settles which day is shown and LoadWeek fills the pages from its stored row,
 * in that order, since the row is looked up by the settled m_date. The steps to another day first
 * go through askSave, which relies on the pages' changed flags. Saving and printing both take
 * their values from the fields through currentRow.
 */
#include "schedule/CWeeksEventsDlg.h"

#include "app/CVelmo2App.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/Holidays.h"
#include "calendar/LocalClock.h"
#include "calendar/WeeklyReadings.h"
#include "calendar_window/CVEKDlg.h"
#include "calendar_window/DatePicker.h"
#include "core/LanguageDocument.h"
#include "core/RegisteredMessages.h"
#include "core/SQLiteDatabase.h"
#include "platform/CDC.h"
#include "platform/widgets/CButtonST.h"
#include "platform/widgets/FooButton.h"
#include "schedule/CWeeksEventsChild0.h"
#include "schedule/CWeeksEventsChild1.h"
#include "schedule/CWeeksEventsChild2.h"
#include "schedule/ScrolledEventRows.h"
#include "schedule/ShownWeekDay.h"
#include "schedule/WeekEventsRecord.h"
#include "ui/AskToSave.h"
#include "ui/CEditTime.h"
#include "ui/ApplyPageMargins.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/CPrintInfo.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/PrintJobName.h"
#include "ui/CTabST.h"
#include "ui/ListHelpers.h"
#include "ui/PrinterDefaults.h"
#include "ui/SaveFailureNotice.h"
#include "ui_CWeeksEventsDlg.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QKeyEvent>
#include <QScrollBar>

namespace {

QString text(const QString& key) { return Translate(QStringLiteral("WeeksEvents"), key); }

int readingPlace() { return AppSettings().Vek_Parsha_Mode; }

bool hebrewTexts() { return LanguageDocument::code == QLatin1String("he"); }

// The provider may be unset and may also return null; both give an empty list.
QList<VekLocation> userLocations()
{
    const QList<VekLocation>* users = CVEKDlg::UserLocations ? CVEKDlg::UserLocations() : nullptr;
    return users ? *users : QList<VekLocation>();
}

} // namespace

CWeeksEventsDlg::CWeeksEventsDlg(QWidget* parent, SQLite::Database* database)
    : CSKDialog(DialogTemplates::CWeeksEventsDlg, parent), ui_(std::make_unique<Ui::CWeeksEventsDlg>()),
      m_database(database)
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    connect(ui_->dayTabs, &CTabST::selectionChanged, this, &CWeeksEventsDlg::OnTabChanged);
    onCommand(PrevDate, &CWeeksEventsDlg::OnPrevDate);
    onCommand(NextDate, &CWeeksEventsDlg::OnNextDate);
    onCommand(PickDate, &CWeeksEventsDlg::OnPickDate);
    onCommand(Today, &CWeeksEventsDlg::OnToday);
    onCommand(Save, [this] { SaveWeek(); });
    onCommand(Delete, &CWeeksEventsDlg::OnDelete);
    onCommand(Exit, &CWeeksEventsDlg::OnExit);
    onCommand(Print, &CWeeksEventsDlg::OnPrint);
    onCommand(Help, [] { AfxGetApp()->OnHelp(); });
    onMessage(WM_PREVIEW_BEGIN_PRINTING, [this](WPARAM dc, LPARAM info) -> LRESULT {
        OnBeginPrinting(reinterpret_cast<CDC*>(dc), reinterpret_cast<CPrintInfo*>(info));
        return 0;
    });
    onMessage(WM_PREVIEW_PRINT, [this](WPARAM dc, LPARAM info) -> LRESULT {
        OnPrintPage(reinterpret_cast<CDC*>(dc), reinterpret_cast<CPrintInfo*>(info));
        return 0;
    });
    // Lets eventFilter follow the strip's size.
    ui_->dayTabs->installEventFilter(this);
}

CWeeksEventsDlg::~CWeeksEventsDlg() = default;

CTabST* CWeeksEventsDlg::tabs() const { return ui_->dayTabs; }

bool CWeeksEventsDlg::OnInitDialog()
{
    SetSkin(1);
    CTabST* strip = tabs();
    strip->SetRightToLeftOrder(isRightToLeft());
    strip->SetRightToLeftReading(isRightToLeft());
    strip->SetBackColor(backgroundColor());
    // The tabs stand in the order of pages(), which OnTabChanged and confirmTimes rely on.
    for (const char* key : {"SHABBATS_EVENTS", "UNHOLY_DAY_EVENTS", "REGULAR_EVENTS"})
        strip->AddItem(text(QString::fromLatin1(key)));
    setPictures();
    createPages();
    m_child0->FillRoleLists(m_database);
    if (m_date.isNull())
        m_date = CivilToHebrew(TodayCivilDate());
    // The offsets must be in their fields before LoadWeek, because a day without a stored row gets
    // its times computed from them.
    LoadShabbatMinutes();
    ShowWeek();
    LoadWeek();
    OnTabChanged(strip->GetCurSel());
    LoadRegularEvents();
    return true;
}

void CWeeksEventsDlg::setPictures()
{
    const bool rtl = isRightToLeft();
    const struct {
        int id;
        int bitmap;
    } pictures[] = {{PickDate, 105}, {PrevDate, rtl ? 130 : 116}, {NextDate, rtl ? 116 : 130}, {Print, 127}};
    for (const auto& picture : pictures) {
        auto* button = qobject_cast<FooButton*>(item(picture.id));
        if (!button)
            continue;
        button->SetFaceColor(backgroundColor());
        button->SetBitmapResource(picture.bitmap);
    }
    // With automatic defaults off, these buttons do not answer an Enter pressed elsewhere in the
    // window.
    for (auto* button : findChildren<CButtonST*>()) {
        button->SetFaceColor(backgroundColor());
        button->setAutoDefault(false);
    }
    if (auto* help = qobject_cast<FooButton*>(item(Help)))
        help->SetFaceColor(backgroundColor());
}

void CWeeksEventsDlg::createPages()
{
    m_child0 = std::make_unique<CWeeksEventsChild0>(WeekTimesPlace::fromSettings(AppSettings(), userLocations()));
    m_child1 = std::make_unique<CWeeksEventsChild1>();
    m_child2 = std::make_unique<CWeeksEventsChild2>();
    const COLORREF pageColor = tabs()->GetPageColor();
    for (CWeeksEventsPage* page : pages()) {
        // Inside the strip's frame, so that the strip and its pages are one control.
        page->setParent(tabs(), Qt::Widget);
        page->Create();
        page->SetColor(pageColor);
        page->setGeometry(tabs()->GetPageRect());
        page->hide();
        // Whatever setting up the page changed is not the user's edit.
        page->m_bChanged = false;
    }
}

// The position here is the tab's index: 0 the Shabbat or holiday page, 1 the weekdays, 2 the
// regular events.
std::array<CWeeksEventsPage*, 3> CWeeksEventsDlg::pages() const
{
    return {m_child0.get(), m_child1.get(), m_child2.get()};
}

bool CWeeksEventsDlg::eventFilter(QObject* watched, QEvent* event)
{
    // The strip can be resized before createPages has run, when there are no pages to fit.
    if (watched == tabs() && event->type() == QEvent::Resize && m_child0) {
        for (CWeeksEventsPage* page : pages())
            page->setGeometry(tabs()->GetPageRect());
    }
    return CSKDialog::eventFilter(watched, event);
}

void CWeeksEventsDlg::OnTabChanged(int index)
{
    int i = 0;
    for (CWeeksEventsPage* page : pages())
        page->setVisible(i++ == index);
}

// Enter never closes the window: on a button it presses it, as Space does;
// on the tab strip and in the fields it does nothing.
void CWeeksEventsDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        auto* button = qobject_cast<QAbstractButton*>(focusWidget());
        if (button && !tabs()->hasFocus())
            button->click();
        event->accept();
        return;
    }
    CSKDialog::keyPressEvent(event);
}

// Callers may set m_date to an arbitrary day; it is replaced here by the day the window shows for
// it. m_shabbat and m_code are derived from that day and kept, since the captions, the printed
// sheet's content and the choice of sheet depend on them.
void CWeeksEventsDlg::ShowWeek()
{
    const int place = readingPlace();
    const bool english = !hebrewTexts();
    m_date = StepToShownDay(m_date, place);
    m_shabbat = IsHebrewShabbat(m_date);
    m_code = YomTovOfHebrewDate(m_date, place).code;
    SetDlgItemText(DateText, FormatDualDate(false, QChar(u' '), HebrewToCivil(m_date)));
    const char16_t* name = m_shabbat ? ParashaNameOfHebrewDate(m_date, english, place)
                                     : YomTovNameOfHebrewDate(m_date, place, english);
    SetDlgItemText(Reading, name ? QString::fromUtf16(name) : QString());

    const ShownDayCaptions captions = CaptionsOfShownDay(m_shabbat, m_code, place);
    tabs()->SetItemText(0, text(captions.tab));
    tabs()->RedrawTabs();
    const std::pair<int, QString> timeCaptions[] = {{CWeeksEventsChild0::MinhaGdolaCaption, captions.minhaGdola},
        {CWeeksEventsChild0::EveningCaption, captions.evening},
        {CWeeksEventsChild0::ThirdMinchaCaption, captions.thirdMincha},
        {CWeeksEventsChild0::ClosingCaption, captions.closing}};
    for (const auto& [id, key] : timeCaptions)
        m_child0->SetDlgItemText(id, text(key) + QLatin1Char(':'));
    // The role and its caption are switched together, so that a day without this prayer offers no
    // role for it.
    m_child0->EnableDlgItem(CWeeksEventsChild0::NeilaRole, captions.neila);
    m_child0->EnableDlgItem(CWeeksEventsChild0::NeilaCaption, captions.neila);
    // Handed over after m_date is settled, so a time computed on leaving an offset field belongs
    // to the day on display.
    m_child0->SetShownDay(m_date);
}

// Fills the two pages that belong to the day. Without an open database the fields stay as they
// are; without a stored row they are cleared and the times computed. The flags are reset in each
// case, since filling is not an edit.
void CWeeksEventsDlg::LoadWeek()
{
    WeekEventsRow row;
    if (!SQLite::Database::IsOpen(m_database)) {
        clearChangedFlags(false);
        return;
    }
    if (!LoadWeekRow(m_database, HebrewToCivil(m_date), row)) {
        ClearWeek();
        return;
    }
    for (int i = 0; i < CWeeksEventsChild0::TimeCount; ++i) {
        m_child0->setTimeText(CWeeksEventsChild0::FirstTime + i, row.shabbatTimes[i]);
        m_child0->roleList(i)->setEditText(row.roles[i]);
    }
    QStringList names, times;
    for (int i = 0; i < CWeeksEventsChild0::EventCount; ++i) {
        names << row.shabbatEventNames[i];
        // The stored times hold the eight prayers first and the ten events after them, so event 0
        // is at index 8 and event 9 at 17.
        times << row.shabbatTimes[8 + i];
    }
    m_child0->events()->setEvents(names, times);
    names.clear();
    times.clear();
    for (int i = 0; i < CWeeksEventsChild1::TimeCount; ++i)
        m_child1->setTimeText(CWeeksEventsChild1::FirstTime + i, row.weekdayTimes[i]);
    for (int i = 0; i < CWeeksEventsChild1::EventCount; ++i) {
        names << row.weekdayEventNames[i];
        // The weekday times are laid out likewise behind nine fixed times: event 0 is at index 9
        // and event 19 at 28.
        times << row.weekdayTimes[9 + i];
    }
    m_child1->events()->setEvents(names, times);
    // The regular events do not belong to the day, so loading another day must not mark their
    // edits as saved.
    clearChangedFlags(false);
}

// Leaves the day's pages as for a day that was never stored: empty, except for times that follow
// from the offsets.
void CWeeksEventsDlg::ClearWeek()
{
    for (int i = 0; i < CWeeksEventsChild0::TimeCount; ++i) {
        m_child0->setTimeText(CWeeksEventsChild0::FirstTime + i, QString());
        m_child0->roleList(i)->setEditText(QString());
    }
    for (int i = 0; i < CWeeksEventsChild1::TimeCount; ++i)
        m_child1->setTimeText(CWeeksEventsChild1::FirstTime + i, QString());
    m_child0->events()->clear();
    m_child1->events()->clear();
    // Comes after the clearing, because an empty offset or a missing result leaves the time field
    // untouched and the former day's time would remain.
    for (int i = 0; i < CWeeksEventsChild0::TimeCount; ++i)
        m_child0->ComputeOffsetTime(i, m_date);
    clearChangedFlags(false);
}

void CWeeksEventsDlg::LoadShabbatMinutes()
{
    const auto shown = ParseShabbatMinutes(::LoadShabbatMinutes(m_database));
    // An entry without a value leaves its offset field as it is.
    for (int i = 0; i < int(shown.size()); ++i)
        if (shown[i])
            m_child0->SetDlgItemText(CWeeksEventsChild0::FirstOffset + i, *shown[i]);
}

void CWeeksEventsDlg::LoadRegularEvents()
{
    RegularEvents events;
    if (::LoadRegularEvents(m_database, events))
        m_child2->setRegularEvents(events);
    // Setting the fields may have marked the page, and loaded values need no saving.
    m_child2->m_bChanged = false;
}

// Collects the day's pages into the form LoadWeek reads, with the same index offsets of 8 and 9.
// Saving and printing share it, so a change in the layout must be made here, in LoadWeek and in
// sheetContent.
WeekEventsRow CWeeksEventsDlg::currentRow() const
{
    WeekEventsRow row;
    // Must precede the reading of names() and times(): what is typed in the visible rows has to
    // reach the full lists, which are longer than the rows on display.
    m_child0->events()->store();
    m_child1->events()->store();
    for (int i = 0; i < CWeeksEventsChild0::TimeCount; ++i) {
        row.shabbatTimes[i] = m_child0->timeText(CWeeksEventsChild0::FirstTime + i);
        row.roles[i] = m_child0->roleList(i)->currentText();
    }
    for (int i = 0; i < CWeeksEventsChild0::EventCount; ++i) {
        row.shabbatEventNames[i] = m_child0->events()->names()[i];
        row.shabbatTimes[8 + i] = m_child0->events()->times()[i];
    }
    for (int i = 0; i < CWeeksEventsChild1::TimeCount; ++i)
        row.weekdayTimes[i] = m_child1->timeText(CWeeksEventsChild1::FirstTime + i);
    for (int i = 0; i < CWeeksEventsChild1::EventCount; ++i) {
        row.weekdayEventNames[i] = m_child1->events()->names()[i];
        row.weekdayTimes[9 + i] = m_child1->events()->times()[i];
    }
    return row;
}

// False means nothing was committed: the database is not open, a time was refused or the write
// failed. askSave passes the result on, so that the window stays on the day.
bool CWeeksEventsDlg::SaveWeek()
{
    if (!SQLite::Database::IsOpen(m_database) || !confirmTimes())
        return false;
    QStringList offsets;
    for (int i = 0; i < CWeeksEventsChild0::TimeCount; ++i)
        offsets << m_child0->GetDlgItemText(CWeeksEventsChild0::FirstOffset + i);
    // The day's row, the regular events and the offsets go into one call with one result, which is
    // why success clears the flags of all three pages.
    const WeekSaveResult result = SaveWeekRecord(m_database, HebrewToCivil(m_date), currentRow(),
        m_child2->regularEvents(), FormatShabbatMinutes(offsets));
    if (!result.committed) {
        // The pages keep their changes and their flags, so nothing typed is lost.
        ShowSaveFailureBox(this, Translate(QStringLiteral("Global"), QStringLiteral("SAVE_FAILED")));
        return false;
    }
    clearChangedFlags(true);
    return true;
}

// A time field that holds no time stops the save at that field, on its page
// and in its row, as a date that is no day does.
bool CWeeksEventsDlg::confirmTimes()
{
    const std::array<CWeeksEventsPage*, 3> all = pages();
    // The regular events page has no scrolled rows, hence the null in its place.
    const std::array<ScrolledEventRows*, 3> rows {m_child0->events(), m_child1->events(), nullptr};
    for (int index = 0; index < int(all.size()); ++index) {
        CEditTime* refused = FirstRefusedTime(all[index]);
        // The page's own fields are tried first; the scrolled rows are then asked for a refused
        // time, which may lie outside the visible ones.
        if (!refused && rows[index])
            refused = rows[index]->ShowFirstRefusedTime();
        if (refused) {
            // The tab is selected first, so that the refused field is on the page in front when it
            // shows its refusal.
            tabs()->SetCurSel(index);
            refused->ShowRefusal();
            return false;
        }
    }
    return true;
}

void CWeeksEventsDlg::OnDelete()
{
    if (!CMessageBoxDlg::AskBeforeLoss(this, text(QStringLiteral("DELETE_WEEK_EVENTS"))))
        return;
    // A delete the file refused leaves the day stored: the pages keep showing it.
    if (SQLite::Database::IsOpen(m_database) && DeleteWeekRow(m_database, HebrewToCivil(m_date)) != 0) {
        ShowSaveFailureBox(this, Translate(QStringLiteral("Global"), QStringLiteral("SAVE_FAILED")));
        return;
    }
    ClearWeek();
}

void CWeeksEventsDlg::clearChangedFlags(bool includeRegular)
{
    m_child0->m_bChanged = false;
    m_child1->m_bChanged = false;
    if (includeRegular)
        m_child2->m_bChanged = false;
}

// True means the caller may go on: nothing was changed, or the question was settled so. The
// regular events count only when asked for, since they stay in place while the day changes.
bool CWeeksEventsDlg::askSave(bool includeRegular)
{
    const bool changed
        = m_child0->m_bChanged || m_child1->m_bChanged || (includeRegular && m_child2->m_bChanged);
    if (!changed)
        return true;
    // A save that did not commit keeps the shown day and its edits.
    return AskToSaveBeforeGoingOn(this, [this] { return SaveWeek(); }, [this] { clearChangedFlags(true); });
}

bool CWeeksEventsDlg::AskSaveWeek() { return askSave(false); }

// Used on leaving the window, where unsaved regular events would be lost too.
bool CWeeksEventsDlg::AskSaveAll() { return askSave(true); }

// Overwrites the day's fields, so callers ask about unsaved changes first. ShowWeek may move the
// date on, and LoadWeek must look up the day it ends on.
void CWeeksEventsDlg::moveTo(HebrewDate day)
{
    m_date = day;
    ShowWeek();
    LoadWeek();
}

void CWeeksEventsDlg::OnPrevDate()
{
    // Going back needs its own search for the shown day, as a step of one day could be brought
    // forward again to the same one by ShowWeek.
    if (AskSaveWeek())
        moveTo(StepBackToShownDay(m_date, readingPlace()));
}

void CWeeksEventsDlg::OnNextDate()
{
    // A step of one day is enough, because ShowWeek finds the shown day from there.
    if (AskSaveWeek())
        moveTo(NextHebrewDay(m_date));
}

void CWeeksEventsDlg::OnPickDate()
{
    // The question comes before the picker, so a save made here stands even if no date is then
    // picked.
    if (!AskSaveWeek())
        return;
    CivilDate day = HebrewToCivil(m_date);
    if (PickCalendarDate(this, day))
        moveTo(CivilToHebrew(day));
}

void CWeeksEventsDlg::OnToday()
{
    // Typed schedules must not vanish: Today asks like the other steps.
    if (AskSaveWeek())
        moveTo(CivilToHebrew(TodayCivilDate()));
}

void CWeeksEventsDlg::OnExit()
{
    if (AskSaveAll())
        EndDialog(IDCANCEL);
}

void CWeeksEventsDlg::CreatePreview()
{
    // Made at the first print and kept for later ones.
    if (m_preview)
        return;
    m_preview = std::make_unique<CPrintPreviewDlg>(this);
    m_preview->SetProgramTexts(isRightToLeft());
}

// Prints what stands in the fields, saved or not, since sheetContent reads the pages and not the
// database.
void CWeeksEventsDlg::OnPrint()
{
    CreatePreview();
    m_preview->SetDocumentName(DocumentHolding(windowTitle(), SheetTitle(sheetContent())));
    m_preview->DoModal();
}

WeekSheetContent CWeeksEventsDlg::sheetContent() const
{
    const WeekEventsRow row = currentRow();
    WeekSheetContent c;
    c.shownDay = m_date;
    c.shabbat = m_shabbat;
    c.code = m_code;
    c.readingField = GetDlgItemText(Reading);
    std::copy_n(row.roles.begin(), 8, c.roles.begin());
    std::copy_n(row.shabbatTimes.begin(), 8, c.shabbatTimes.begin());
    // Splits the times as LoadWeek does: the ten event times follow the eight prayers, and below,
    // the twenty weekday ones follow nine.
    for (int i = 0; i < 10; ++i)
        c.shabbatEvents[i] = {row.shabbatEventNames[i], row.shabbatTimes[8 + i]};
    std::copy_n(row.weekdayTimes.begin(), 9, c.weekdayTimes.begin());
    for (int i = 0; i < 20; ++i)
        c.weekdayEvents[i] = {row.weekdayEventNames[i], row.weekdayTimes[9 + i]};
    c.regularEvents = m_child2->regularEvents();
    c.where = m_child0->timesPlace();
    c.hebrew = hebrewTexts();
    c.landscape = PrinterDefaults::GetOrientation() == DMORIENT_LANDSCAPE;
    return c;
}

void CWeeksEventsDlg::applyMargins(CDC* dc, CPrintInfo* info)
{
    const ReportSettings& s = AppSettings().DefaultReportSettings;
    ApplyPageMargins(dc, info->m_rectDraw, s.PageMarginLeft, s.PageMarginTop, s.PageMarginRight, s.PageMarginBottom);
}

// Gathers the content anew at each call and draws the sheet that fits the kind of day. The result
// tells which boxes left rows out, for OnBeginPrinting to report.
BoxesLeftOut CWeeksEventsDlg::drawSheet(CDC* dc, const QRect& page) const
{
    const WeekSheetContent content = sheetContent();
    return m_shabbat ? DrawShabbatSheet(dc, page, content) : DrawChagSheet(dc, page, content);
}

void CWeeksEventsDlg::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    applyMargins(dc, info);
    // The whole schedule goes on a single sheet; what does not fit is left out, not carried to a
    // second page.
    info->SetMaxPage(1);
    // On the wall an ellipsis says only that something is missing: the one
    // who prints hears once, as the preview opens, which box left out how
    // many rows. The preview's context measures as the printer does and
    // draws nothing.
    if (!info->m_bPreview)
        return;
    if (const QString notice = BoxesLeftOutNotice(drawSheet(dc, info->m_rectDraw)); !notice.isEmpty())
        CMessageBoxDlg(this).Show(notice, QString(), CMessageBoxDlg::Ok);
}

// The result of drawSheet is not used here, as the notice about rows left out was given when the
// preview began.
void CWeeksEventsDlg::OnPrintPage(CDC* dc, CPrintInfo* info)
{
    applyMargins(dc, info);
    drawSheet(dc, info->m_rectDraw);
}
