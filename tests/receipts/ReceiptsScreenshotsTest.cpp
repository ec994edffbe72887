// Renders the receipts tab, the receipt look options and one receipt page
// of each layout, in English and in Hebrew, into PNG files for a human look.
// Runs only when VELMORA_SCREENSHOTS names the output folder.
#include "ReceiptsFixture.h"

#include "TestMainWindow.h"
#include "platform/widgets/CColourPicker.h"
#include "receipts/CDesignReceiptsDlg.h"
#include "receipts/CReceiptDesignerDlg.h"
#include "receipts/DesignedReceiptPrintJob.h"
#include "receipts/ITAExportDlg.h"
#include "ui/CPrintInfo.h"

#include <QPainter>

namespace {

// Makes each picture twice, once per language: the test sets up a main window with a logo, and
// shootAll then fills in the receipt settings and goes from the tab through the dialogs to the
// printed pages. Widgets are grabbed as they stand, while pages are painted through a CDC onto a
// white image. The application settings, the logo and the loaded language are shared by these
// steps and have to be in place before a window opens or a page is drawn.
class ReceiptsScreenshots : public ReceiptsFixture {
protected:
    // Creating the folder on each call does no harm, as mkpath also succeeds when it exists.
    // "receipts-tab" with "he" gives receipts-tab-he.png, so the two passes do not overwrite each
    // other.
    QString path(const QString& name, const QString& language) const
    {
        const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
        QDir().mkpath(folder);
        return QDir(folder).filePath(QStringLiteral("%1-%2.png").arg(name, language));
    }
    void shoot(QWidget& widget, const QString& name, const QString& language)
    {
        // Lets pending layout and paint events run first, such as those of a resize just before,
        // so that the grab shows the settled widget.
        QApplication::processEvents();
        EXPECT_TRUE(widget.grab().save(path(name, language)));
    }
    // The first page of the receipts at 100 dots per inch on an A4 sheet.
    void shootPage(int mode, const QString& language)
    {
        app->settings.Receipt_DesignMode = mode;
        QImage sheet(827, 1169, QImage::Format_RGB32);
        sheet.fill(Qt::white);
        // 100 dots per inch is 100 / 0.0254 = 3937 dots per metre; 210 by 297 mm then makes the
        // 827 by 1169 pixels above.
        sheet.setDotsPerMeterX(3937);
        sheet.setDotsPerMeterY(3937);
        {
            // The inner block ends the life of dc before the sheet is saved.
            CDC dc(&sheet);
            CPrintInfo info;
            info.m_bPreview = true;
            // Leaves 20 pixels free on each side: 827 - 40 = 787 and 1169 - 40 = 1129.
            info.m_rectDraw = QRect(20, 20, 787, 1129);
            drawFirstPage(dc, info);
        }
        EXPECT_TRUE(sheet.save(path(QStringLiteral("receipt-layout%1").arg(mode), language)));
    }
    // The export window after a run, and its two summaries as printed.
    void shootOpenFormatExport(const QString& language)
    {
        // The export path is set and its folder made before the dialog is created and Generate is
        // pressed.
        app->settings.ITA_Export_DrivePath = data.file("exports");
        QDir().mkpath(data.file("exports"));
        ITAExportDlg dialog(nullptr, db());
        dialog.Create();
        dialog.pressButton(ITAExportDlg::Generate);
        shoot(dialog, "open-format-export", language);
        dialog.BuildDocumentSummary();
        for (int kind : {0, 1}) {
            QImage sheet(827, 1169, QImage::Format_RGB32);
            sheet.fill(Qt::white);
            sheet.setDotsPerMeterX(3937);
            sheet.setDotsPerMeterY(3937);
            {
                CDC dc(&sheet);
                CPrintInfo info;
                info.m_bPreview = true;
                info.m_rectDraw = QRect(20, 20, 787, 1129);
                if (kind == 0)
                    dialog.DrawDocumentSummaryPage(&dc, &info);
                else
                    dialog.DrawRecordsSummaryPage(&dc, &info);
            }
            EXPECT_TRUE(sheet.save(path(kind == 0 ? "open-format-documents" : "open-format-records", language)));
        }
        dialog.EndDialog(IDCANCEL);
    }
    void shootAll(const QString& language)
    {
        app->settings.SynagogueName = language == "he" ? "אהל משה" : "Ohel Moshe";
        app->settings.Receipt_Address = language == "he" ? "רחוב הרצל 12, חיפה" : "12 Herzl St., Haifa";
        app->settings.Receipt_Assoc = "580012345";
        app->settings.Receipt_NPO = "46";
        app->settings.Receipt_Greeting = language == "he" ? "תזכו למצוות" : "With many thanks";
        app->settings.Receipt_TextAfterReceiptDonation = language == "he" ? "על תרומה" : "for donation";
        app->settings.Receipt_BkColor = RGB(230, 240, 255);
        // Gives the tab a cancelled, unprinted row to show. It runs before the window opens, and
        // again in the second pass, where it sets the same values.
        execute("UPDATE receipts SET cancelled=1, printed=0 WHERE id=3");
        openWindow();
        pane->pressButton(CBkReceiptsDlg::ShowCancelled);
        window->resize(1100, 600);
        shoot(*window, "receipts-tab", language);
        {
            CDesignReceiptsDlg dialog(nullptr, db());
            dialog.Create();
            shoot(dialog, "design-receipts", language);
            dialog.EndDialog(IDCANCEL);
        }
        {
            CReceiptDesignerDlg designer(nullptr, db());
            designer.Create();
            designer.SelectLabel(10);
            shoot(designer, "receipt-designer", language);
            auto* picker = designer.findChild<CColourPicker*>();
            picker->ShowPopup();
            // Without a popup the next line would dereference null, so the assertion leaves
            // shootAll here.
            ASSERT_NE(nullptr, picker->popup());
            shoot(*picker->popup(), "receipt-designer-colours", language);
            // The popup is closed before the dialog that owns its picker ends.
            picker->popup()->cancel();
            designer.EndDialog(IDCANCEL);
        }
        for (int mode : {0, 1, 2, 3})
            shootPage(mode, language);
        shootOpenFormatExport(language);
        // Drops the window before the caller changes the language, so the next pass opens a new
        // one.
        window.reset();
    }
};

TEST_F(ReceiptsScreenshots, BothLanguages)
{
    // An empty value counts as unset here, and the skip comes before any window is made.
    if (qEnvironmentVariableIsEmpty("VELMORA_SCREENSHOTS"))
        GTEST_SKIP() << "VELMORA_SCREENSHOTS is not set";
    TestMainWindow main;
    QImage logo(220, 200, QImage::Format_RGB32);
    // A QImage made from a size holds undefined pixels until it is filled.
    logo.fill(Qt::white);
    {
        QPainter painter(&logo);
        painter.setBrush(QColor(40, 80, 160));
        painter.drawEllipse(QRect(10, 10, 200, 180));
    }
    main.logo = logo;
    app->setMainWindow(&main);
    LoadLanguageFile(program.file("Languages/English.xml"));
    shootAll("en");
    useHebrew();
    shootAll("he");
    // main is a local object, so the application has to let go of its address before the test
    // returns.
    app->setMainWindow(nullptr);
}

} // namespace
