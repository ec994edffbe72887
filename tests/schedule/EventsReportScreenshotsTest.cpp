// The events report window and both layouts of its pages, in both
// languages: nothing cut off in the window. With VELMORA_SCREENSHOTS set to
// a folder the pictures are saved there for a human look.
#include "EventsReportFixture.h"

#include "ClippedText.h"
#include "calendar/LocalClock.h"
#include "platform/CDC.h"
#include "schedule/CEventsReportDlg.h"
#include "schedule/EventsReportPages.h"
#include "ui/CPrintPreviewDlg.h"

#include <QDir>

namespace {

using D = CEventsReportDlg;

// Fills a year of members with events, opens the report window on it and checks that no text in
// the window is cut off. The same window then builds the Shabbat and the year report, whose pages
// are drawn straight into images, and last its print preview is grabbed. The pages and the preview
// are only drawn and saved; the one check on texts is made on the window itself.
class EventsReportScreenshotsTest : public EventsReportFixture {
protected:
    void save(const QImage& image, const QString& name)
    {
        // Without the variable only the writing of files is skipped: the windows and pages are
        // still built and drawn, so the checks run either way.
        const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        image.save(folder + "/" + name + ".png");
    }
    void fill(bool hebrew)
    {
        LocalClock::setToday(QDate(2026, 5, 6));
        app->settings.SynagogueName = hebrew ? QStringLiteral("אוהל יעקב") : QStringLiteral("Ohel Yaakov");
        const QStringList first = hebrew ? QStringList {"דן", "אלי", "גד", "שרה", "יוסף", "רינה"}
                                         : QStringList {"Dan", "Eli", "Gad", "Sara", "Yosef", "Rina"};
        const QStringList last = hebrew ? QStringList {"לוי", "כהן", "מזרחי", "פרץ"}
                                        : QStringList {"Levi", "Cohen", "Mizrahi", "Peretz"};
        const qint64 kinds[] = {PersonalDates::Birthday, PersonalDates::Obligation, PersonalDates::WeddingAnniversary};
        int id = 1;
        // Three rows a week through the year, so that the year layout fills its columns.
        for (HebrewDate day = civil(6, 9, 2025); day < civil(10, 9, 2026); day = AddHebrewDays(day, 2)) {
            // Names are picked by remainders of the id, so member 1 is Eli Cohen, and a pair of
            // names comes again after 12 members.
            member(id, first[id % first.size()], last[id % last.size()], 0,
                "married=1, birth='" + bornYearsBefore(day, 20 + id % 50) + "', wedding='" + bornYearsBefore(day, 1 + id % 30) + "'");
            // The description goes with remainder 1, which is also the Obligation entry of kinds;
            // reordering kinds would put the memorial on another event.
            personal(id, kinds[id % 3], day, id % 3 == 1 ? (hebrew ? "אזכרה לאביו" : "memorial of his father") : QString());
            ++id;
        }
    }
    void shootAll(const QString& language)
    {
        fill(language == "he");
        CEventsReportDlg dialog(nullptr, &app->database);
        dialog.SetHebrewDate(civil(9, 5, 2026));
        dialog.Create();
        QCoreApplication::processEvents();
        // Joining the texts found and comparing with an empty string makes a failure print the
        // very texts that are cut off.
        EXPECT_EQ(FindClippedText(&dialog).join('\n').toStdString(), "") << language.toStdString();
        save(dialog.grab().toImage(), "events-report-" + language);

        // The year must stay last: the preview below is created from whatever report the window
        // built last.
        const struct {
            int type;
            int period;
            const char* name;
        } layouts[] = {{D::TypeBoth, D::OneShabbat, "shabbat"}, {D::TypeBoth, D::HebrewYear, "year"}};
        for (const auto& layout : layouts) {
            dialog.pressButton(layout.type);
            dialog.pressButton(layout.period);
            dialog.BuildReport();
            // A page of A4 at 100 dots per inch.
            QImage page(827, 1169, QImage::Format_RGB32);
            // A new QImage holds undefined pixels, so the white has to be laid down before
            // drawing.
            page.fill(Qt::white);
            // QImage counts dots per metre: 100 / 0.0254 is about 3937.
            page.setDotsPerMeterX(3937);
            page.setDotsPerMeterY(3937);
            {
                // The inner block ends the device context before the image is saved.
                CDC dc(&page);
                DrawEventReportPage(&dc, page.rect().adjusted(40, 40, -40, -40), 1, dialog.report(), dialog.pageLayout());
            }
            save(page, QStringLiteral("events-report-%1-%2").arg(layout.name, language));
        }
        // The year report as the print preview shows it.
        dialog.CreatePreview();
        ASSERT_TRUE(dialog.preview()->CreatePreview());
        dialog.preview()->resize(900, 700);
        QCoreApplication::processEvents();
        save(dialog.preview()->grab().toImage(), "events-report-preview-" + language);
    }
};

TEST_F(EventsReportScreenshotsTest, English) { shootAll("en"); }

TEST_F(EventsReportScreenshotsTest, Hebrew)
{
    // The language is switched before the window is created; the argument of shootAll only picks
    // the names filled in and the file names.
    useHebrew();
    shootAll("he");
}

} // namespace
