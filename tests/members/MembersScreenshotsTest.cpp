// Renders the members' windows in both languages. With VELMORA_SCREENSHOTS set
// to a folder the pictures are saved there for a human look.
#include "MembersFixture.h"

#include "members/CPreSufCollDlg.h"

#include <QAbstractButton>
#include <QLabel>

namespace {

class MembersScreenshotsTest : public MembersFixture {
protected:
    void shoot(Dialog& dialog, const QString& name)
    {
        dialog.Create();
        QCoreApplication::processEvents();
        const QImage image = dialog.grab().toImage();
        EXPECT_GT(image.width(), 100) << name.toStdString();
        expectTextsFit(dialog, name);
        const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            image.save(folder + "/" + name + ".png");
        }
    }
    // Every caption fits its control.
    void expectTextsFit(Dialog& dialog, const QString& name)
    {
        for (QLabel* label : dialog.findChildren<QLabel*>())
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
                << name.toStdString() << ": " << label->text().toStdString();
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
            EXPECT_LE(button->sizeHint().width(), button->width() + 2)
                << name.toStdString() << ": " << button->text().toStdString();
    }
    void shootAll(const QString& language)
    {
        CPreSufCollDlg titles(nullptr, db);
        shoot(titles, "presuf-" + language);
        EXPECT_EQ(titles.windowTitle(),
            language == "he" ? QStringLiteral("עדכון תארים לפני השם ואחריו לכל המתפללים")
                             : QStringLiteral("Update Prefixes & Suffixes for ALL members"));
    }
};

TEST_F(MembersScreenshotsTest, English) { shootAll("en"); }

TEST_F(MembersScreenshotsTest, Hebrew)
{
    useHebrew();
    shootAll("he");
}

} // namespace
