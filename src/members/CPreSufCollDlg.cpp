/*
 * Collects a prefix, a suffix and the choice of members into a PrefixSuffixUpdate, which OnOK
 * turns into one SQL statement and runs on the opener's connection. The dialog ends with OK only
 * when that statement returns 0; a refused prompt or a failure leaves it open with its choices.
 * keepOneSex answers clicks on the two sex boxes.
 */
#include "members/CPreSufCollDlg.h"

#include "core/LanguageDocument.h"
#include "core/SQLiteDatabase.h"
#include "members/PrefixSuffixUpdate.h"
#include "platform/LeadingNumber.h"
#include "ui/CMessageBoxDlg.h"
#include "ui_CPreSufCollDlg.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QRegularExpressionValidator>

CPreSufCollDlg::CPreSufCollDlg(QWidget* parent, SQLite::Database* database)
    : CSKDialog(DialogTemplates::CPreSufCollDlg, parent), ui_(std::make_unique<Ui::CPreSufCollDlg>()),
      database_(database)
{
    ui_->setupUi(body());
    // Zero digits are accepted too, so the age can be left blank.
    ui_->ageEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,4}")), ui_->ageEdit));
    SetWindowText(QCoreApplication::translate("CPreSufCollDlg", "Update Prefixes & Suffixes for ALL members"));
    onCommand(UpdateMales, [this] { keepOneSex(UpdateMales, UpdateFemales); });
    onCommand(UpdateFemales, [this] { keepOneSex(UpdateFemales, UpdateMales); });
}

CPreSufCollDlg::~CPreSufCollDlg() = default;

bool CPreSufCollDlg::OnInitDialog()
{
    SetSkin(1);
    for (int id : {UpdateMales, UpdateFemales, IgnoreDeceased, IgnoreTitled})
        CheckDlgButton(id, BST_CHECKED);
    return true;
}

// Runs on the state after the click: if both boxes are now clear, the other one is ticked, so
// clearing men switches the choice to women.
void CPreSufCollDlg::keepOneSex(int clicked, int other)
{
    if (!IsDlgButtonChecked(clicked) && !IsDlgButtonChecked(other))
        CheckDlgButton(other, BST_CHECKED);
}

PrefixSuffixUpdate CPreSufCollDlg::chosenUpdate() const
{
    PrefixSuffixUpdate update;
    update.prefix = GetDlgItemText(Prefix);
    update.suffix = GetDlgItemText(Suffix);
    update.males = IsDlgButtonChecked(UpdateMales);
    update.females = IsDlgButtonChecked(UpdateFemales);
    update.ignoreDeceased = IsDlgButtonChecked(IgnoreDeceased);
    update.ignoreTitled = IsDlgButtonChecked(IgnoreTitled);
    // Without the tick the typed age is ignored and minimumAge keeps the struct's own default.
    if (IsDlgButtonChecked(OnlyAge))
        update.minimumAge = LeadingInteger(GetDlgItemText(Age));
    return update;
}

void CPreSufCollDlg::OnOK()
{
    const QString question = Translate(QStringLiteral("Members"), QStringLiteral("UPDATE_TITLES_PROMPT"));
    if (!CMessageBoxDlg::AskBeforeLoss(this, question))
        return;
    if (!SQLite::Database::IsOpen(database_) || database_->Execute(BuildPrefixSuffixUpdate(chosenUpdate())) != 0)
        return; // one statement: nothing was changed, and the choices stay for another try
    EndDialog(IDOK);
}
