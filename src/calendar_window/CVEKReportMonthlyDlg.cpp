#include "calendar_window/CVEKReportMonthlyDlg.h"

#include "app/CVelmo2App.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/HebrewDateParser.h"
#include "calendar/HebrewDateText.h"
#include "calendar/HebrewNumeral.h"
#include "calendar/VekLocaleBase.h"
#include "calendar_window/CVEKDlg.h"
#include "calendar_window/DeltaSpinButton.h"
#include "calendar_window/TypedMonthList.h"
#include "calendar_window/YearFieldTyping.h"
#include "core/LanguageDocument.h"
#include "core/RegisteredMessages.h"
#include "core/SectionTexts.h"
#include "platform/CDC.h"
#include "platform/widgets/CButtonST.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/CPrintInfo.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/PrintJobName.h"
#include "ui/PrinterDefaults.h"
#include "ui/DateRefusalBalloon.h"
#include "ui_CVEKReportMonthlyDlg.h"

#include <QLineEdit>

namespace {

bool hebrewInterface() { return LanguageDocument::code == QLatin1String("he"); }

QStringList monthNamesOfYear(int year)
{
    const VekLocaleBase& locale = VekLocale(!hebrewInterface());
    const bool leap = IsHebrewLeapYear(year);
    const char16_t* const* names = leap ? locale.HebrewLeapMonthNames() : locale.HebrewMonthNames();
    QStringList list;
    for (int i = 0; i < (leap ? 13 : 12); ++i)
        list.append(QString::fromUtf16(names[i]));
    return list;
}

// A year as its field shows it, in a form that reads back as the same year.
QString yearText(int year) { return hebrewInterface() ? HebrewYearFieldText(year) : QString::number(year); }

} // namespace

CVEKReportMonthlyDlg::CVEKReportMonthlyDlg(CVEKDlg* window)
    : CSKDialog(DialogTemplates::CVEKReportMonthlyDlg, window), ui_(std::make_unique<Ui::CVEKReportMonthlyDlg>()),
      window_(window)
{
    ui_->setupUi(body());
    BindDeltaSpins(*this, "CVEKReportMonthlyDlg",
        {
            {FirstYearSpin, QT_TR_NOOP("From - next year"), QT_TR_NOOP("From - previous year")},
            {FirstDecadeSpin, QT_TR_NOOP("From - ten years later"), QT_TR_NOOP("From - ten years earlier")},
            {LastYearSpin, QT_TR_NOOP("To - next year"), QT_TR_NOOP("To - previous year")},
            {LastDecadeSpin, QT_TR_NOOP("To - ten years later"), QT_TR_NOOP("To - ten years earlier")},
        },
        [this](int id, int delta) { OnSpin(id, delta); });
    // A year is taken whole, as its field is left or Enter pressed: the
    // digits or letters on the way to it ("5", "57", "578") are no bound.
    for (int id : {FirstYear, LastYear}) {
        auto* field = qobject_cast<QLineEdit*>(item(id));
        connect(field, &QLineEdit::editingFinished, this, [this, id] { OnYearLeft(id); });
        TypeYearsAsCorrections(field, YearKind::Hebrew);
    }
    for (QComboBox* list : {ui_->firstMonthCombo, ui_->lastMonthCombo}) {
        const int id = list->property("ctrlId").toInt();
        connect(list, &QComboBox::activated, this, [this, id] { OnMonthChosen(id); });
        BindTypedMonthList(list, this, [this, id] { OnMonthTyped(id); }, [this, id] { OnMonthLeft(id); });
    }
    connect(ui_->plagGraCheck, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            CheckDlgButton(PlagMaga, BST_UNCHECKED);
    });
    connect(ui_->plagMagaCheck, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            CheckDlgButton(PlagGra, BST_UNCHECKED);
    });
    onCommand(PrintPreview, &CVEKReportMonthlyDlg::OnPrintPreview);
    onMessage(WM_PREVIEW_BEGIN_PRINTING, [this](WPARAM dc, LPARAM info) {
        OnBeginPrinting(reinterpret_cast<CDC*>(dc), reinterpret_cast<CPrintInfo*>(info));
        return LRESULT(0);
    });
    onMessage(WM_PREVIEW_PRINT, [this](WPARAM dc, LPARAM info) {
        OnPrintPage(reinterpret_cast<CDC*>(dc), reinterpret_cast<CPrintInfo*>(info));
        return LRESULT(0);
    });
}

CVEKReportMonthlyDlg::~CVEKReportMonthlyDlg() = default;

// Without a calendar window (a look at the dialog alone) the application's own settings serve.
VekSettings& CVEKReportMonthlyDlg::windowSettings() const
{
    static VekSettings standalone;
    if (window_)
        return window_->vekSettings();
    return AfxGetApp() ? AfxGetApp()->settings.Vek : standalone;
}

bool CVEKReportMonthlyDlg::OnInitDialog()
{
    SetSkin(1);
    SetWindowText(tr("Print monthly report"));
    for (auto* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    const VekSettings& s = windowSettings();
    CheckDlgButton(s.bReportMonthly_Landscape ? FullPage : HalfPage, BST_CHECKED);
    CheckDlgButton(Sunrise, s.bReportMonthly_Sunrise ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(Sunset, s.bReportMonthly_Sunset ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(CandlesMotzash, s.bReportMonthly_CandlesMotzash ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(Talit, s.bReportMonthly_Tefilin ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(PlagGra, s.iReportMonthly_Plag == 1 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(PlagMaga, s.iReportMonthly_Plag == 2 ? BST_CHECKED : BST_UNCHECKED);
    showRange();
    return true;
}

void CVEKReportMonthlyDlg::showRange(int editedYear)
{
    showing_ = true;
    showBound(ui_->firstMonthCombo, FirstYear, range_.first, editedYear);
    showBound(ui_->lastMonthCombo, LastYear, range_.last, editedYear);
    showing_ = false;
}

// The field being typed in keeps the user's text.
void CVEKReportMonthlyDlg::showBound(QComboBox* months, int yearId, HebrewDate bound, int editedYear)
{
    if (yearId != editedYear)
        SetDlgItemText(yearId, yearText(bound.year));
    months->clear();
    months->addItems(monthNamesOfYear(bound.year));
    months->setCurrentIndex(bound.month - 1);
}

void CVEKReportMonthlyDlg::moveBound(bool first, HebrewDate month)
{
    if (first)
        range_.setFirst(month);
    else
        range_.setLast(month);
}

void CVEKReportMonthlyDlg::OnSpin(int id, int delta)
{
    const bool first = isFirst(id);
    const int step = (id == FirstDecadeSpin || id == LastDecadeSpin) ? 10 : 1;
    moveBound(first, AddHebrewYears(first ? range_.first : range_.last, -delta * step));
    showRange();
}

// A year typed moves its own bound only; one that would put the bound past
// the other end is refused, and the range stays as it was.
CVEKReportMonthlyDlg::TypedYear CVEKReportMonthlyDlg::readYear(int id, HebrewDate& bound) const
{
    const bool first = isFirst(id);
    const int year = ReadHebrewYear(GetDlgItemText(id));
    if (year < 1 || year > kLastHebrewYear)
        return TypedYear::NotAYear;
    // The same month in the year typed, as the year's spin takes it: Adar B
    // of a leap year is Adar of a common one, never the month of its number.
    bound = first ? range_.first : range_.last;
    bound = AddHebrewYears(bound, year - bound.year);
    if (first && range_.last < bound)
        return TypedYear::AfterTheLast;
    if (!first && bound < range_.first)
        return TypedYear::BeforeTheFirst;
    return TypedYear::Taken;
}

bool CVEKReportMonthlyDlg::takeYear(int id)
{
    HebrewDate bound;
    const TypedYear read = readYear(id, bound);
    if (read == TypedYear::Taken) {
        if (bound != (isFirst(id) ? range_.first : range_.last)) {
            moveBound(isFirst(id), bound);
            showRange(id);
        }
        return true;
    }
    const QString words = read == TypedYear::AfterTheLast ? vekText("REPORT_FIRST_AFTER_LAST")
        : read == TypedYear::BeforeTheFirst                ? vekText("REPORT_LAST_BEFORE_FIRST")
                                                           : vekText("REPORT_YEAR_NOT_READ");
    ShowDateRefusal(item(id), words);
    return false;
}

// A field left empty shows its bound's year again; any other text is taken
// as the year, or refused with words.
void CVEKReportMonthlyDlg::OnYearLeft(int id)
{
    if (showing_)
        return;
    if (GetDlgItemText(id).trimmed().isEmpty())
        SetDlgItemText(id, yearText((isFirst(id) ? range_.first : range_.last).year));
    else
        takeYear(id);
}

void CVEKReportMonthlyDlg::OnMonthChosen(int id)
{
    if (showing_)
        return;
    const bool first = isFirst(id);
    HebrewDate bound = first ? range_.first : range_.last;
    const int month = HebrewMonthFromName(
        IsHebrewLeapYear(bound.year), qobject_cast<QComboBox*>(item(id))->currentText(), !hebrewInterface());
    if (month < 1)
        return;
    bound.month = std::uint8_t(month);
    moveBound(first, bound);
    showRange();
}

void CVEKReportMonthlyDlg::OnMonthTyped(int id)
{
    if (showing_)
        return;
    if (!rangeBeforeMonthTyped_)
        rangeBeforeMonthTyped_ = range_;
    PickTypedMonth(qobject_cast<QComboBox*>(item(id)), MonthList::Hebrew, [this, id] { OnMonthChosen(id); });
}

// The month a text names is taken into the range as it was before the text
// was begun; a text that names none is refused with words, and the range
// goes back to what it was then. Either way a month picked by a letter on
// the way ("A" picks Adar A on the way to Adar B) leaves no trace: it may
// have brought the other end along.
void CVEKReportMonthlyDlg::OnMonthLeft(int id)
{
    if (showing_)
        return;
    const std::optional<HebrewMonthRange> rangeBefore = std::exchange(rangeBeforeMonthTyped_, std::nullopt);
    auto* list = qobject_cast<QComboBox*>(item(id));
    const int before = list->currentIndex();
    const int index = TakeTypedMonthOnLeaving(list, MonthList::Hebrew, vekText("REPORT_MONTH_NOT_READ"), [&] {
        if (rangeBefore) {
            range_ = *rangeBefore;
            showRange();
        }
    });
    if (index < 0)
        return;
    if (rangeBefore) {
        range_ = *rangeBefore;
        OnMonthChosen(id);
    } else if (index != before) {
        OnMonthChosen(id);
    }
}

VekSettings CVEKReportMonthlyDlg::chosenSettings() const
{
    VekSettings s = windowSettings();
    s.bReportMonthly_Landscape = IsDlgButtonChecked(FullPage) == BST_CHECKED ? 1 : 0;
    s.bReportMonthly_Sunrise = IsDlgButtonChecked(Sunrise) == BST_CHECKED ? 1 : 0;
    s.bReportMonthly_Sunset = IsDlgButtonChecked(Sunset) == BST_CHECKED ? 1 : 0;
    s.bReportMonthly_CandlesMotzash = IsDlgButtonChecked(CandlesMotzash) == BST_CHECKED ? 1 : 0;
    s.bReportMonthly_Tefilin = IsDlgButtonChecked(Talit) == BST_CHECKED ? 1 : 0;
    s.iReportMonthly_Plag = IsDlgButtonChecked(PlagGra) == BST_CHECKED ? 1
        : IsDlgButtonChecked(PlagMaga) == BST_CHECKED                ? 2
                                                                     : 0;
    return s;
}

void CVEKReportMonthlyDlg::OnCancel()
{
    windowSettings() = chosenSettings();
    CSKDialog::OnCancel();
}

void CVEKReportMonthlyDlg::OnPrintPreview()
{
    // The months printed are the ones the fields show, or nothing is printed.
    if (!takeYear(FirstYear) || !takeYear(LastYear) || !mayPrintRange())
        return;
    if (!preview_) {
        preview_ = std::make_unique<CPrintPreviewDlg>(this);
        preview_->SetProgramTexts(isRightToLeft());
    }
    preview_->SetDocumentName(documentName());
    const bool wasLandscape = PrinterDefaults::GetOrientation() == DMORIENT_LANDSCAPE;
    PrinterDefaults::SetOrientation(
        IsDlgButtonChecked(FullPage) == BST_CHECKED ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT);
    preview_->DoModal();
    if (!wasLandscape)
        PrinterDefaults::SetOrientation(DMORIENT_PORTRAIT);
}

// A range of more than ten years is more often a year typed amiss than one
// meant: its months and pages are told first, and it is printed on Yes only.
bool CVEKReportMonthlyDlg::mayPrintRange()
{
    if (range_.last < AddHebrewYears(range_.first, 10))
        return true;
    const int months = range_.monthCount();
    const int perPage = IsDlgButtonChecked(FullPage) == BST_CHECKED ? 1 : 2;
    const QString words = vekText("REPORT_LONG_RANGE_PROMPT")
                              .arg(FormatHebrewMonthYear(range_.first), FormatHebrewMonthYear(range_.last))
                              .arg(months)
                              .arg((months + perPage - 1) / perPage);
    CMessageBoxDlg box(this);
    box.defaultNo = true;
    return box.Show(words, QString(), CMessageBoxDlg::YesNo) == IDYES;
}

// "Monthly Timetable - Tishrei 5785 - full page", or its first and last
// month: the whole page and the half page of a month are two files.
QString CVEKReportMonthlyDlg::documentName() const
{
    QString months = FormatHebrewMonthYear(range_.first);
    if (range_.monthCount() > 1)
        months += QStringLiteral(" - ") + FormatHebrewMonthYear(range_.last);
    const bool full = IsDlgButtonChecked(FullPage) == BST_CHECKED;
    return DocumentHolding(DocumentHolding(vekText("TIMETABLE_MONTHLY"), months),
        vekText(full ? "TIMETABLE_FULL_PAGE" : "TIMETABLE_HALF_PAGE"));
}

void CVEKReportMonthlyDlg::OnBeginPrinting(CDC*, CPrintInfo* info)
{
    months_ = range_.monthCount();
    perPage_ = PrinterDefaults::GetOrientation() == DMORIENT_LANDSCAPE ? 1 : 2;
    if (info) {
        info->SetMaxPage(std::max(1, (months_ + perPage_ - 1) / perPage_));
        info->m_nCurPage = 1;
    }
}

void CVEKReportMonthlyDlg::OnPrintPage(CDC* dc, CPrintInfo* info)
{
    if (!dc || !info)
        return;
    MonthlyPageInputs inputs;
    inputs.settings = chosenSettings();
    inputs.location = window_ ? window_->currentLocation()
                              : GetVekLocation(inputs.settings.iTimeZone,
                                  CVEKDlg::UserLocations && CVEKDlg::UserLocations() ? *CVEKDlg::UserLocations()
                                                                                     : QList<VekLocation>());
    inputs.readingPlace = AfxGetApp() ? AfxGetApp()->settings.Vek_Parsha_Mode : 0;
    inputs.hebrewNames = hebrewInterface();
    inputs.rightToLeft = isRightToLeft();
    const QRect& rect = info->m_rectDraw;
    const int firstIndex = (info->m_nCurPage - 1) * perPage_;
    for (int i = 0; i < perPage_ && firstIndex + i < months_; ++i) {
        QRect part = rect;
        if (perPage_ == 2) {
            const int half = rect.height() / 2;
            part = QRect(rect.left(), rect.top() + i * half, rect.width(), half);
        }
        DrawMonthlyTimes(dc, part, range_.monthAfterFirst(firstIndex + i), inputs);
    }
}
