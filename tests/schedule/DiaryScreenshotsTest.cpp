// The diary and a page of its greeting cards, in both languages: nothing cut
// off in the window. With VELMORA_SCREENSHOTS set to a folder the pictures
// are saved there for a human look.
#include "EventsReportFixture.h"

#include "ClippedText.h"
#include "calendar/LocalClock.h"
#include "platform/CDC.h"
#include "schedule/CDiaryDlg.h"
#include "ui/CPrintInfo.h"
#include "ui/CPrintPreviewDlg.h"

#include <QDir>

namespace {

// Fills a small members file in one language, opens the diary on it and checks its window for cut
// text, then prints the greeting cards onto an image and opens their preview. The checks run on
// every run; only the saving of pictures depends on the environment variable.
class DiaryScreenshotsTest : public EventsReportFixture {
protected:
    void save(const QImage& image, const QString& name)
    {
        const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        image.save(folder + "/" + name + ".png");
    }
    void fill(bool hebrew)
    {
        // Today is fixed before the dialog is built, and the dates below fall from 4 to 9 May
        // 2026, close around it.
        LocalClock::setToday(QDate(2026, 5, 6));
        app->settings.SynagogueName = hebrew ? QStringLiteral("אוהל יעקב") : QStringLiteral("Ohel Yaakov");
        auto name = [hebrew](const char* english, const char* inHebrew) {
            return hebrew ? QString::fromUtf8(inHebrew) : QString::fromLatin1(english);
        };
        member(1, name("Dan", "דן"), name("Levi", "לוי"), 0);
        personal(1, PersonalDates::Birthday, civil(4, 5, 2026));
        member(2, name("Gil", "גיל"), name("Adler", "אדלר"), 0, "mitzva='2026-05-09'");
        personal(2, PersonalDates::Birthday, civil(7, 5, 2026));
        member(3, name("Avi", "אבי"), name("Mizrahi", "מזרחי"), 0, "married=1, partner_id=4");
        member(4, name("Rina", "רינה"), name("Mizrahi", "מזרחי"), 1, "married=1, partner_id=3");
        personal(3, PersonalDates::WeddingAnniversary, civil(5, 5, 2026));
        personal(4, PersonalDates::WeddingAnniversary, civil(5, 5, 2026));
    }
    void shootAll(const QString& language)
    {
        fill(language == "he");
        CDiaryDlg dialog(nullptr, &app->database);
        dialog.Create();
        QCoreApplication::processEvents();
        // Joined into one string, so a failure lists the texts that are cut.
        EXPECT_EQ(FindClippedText(&dialog).join('\n').toStdString(), "") << language.toStdString();
        save(dialog.grab().toImage(), "diary-" + language);

        dialog.PrepareCards();
        // The five dates entered by fill() make three rows, so not every date has a row of its
        // own.
        ASSERT_EQ(dialog.cardRows().size(), 3u);
        // A page of A4 at 100 dots per inch.
        QImage page(827, 1169, QImage::Format_RGB32);
        page.fill(Qt::white);
        // 3937 dots per metre times 0.0254 is 100 dots per inch.
        page.setDotsPerMeterX(3937);
        page.setDotsPerMeterY(3937);
        {
            // The device context lives only in this block, so it is gone before the image is
            // saved.
            CDC dc(&page);
            CPrintInfo info;
            info.m_rectDraw = page.rect();
            // The page count is read after this call and before the page is drawn.
            dialog.OnBeginPrinting(&dc, &info);
            EXPECT_EQ(info.GetMaxPage(), 1u);
            dialog.OnPrintPage(&dc, &info);
        }
        save(page, "greeting-cards-" + language);

        ASSERT_TRUE(dialog.preview()->CreatePreview());
        dialog.preview()->resize(900, 700);
        QCoreApplication::processEvents();
        save(dialog.preview()->grab().toImage(), "greeting-cards-preview-" + language);
    }
};

TEST_F(DiaryScreenshotsTest, English) { shootAll("en"); }

TEST_F(DiaryScreenshotsTest, Hebrew)
{
    // shootAll() picks only the data and the picture names by language, so the interface must be
    // switched first.
    useHebrew();
    shootAll("he");
}

} // namespace
