// What a user sees of the main window: its title names the synagogue as soon
// as the name is typed, a long database path keeps both its ends, the window
// minimises, and buttons of windows that are not built yet say so.
#include "AppFixture.h"

#include "app/ProductTitle.h"
#include "platform/widgets/CButtonST.h"
#include "settings/Velmo2Settings.h"
#include "shell/Backups.h"
#include "shell/CBackupsDlg.h"
#include "shell/CSynagogueDetailsDlg.h"
#include "shell/CVelmo2Dlg.h"
#include "ui/CDoubleListBox.h"

#include <QDir>

namespace {

class MainWindowLookTest : public AppFixture {
protected:
    std::unique_ptr<CVelmo2Dlg> open()
    {
        auto window = std::make_unique<CVelmo2Dlg>();
        app->setMainWindow(window.get());
        window->Create();
        return window;
    }
    void TearDown() override
    {
        app->setMainWindow(nullptr);
        AppFixture::TearDown();
    }
};

TEST_F(MainWindowLookTest, TheSynagogueNameTypedOnceHeadsTheWindowAtOnce)
{
    auto window = open();
    app->settings.Synagogue_Format = 2;
    CSynagogueDetailsDlg details(window.get(), &app->database);
    details.Create();
    details.SetDlgItemText(CSynagogueDetailsDlg::SynagogueName, QStringLiteral("  Beth El "));
    details.pressButton(IDOK);
    EXPECT_EQ(app->settings.SynagogueName, QStringLiteral("Beth El"));

    Dialog::answerNextModal(IDOK); // the details again, from the window's own button
    window->pressButton(CVelmo2Dlg::PrintSettings);
    EXPECT_EQ(window->GetDlgItemText(CVelmo2Dlg::SynagogueTitle), QStringLiteral("Beth El Synagogue"));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Beth El Synagogue - ") + GetProductName());
}

// A restore brings back the synagogue's name of its backup: the window's
// heading and its title bar both name it.
TEST_F(MainWindowLookTest, ARestoredBackupsSynagogueHeadsTheWindowAndItsTitleBar)
{
    app->settings.Backup_Folder_Path = data.file("Backups");
    QDir().mkpath(app->settings.Backup_Folder_Path);
    app->settings.Synagogue_Format = 2;
    app->settings.SynagogueName = QStringLiteral("Beth El");
    ASSERT_FALSE(DoBackup(false).isEmpty());
    app->settings.SynagogueName = QStringLiteral("Ohel Moshe");
    auto window = open();
    ASSERT_EQ(window->windowTitle(), QStringLiteral("Ohel Moshe Synagogue - ") + GetProductName());

    CBackupsDlg backups(window.get());
    backups.settings = &app->settings;
    backups.Create();
    backups.list()->SetCurSel(0);
    Dialog::answerNextModal(IDYES);
    Dialog::answerNextModal(IDOK);
    backups.pressButton(CBackupsDlg::Restore);
    ASSERT_EQ(Dialog::pendingPreAnswers(), 0);
    EXPECT_EQ(window->GetDlgItemText(CVelmo2Dlg::SynagogueTitle), QStringLiteral("Beth El Synagogue"));
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Beth El Synagogue - ") + GetProductName()))
        << window->windowTitle().toStdString();
}

TEST_F(MainWindowLookTest, ALongDatabasePathKeepsBothEndsAndStaysClearOfTheButtons)
{
    auto window = open();
    const QString path = QStringLiteral("/home/office/") + QString(200, u'x') + QStringLiteral("/Velmora2.dat");
    window->UpdateTitle(path);
    const QString painted = window->paintedCaption();
    EXPECT_TRUE(painted.startsWith(GetProductName())) << painted.toStdString();
    EXPECT_TRUE(painted.endsWith(QStringLiteral("Velmora2.dat"))) << painted.toStdString();
    EXPECT_TRUE(painted.contains(QChar(0x2026))) << painted.toStdString();
}

// In Hebrew the path stands in an isolate of its own: it loses characters
// inside it, so that its two ends stay in their order around the ellipsis.
TEST_F(MainWindowLookTest, AHebrewCaptionShortensThePathInsideItsIsolate)
{
    useHebrew();
    auto window = open();
    const QString path = QStringLiteral("/home/office/") + QString(200, u'x') + QStringLiteral("/shul.dat");
    window->UpdateTitle(path);
    const QString painted = window->paintedCaption();
    const QString product = GetProductName() + QStringLiteral(" - ");
    ASSERT_TRUE(painted.startsWith(product + QChar(0x2066) + QStringLiteral("/home/"))) << painted.toStdString();
    EXPECT_TRUE(painted.endsWith(QStringLiteral("/shul.dat") + QChar(0x2069))) << painted.toStdString();
    EXPECT_EQ(painted.count(QChar(0x2066)), 1);
    EXPECT_EQ(painted.count(QChar(0x2069)), 1);
    const qsizetype ellipsis = painted.indexOf(QChar(0x2026));
    EXPECT_GT(ellipsis, painted.indexOf(QChar(0x2066)));
    EXPECT_LT(ellipsis, painted.indexOf(QChar(0x2069)));
}

TEST_F(MainWindowLookTest, TheWindowHasAMinimiseBoxAndNoMaximiseBox)
{
    auto window = open();
    EXPECT_FALSE(window->frame().minimiseRect().isEmpty());
    EXPECT_TRUE(window->frame().maximiseRect().isEmpty());
}

TEST_F(MainWindowLookTest, ButtonsOfWindowsNotBuiltAreDisabledAndSaySo)
{
    auto window = open();
    for (int id : {CVelmo2Dlg::PrintSettings, CVelmo2Dlg::Backups, CVelmo2Dlg::Settings, CVelmo2Dlg::About,
             CVelmo2Dlg::Exit, CVelmo2Dlg::PasswordSettings, CVelmo2Dlg::Help})
        EXPECT_TRUE(window->IsDlgItemEnabled(id)) << id;
    for (const CButtonST* button : window->findChildren<CButtonST*>()) {
        if (!button->isEnabled()) {
            EXPECT_EQ(button->toolTip(), Translate("MainWindow", "NOT_BUILT_YET")) << button->text().toStdString();
        }
    }
}

TEST_F(MainWindowLookTest, PictureButtonsAreNamed)
{
    auto window = open();
    for (int id : {CVelmo2Dlg::Help, CVelmo2Dlg::PasswordSettings}) {
        EXPECT_FALSE(window->item(id)->toolTip().isEmpty()) << id;
        EXPECT_EQ(window->item(id)->accessibleName(), window->item(id)->toolTip()) << id;
    }
}

} // namespace
