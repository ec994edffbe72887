#include "members/CMemberFeesDlg.h"

#include "app/CVelmo2App.h"
#include "calendar/CalendarArithmetic.h"
#include "calendar/HebrewDateParser.h"
#include "calendar/HebrewDateText.h"
#include "calendar/HebrewNumeral.h"
#include "calendar/LocalClock.h"
#include "calendar/VekLocaleHebrew.h"
#include "core/LanguageDocument.h"
#include "core/SQLiteDatabase.h"
#include "members/DebtTypes.h"
#include "members/MemberFeeText.h"
#include "platform/LeadingNumber.h"
#include "platform/widgets/CButtonST.h"
#include "ui/CDoubleListBox.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/EntryAmount.h"
#include "ui/ListHelpers.h"
#include "ui/SaveFailureNotice.h"
#include "ui_CMemberFeesDlg.h"

#include <QComboBox>
#include <QLineEdit>
#include "core/SectionTexts.h"

namespace {


// In a Hebrew UI the Hebrew reminder is typed in letters: the day as a
// numeral, the month by its name.
bool hebrewUi() { return LanguageDocument::code == QLatin1String("he"); }

// Tishrei to Elul of a common year, with one Adar.
QString hebrewMonthName(int month)
{
    static const VekLocaleHebrew hebrew;
    return month >= 1 && month <= 12 ? QString::fromUtf16(hebrew.HebrewMonthNames()[month - 1]) : QString();
}

int hebrewDayOf(const QString& text)
{
    if (!hebrewUi())
        return qBound(1, LeadingInteger(text), 30);
    const int day = std::uint8_t(ParseHebrewNumeral(text.trimmed()));
    return day == 0 ? 1 : qMin(day, 30);
}

// 0 when a Hebrew UI's text names no month.
int hebrewMonthOf(const QString& text)
{
    if (!hebrewUi())
        return qBound(1, LeadingInteger(text), 12);
    for (int month = 1; month <= 12; ++month)
        if (text.trimmed() == hebrewMonthName(month))
            return month;
    return 0;
}

QString hebrewDayText(int day) { return hebrewUi() ? HebrewNumeral(day) : QString::number(day); }
QString hebrewMonthText(int month) { return hebrewUi() ? hebrewMonthName(month) : QString::number(month); }

// A picked Hebrew month in the reminder's numbering: both Adars of a leap
// year are Adar (6), and the months after them one lower.
int reminderMonthOf(HebrewDate date)
{
    return IsHebrewLeapYear(date.year) && date.month > 6 ? date.month - 1 : date.month;
}

} // namespace

CMemberFeesDlg::CMemberFeesDlg(QWidget* parent, SQLite::Database* database)
    : CSKDialog(DialogTemplates::CMemberFeesDlg, parent), currencyType(AfxGetApp()->settings.CurrencyType),
      ui_(std::make_unique<Ui::CMemberFeesDlg>()), database_(database)
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    onCommand(Add, &CMemberFeesDlg::OnAdd);
    onCommand(Update, &CMemberFeesDlg::OnUpdate);
    onCommand(Delete, &CMemberFeesDlg::OnDelete);
    onCommand(PickDate, &CMemberFeesDlg::OnPickDate);
    connect(ui_->feeList, &CDoubleListBox::selectionChanged, this, [this] { OnSelChange(); });
    for (int id : {CivilDay, CivilMonth, HebrewDay, HebrewMonth})
        connect(qobject_cast<QLineEdit*>(item(id)), &QLineEdit::editingFinished, this, [this, id] { correctField(id); });
}

// Closing moves the focus out of an edit, which must no longer reach this
// half-destroyed window.
CMemberFeesDlg::~CMemberFeesDlg()
{
    for (QObject* control : body()->findChildren<QObject*>())
        disconnect(control, nullptr, this, nullptr);
}

CDoubleListBox* CMemberFeesDlg::feeList() const { return ui_->feeList; }

bool CMemberFeesDlg::OnInitDialog()
{
    helpTopic_.emplace(QStringLiteral("Member Fees.htm"));
    SetSkin(1);
    for (CButtonST* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    if (isRightToLeft()) {
        ui_->feeList->SetRightToLeft(true);
        ui_->feeList->PlaceScrollBar();
    }
    CheckDlgButton(AlignCivil, BST_CHECKED);
    FillDebtTypes();
    if (SQLite::Database::IsOpen(database_))
        LoadMemberFees(database_, fees);
    for (const MemberFee& fee : fees)
        ui_->feeList->AddItem(fee.desc, amountText(fee), 0);
    ui_->feeList->SetCurSel(-1);
    return true;
}

void CMemberFeesDlg::FillDebtTypes()
{
    QStringList names;
    QList<int> codes;
    LoadDebtTypes(database_, names, codes);
    QComboBox* types = ui_->debtTypeCombo;
    types->clear();
    types->addItem(QStringLiteral("- %1 -").arg(global("DEFAULT")), DefaultDebtType);
    for (int i = 0; i < names.size(); ++i)
        types->addItem(names[i], codes[i]);
    types->setCurrentIndex(0);
}

QString CMemberFeesDlg::amountText(const MemberFee& fee) const
{
    return ShortAmountText(fee.amount.toString()) + CurrencySign(currencyType);
}

bool CMemberFeesDlg::nameTaken(const QString& name, int exceptEntry) const
{
    for (int i = 0; i < int(fees.size()); ++i)
        if (i != exceptEntry && fees[i].desc.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void CMemberFeesDlg::readReminder(MemberFee& fee) const
{
    fee.remindHebrew = IsDlgButtonChecked(AlignHebrew);
    if (fee.remindHebrew) {
        fee.remindDay = hebrewDayOf(GetDlgItemText(HebrewDay));
        fee.remindMonth = hebrewMonthOf(GetDlgItemText(HebrewMonth));
    } else {
        fee.remindDay = qBound(1, LeadingInteger(GetDlgItemText(CivilDay)), 31);
        fee.remindMonth = qBound(1, LeadingInteger(GetDlgItemText(CivilMonth)), 12);
    }
}

bool CMemberFeesDlg::readFields(MemberFee& fee, int pressedButton) const
{
    const QString name = GetDlgItemText(Name).trimmed();
    const QString typed = GetDlgItemText(Amount).trimmed();
    if (name.isEmpty() || typed.isEmpty())
        return false;
    const std::optional<Money> amount = EntryAmount(typed, item(pressedButton));
    if (!amount)
        return false;
    fee.desc = name;
    fee.amount = *amount;
    readReminder(fee);
    fee.remind = IsDlgButtonChecked(Remind);
    const qint64 type = ui_->debtTypeCombo->currentData().toLongLong();
    fee.hasDebtType = type != DefaultDebtType;
    fee.debtType = fee.hasDebtType ? type : 0;
    return true;
}

void CMemberFeesDlg::OnAdd()
{
    MemberFee fee;
    if (!SQLite::Database::IsOpen(database_) || !readFields(fee, Add) || nameTaken(fee.desc, -1))
        return;
    fees.push_back(fee);
    ui_->feeList->AddItem(fee.desc, amountText(fee), 0);
}

void CMemberFeesDlg::OnUpdate()
{
    const int entry = ui_->feeList->selectedItem();
    if (entry < 0 || entry >= int(fees.size()))
        return;
    MemberFee edited = fees[entry];
    if (!readFields(edited, Update) || nameTaken(edited.desc, entry))
        return;
    fees[entry] = edited;
    ui_->feeList->SetItem(edited.desc, amountText(edited), 0, entry);
}

void CMemberFeesDlg::OnDelete()
{
    const int entry = ui_->feeList->selectedItem();
    if (entry < 0 || entry >= int(fees.size()))
        return;
    fees.erase(fees.begin() + entry);
    ui_->feeList->DeleteItem(entry);
    ui_->feeList->SetCurSel(-1);
}

void CMemberFeesDlg::OnSelChange()
{
    const int entry = ui_->feeList->selectedItem();
    if (entry < 0 || entry >= int(fees.size()))
        return;
    const MemberFee& fee = fees[entry];
    SetDlgItemText(Name, fee.desc);
    SetDlgItemText(Amount, fee.amount.toString());
    CheckDlgButton(Remind, fee.remind ? BST_CHECKED : BST_UNCHECKED);
    showReminder(fee);
    const int type = fee.hasDebtType ? ui_->debtTypeCombo->findData(fee.debtType) : 0;
    ui_->debtTypeCombo->setCurrentIndex(qMax(0, type));
}

void CMemberFeesDlg::showReminder(const MemberFee& fee)
{
    if (fee.remindHebrew)
        showHebrewReminder(fee.remindDay, fee.remindMonth);
    else
        showCivilReminder(fee.remindDay, fee.remindMonth);
}

void CMemberFeesDlg::showHebrewReminder(int day, int month)
{
    CheckDlgButton(AlignHebrew, BST_CHECKED);
    CheckDlgButton(AlignCivil, BST_UNCHECKED);
    SetDlgItemText(HebrewDay, hebrewDayText(day));
    SetDlgItemText(HebrewMonth, month == 0 ? QString() : hebrewMonthText(month));
    SetDlgItemText(CivilDay, QString());
    SetDlgItemText(CivilMonth, QString());
}

void CMemberFeesDlg::showCivilReminder(int day, int month)
{
    CheckDlgButton(AlignCivil, BST_CHECKED);
    CheckDlgButton(AlignHebrew, BST_UNCHECKED);
    SetDlgItemText(CivilDay, QString::number(day));
    SetDlgItemText(CivilMonth, QString::number(month));
    SetDlgItemText(HebrewDay, QString());
    SetDlgItemText(HebrewMonth, QString());
}

// A reminder field the user leaves is put back into its range.
void CMemberFeesDlg::correctField(int id)
{
    const QString text = GetDlgItemText(id).trimmed();
    if (text.isEmpty())
        return;
    QString corrected;
    if (id == CivilDay)
        corrected = QString::number(qBound(1, LeadingInteger(text), 31));
    else if (id == CivilMonth)
        corrected = QString::number(qBound(1, LeadingInteger(text), 12));
    else if (id == HebrewDay)
        corrected = hebrewDayText(hebrewDayOf(text));
    else if (!hebrewUi()) // a Hebrew month name stays as typed
        corrected = QString::number(hebrewMonthOf(text));
    if (!corrected.isEmpty() && corrected != GetDlgItemText(id))
        SetDlgItemText(id, corrected);
}

void CMemberFeesDlg::OnPickDate()
{
    if (!DatePicker)
        return;
    const bool hebrew = IsDlgButtonChecked(AlignHebrew);
    CivilDate day;
    if (hebrew) {
        HebrewDate preset = GetTodayHebrewDate();
        preset.month = qMax(1, hebrewMonthOf(GetDlgItemText(HebrewMonth)));
        preset.day = qMin(hebrewDayOf(GetDlgItemText(HebrewDay)), HebrewMonthLength(preset.year, preset.month));
        day = HebrewToCivil(preset);
    } else {
        day = TodayCivilDate();
        day.month = qBound(1, LeadingInteger(GetDlgItemText(CivilMonth)), 12);
        day.day = qBound(1, LeadingInteger(GetDlgItemText(CivilDay)), CivilMonthLength(day.year, day.month));
    }
    if (!DatePicker(this, day))
        return;
    if (hebrew) {
        const HebrewDate picked = CivilToHebrew(day);
        showHebrewReminder(picked.day, reminderMonthOf(picked));
    } else {
        showCivilReminder(day.day, day.month);
    }
}

void CMemberFeesDlg::OnOK()
{
    if (SQLite::Database::IsOpen(database_) && SaveMemberFees(database_, fees) != 0) {
        ShowSaveFailureBox(this);
        return;
    }
    EndDialog(IDOK);
}
