// Renders every page of the settings dialog in English and in Hebrew into PNG
// files for a human look. Runs only when VELMORA_SCREENSHOTS names the output
// folder (scripts/screenshots sets it).
#include "AppFixture.h"

#include "shell/CSettingsMainDlg.h"

#include <QPainter>

namespace {

class CSettingsMainDlgScreenshots : public AppFixture { };

// The language argument goes into the file names, as in settings-db-he.png; the words shown depend
// on the language loaded before the call.
void shoot(AutoOpenDatabase* database, const QString& language)
{
    const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
    QDir().mkpath(folder);
    const char* const pages[] = {"general", "interface", "db", "vek", "email", "reports"};
    for (const char* page : pages) {
        CSettingsMainDlg dialog(nullptr, database);
        // Set before Create(), which opens the dialog on this page.
        dialog.m_strStartPage = QString::fromLatin1(page);
        dialog.Create();
        QApplication::processEvents();
        QImage shot(dialog.size(), QImage::Format_ARGB32_Premultiplied);
        // The picture starts transparent and drawing is clipped to the dialog's mask, so what lies
        // outside a shaped window stays transparent in the PNG. An empty mask means a window
        // without a shape of its own, and then its whole rectangle is drawn.
        shot.fill(Qt::transparent);
        {
            QPainter painter(&shot);
            painter.setClipRegion(dialog.mask().isEmpty() ? QRegion(dialog.rect()) : dialog.mask());
            painter.drawPixmap(0, 0, dialog.grab());
        }
        const QString path
            = QDir(folder).filePath(QStringLiteral("settings-%1-%2.png").arg(QString::fromLatin1(page), language));
        EXPECT_TRUE(shot.save(path)) << path.toStdString();
        dialog.EndDialog(IDCANCEL);
    }
}

TEST_F(CSettingsMainDlgScreenshots, EveryPageInBothDirections)
{
    if (qEnvironmentVariableIsEmpty("VELMORA_SCREENSHOTS"))
        GTEST_SKIP() << "VELMORA_SCREENSHOTS is not set";
    LoadLanguageFile(program.file("Languages/English.xml"));
    shoot(&app->database, QStringLiteral("en"));
    useHebrew();
    shoot(&app->database, QStringLiteral("he"));
}

} // namespace
