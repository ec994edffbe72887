/*
 * Fills a settings page from the shared Velmo2Settings and writes the user's choices back to it.
 * The lists are built in OnInitDialog, and LoadFromSettings selects among their rows, so it has to
 * run after that. SaveToSettings checks the gift amount first and then lets TakeInto copy the
 * fields, while TakeInto can also fill another settings object without a message. List rows carry
 * the stored code as item data, so rows can move without changing what is saved.
 */
#include "shell/CSettingsPageGeneral.h"

#include "calendar/CivilDateFormat.h"
#include "core/LanguageDocument.h"
#include "settings/Velmo2Settings.h"
#include "ui/EntryAmount.h"
#include "ui/TabColumnsDelegate.h"
#include "ui_CSettingsPageGeneral.h"

namespace {

// The usual gift is a sum to give: its sign is dropped, and 0 is no gift.
constexpr AmountRule kGiftAmount {AmountRule::Sign::Dropped, AmountRule::Floor::AnyAmount};

} // namespace

CSettingsPageGeneral::CSettingsPageGeneral(AutoOpenDatabase* database, Velmo2Settings* settings, QWidget* parent)
    : CSettingsPage(SettingsPageTemplates::General, database, settings, parent),
      ui_(std::make_unique<Ui::CSettingsPageGeneral>())
{
    ui_->setupUi(body());
    // The view does not take ownership of a delegate set this way, so the list is passed to the
    // delegate as well.
    ui_->currencyList->setItemDelegate(new TabColumnsDelegate(ui_->currencyList));
    ShowAmountAsStoredOnLeaving(ui_->giftAmountEdit, kGiftAmount);
}

// Defined here because the header only declares the Ui class, and unique_ptr needs the full type
// to delete it.
CSettingsPageGeneral::~CSettingsPageGeneral() = default;

bool CSettingsPageGeneral::OnInitDialog()
{
    CSettingsPage::OnInitDialog();
    FillLists();
    return true;
}

void CSettingsPageGeneral::FillLists()
{
    // The data is the stored CurrencyType and not the row: type 2 is the USD entry in row 3,
    // because the list starts with -1 for no currency.
    const struct {
        const char* key;
        const char* tabs;
        QChar symbol;
        int data;
    } currencies[] = {
        {"NONE", "\t\t", u' ', -1},
        {"NIS", "\t\t", QChar(0x20AA), 0},
        {"DOLLAR", "\t\t", u'$', 1},
        {"USD", "\t", u'$', 2},
        {"EURO", "\t\t", QChar(0x20AC), 3},
    };
    ui_->currencyList->clear();
    for (const auto& currency : currencies) {
        auto* item = new QListWidgetItem(Translate(QStringLiteral("Currency"), QString::fromLatin1(currency.key))
            + QString::fromLatin1(currency.tabs) + currency.symbol);
        item->setData(Qt::UserRole, currency.data);
        ui_->currencyList->addItem(item);
    }
    // Comes after the loop, since the fit depends on the rows being there.
    FitListToItems(ui_->currencyList);

    const struct {
        const char* text;
        int data;
    } formats[] = {
        {"dd/mm/yyyy", 0},
        {"dd-mm-yyyy", 1},
        {"mm/dd/yyyy", 10},
        {"mm-dd-yyyy", 11},
        {"yyyy/mm/dd", 20},
        {"yyyy-mm-dd", 21},
    };
    ui_->dateFormatCombo->clear();
    for (const auto& format : formats)
        ui_->dateFormatCombo->addItem(QString::fromLatin1(format.text), format.data);
}

void CSettingsPageGeneral::LoadFromSettings()
{
    const Velmo2Settings& s = *m_settings;
    // A stored type that matches no row selects row 0, the entry without a currency.
    int currencyRow = 0;
    for (int row = 0; row < ui_->currencyList->count(); ++row) {
        if (ui_->currencyList->item(row)->data(Qt::UserRole).toInt() == s.CurrencyType) {
            currencyRow = row;
            break;
        }
    }
    ui_->currencyList->setCurrentRow(currencyRow);
    SetDlgItemText(GiftAmount, s.Gift_Amount.toString());
    SetDlgItemText(GiftComment, s.Gift_Comment);
    CheckDlgButton(FeesRemind, s.FeesRemind ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(s.Filter_Default_Year == 2 ? HebrewYear : CivilYear, BST_CHECKED);
    // Looks the code up among the item data: 20 gives index 4, yyyy/mm/dd. An unknown code gives
    // -1 and falls back to the first format.
    const int format = ui_->dateFormatCombo->findData(s.ShortCivilDateFormat);
    ui_->dateFormatCombo->setCurrentIndex(format >= 0 ? format : 0);
    CheckDlgButton(s.MemorialsRecurInAdarA ? AdarA : AdarB, BST_CHECKED);
}

bool CSettingsPageGeneral::SaveToSettings()
{
    // Read before anything is written, so a refused amount leaves the currency, comment and other
    // settings as they were.
    const TypedAmountReading gift = ReadTypedAmount(GetDlgItemText(GiftAmount), kGiftAmount);
    if (!gift.ok()) {
        BringForward();
        ShowAmountRefusal(gift.fault, item(GiftAmount));
        return false;
    }
    TakeInto(*m_settings);
    // This code is held outside the settings object and has to follow it. TakeInto leaves it
    // alone, so filling another object does not change it.
    CivilDateFormatCode = m_settings->ShortCivilDateFormat;
    return true;
}

bool CSettingsPageGeneral::TakeInto(Velmo2Settings& s)
{
    // A control without a selection leaves its field in `s` unchanged, and so does a gift amount
    // that cannot be read; the other fields are still taken.
    const TypedAmountReading gift = ReadTypedAmount(GetDlgItemText(GiftAmount), kGiftAmount);
    if (QListWidgetItem* item = ui_->currencyList->currentItem())
        s.CurrencyType = item->data(Qt::UserRole).toInt();
    if (gift.ok())
        s.Gift_Amount = gift.amount;
    s.Gift_Comment = GetDlgItemText(GiftComment);
    s.FeesRemind = IsDlgButtonChecked(FeesRemind);
    if (IsDlgButtonChecked(CivilYear))
        s.Filter_Default_Year = 1;
    else if (IsDlgButtonChecked(HebrewYear))
        s.Filter_Default_Year = 2;
    if (ui_->dateFormatCombo->currentIndex() >= 0)
        s.ShortCivilDateFormat = ui_->dateFormatCombo->currentData().toInt();
    s.MemorialsRecurInAdarA = IsDlgButtonChecked(AdarA);
    return gift.ok();
}
