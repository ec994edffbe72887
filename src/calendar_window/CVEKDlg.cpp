/*
 * Runs the calendar window: a month grid and a page of texts on two tabs, with a menu, go-to
 * fields, month lists and spins around them. The grid owns the selected day; a field, list, spin,
 * key or menu command works out a new day and hands it to the grid, whose WM_VEK_DATE_CHANGED
 * leads to OnDateChanged, where fields, lists and texts are renewed. While that runs, updating_
 * keeps the controls' handlers from acting on the program's own changes. The settings are a
 * working copy, taken in the constructor and written back once as the window closes. Timetables
 * are drawn from a snapshot of the same day, place and settings, on request from the print
 * preview.
 */
#include "calendar_window/CVEKDlg.h"

#include "app/CVelmo2App.h"
#include "app/HelpTopicStack.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/HebrewDateParser.h"
#include "calendar/HebrewDateText.h"
#include "calendar/HebrewNumeral.h"
#include "calendar/VekLocaleBase.h"
#include "calendar_window/CVEKCalendar.h"
#include "calendar_window/CVEKDetails.h"
#include "calendar_window/CVEKReportMonthlyDlg.h"
#include "calendar_window/CVEKSettingsDlg.h"
#include "calendar_window/CVEKTimeZonesDlg.h"
#include "calendar_window/CVEKTimesEventsDlg.h"
#include "calendar_window/CalendarTimetables.h"
#include "calendar_window/CalendarClock.h"
#include "calendar_window/CalendarDayTexts.h"
#include "calendar_window/CalendarMenu.h"
#include "calendar_window/DeltaSpinButton.h"
#include "calendar_window/TypedMonthList.h"
#include "calendar_window/YearFieldTyping.h"
#include "core/LanguageDocument.h"
#include "core/RegisteredMessages.h"
#include "ui/CMenuBarST.h"
#include "ui/CPrintInfo.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/PrintJobName.h"
#include "ui/PrinterDefaults.h"
#include "ui/CTabST.h"
#include "ui/DateRefusalBalloon.h"
#include "ui/CWndMenuST.h"
#include "ui/DrawingHelpers.h"
#include "ui_CVEKDlg.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <utility>

namespace {

// The last day of the Julian calendar, followed by 15 October 1582. It is compared with <=, so
// this day itself still counts as Julian.
constexpr CivilDate kJulianCalendarEnd {4, 10, 1582};

// Without an application object the place falls back to 0, so the texts can still be made.
int readingsPlace()
{
    const CVelmo2App* app = AfxGetApp();
    return app ? app->settings.Vek_Parsha_Mode : 0;
}

// The table must hold at least count entries; its first entry becomes index 0, so month n of a
// civil table stands at n - 1.
QStringList monthNames(const char16_t* const* table, int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(QString::fromUtf16(table[i]));
    return names;
}

} // namespace

// Wires the controls and the menu but fills nothing in; that waits for OnInitDialog. A non-zero
// pickerFlag makes a double-click on a day close the window with IDOK.
CVEKDlg::CVEKDlg(QWidget* parent, BYTE pickerFlag)
    : CSKDialog(DialogTemplates::CVEKDlg, parent), ui_(std::make_unique<Ui::CVEKDlg>()), picker_(pickerFlag != 0),
      timetables_(std::make_unique<CalendarTimetables>())
{
    ui_->setupUi(body());
    if (CVelmo2App* app = AfxGetApp()) {
        settings_ = app->settings.Vek;
        // The push must come before helpTopic is overwritten; writeBack pops it again as the
        // window closes.
        PushHelpTopic();
        app->helpTopic = QStringLiteral("VEK.htm");
    }
    // A valid place to start from until OnInitDialog looks up the one the settings name; first()
    // needs the built-in list not to be empty.
    location_ = VekBuiltinLocations().first();
    onMessage(WM_VEK_DATE_CHANGED, [this](WPARAM wParam, LPARAM lParam) { return OnDateChanged(wParam, lParam); });
    // Outside picker mode a double-click is ignored here. The isEnded test keeps a further
    // double-click from ending the dialog a second time.
    onMessage(WM_VEK_DBLCLICKED, [this](WPARAM, LPARAM) -> LRESULT {
        if (picker_ && !isEnded())
            EndDialog(IDOK);
        return 0;
    });
    // The two preview messages carry the addresses of the device context and the print info in
    // their parameters, so both handlers test for null before use.
    onMessage(WM_PREVIEW_BEGIN_PRINTING, [this](WPARAM dc, LPARAM info) {
        OnBeginPrinting(reinterpret_cast<CDC*>(dc), reinterpret_cast<CPrintInfo*>(info));
        return LRESULT(0);
    });
    onMessage(WM_PREVIEW_PRINT, [this](WPARAM dc, LPARAM info) {
        OnPrintPage(reinterpret_cast<CDC*>(dc), reinterpret_cast<CPrintInfo*>(info));
        return LRESULT(0);
    });
    bindControls();
    bindMenu();
}

// Covers a window destroyed without passing through done(); after done() the call returns at once,
// because closed_ is set.
CVEKDlg::~CVEKDlg()
{
    writeBack();
    preview_.reset(); // before the timetables it draws
}

// The flag has to be set before DoModal, since initMenuBar reads it while the dialog opens.
int CVEKDlg::OpenShaded(QWidget* parent)
{
    CVEKDlg dialog(parent, 0);
    dialog.m_bShaded = 1;
    return dialog.DoModal();
}

CVEKCalendar* CVEKDlg::grid() const { return ui_->calendarGrid; }
CMenuBarST* CVEKDlg::menuBar() const { return ui_->menuBar; }
CTabST* CVEKDlg::tabs() const { return ui_->calendarTabs; }
// Null if the id belongs to another kind of control. The handlers use the result untested, so they
// must be given a list's id here and a field's id in edit().
QComboBox* CVEKDlg::combo(int id) const { return qobject_cast<QComboBox*>(item(id)); }
QLineEdit* CVEKDlg::edit(int id) const { return qobject_cast<QLineEdit*>(item(id)); }
// Empty until initTabs has created the pane, as is timesText.
QString CVEKDlg::eventsText() const { return pane_ ? pane_->eventsText() : QString(); }
QString CVEKDlg::timesText() const { return pane_ ? pane_->timesText() : QString(); }

// The handlers learn which control spoke from its ctrlId property, captured by value, so one
// handler serves several fields.
void CVEKDlg::bindControls()
{
    // QT_TR_NOOP only marks the captions for translation; "CVEKDlg" is handed over beside them as
    // the context they are filed under.
    BindDeltaSpins(*this, "CVEKDlg",
        {
            {HebrewDaySpin, QT_TR_NOOP("Next Hebrew day"), QT_TR_NOOP("Previous Hebrew day")},
            {HebrewYearSpin, QT_TR_NOOP("Next Hebrew year"), QT_TR_NOOP("Previous Hebrew year")},
            {HebrewDecadeSpin, QT_TR_NOOP("Ten Hebrew years later"), QT_TR_NOOP("Ten Hebrew years earlier")},
            {CivilDaySpin, QT_TR_NOOP("Next civil day"), QT_TR_NOOP("Previous civil day")},
            {CivilYearSpin, QT_TR_NOOP("Next civil year"), QT_TR_NOOP("Previous civil year")},
            {CivilDecadeSpin, QT_TR_NOOP("Ten civil years later"), QT_TR_NOOP("Ten civil years earlier")},
        },
        [this](int id, int delta) { OnSpinDelta(id, delta); });
    for (QLineEdit* field : {ui_->hebrewDayEdit, ui_->hebrewYearEdit, ui_->civilDayEdit, ui_->civilYearEdit}) {
        const int id = field->property("ctrlId").toInt();
        // textEdited comes from the user's typing and not from setText, so a field rewritten by
        // showFields does not arrive here as input.
        connect(field, &QLineEdit::textEdited, this, [this, id] { OnTypedField(id); });
        // Qt sends editingFinished both for Enter and for loss of focus, so OnFieldLeft may run
        // twice for one text and has to bear it.
        connect(field, &QLineEdit::editingFinished, this, [this, id] { OnFieldLeft(id); });
        // Lets eventFilter see the arrow and page keys before the field does.
        field->installEventFilter(this);
    }
    TypeYearsAsCorrections(ui_->hebrewYearEdit, YearKind::Hebrew);
    TypeYearsAsCorrections(ui_->civilYearEdit, YearKind::Civil);
    for (QComboBox* list : {ui_->hebrewMonthCombo, ui_->civilMonthCombo}) {
        const int id = list->property("ctrlId").toInt();
        // activated is sent for a choice by the user, not for setCurrentIndex, so selecting the
        // month in OnDateChanged does not loop back.
        connect(list, &QComboBox::activated, this, [this, id] { OnMonthSelected(id); });
        BindTypedMonthList(list, this, [this, id] { OnMonthTyped(id); }, [this, id] { OnMonthLeft(id); });
    }
    connect(ui_->calendarTabs, &CTabST::selectionChanged, this, &CVEKDlg::OnTabChanged);
}

// Connects the menu's commands to their handlers; the menu itself is built later, in initMenuBar.
void CVEKDlg::bindMenu()
{
    using namespace CalendarMenu;
    onCommand(Today, &CVEKDlg::goToday);
    onCommand(MonthKind, &CVEKDlg::toggleMonthKind);
    // Switching off keeps the number of hours, so that switching on again finds it: with 2 hours
    // set, off and on gives 2 again.
    onCommand(DaylightSavingOff, [this] {
        if (settings_.bDaylightSaving)
            setDaylightSaving(false, settings_.iDaylightSaving);
    });
    // A stored value of 0 or less would mean no shift at all, so it becomes 1 hour; a positive one
    // is kept.
    onCommand(DaylightSavingOn,
        [this] { setDaylightSaving(true, settings_.iDaylightSaving <= 0 ? 1 : settings_.iDaylightSaving); });
    const std::initializer_list<std::pair<UINT, int>> clocks {
        {DaylightSaving1, 1}, {DaylightSaving2, 2}, {DaylightSaving3, 3}};
    for (const auto& clock : clocks) {
        const int hours = clock.second;
        onCommand(int(clock.first), [this, hours] {
            // Choosing the clock already in force does nothing; choosing the same hours while
            // daylight saving is off switches it on.
            if (!(settings_.bDaylightSaving && settings_.iDaylightSaving == hours))
                setDaylightSaving(true, hours);
        });
    }
    onCommand(HalachicTimesSettings, &CVEKDlg::openHalachicSettings);
    onCommand(TimeZone, &CVEKDlg::OnTimeZone);
    onCommand(MonthlyReport, &CVEKDlg::OnMonthlyReport);
    for (UINT id : {DailyReport, WeeklyReport, YearlyReport, YearlySunset, YearlySunrise, YearlyDawn})
        onCommand(int(id), [this, id] { OnTimetable(id); });
    onCommand(About, [this] {
        if (ShowAbout)
            ShowAbout(this);
    });
    onCommand(Explanation, [this] { CVEKDetails(this).DoModal(); });
}

// The order matters: the menu must exist before its captions are set, and the pane and the place
// before FillMonth, whose notification writes the texts for that place.
bool CVEKDlg::OnInitDialog()
{
    SetSkin(1);
    SetWindowText(tr("Perpetual Hebrew Calendar"));
    setProperty(CWndMenuST::kWindowProperty, 1);
    initMenuBar();
    initTabs();
    lookUpLocation();
    grid()->FillMonth(); // fills every field and both texts for today
    CalendarMenu::SetTimeZoneCaption(menuBar()->GetMenu(), location_);
    renewDaylightSaving();
    // From here on the date setters go straight to the grid. A date set earlier was kept in
    // pending_ and is applied now, over the month already filled for today.
    opened_ = true;
    if (pendingDate_) {
        pendingDate_ = false;
        grid()->SetCivilDate(pending_);
    }
    return true;
}

void CVEKDlg::initMenuBar()
{
    const COLORREF background = backgroundColor();
    CMenuBarST* bar = menuBar();
    // A shaded window shifts its highlight and hot colours away from the plain background, in
    // opposite directions.
    if (m_bShaded) {
        CWndMenuST::SetHighlight(this, {true, AdjustColorHls(background, -70, 57)});
        bar->SetHotColor(AdjustColorHls(background, 70, -57));
    }
    bar->SetGradient(true);
    bar->SetStartColor(background);
    bar->SetEndColor(RGB(254, 254, 254));
    bar->SetRightToLeft(isRightToLeft());
    bar->SetMenu(CalendarMenu::Build());
    bar->RedrawBar();
}

// The grid and the pane share one rectangle inside the strip; the grid is shown first and
// OnTabChanged swaps them.
void CVEKDlg::initTabs()
{
    CTabST* tabs = this->tabs();
    tabs->SetBackColor(backgroundColor());
    tabs->SetRightToLeftReading(isRightToLeft());
    tabs->SetRightToLeftOrder(isRightToLeft());
    // The order of the two items fixes their indices: 0 is the grid and 1 the pane, which
    // OnTabChanged relies on.
    tabs->AddItem(Translate(QStringLiteral("Vek"), QStringLiteral("CALENDAR")));
    tabs->AddItem(Translate(QStringLiteral("Vek"), QStringLiteral("TIMESEVENTS")));
    // Inside the strip's frame, so that the strip and its pages are one control.
    const QRect page = tabs->GetPageRect().adjusted(2, 2, -2, -2);
    grid()->setParent(tabs);
    grid()->setGeometry(page);
    grid()->show();
    pane_ = new CVEKTimesEventsDlg();
    // Qt::Widget makes the dialog an embedded child instead of a window of its own; as its Qt
    // parent, the tab strip also deletes it.
    pane_->setParent(tabs, Qt::Widget);
    pane_->Create();
    pane_->setGeometry(page);
    pane_->hide();
}

// Both an unset UserLocations and a null list from it count as having no user places. Run again
// whenever iTimeZone or the list of places may have changed.
void CVEKDlg::lookUpLocation()
{
    const QList<VekLocation>* users = UserLocations ? UserLocations() : nullptr;
    location_ = GetVekLocation(settings_.iTimeZone, users ? *users : QList<VekLocation>());
}

// May be called before the window opens: the day is then kept, a later call replacing an earlier
// one, and OnInitDialog applies it.
void CVEKDlg::SetCivilDate(CivilDate date)
{
    if (!opened_) {
        pending_ = date;
        pendingDate_ = true;
        return;
    }
    grid()->SetCivilDate(date);
}

void CVEKDlg::SetHebrewDate(HebrewDate date)
{
    if (!opened_) {
        // Applied at opening without a second normalisation, as it is already a real day.
        pending_ = HebrewToCivil(date);
        pendingDate_ = true;
        return;
    }
    grid()->SetHebrewDate(date);
}

// The grid's selected day is the one source of the date. The Hebrew date is converted from it at
// each call, so the two cannot drift apart.
CivilDate CVEKDlg::GetCivilDate() const { return grid()->selectedDay(); }
HebrewDate CVEKDlg::GetHebrewDate() const { return CivilToHebrew(GetCivilDate()); }

// Both parameters are addresses of dates, read here and not kept. The selection must already stand
// in the grid, since the fields and texts below ask the grid for the day.
LRESULT CVEKDlg::OnDateChanged(WPARAM wParam, LPARAM lParam)
{
    if (!wParam || !lParam)
        return 0;
    const CivilDate civil = *reinterpret_cast<const CivilDate*>(wParam);
    const HebrewDate hebrew = *reinterpret_cast<const HebrewDate*>(lParam);
    const bool english = !CalendarTextsInHebrew();
    updating_ = true;
    // The Hebrew names depend on whether the year is a leap year, so the lists are rebuilt when
    // the year changes and left alone within it.
    if (hebrew.year != lastHebrewYearFilled_) {
        lastHebrewYearFilled_ = hebrew.year;
        fillMonthLists(hebrew.year);
    }
    ui_->hebrewMonthCombo->setCurrentIndex(
        ui_->hebrewMonthCombo->findText(HebrewMonthName(hebrew.year, hebrew.month, english), Qt::MatchStartsWith));
    showFields(false);
    // The month is clamped to 1 to 12 before it becomes an index, so a bad value cannot read past
    // the table; month 10 takes entry 9.
    ui_->civilMonthCombo->setCurrentIndex(ui_->civilMonthCombo->findText(
        QString::fromUtf16(VekLocale(english).CivilMonthNames()[std::clamp(int(civil.month), 1, 12) - 1]),
        Qt::MatchStartsWith));
    renewTimesText();
    renewEventsText();
    renewMonthKindCaption();
    updating_ = false;
    return 0;
}

// A field that already says the day's part keeps its text, as the user typed
// it ("תשפד" stays while the calendar shows 5784); the others show it as the
// calendar writes it, in a form that reads back as the same part.
void CVEKDlg::showFields(bool rewriteAll)
{
    // Each field's text is first read back as input; it is replaced if it does not give the value
    // now shown, or if rewriteAll asks for it.
    const HebrewDate hebrew = GetHebrewDate();
    const CivilDate civil = GetCivilDate();
    const std::pair<int, QString> shown[] = {
        {HebrewDay, HebrewNumeral(hebrew.day)},
        {HebrewYear, HebrewYearFieldText(hebrew.year)},
        {CivilDay, QString::number(civil.day)},
        {CivilYear, QString::number(civil.year)},
    };
    // OnDateChanged calls this with updating_ already set and goes on working afterwards, so the
    // former value is put back rather than false.
    const bool wasUpdating = std::exchange(updating_, true);
    for (const auto& [id, text] : shown) {
        const GoToRequest request = readField(id);
        if (rewriteAll || request.kind != GoToRequest::Go || request.value != shownValue(id))
            SetDlgItemText(id, text);
    }
    updating_ = wasUpdating;
}

// A Hebrew leap year has 13 months and other years 12, each with its own table. Clearing loses the
// selection, so the caller must select the month again afterwards.
void CVEKDlg::fillMonthLists(int hebrewYear)
{
    const VekLocaleBase& locale = VekLocale(!CalendarTextsInHebrew());
    const bool leap = IsHebrewLeapYear(hebrewYear);
    ui_->hebrewMonthCombo->clear();
    ui_->hebrewMonthCombo->addItems(
        monthNames(leap ? locale.HebrewLeapMonthNames() : locale.HebrewMonthNames(), leap ? 13 : 12));
    ui_->civilMonthCombo->clear();
    ui_->civilMonthCombo->addItems(monthNames(locale.CivilMonthNames(), 12));
}

// Depends on the day, the settings and the place, so it must be called after a change to any of
// them.
void CVEKDlg::renewTimesText()
{
    if (pane_)
        pane_->SetTimesText(
            CalendarTimesText(GetCivilDate(), settings_, location_, readingsPlace(), !CalendarTextsInHebrew()));
}

// Unlike the times, these texts take neither the settings nor the place, so a new clock or time
// zone does not call for this.
void CVEKDlg::renewEventsText()
{
    if (pane_)
        pane_->SetEventsText(CalendarEventsText(GetCivilDate(), readingsPlace(), CalendarTextLanguage::current()));
}

// Skipped while the bar has no menu. Besides the kind of month, the caption is told whether the
// day lies in the Julian calendar.
void CVEKDlg::renewMonthKindCaption()
{
    if (menuBar()->GetMenu().IsMenu())
        CalendarMenu::SetMonthKindCaption(
            menuBar()->GetMenu(), grid()->isCivilMonthMode(), GetCivilDate() <= kJulianCalendarEnd);
}

// Reads the marks from settings_, so the settings have to be changed first; the bar is redrawn to
// show them.
void CVEKDlg::renewDaylightSaving()
{
    CalendarMenu::SetDaylightSavingMarks(menuBar()->GetMenu(), settings_);
    menuBar()->RedrawBar();
}

// Expects a real day, as the callers convert or normalise theirs first. Moving to the day already
// selected is dropped, which spares a refill of the month and texts.
void CVEKDlg::moveTo(CivilDate civil)
{
    if (civil != grid()->selectedDay()) {
        grid()->setSelectedDay(civil);
        grid()->FillMonth();
    }
}

// The sign is reversed: a negative delta goes forward. With -1 the year spin adds 1 year and the
// decade spin 10. The day spins look at the sign alone and move one day, a delta of 0 counting as
// forward.
void CVEKDlg::OnSpinDelta(int id, int delta)
{
    if (updating_)
        return;
    const HebrewDate hebrew = GetHebrewDate();
    const CivilDate civil = GetCivilDate();
    switch (id) {
    case HebrewDaySpin:
        moveTo(HebrewToCivil(delta <= 0 ? NextHebrewDay(hebrew) : PrevHebrewDay(hebrew)));
        break;
    case HebrewYearSpin:
        moveTo(HebrewToCivil(AddHebrewYears(hebrew, -delta)));
        break;
    case HebrewDecadeSpin:
        moveTo(HebrewToCivil(AddHebrewYears(hebrew, -10 * delta)));
        break;
    case CivilDaySpin:
        moveTo(NormalizeCivilDate(delta <= 0 ? NextCivilDay(civil) : PrevCivilDay(civil)));
        break;
    case CivilYearSpin:
        moveTo(NormalizeCivilDate(AddCivilYears(civil, -delta)));
        break;
    case CivilDecadeSpin:
        moveTo(NormalizeCivilDate(AddCivilYears(civil, -10 * delta)));
        break;
    default:
        break;
    }
}

// A text is judged against the day now shown and the grid's first and last day, so the same text
// may read differently after a move. An id other than the first three is taken as the civil year.
GoToRequest CVEKDlg::readField(int id) const
{
    const GoToField field = id == HebrewDay ? GoToField::HebrewDay
        : id == HebrewYear                  ? GoToField::HebrewYear
        : id == CivilDay                    ? GoToField::CivilDay
                                            : GoToField::CivilYear;
    return ReadGoToField(field, edit(id)->text(), GetCivilDate(), grid()->firstDay(), grid()->lastDay());
}

// The words at a go-to field whose text the calendar does not go to: the
// days or years it offers there.
void CVEKDlg::refuseField(int id)
{
    const QString vek = QStringLiteral("Vek");
    QString words;
    if (id == HebrewDay) {
        // The highest day offered is the length of the Hebrew month shown, 29 or 30.
        const HebrewDate shown = GetHebrewDate();
        words = Translate(vek, QStringLiteral("GOTO_HEBREW_DAY")).arg(HebrewMonthLength(shown.year, shown.month));
    } else if (id == HebrewYear) {
        // The limits are the grid's civil ones converted to Hebrew years, so the words name the
        // same range readField checks against.
        words = Translate(vek, QStringLiteral("GOTO_HEBREW_YEAR"))
                    .arg(CivilToHebrew(grid()->firstDay()).year)
                    .arg(CivilToHebrew(grid()->lastDay()).year);
    } else if (id == CivilDay) {
        words = Translate(vek, QStringLiteral("GOTO_CIVIL_DAY"));
    } else {
        words = Translate(vek, QStringLiteral("GOTO_CIVIL_YEAR"))
                    .arg(grid()->firstDay().year)
                    .arg(grid()->lastDay().year);
    }
    ShowDateRefusal(edit(id), words);
}

// A day goes as it is typed; a year waits until it is whole, as its field is
// left or Enter pressed, so that the calendar never passes through the
// years on the way to it ("2", "20", "202"; "20226" typed inside "2026" on
// the way to "202276"). A text no more typing makes a part is refused as it
// is typed.
void CVEKDlg::OnTypedField(int id)
{
    if (updating_)
        return;
    QLineEdit* field = edit(id);
    // Going to a day may rewrite this very field, which would move the cursor, so cursor and
    // selection are noted first and put back at the end.
    const int cursor = field->cursorPosition();
    const int selectionStart = field->selectionStart();
    const int selectionLength = int(field->selectedText().size());
    const GoToRequest request = readField(id);
    // Said once the edit has told its text changed, which closes any balloon
    // raised before, unless typing went on meanwhile.
    if (request.kind == GoToRequest::Refused)
        QTimer::singleShot(0, field, [this, id, text = field->text()] {
            // The field is the timer's context, so the call is dropped if the field is gone;
            // comparing the texts drops it if the user has typed on.
            if (edit(id)->text() == text)
                refuseField(id);
        });
    // A valid year is left alone here and is gone to in OnFieldLeft.
    if (request.kind == GoToRequest::Go && !isYearField(id))
        goTo(id, request.value);
    // setSelection places the cursor itself, so the cursor is set separately only without a
    // selection, and no further than the end of a text that may have become shorter.
    if (selectionLength > 0)
        field->setSelection(selectionStart, selectionLength);
    else
        field->setCursorPosition(std::min(cursor, int(field->text().size())));
}

// Changes one part of the day shown and keeps the other two. Together they may name no real day,
// as 29 February 2024 does with the year 2023, so the whole date passes through the clamp before
// the grid gets it.
void CVEKDlg::goTo(int id, int value)
{
    if (id == HebrewDay || id == HebrewYear) {
        HebrewDate hebrew = GetHebrewDate();
        if (id == HebrewDay)
            hebrew.day = std::uint8_t(value);
        else
            hebrew.year = value;
        grid()->SetHebrewDate(ClampTypedHebrewDate(hebrew));
    } else {
        CivilDate civil = GetCivilDate();
        if (id == CivilDay)
            civil.day = std::uint8_t(value);
        else
            civil.year = value;
        grid()->SetCivilDate(ClampTypedCivilDate(civil));
    }
}

// A field left empty shows the calendar's day again; a year left whole is
// gone to; one left with a text the calendar did not go to says so, and
// keeps the text.
void CVEKDlg::OnFieldLeft(int id)
{
    if (updating_)
        return;
    // Blanks alone count as empty. rewriteAll then restores all four fields, which also replaces
    // texts kept as the user typed them.
    if (edit(id)->text().trimmed().isEmpty()) {
        showFields(true);
        return;
    }
    const GoToRequest request = readField(id);
    // A day was already gone to while it was typed, so only a year has to move the calendar here.
    if (request.kind == GoToRequest::Go && isYearField(id))
        goTo(id, request.value);
    // shownValue is asked after goTo on purpose. Typing 2026 over 2025 moves the grid first and
    // then compares 2026 with 2026; compared before the move, a good year would be refused. It
    // still refuses if the calendar ended on another value.
    if (request.kind != GoToRequest::Go || request.value != shownValue(id))
        refuseField(id);
}

// An id other than the first three gives the civil year, the same fallback as in readField, so the
// two can be compared.
int CVEKDlg::shownValue(int id) const
{
    const HebrewDate hebrew = GetHebrewDate();
    const CivilDate civil = GetCivilDate();
    return id == HebrewDay ? hebrew.day : id == HebrewYear ? hebrew.year : id == CivilDay ? civil.day : civil.year;
}

void CVEKDlg::OnMonthSelected(int id)
{
    if (updating_)
        return;
    const bool english = !CalendarTextsInHebrew();
    QComboBox* list = combo(id);
    // Goes by the name and not by the position, because positions in the Hebrew list shift between
    // a leap year and a common one.
    const QString name = list->currentText();
    if (id == HebrewMonth) {
        HebrewDate hebrew = GetHebrewDate();
        // The name is looked up for the year now shown, the same year the list was filled for.
        hebrew.month = std::uint8_t(HebrewMonthFromName(IsHebrewLeapYear(hebrew.year), name, english));
        grid()->SetHebrewDate(ClampTypedHebrewDate(hebrew));
    } else {
        const QStringList names = monthNames(VekLocale(english).CivilMonthNames(), 12);
        CivilDate civil = GetCivilDate();
        // Positions count from 0 and months from 1: March, at position 2, becomes 3.
        civil.month = std::uint8_t(names.indexOf(name) + 1);
        grid()->SetCivilDate(ClampTypedCivilDate(civil));
    }
}

void CVEKDlg::OnMonthTyped(int id)
{
    if (updating_)
        return;
    // Kept from the first change of the text alone. Later ones may already have moved the
    // calendar, and going back must reach the day from before the typing.
    if (!dayBeforeMonthTyped_)
        dayBeforeMonthTyped_ = grid()->selectedDay();
    PickTypedMonth(combo(id), monthList(id), [this, id] { OnMonthSelected(id); });
}

// A month the text names is gone to as the list is left; a text that names
// none is refused with words, and the calendar goes back to the day it
// showed before the text was begun.
void CVEKDlg::OnMonthLeft(int id)
{
    if (updating_)
        return;
    // Taken and cleared in one step, whether the text proves good or not, so that the next typing
    // notes its own starting day.
    const std::optional<CivilDate> dayBefore = std::exchange(dayBeforeMonthTyped_, std::nullopt);
    // Noted before the call below, which may itself select another entry; the comparison
    // afterwards needs the old one.
    const int before = combo(id)->currentIndex();
    const QString words = Translate(QStringLiteral("Vek"),
        id == HebrewMonth ? QStringLiteral("GOTO_HEBREW_MONTH") : QStringLiteral("GOTO_CIVIL_MONTH"));
    const int index = TakeTypedMonthOnLeaving(combo(id), monthList(id), words, [this, dayBefore] {
        // Nothing was noted if the list is left without typing, and the calendar then stays where
        // it is.
        if (dayBefore)
            moveTo(*dayBefore);
    });
    // A negative index means no month was named; an unchanged one needs no move.
    if (index >= 0 && index != before)
        OnMonthSelected(id);
}

MonthList CVEKDlg::monthList(int id) { return id == HebrewMonth ? MonthList::Hebrew : MonthList::Civil; }

// Merely shows one page and hides the other. The hidden one is kept up to date too, as the texts
// are renewed without regard to visibility.
void CVEKDlg::OnTabChanged(int index)
{
    const bool pane = index == 1;
    if (pane_)
        pane_->setVisible(pane);
    grid()->setVisible(!pane);
}

// Acts on the keys but does not swallow them: the event goes on to the base class, whose answer
// decides whether the control still receives it.
bool CVEKDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress && !updating_) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A watched object without the property gives 0.
        const int id = watched->property("ctrlId").toInt();
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down)
            moveByKey(id, key->key() == Qt::Key_Up);
        // a month on or back in the field's own calendar, as in the grid
        const bool dateField = id == HebrewDay || id == HebrewYear || id == CivilDay || id == CivilYear;
        // Page Down goes a month forward and Page Up a month back, by Hebrew months in the two
        // Hebrew fields and by civil months in the others.
        if (dateField && (key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown))
            grid()->MoveSelectionByMonth(key->key() == Qt::Key_PageDown, id == HebrewDay || id == HebrewYear);
    }
    return CSKDialog::eventFilter(watched, event);
}

// Up means later, by one day or year, the same steps as a spin's delta of -1. Ids other than the
// four fields are ignored.
void CVEKDlg::moveByKey(int id, bool up)
{
    const HebrewDate hebrew = GetHebrewDate();
    const CivilDate civil = GetCivilDate();
    switch (id) {
    case HebrewDay:
        moveTo(HebrewToCivil(up ? NextHebrewDay(hebrew) : PrevHebrewDay(hebrew)));
        break;
    case HebrewYear:
        moveTo(HebrewToCivil(AddHebrewYears(hebrew, up ? 1 : -1)));
        break;
    case CivilDay:
        moveTo(NormalizeCivilDate(up ? NextCivilDay(civil) : PrevCivilDay(civil)));
        break;
    case CivilYear:
        moveTo(NormalizeCivilDate(AddCivilYears(civil, up ? 1 : -1)));
        break;
    default:
        break;
    }
}

void CVEKDlg::goToday()
{
    CVEKCalendar* calendar = grid();
    const CivilDate today = CalendarToday();
    // Both have to match before the work is skipped: after midnight the selected day may already
    // be the new one while the grid still marks yesterday as today.
    if (calendar->todayCivil() == today && calendar->selectedDay() == today)
        return;
    calendar->setToday(today);
    calendar->setSelectedDay(today);
    // Called once, after both days are set, so the month is filled a single time with the two in
    // agreement.
    calendar->FillMonth();
}

void CVEKDlg::toggleMonthKind() { grid()->ToggleMonthMode(); }

// Changes the working copy alone; the application's settings follow in writeBack. The marks and
// the times both depend on it, so both are renewed.
void CVEKDlg::setDaylightSaving(bool on, int hours)
{
    settings_.bDaylightSaving = on ? 1 : 0;
    settings_.iDaylightSaving = hours;
    renewTimesText();
    renewDaylightSaving();
}

void CVEKDlg::openHalachicSettings()
{
    CVEKSettingsDlg dialog(this);
    // The dialog edits its own copy, so leaving it with anything but IDOK changes nothing here.
    dialog.settings = settings_;
    if (dialog.DoModal() != IDOK)
        return;
    settings_ = dialog.settings;
    renewTimesText();
}

// Called from both done() and the destructor; closed_ lets it work once. A second pop would take a
// help topic that belongs to another window.
void CVEKDlg::writeBack()
{
    if (closed_)
        return;
    closed_ = true;
    if (CVelmo2App* app = AfxGetApp()) {
        app->settings.Vek = settings_;
        PopHelpTopic();
    }
}

void CVEKDlg::done(int result)
{
    // Written before the base class ends the dialog, so the application already has the new
    // settings when DoModal returns to its caller.
    writeBack();
    CSKDialog::done(result);
}

void CVEKDlg::OnTimeZone()
{
    CVelmo2App* app = AfxGetApp();
    // Without an application the chooser gets no database, and without UserLocations no list of
    // user places.
    CVEKTimeZonesDlg chooser(this, app ? &app->database : nullptr, UserLocations ? UserLocations() : nullptr);
    chooser.m_nLocationId = settings_.iTimeZone;
    if (chooser.DoModal() == IDOK)
        settings_.iTimeZone = chooser.m_nLocationId;
    // The chooser may have changed the current place itself.
    lookUpLocation();
    CalendarMenu::SetTimeZoneCaption(menuBar()->GetMenu(), location_);
    menuBar()->RedrawBar();
    renewTimesText();
}

// The report starts from the Hebrew date shown; nothing is read back from it, so the calendar
// keeps its day.
void CVEKDlg::OnMonthlyReport()
{
    CVEKReportMonthlyDlg report(this);
    report.SetHebrewDate(GetHebrewDate());
    report.DoModal();
}

// Made at the first timetable and kept for later ones, so its texts are set up once. This window
// is passed as its parent and handles its print messages.
void CVEKDlg::createPreview()
{
    if (preview_)
        return;
    preview_ = std::make_unique<CPrintPreviewDlg>(this);
    preview_->SetProgramTexts(isRightToLeft());
}

void CVEKDlg::OnTimetable(UINT command)
{
    using namespace CalendarMenu;
    const TimetableKind kind = command == DailyReport ? TimetableKind::Daily
        : command == WeeklyReport                     ? TimetableKind::Weekly
        : command == YearlyReport                     ? TimetableKind::YearlyShabbatot
        : command == YearlySunset                     ? TimetableKind::YearlySunset
        : command == YearlySunrise                    ? TimetableKind::YearlySunrise
                                                      : TimetableKind::YearlyDawn;
    // Kind and inputs must be set before DocumentName is asked for, as the name comes from the
    // same timetable object.
    timetables_->kind = kind;
    fillTimetableInputs();
    createPreview();
    preview_->SetDocumentName(timetables_->DocumentName());
    // The Shabbatot are a portrait page, the sun tables landscape ones; the
    // printer's orientation goes back afterwards as far as these pages changed it.
    const bool wasLandscape = PrinterDefaults::GetOrientation() == DMORIENT_LANDSCAPE;
    const bool shabbatot = kind == TimetableKind::YearlyShabbatot;
    // Relies on the order of TimetableKind: YearlySunset and whatever follows it count as sun
    // tables. A new kind added after it would be printed in landscape.
    const bool sunTable = int(kind) >= int(TimetableKind::YearlySunset);
    // The daily and weekly tables match neither case and leave the printer's orientation as it is.
    if (shabbatot)
        PrinterDefaults::SetOrientation(DMORIENT_PORTRAIT);
    else if (sunTable)
        PrinterDefaults::SetOrientation(DMORIENT_LANDSCAPE);
    preview_->DoModal();
    // For instance, a sun table on a portrait printer is set to landscape for the preview and back
    // to portrait here; on a landscape printer nothing needs undoing.
    if (shabbatot && wasLandscape)
        PrinterDefaults::SetOrientation(DMORIENT_LANDSCAPE);
    else if (sunTable && !wasLandscape)
        PrinterDefaults::SetOrientation(DMORIENT_PORTRAIT);
}

// Takes the inputs afresh and prepares the table before a page is asked for. The kind stays as
// OnTimetable set it, and the job is limited to one page.
void CVEKDlg::OnBeginPrinting(CDC*, CPrintInfo* info)
{
    fillTimetableInputs();
    timetables_->Prepare();
    if (info)
        info->SetMaxPage(1);
}

void CVEKDlg::fillTimetableInputs()
{
    // A snapshot by value of the day, place and settings. The events come from the pane's text, so
    // the print says what the window shows, and the pane must be up to date first.
    TimetableInputs& inputs = timetables_->inputs;
    inputs.civil = GetCivilDate();
    inputs.hebrew = GetHebrewDate();
    inputs.location = location_;
    inputs.settings = settings_;
    inputs.readingPlace = readingsPlace();
    inputs.eventsText = eventsText();
    inputs.hebrewNames = LanguageDocument::code == QLatin1String("he");
    inputs.rightToLeft = isRightToLeft();
}

// Draws into the rectangle the print info gives; without a device context or print info there is
// nothing to draw on, and the call does nothing.
void CVEKDlg::OnPrintPage(CDC* dc, CPrintInfo* info)
{
    if (dc && info)
        timetables_->DrawPage(dc, info->m_rectDraw);
}
