/*
 * Keeps the report window's controls, the stored settings and the printed pages in step. OnPrint
 * calls BuildReport, which copies the chosen period and types into members and gathers m_report,
 * then opens the preview. While it runs, the preview sends messages back to this window, and the
 * three printing handlers fetch the page layout through pagingFor, which keeps it in m_laidOut
 * between calls. BuildReport has to run before pages are drawn, because pageLayout reads the
 * members it sets.
 */
#include "schedule/CEventsReportDlg.h"

#include "app/CVelmo2App.h"
#include "app/ProductTitle.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/HebrewDateText.h"
#include "calendar/Holidays.h"
#include "calendar/WeeklyReadings.h"
#include "calendar_window/DatePicker.h"
#include "core/AutoOpenDatabase.h"
#include "core/LanguageDocument.h"
#include "core/ReadWatch.h"
#include "core/RegisteredMessages.h"
#include "core/SQLiteDatabase.h"
#include "core/SectionTexts.h"
#include "platform/CDC.h"
#include "platform/CWaitCursor.h"
#include "platform/widgets/FooButton.h"
#include "ui/ApplyPageMargins.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/CPrintInfo.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/EmptyResultNotice.h"
#include "ui/PrintJobName.h"
#include "ui/ListHelpers.h"
#include "ui_CEventsReportDlg.h"

#include <QComboBox>

#include <algorithm>

namespace {

// A Shabbat counts whatever the option says; a holiday counts when the caller passes the state of
// the holidays box. ShowDate and OnPrevDate use this as the stop test of their searches.
bool isReportDay(HebrewDate date, bool holidays)
{
    return IsHebrewShabbat(date) || (holidays && IsYomTov(date, GetParashaMode()));
}

} // namespace

CEventsReportDlg::CEventsReportDlg(QWidget* parent, AutoOpenDatabase* database)
    : CSKDialog(DialogTemplates::CEventsReportDlg, parent), ui_(std::make_unique<Ui::CEventsReportDlg>()),
      m_database(database)
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    onCommand(PickDate, &CEventsReportDlg::OnPickDate);
    onCommand(PrevDate, &CEventsReportDlg::OnPrevDate);
    onCommand(NextDate, &CEventsReportDlg::OnNextDate);
    onCommand(OneShabbat, &CEventsReportDlg::OnOneShabbat);
    onCommand(HebrewYear, &CEventsReportDlg::OnYearPeriod);
    onCommand(CivilYear, &CEventsReportDlg::OnYearPeriod);
    onCommand(Print, &CEventsReportDlg::OnPrint);
    // The preview passes its device context and print info as the two message parameters, so their
    // types here must match what it sends.
    onMessage(WM_PREVIEW_BEGIN_PRINTING, [this](WPARAM dc, LPARAM info) -> LRESULT {
        OnBeginPrinting(reinterpret_cast<CDC*>(dc), reinterpret_cast<CPrintInfo*>(info));
        return 0;
    });
    onMessage(WM_PREVIEW_COUNT_PAGES, [this](WPARAM dc, LPARAM info) -> LRESULT {
        return OnCountPages(reinterpret_cast<CDC*>(dc), reinterpret_cast<CPrintInfo*>(info)) ? 1 : 0;
    });
    onMessage(WM_PREVIEW_PRINT, [this](WPARAM dc, LPARAM info) -> LRESULT {
        OnPrintPage(reinterpret_cast<CDC*>(dc), reinterpret_cast<CPrintInfo*>(info));
        return 0;
    });
}

CEventsReportDlg::~CEventsReportDlg() = default;

QComboBox* CEventsReportDlg::queueList() const { return ui_->queueCombo; }

bool CEventsReportDlg::OnInitDialog()
{
    SetSkin(1);
    setPictures();
    FillQueueCombo();
    // A date given through SetHebrewDate before the window opens is kept; today is the fallback
    // for a null date.
    if (m_date.isNull())
        m_date = GetTodayHebrewDate();
    ShowDate();
    check(TypeChiuvs, true);
    check(OneShabbat, true);
    LoadOptions();
    // Matches the OneShabbat choice made above. The tick loaded from the settings stays in the
    // box, and OnYearPeriod enables it again.
    EnableDlgItem(ShowDescription, false);
    return true;
}

// The arrows follow the reading direction: PrevDate shows bitmap 116 from left to right and 130
// from right to left, and NextDate the reverse.
void CEventsReportDlg::setPictures()
{
    const bool rtl = isRightToLeft();
    const struct {
        int id;
        int bitmap;
    } pictures[] = {{PickDate, 105}, {PrevDate, rtl ? 130 : 116}, {NextDate, rtl ? 116 : 130}, {Print, 127}};
    for (const auto& picture : pictures) {
        // The cast gives null for a control that is absent or of another class, and that entry is
        // skipped.
        if (auto* button = qobject_cast<FooButton*>(item(picture.id))) {
            button->SetFaceColor(backgroundColor());
            button->SetBitmapResource(picture.bitmap);
        }
    }
}

void CEventsReportDlg::FillQueueCombo()
{
    QComboBox* combo = queueList();
    combo->clear();
    // The entry without a queue carries 0 and stands first, so index 0 below selects it.
    // LoadOptions takes a stored 0 as no filter to look up.
    combo->addItem(Translate(QStringLiteral("Global"), QStringLiteral("NONE")), 0);
    // Taken before GetDatabase is called and held to the end of the method, so that it covers the
    // reading of the rows.
    AutoOpenDatabase::AutoIncrement guard(m_database);
    SQLite::Database* db = m_database ? m_database->GetDatabase() : nullptr;
    if (SQLite::Database::IsOpen(db)) {
        SQLite::Table rows = db->QueryTable(QStringLiteral("SELECT id,desc,queue_settings FROM queue_type ORDER BY desc ASC"));
        for (bool more = rows.ResetRow(); more; more = rows.NextRow())
            combo->addItem(rows.Value(QStringLiteral("desc")), int(rows.Value(QStringLiteral("id")).toLongLong()));
    }
    combo->setCurrentIndex(0);
}

// Needs the queue list filled already, because the stored queue is found there by its id.
void CEventsReportDlg::LoadOptions()
{
    const EventReportSettings& s = AppSettings().EventReportSettings;
    check(OnlyPaying, s.ShowOnlyPayingMembers);
    check(IgnoreAnniversaries, s.IgnoreEvents);
    check(IgnorePrefs, s.IgnorePrefs);
    check(IgnoreChiuvs, s.IgnoreChiuvs);
    check(IgnoreWomen, s.IgnoreWomenEvents);
    check(IgnoreBirthdays, s.IgnoreBirthDates);
    check(ParashaAsBirthday, s.UseParashaForBirthday);
    check(BothShabbats, s.ConsiderChiuvsBothShabbats);
    check(IncludeHolidays, s.IncludeHolidays);
    check(ShowDescription, s.ShowEventDescription);
    // The setting that events precede Shabbat goes with the button EventsAfter, and the chiuvs
    // pair works alike. SaveOptions and BuildReport use the same pairing, so the three must change
    // together.
    check(s.EventsPrecedeShabbat ? EventsAfter : EventsBefore, true);
    check(s.ChiuvsPrecedeShabbat ? ChiuvsAfter : ChiuvsBefore, true);
    if (s.FilterByQueueType > 0) {
        // findData gives -1 for a queue that is no longer in the table, and the list then stays on
        // its first entry.
        const int index = queueList()->findData(int(s.FilterByQueueType));
        if (index >= 0)
            queueList()->setCurrentIndex(index);
    }
}

// Runs for OK and Cancel alike, so the options are remembered however the window is closed by
// these two. It is the mirror of LoadOptions: an option added to one belongs in the other.
void CEventsReportDlg::SaveOptions()
{
    EventReportSettings& s = AppSettings().EventReportSettings;
    s.ShowOnlyPayingMembers = checked(OnlyPaying);
    s.IgnoreEvents = checked(IgnoreAnniversaries);
    s.IgnorePrefs = checked(IgnorePrefs);
    s.IgnoreChiuvs = checked(IgnoreChiuvs);
    s.IgnoreWomenEvents = checked(IgnoreWomen);
    s.IgnoreBirthDates = checked(IgnoreBirthdays);
    s.UseParashaForBirthday = checked(ParashaAsBirthday);
    s.ConsiderChiuvsBothShabbats = checked(BothShabbats);
    s.IncludeHolidays = checked(IncludeHolidays);
    s.ShowEventDescription = checked(ShowDescription);
    s.EventsPrecedeShabbat = checked(EventsAfter);
    s.ChiuvsPrecedeShabbat = checked(ChiuvsAfter);
    s.FilterByQueueType = qint64(queueList()->currentData().toInt());
}

void CEventsReportDlg::OnOK()
{
    SaveOptions();
    EndDialog(IDOK);
}

void CEventsReportDlg::OnCancel()
{
    SaveOptions();
    EndDialog(IDCANCEL);
}

// Moves m_date itself forward to the first day the report can be made for, so callers may set it
// to a weekday. With holidays off, a Tuesday takes four steps to reach its Shabbat; a day that
// already qualifies stays.
void CEventsReportDlg::ShowDate()
{
    const bool holidays = checked(IncludeHolidays);
    const int place = GetParashaMode();
    // The calendar's last day ends the search short of a Shabbat.
    while (!isReportDay(m_date, holidays) && m_date != kLastHebrewDate)
        m_date = NextHebrewDay(m_date);
    SetDlgItemText(DateText, FormatDualDate(false, QChar(u' '), HebrewToCivil(m_date)));
    const bool english = !CalendarTextsInHebrew();
    const char16_t* name = nullptr;
    // Shabbat is tested first, so a holiday that falls on Shabbat is named by the Shabbat's
    // reading function.
    if (IsHebrewShabbat(m_date))
        name = ParashaNameOfHebrewDate(m_date, english, place);
    else if (isReportDay(m_date, holidays))
        name = YomTovNameOfHebrewDate(m_date, place, english);
    else
        return;
    // A null name empties the field, so the reading of the former date does not stay beside the
    // new one.
    SetDlgItemText(Reading, name ? QString::fromUtf16(name) : QString());
}

void CEventsReportDlg::OnNextDate()
{
    // One step leaves the shown day, which would otherwise satisfy ShowDate at once; ShowDate then
    // searches on from there. On the calendar's last day there is no step to take.
    if (m_date != kLastHebrewDate)
        m_date = NextHebrewDay(m_date);
    ShowDate();
}

// Searches backward here because ShowDate goes forward: a single step back from a Shabbat would be
// carried straight back to it. If the search ends on the calendar's first day and that is no
// report day, ShowDate moves forward to the next one.
void CEventsReportDlg::OnPrevDate()
{
    const bool holidays = checked(IncludeHolidays);
    do
        m_date = PrevHebrewDay(m_date);
    while (!isReportDay(m_date, holidays) && m_date != kFirstHebrewDate);
    ShowDate();
}

void CEventsReportDlg::OnPickDate()
{
    CivilDate day = HebrewToCivil(m_date);
    // A picker left without a choice changes nothing. A picked weekday is carried forward by
    // ShowDate.
    if (!PickCalendarDate(this, day))
        return;
    m_date = CivilToHebrew(day);
    ShowDate();
}

void CEventsReportDlg::OnOneShabbat() { EnableDlgItem(ShowDescription, false); }

// Serves both the Hebrew and the civil year button; descriptions are offered for a year's report
// and not for one Shabbat's.
void CEventsReportDlg::OnYearPeriod() { EnableDlgItem(ShowDescription, true); }

void CEventsReportDlg::BuildReport()
{
    // These four members hold the choices the report was built with, and pageLayout takes them
    // from here instead of from the buttons.
    m_yearLayout = !checked(OneShabbat);
    m_civilYear = checked(CivilYear);
    // Each kind is left out only when the other one alone is chosen. With TypeChiuvs checked,
    // events are out and chiuvs in; with TypeBoth, neither test hits and both are in.
    m_eventsIncluded = !checked(TypeChiuvs);
    m_chiuvsIncluded = !checked(TypeEvents);

    EventReportRequest r;
    r.reportDate = m_date;
    r.oneShabbat = !m_yearLayout;
    r.civilYear = m_civilYear;
    r.includeHolidays = checked(IncludeHolidays);
    r.onlyPaying = checked(OnlyPaying);
    // A chiuvs report may still list reading preferences and the bar or bat mitzva of the reading.
    r.ignoreAnniversaries = checked(IgnoreAnniversaries) || !m_eventsIncluded;
    r.ignorePrefs = checked(IgnorePrefs);
    r.ignoreChiuvs = checked(IgnoreChiuvs) || !m_chiuvsIncluded;
    r.ignoreBirthdays = checked(IgnoreBirthdays) || !m_eventsIncluded;
    r.readingAsBirthday = checked(ParashaAsBirthday);
    r.ignoreWomen = checked(IgnoreWomen);
    r.eventsPrecedeShabbat = checked(EventsAfter);
    r.chiuvsPrecedeShabbat = checked(ChiuvsAfter);
    r.considerBothShabbats = checked(BothShabbats);
    // The list's first entry gives 0 here, as in SaveOptions.
    r.queueFilter = qint64(queueList()->currentData().toInt());
    r.place = GetParashaMode();
    r.memorialsInAdarI = AppSettings().MemorialsRecurInAdarA;

    AutoOpenDatabase::AutoIncrement guard(m_database);
    m_report = ::BuildReport(m_database ? m_database->GetDatabase() : nullptr, r);
    // pagingFor compares the rectangle, resolution and choices but not the report's rows, so pages
    // laid out from the former report must be dropped here.
    m_laidOut.reset();
}

void CEventsReportDlg::CreatePreview()
{
    // The preview is made once and used again by later prints; m_preview owns it.
    if (m_preview)
        return;
    m_preview = std::make_unique<CPrintPreviewDlg>(this);
    m_preview->SetProgramTexts(isRightToLeft());
}

void CEventsReportDlg::OnPrint()
{
    {
        AutoOpenDatabase::AutoIncrement guard(m_database);
        // Set up before the report is gathered, so that it is there to tell afterwards whether a
        // read failed. The block around it ends both the watch and the database guard before the
        // preview opens.
        const ReadWatch read(m_database ? m_database->GetDatabase() : nullptr);
        {
            // A year of a large congregation takes seconds to gather.
            const CWaitCursor wait;
            BuildReport();
        }
        // A preview of nothing would be a blank page: say why there is
        // nothing instead. A report read in part would leave members out.
        const bool empty = std::all_of(m_report.groups.begin(), m_report.groups.end(),
            [](const EventReportGroup& group) { return group.entries.empty(); });
        if (empty || read.Failed()) {
            TellEmptyResult(this, read, diary("NO_EVENTS_TO_PRINT"), diary("REPORT_NOT_MADE"));
            return;
        }
    }
    CreatePreview();
    // The prints of two periods are two files: the civil year's does not offer to overwrite the Hebrew year's.
    m_preview->SetDocumentName(DocumentHolding(windowTitle(), EventReportPeriod(pageLayout())));
    m_preview->DoModal();
}

// Mixes the choices fixed by the last BuildReport with values read now: the date, the reading
// field, the description box and the two settings. A change in one of the latter makes pagingFor
// lay the pages out again.
EventReportLayout CEventsReportDlg::pageLayout() const
{
    EventReportLayout layout;
    layout.yearLayout = m_yearLayout;
    layout.civilYear = m_civilYear;
    layout.eventsIncluded = m_eventsIncluded;
    layout.chiuvsIncluded = m_chiuvsIncluded;
    layout.reportDate = m_date;
    layout.readingText = GetDlgItemText(Reading);
    layout.showDescriptions = checked(ShowDescription);
    layout.place = GetParashaMode();
    layout.hebrew = CalendarTextsInHebrew();
    return layout;
}

// Called first in the three printing handlers, before they pass m_rectDraw on to pagingFor.
void CEventsReportDlg::applyMargins(CDC* dc, CPrintInfo* info) const
{
    const ReportSettings& s = AppSettings().DefaultReportSettings;
    ApplyPageMargins(dc, info->m_rectDraw, s.PageMarginLeft, s.PageMarginTop, s.PageMarginRight, s.PageMarginBottom);
}

// Laid out again only when the page is of another size or resolution, or
// the choices changed, since the run began.
EventReportPaging& CEventsReportDlg::pagingFor(CDC* dc, const QRect& rect)
{
    // The rectangle alone is not enough to compare, as it is in dots: 600 dots are one inch at 600
    // dots per inch and two inches at 300.
    const QSize dotsPerInch(dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY));
    EventReportLayout layout = pageLayout();
    // The empty case is tested first, since the other tests read the stored pages.
    if (!m_laidOut || m_laidOut->rect != rect || m_laidOut->dotsPerInch != dotsPerInch || m_laidOut->layout != layout) {
        EventReportPaging paging(dc, rect, m_report, layout);
        // The layout is moved only after the paging has been built from it. Replacing the stored
        // pages ends the life of the paging returned earlier, so callers fetch the reference anew
        // instead of keeping it.
        m_laidOut.emplace(LaidOutPages {rect, dotsPerInch, std::move(layout), std::move(paging)});
    }
    return m_laidOut->paging;
}

// Until the layout is complete the last page is reported as unknown, while the pages found so far
// are given. With 5 pages laid out and more to come, the maximum is unknown and the number found
// is 5; with none laid out, it is 1.
void CEventsReportDlg::setPageCount(CPrintInfo* info, const EventReportPaging& paging)
{
    info->SetMaxPage(paging.Complete() ? UINT(paging.Metrics().pageCount) : PRINT_UNKNOWN_PAGE_COUNT);
    info->m_nPagesFound = UINT(std::max(paging.Metrics().pageCount, 1));
}

// A preview shows its first page at once and counts the rest while idle; a
// print lays every page out before its first, or takes the pages its preview
// laid out on a page of the same size.
void CEventsReportDlg::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    applyMargins(dc, info);
    EventReportPaging& paging = pagingFor(dc, info->m_rectDraw);
    if (info->m_bPreview)
        paging.LayOutUpTo(dc, 1);
    else
        paging.LayOutAll(dc);
    setPageCount(info, paging);
}

bool CEventsReportDlg::OnCountPages(CDC* dc, CPrintInfo* info)
{
    // A round lays out a few pages: the preview answers the user between rounds.
    constexpr int kPagesARound = 4;
    applyMargins(dc, info);
    EventReportPaging& paging = pagingFor(dc, info->m_rectDraw);
    // The target grows from what is already there: after a first page, a round asks for pages up
    // to 5, and the next one up to 9. The answer stays true until the paging is complete, which
    // keeps the rounds coming.
    paging.LayOutUpTo(dc, paging.Metrics().pageCount + kPagesARound);
    setPageCount(info, paging);
    return !paging.Complete();
}

void CEventsReportDlg::OnPrintPage(CDC* dc, CPrintInfo* info)
{
    applyMargins(dc, info);
    EventReportPaging& paging = pagingFor(dc, info->m_rectDraw);
    // The page asked for may lie beyond those counted so far, so the layout is brought up to it
    // before it is drawn. That can complete the layout, which is why the count is set again.
    paging.LayOutUpTo(dc, int(info->m_nCurPage));
    setPageCount(info, paging);
    DrawEventReportPage(dc, info->m_rectDraw, int(info->m_nCurPage), m_report, pageLayout(), paging);
}
