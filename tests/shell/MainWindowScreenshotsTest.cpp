// Renders the main window and its companions in both languages. With
// VELMORA_SCREENSHOTS set to a folder the pictures are saved there for a human look.
#include "AppFixture.h"

#include "shell/CAboutDlg.h"
#include "shell/CBackupsDlg.h"
#include "shell/CPasswordSettingsDlg.h"
#include "shell/CVelmo2Dlg.h"

namespace {

// Creates, paints and grabs four dialogs in turn; the sole check is that each picture is wider
// than 100 pixels, so their looks are left to the eye. The language given to shootAll picks just
// the synagogue's name and the file suffix, as in main-he.png, so a test must switch the interface
// itself beforehand.
class MainWindowScreenshotsTest : public AppFixture {
protected:
    void shoot(Dialog& dialog, const QString& name)
    {
        dialog.Create();
        // Lets events already queued by the creation run before the grab.
        QCoreApplication::processEvents();
        const QImage image = dialog.grab().toImage();
        EXPECT_GT(image.width(), 100) << name.toStdString();
        const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            image.save(folder + "/" + name + ".png");
        }
    }
    void shootAll(const QString& language)
    {
        app->settings.SynagogueName = language == "he" ? QStringLiteral("אוהל יעקב") : QStringLiteral("Ohel Yaakov");
        app->settings.Synagogue_Format = 2;
        CVelmo2Dlg main;
        app->setMainWindow(&main);
        shoot(main, "main-" + language);
        CAboutDlg about;
        shoot(about, "about-" + language);
        CPasswordSettingsDlg password;
        password.settings = &app->settings;
        shoot(password, "password-" + language);
        QDir().mkpath(data.file("Backups"));
        // Opening for writing creates an empty file, which the temporary QFile closes as the
        // statement ends; the folder must exist by then.
        QFile(data.file("Backups/2025_01_02_03_04_05.dat")).open(QIODevice::WriteOnly);
        QFile(data.file("Backups/2024_11_20_18_00_00.dat")).open(QIODevice::WriteOnly);
        CBackupsDlg backups;
        backups.settings = &app->settings;
        shoot(backups, "backups-" + language);
        // The window is a local, so the application lets go of it before it is destroyed on
        // return.
        app->setMainWindow(nullptr);
    }
};

TEST_F(MainWindowScreenshotsTest, English) { shootAll("en"); }

TEST_F(MainWindowScreenshotsTest, Hebrew)
{
    useHebrew();
    shootAll("he");
}

} // namespace
