#include "AppFixture.h"

#include "settings/Velmo2Settings.h"
#include "shell/CPasswordSettingsDlg.h"

namespace {

class CPasswordSettingsDlgTest : public AppFixture { };

TEST_F(CPasswordSettingsDlgTest, PasswordRules)
{
    EXPECT_EQ(CPasswordSettingsDlg::PasswordProblem("Secret", "Secret"), "");
    EXPECT_EQ(CPasswordSettingsDlg::PasswordProblem("", ""), "") << "no password";
    EXPECT_EQ(
        CPasswordSettingsDlg::PasswordProblem("Secret", "secret"), Translate("Security", "ASK_PASSWORD_DO_NOT_MATCH"));
    EXPECT_EQ(CPasswordSettingsDlg::PasswordProblem(" Secret", " Secret"), Translate("Security", "PASSWORD_BLANKS"));
    EXPECT_EQ(CPasswordSettingsDlg::PasswordProblem("   ", "   "), Translate("Security", "PASSWORD_BLANKS"));
    EXPECT_EQ(CPasswordSettingsDlg::PasswordProblem("two words", "two words"), "");
}

TEST_F(CPasswordSettingsDlgTest, StoredPasswordIsNeverShownAndStaysWhenUntouched)
{
    app->settings.SetIdlePassword("Secret");
    const QString stored = app->settings.IdlePassword;
    CPasswordSettingsDlg dialog;
    dialog.settings = &app->settings;
    dialog.Create();
    EXPECT_NE(dialog.GetDlgItemText(CPasswordSettingsDlg::Password), "Secret");
    EXPECT_NE(dialog.GetDlgItemText(CPasswordSettingsDlg::Password), stored);
    dialog.SetDlgItemText(CPasswordSettingsDlg::IdleSeconds, "90");
    dialog.pressButton(IDOK);
    EXPECT_EQ(dialog.endResult(), IDOK);
    EXPECT_EQ(app->settings.IdlePassword, stored);
    EXPECT_EQ(app->settings.IdleTimeOut, 90);
}

TEST_F(CPasswordSettingsDlgTest, MismatchKeepsTheDialogOpen)
{
    CPasswordSettingsDlg dialog;
    dialog.settings = &app->settings;
    dialog.Create();
    dialog.SetDlgItemText(CPasswordSettingsDlg::Password, "Secret");
    dialog.SetDlgItemText(CPasswordSettingsDlg::Confirmation, "SECRET");
    Dialog::answerNextModal(IDOK);
    dialog.pressButton(IDOK);
    EXPECT_FALSE(dialog.isEnded());
    EXPECT_EQ(Dialog::lastShownText(), Translate("Security", "ASK_PASSWORD_DO_NOT_MATCH"));
    EXPECT_EQ(dialog.GetDlgItemText(CPasswordSettingsDlg::Confirmation), "");
    EXPECT_FALSE(app->settings.HasIdlePassword());

    dialog.SetDlgItemText(CPasswordSettingsDlg::Confirmation, "Secret");
    dialog.SetDlgItemText(CPasswordSettingsDlg::IdleSeconds, "");
    dialog.pressButton(IDOK);
    EXPECT_TRUE(dialog.isEnded());
    EXPECT_TRUE(app->settings.CheckIdlePassword("Secret"));
    EXPECT_FALSE(app->settings.CheckIdlePassword("secret"));
    EXPECT_EQ(app->settings.IdleTimeOut, 0);
}

} // namespace
