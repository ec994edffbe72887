#include "schedule/CDiaryDlg.h"

#include "app/CVelmo2App.h"
#include "app/ProductTitle.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/HebrewDateText.h"
#include "calendar/LocalClock.h"
#include "calendar/WeeklyReadings.h"
#include "core/AutoOpenDatabase.h"
#include "core/LanguageDocument.h"
#include "core/ReadWatch.h"
#include "core/RegisteredMessages.h"
#include "core/SectionTexts.h"
#include "platform/widgets/CButtonST.h"
#include "platform/widgets/FooButton.h"
#include "schedule/CEventsReportDlg.h"
#include "schedule/CWeeksEventsDlg.h"
#include "schedule/EventsReportPages.h"
#include "schedule/DiaryWindows.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/CPrintInfo.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/DayStepArrows.h"
#include "ui/EmptyResultNotice.h"
#include "ui/ListHelpers.h"
#include "ui/PrintJobName.h"
#include "ui_CDiaryDlg.h"

#include <QAbstractButton>
#include <QKeyEvent>

#include <optional>

namespace {

const QString kDiaryTopic = QStringLiteral("Diary.htm");

// The Shabbat on or after the day; none when the calendar ends before one.
std::optional<HebrewDate> shabbatFrom(HebrewDate day)
{
    while (!IsHebrewShabbat(day)) {
        if (day == kLastHebrewDate)
            return std::nullopt;
        day = NextHebrewDay(day);
    }
    return day;
}

// The Shabbat before the day; none when the calendar begins after it.
std::optional<HebrewDate> shabbatBefore(HebrewDate day)
{
    do {
        if (day == kFirstHebrewDate)
            return std::nullopt;
        day = PrevHebrewDay(day);
    } while (!IsHebrewShabbat(day));
    return day;
}

} // namespace

CDiaryDlg::CDiaryDlg(QWidget* parent, AutoOpenDatabase* database)
    : CSKDialog(DialogTemplates::CDiaryDlg, parent), ui_(std::make_unique<Ui::CDiaryDlg>()), m_database(database),
      m_cardPicture(GreetingCardPicture())
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    onCommand(PickDate, &CDiaryDlg::OnPickDate);
    onCommand(PrevShabbat, &CDiaryDlg::OnPrevShabbat);
    onCommand(NextShabbat, &CDiaryDlg::OnNextDay);
    onCommand(EventsReport, &CDiaryDlg::OnEventsReport);
    onCommand(GreetingCards, &CDiaryDlg::OnGreetingCards);
    onCommand(WeeksEvents, &CDiaryDlg::OnWeeksEvents);
    onCommand(SynagogueDetails, &CDiaryDlg::OnSynagogueDetails);
    onCommand(Letters, &CDiaryDlg::OnLetters);
    onCommand(MemberCards, &CDiaryDlg::OnMemberCards);
    onCommand(OpenFormatExport, &CDiaryDlg::OnOpenFormatExport);
    onCommand(Help, [] { AfxGetApp()->OnHelp(); });
    onMessage(WM_PREVIEW_BEGIN_PRINTING, [this](WPARAM dc, LPARAM info) -> LRESULT {
        OnBeginPrinting(reinterpret_cast<CDC*>(dc), reinterpret_cast<CPrintInfo*>(info));
        return 0;
    });
    onMessage(WM_PREVIEW_PRINT, [this](WPARAM dc, LPARAM info) -> LRESULT {
        OnPrintPage(reinterpret_cast<CDC*>(dc), reinterpret_cast<CPrintInfo*>(info));
        return 0;
    });
}

CDiaryDlg::~CDiaryDlg() = default;

bool CDiaryDlg::OnInitDialog()
{
    SetSkin(1);
    setPictures();
    // A window that is not installed opens nothing, as in the main window.
    const std::pair<int, const DiaryWindows::Opener*> openers[] = {{Letters, &DiaryWindows::Letters},
        {MemberCards, &DiaryWindows::MemberCards}, {SynagogueDetails, &DiaryWindows::SynagogueDetails},
        {OpenFormatExport, &DiaryWindows::OpenFormatExport}};
    for (const auto& [id, opener] : openers) {
        if (*opener)
            continue;
        EnableDlgItem(id, false);
        item(id)->setToolTip(Translate(QStringLiteral("MainWindow"), QStringLiteral("NOT_BUILT_YET")));
    }
    ShowDate(CivilToHebrew(TodayCivilDate()));
    return true;
}

void CDiaryDlg::setPictures()
{
    if (auto* pick = qobject_cast<FooButton*>(item(PickDate))) {
        pick->SetFaceColor(backgroundColor());
        pick->SetBitmapResource(105);
        // A picture alone names nothing to a screen reader: it reads the tip.
        pick->setAccessibleName(pick->toolTip());
    }
    ShowDayStepArrows(qobject_cast<FooButton*>(item(PrevShabbat)), qobject_cast<FooButton*>(item(NextShabbat)),
        isRightToLeft(), backgroundColor());
    if (auto* help = qobject_cast<FooButton*>(item(Help)))
        help->SetFaceColor(backgroundColor());
    // Enter presses the focused button itself, never the default one for it.
    for (auto* button : findChildren<CButtonST*>()) {
        button->SetFaceColor(backgroundColor());
        button->setAutoDefault(false);
    }
}

// Shows the Shabbat on or after the day. At the calendar's end, where no
// Shabbat follows, the shown Shabbat stays.
void CDiaryDlg::ShowDate(HebrewDate day)
{
    const std::optional<HebrewDate> shabbat = shabbatFrom(day);
    if (!shabbat)
        return;
    m_date = *shabbat;
    SetDlgItemText(DateText, FormatDualDate(false, QChar(u' '), HebrewToCivil(m_date)));
    const char16_t* reading = ParashaNameOfHebrewDate(m_date, !CalendarTextsInHebrew(), GetParashaMode());
    SetDlgItemText(Reading, reading ? QString::fromUtf16(reading) : QString());
}

void CDiaryDlg::OnNextDay()
{
    if (m_date != kLastHebrewDate)
        ShowDate(NextHebrewDay(m_date));
}

void CDiaryDlg::OnPrevShabbat()
{
    if (const std::optional<HebrewDate> shabbat = shabbatBefore(m_date))
        ShowDate(*shabbat);
}

void CDiaryDlg::OnPickDate()
{
    CivilDate day = HebrewToCivil(m_date);
    if (DatePicker && DatePicker(this, day))
        ShowDate(CivilToHebrew(day));
}

void CDiaryDlg::runWindow(const QString& helpTopic, const std::function<void()>& open)
{
    AutoOpenDatabase::AutoIncrement guard(m_database);
    if (!helpTopic.isEmpty())
        AfxGetApp()->helpTopic = helpTopic;
    open();
    if (!helpTopic.isEmpty())
        AfxGetApp()->helpTopic = kDiaryTopic;
}

void CDiaryDlg::OnLetters()
{
    if (DiaryWindows::Letters)
        runWindow(QStringLiteral("Letters.htm"), [this] { DiaryWindows::Letters(this, m_database); });
}

void CDiaryDlg::OnMemberCards()
{
    if (DiaryWindows::MemberCards)
        runWindow(QStringLiteral("Member Cards.htm"), [this] { DiaryWindows::MemberCards(this, m_database); });
}

void CDiaryDlg::OnSynagogueDetails()
{
    if (DiaryWindows::SynagogueDetails)
        runWindow(QString(), [this] { DiaryWindows::SynagogueDetails(this, m_database); });
}

void CDiaryDlg::OnOpenFormatExport()
{
    if (DiaryWindows::OpenFormatExport)
        runWindow(QString(), [this] { DiaryWindows::OpenFormatExport(this, m_database); });
}

void CDiaryDlg::OnWeeksEvents()
{
    runWindow(QStringLiteral("Weeks Events.htm"), [this] {
        CWeeksEventsDlg window(this, m_database ? m_database->GetDatabase() : nullptr);
        window.SetHebrewDate(m_date);
        window.DoModal();
    });
}

void CDiaryDlg::OnEventsReport()
{
    CEventsReportDlg window(this, m_database);
    window.SetHebrewDate(m_date);
    window.DoModal();
}

void CDiaryDlg::LoadCardRows()
{
    AutoOpenDatabase::AutoIncrement guard(m_database);
    const Velmo2Settings& s = AppSettings();
    m_cardRows = LoadGreetingCardRows(m_database ? m_database->GetDatabase() : nullptr, m_date,
        s.EventReportSettings.EventsPrecedeShabbat, s.MemorialsRecurInAdarA, GetParashaMode());
}

void CDiaryDlg::PrepareCards()
{
    m_printMode = kPrintCards;
    LoadCardRows();
    if (!m_preview) {
        m_preview = std::make_unique<CPrintPreviewDlg>(this);
        m_preview->SetProgramTexts(isRightToLeft());
    }
    m_preview->SetDocumentName(cardsDocument());
}

// The cards are a document of their own, of their week: printed to a file
// they are not offered the diary's name, nor another week's file.
QString CDiaryDlg::cardsDocument() const
{
    const QString cards = GetDlgItemText(GreetingCards).remove(u'&'); // the caption's shortcut mark
    EventReportLayout week;
    week.reportDate = m_date;
    week.readingText = GetDlgItemText(Reading);
    week.hebrew = CalendarTextsInHebrew();
    return DocumentHolding(cards.simplified(), EventReportPeriod(week));
}

void CDiaryDlg::OnGreetingCards()
{
    {
        AutoOpenDatabase::AutoIncrement guard(m_database);
        const ReadWatch read(m_database ? m_database->GetDatabase() : nullptr);
        PrepareCards();
        // A preview of no cards would be a blank page: say why there is
        // nothing instead. Cards of a week read in part would leave members out.
        if (m_cardRows.empty() || read.Failed()) {
            TellEmptyResult(this, read, diary("NO_GREETING_CARDS"), diary("CARDS_NOT_PRINTED"));
            return;
        }
    }
    // Each card names the synagogue as its sender.
    if (AfxGetApp()->settings.SynagogueName.trimmed().isEmpty()
        && CMessageBoxDlg(this).Show(Translate(QStringLiteral("Diary"), QStringLiteral("CARDS_WITHOUT_SENDER")),
               QString(), CMessageBoxDlg::YesNo)
            != IDYES)
        return;
    m_preview->DoModal();
}

void CDiaryDlg::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    if (m_printMode == kPrintCards)
        m_paging = GreetingCardPages(dc, info->m_rectDraw, int(m_cardRows.size()));
    info->SetMaxPage(UINT(m_printMode == kPrintCards ? m_paging.pageCount : 1));
}

void CDiaryDlg::OnPrintPage(CDC* dc, CPrintInfo* info)
{
    if (m_printMode == kPrintCards)
        DrawCardsPage(dc, info);
}

void CDiaryDlg::DrawCardsPage(CDC* dc, CPrintInfo* info)
{
    DrawGreetingCardsPage(dc, info->m_rectDraw, int(info->m_nCurPage), m_cardRows, m_paging, m_cardPicture);
}

// Enter acts as the space bar: it presses the focused button and nothing
// else, so it never closes the window from the reading box.
void CDiaryDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QAbstractButton*>(focusWidget()); button && button->isEnabled())
            button->click();
        event->accept();
        return;
    }
    CSKDialog::keyPressEvent(event);
}
