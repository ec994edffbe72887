/*
 * Lets the user set the period and the balance option of a letter's statement, and hands the
 * values back through options(). OnInitDialog fills missing dates, shows the stored values and
 * then matches the date controls to their ticks, which enableDates repeats after each click on a
 * tick. The picker buttons go through pickInto, which works on the field beside them. OnOK first
 * checks both fields and the period as a whole, and writes to options_ only when nothing was
 * refused, so a failed check leaves the dialog open with the old values.
 */
#include "letters/CLetterAccountReportDlg.h"

#include "core/LanguageDocument.h"
#include "platform/widgets/CButtonST.h"
#include "platform/widgets/FooButton.h"
#include "ui/CEditDate.h"
#include "ui/ListHelpers.h"
#include "ui/NoDateHeld.h"
#include "ui/PeriodDateField.h"
#include "ui_CLetterAccountReportDlg.h"

namespace {

// Takes the date by value, so normalizing changes this copy and not the stored option it came
// from.
CivilDate shownDate(CivilDate date)
{
    CEditDate::NormalizeDate(date.day, date.month, date.year);
    return date;
}

} // namespace

CLetterAccountReportDlg::CLetterAccountReportDlg(QWidget* parent, const LetterAccountReportSettings& options)
    : CSKDialog(DialogTemplates::CLetterAccountReportDlg, parent), ui_(std::make_unique<Ui::CLetterAccountReportDlg>()),
      options_(options)
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    onCommand(FromEnabled, &CLetterAccountReportDlg::enableDates);
    onCommand(ToEnabled, &CLetterAccountReportDlg::enableDates);
    onCommand(PickFrom, [this] { pickInto(FromDate); });
    onCommand(PickTo, [this] { pickInto(ToDate); });
}

// Defined here because the unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
CLetterAccountReportDlg::~CLetterAccountReportDlg() = default;

CEditDate* CLetterAccountReportDlg::dateEdit(int id) const
{
    // Ids other than the two date fields give null, so callers must pass FromDate or ToDate.
    return id == FromDate ? ui_->fromDateEdit : id == ToDate ? ui_->toDateEdit : nullptr;
}

bool CLetterAccountReportDlg::OnInitDialog()
{
    SetSkin(1);
    for (CButtonST* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    for (FooButton* picker : {ui_->pickFromButton, ui_->pickToButton}) {
        picker->SetFaceColor(backgroundColor());
        picker->SetBitmapResource(105, RGB(255, 0, 255));
    }
    showTexts();
    // A period never chosen starts as the current report year.
    if (options_.FilterDateFrom.day == 0)
        options_.FilterDateFrom = GetFilterYearStart();
    // Each end is filled on its own: a stored first day with no last day keeps the first and gets
    // the year's end.
    if (options_.FilterDateTo.day == 0)
        options_.FilterDateTo = GetFilterYearEnd();
    for (int id : {FromDate, ToDate}) {
        CEditDate* edit = dateEdit(id);
        ApplyDateFormat(edit);
        const CivilDate date = shownDate(id == FromDate ? options_.FilterDateFrom : options_.FilterDateTo);
        edit->SetDate(date.day, date.month, date.year);
    }
    // The ticks must be set before enableDates runs, since it reads them back from the controls to
    // decide which fields can be used.
    CheckDlgButton(FromEnabled, options_.FilterDateFromEnabled ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(ToEnabled, options_.FilterDateToEnabled ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(ShowBalance, options_.ShowSummarize ? BST_CHECKED : BST_UNCHECKED);
    enableDates();
    return true;
}

void CLetterAccountReportDlg::showTexts()
{
    const LanguageSection texts = FindLanguageSection(QStringLiteral("LetterAttachReport"));
    const auto text = [&](const char* key) { return texts.TranslateInSection(QLatin1String(key)); };
    SetWindowText(text("WINDOW_TITLE"));
    SetDlgItemText(FromEnabled, text("FILTER_DATE_FROM"));
    SetDlgItemText(ToEnabled, text("FILTER_DATE_TO"));
    SetDlgItemText(ShowBalance, text("SHOW_SUMMARIZE"));
    SetDlgItemText(HelpText, text("LABEL_HELP"));
    SetDlgItemText(IDOK, Translate(QStringLiteral("Global"), QStringLiteral("BUTTON_OK")));
    SetDlgItemText(IDCANCEL, Translate(QStringLiteral("Global"), QStringLiteral("BUTTON_CANCEL")));
}

void CLetterAccountReportDlg::enableDates()
{
    const bool from = IsDlgButtonChecked(FromEnabled);
    const bool to = IsDlgButtonChecked(ToEnabled);
    EnableDlgItem(FromDate, from);
    EnableDlgItem(PickFrom, from);
    EnableDlgItem(ToDate, to);
    EnableDlgItem(PickTo, to);
}

void CLetterAccountReportDlg::pickInto(int editId)
{
    CivilDate date;
    // Reads the field's present date first, so that the picker is handed what the field holds. The
    // id must be one that dateEdit knows.
    dateEdit(editId)->GetDate(date.day, date.month, date.year);
    PickDateIntoEdit(this, editId, date);
}

void CLetterAccountReportDlg::OnOK()
{
    // The period kept is the one the fields show, never one read past a
    // refusal, nor a ticked date left empty.
    const std::pair<CEditDate*, int> fields[] = {{ui_->fromDateEdit, FromEnabled}, {ui_->toDateEdit, ToEnabled}};
    // The first field that fails ends the method. An unticked field may be empty, but refused text
    // in it still stops OK.
    for (const auto& [edit, ticked] : fields) {
        if (IsDlgButtonChecked(ticked) && !ConfirmDateTyped(edit))
            return;
        if (edit->IsRefused()) {
            edit->ShowRefusal();
            return;
        }
    }
    // Only a period bounded at both ends can end before it begins.
    if (TellRefusedPeriod({{ui_->fromDateEdit, ui_->toDateEdit}}))
        return;
    // From here on nothing returns early, so the options change together or not at all.
    options_.FilterDateFromEnabled = IsDlgButtonChecked(FromEnabled);
    options_.FilterDateToEnabled = IsDlgButtonChecked(ToEnabled);
    // Both dates are kept also when unticked, so the period shown is the one
    // stored; an unticked field left empty keeps the date stored before.
    for (const auto& [edit, ticked] : fields)
        if (const std::optional<CivilDate> typed = edit->TypedDate())
            (edit == ui_->fromDateEdit ? options_.FilterDateFrom : options_.FilterDateTo) = *typed;
    options_.ShowSummarize = IsDlgButtonChecked(ShowBalance);
    CSKDialog::OnOK();
}
