#include "shell/CPasswordSettingsDlg.h"

#include "ui/CMessageBoxDlg.h"
#include "core/LanguageDocument.h"
#include "settings/Velmo2Settings.h"
#include "ui/DialogTemplates.h"
#include "shell/SaveSettingsOrTell.h"
#include "ui/EntryAmount.h"
#include "ui_CPasswordSettingsDlg.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

#include <algorithm>

namespace {

// Stands for the stored password in both fields: it cannot be typed, so
// fields that still hold it were left alone and the password stays.
const QString unchangedPassword = QStringLiteral("\x01\x01\x01\x01\x01\x01\x01\x01");

} // namespace

CPasswordSettingsDlg::CPasswordSettingsDlg(QWidget* parent)
    : CSKDialog(DialogTemplates::CPasswordSettingsDlg, parent), ui_(std::make_unique<Ui::CPasswordSettingsDlg>())
{
    ui_->setupUi(body());
    ui_->idleSecondsEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), ui_->idleSecondsEdit));
}

CPasswordSettingsDlg::~CPasswordSettingsDlg() = default;

QString CPasswordSettingsDlg::PasswordProblem(const QString& password, const QString& confirmation)
{
    if (password != confirmation)
        return Translate(QStringLiteral("Security"), QStringLiteral("ASK_PASSWORD_DO_NOT_MATCH"));
    if (password != unchangedPassword && password.trimmed() != password)
        return Translate(QStringLiteral("Security"), QStringLiteral("PASSWORD_BLANKS"));
    return {};
}

CPasswordSettingsDlg::IdleReading CPasswordSettingsDlg::ReadIdleSeconds(const QString& typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {0, {}};
    bool whole = false;
    const int seconds = text.toInt(&whole);
    // "-5" or a number too large to read would otherwise be taken as 0 and
    // switch the lock off without a word.
    if (!whole || seconds < 0 || seconds > Velmo2Settings::LongestIdleSeconds
        || !std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); }))
        return {-1, Translate(QStringLiteral("Security"), QStringLiteral("IDLE_TIME_NOT_SECONDS"))};
    if (seconds > 0 && seconds < ShortestIdleSeconds)
        return {-1, Translate(QStringLiteral("Security"), QStringLiteral("IDLE_TIME_TOO_SHORT"))};
    return {seconds, {}};
}

bool CPasswordSettingsDlg::OnInitDialog()
{
    SetSkin(1);
    // The stored password is a hash and is never shown; the fields stand for it.
    const bool hasPassword = settings && settings->HasIdlePassword();
    ShowDlgItem(CurrentPassword, hasPassword);
    ui_->currentPasswordLabel->setVisible(hasPassword);
    SetDlgItemText(Password, hasPassword ? unchangedPassword : QString());
    SetDlgItemText(Confirmation, hasPassword ? unchangedPassword : QString());
    SetDlgItemText(IdleSeconds, QString::number(settings ? settings->IdleLockSeconds() : 0));
    return true;
}

bool CPasswordSettingsDlg::changesSettings(const QString& password, int idleSeconds) const
{
    return password != unchangedPassword || idleSeconds != settings->IdleLockSeconds();
}

// The password that opens the program after OK: the stored one while its
// stand-in is left, otherwise the one typed.
bool CPasswordSettingsDlg::passwordInForce(const QString& password) const
{
    if (password == unchangedPassword)
        return settings && settings->HasIdlePassword();
    return !password.isEmpty();
}

// No lock while a password guards the start: said, and asked, when the time
// was emptied rather than set to 0; No goes back to the field.
bool CPasswordSettingsDlg::emptiedTimeAccepted(const QString& password)
{
    if (!GetDlgItemText(IdleSeconds).trimmed().isEmpty() || !passwordInForce(password))
        return true;
    if (CMessageBoxDlg::AskBeforeLoss(
            this, Translate(QStringLiteral("Security"), QStringLiteral("IDLE_TIME_EMPTY_PROMPT"))))
        return true;
    item(IdleSeconds)->setFocus();
    return false;
}

void CPasswordSettingsDlg::refuse(const QString& why, int field)
{
    CMessageBoxDlg(nullptr).Show(why, QString(), CMessageBoxDlg::Ok);
    auto* edit = static_cast<QLineEdit*>(item(field));
    edit->clear();
    edit->setFocus();
    edit->selectAll();
}

void CPasswordSettingsDlg::OnOK()
{
    const QString password = GetDlgItemText(Password);
    const QString confirmation = GetDlgItemText(Confirmation);
    const IdleReading idle = ReadIdleSeconds(GetDlgItemText(IdleSeconds));
    if (!idle.refusal.isEmpty()) {
        // Kept as typed, to be corrected.
        QWidget* field = item(IdleSeconds);
        field->setFocus();
        ShowEntryBalloon(field, idle.refusal, 8000);
        return;
    }
    const int idleSeconds = idle.seconds;
    if (settings && settings->HasIdlePassword() && changesSettings(password, idleSeconds)
        && !settings->CheckIdlePassword(GetDlgItemText(CurrentPassword))) {
        refuse(Translate(QStringLiteral("Security"), QStringLiteral("CURRENT_PASSWORD_WRONG")), CurrentPassword);
        return;
    }
    if (const QString problem = PasswordProblem(password, confirmation); !problem.isEmpty()) {
        refuse(problem, Confirmation);
        return;
    }
    if (!emptiedTimeAccepted(password))
        return;
    if (settings) {
        const Velmo2Settings before = *settings;
        settings->IdleTimeOut = idleSeconds;
        if (password != unchangedPassword)
            settings->SetIdlePassword(password);
        // A password that is not stored would leave the program open at the
        // next start: OK must not pretend otherwise.
        if (!SaveSettingsOrTell(this)) {
            *settings = before;
            return;
        }
    }
    EndDialog(IDOK);
}
