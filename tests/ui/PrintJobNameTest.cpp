// What the print dialog offers when a report is printed to a file: a file
// named after the synagogue and the report, in a folder that exists, though
// the main window's title carries the data file's path and, in Hebrew, a
// direction mark; and the dialog's own words, the program's in Hebrew.
#include "ui/PrintJobName.h"

#include "AppFixture.h"
#include "PrintedWords.h"
#include "TestMainWindow.h"

#include "core/RegisteredMessages.h"
#include "platform/WindowMessages.h"
#include "ui/CPrintInfo.h"
#include "ui/CPrintPreviewDlg.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTabWidget>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTimer>

namespace {

// A report that prints one page with its title.
class OnePageReport : public QWidget, public MessageTarget {
public:
    bool event(QEvent* e) override { return dispatchMessage(e) || QWidget::event(e); }

protected:
    bool OnWindowMessage(UINT message, WPARAM, LPARAM lParam, LRESULT& result) override
    {
        result = 0;
        if (message == WM_PREVIEW_BEGIN_PRINTING)
            reinterpret_cast<CPrintInfo*>(lParam)->SetMaxPage(1);
        return message == WM_PREVIEW_BEGIN_PRINTING || message == WM_PREVIEW_PRINT;
    }
};

struct Language {
    bool hebrew;
    const char* synagogue;
    const char* report; // the report window's title
    const char* file;   // the file name offered
};

class PrintJobNameTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        app->setMainWindow(&mainWindow);
    }
    void TearDown() override
    {
        app->setMainWindow(nullptr);
        AppFixture::TearDown();
    }

    void speak(const Language& language)
    {
        if (language.hebrew)
            useHebrew();
        app->settings.SynagogueName = QString::fromUtf8(language.synagogue);
        const QString mark = language.hebrew ? QStringLiteral("\u200F") : QString();
        mainWindow.window.setWindowTitle(QStringLiteral("%1%2 - Velmora 2 - %1/home/gabbai/data/Velmora2.dat")
                                             .arg(mark, app->settings.SynagogueName));
        report.setWindowTitle(mark + QString::fromUtf8(language.report));
    }

    // Presses Print in the report's preview; the print dialog, the real one,
    // gives the file it offers and then prints into `printInto` (or is
    // cancelled when that is empty).
    QString offeredFile(const QString& printInto = QString())
    {
        QString offered;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* box = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
            ASSERT_NE(box, nullptr);
            offered = box->text();
            if (printInto.isEmpty())
                return dialog->reject();
            box->setText(printInto);
            dialog->accept();
        });
        CPrintPreviewDlg preview(&report);
        EXPECT_TRUE(preview.CreatePreview());
        preview.pressButton(CPrintPreviewDlg::ID_PRINT);
        return offered;
    }

    TestMainWindow mainWindow; // its title names the data file, as the program's does
    OnePageReport report;
};

const Language kLanguages[] = {
    {false, "Ohel Yaakov", "Members Index", "Ohel Yaakov - Members Index.pdf"},
    {true, "אוהל יעקב", "אלפון חברים", "אוהל יעקב - אלפון חברים.pdf"},
};

TEST_F(PrintJobNameTest, OffersAPlainFileNameInTheDocumentsFolderInBothLanguages)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_TRUE(QDir().mkpath(documents));
    for (const Language& language : kLanguages) {
        speak(language);
        const QString offered = offeredFile();
        EXPECT_EQ(QDir(documents).filePath(QString::fromUtf8(language.file)).toStdString(), offered.toStdString());
        EXPECT_FALSE(offered.contains(QStringLiteral("\u200F")));
    }
    QDir(documents).removeRecursively();
    EXPECT_EQ(QDir::home().filePath("Ohel Yaakov - Members Index.pdf").toStdString(),
        OfferedPrintFile("Ohel Yaakov - Members Index").toStdString())
        << "without a documents folder the home folder";
}

// Every word a window shows on its buttons, labels, group boxes, tabs, lists
// and number boxes' units, each once.
QSet<QString> wordsShown(const QWidget& window)
{
    QSet<QString> words;
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        words << button->text();
    for (const QLabel* label : window.findChildren<QLabel*>())
        words << label->text();
    for (const QGroupBox* group : window.findChildren<QGroupBox*>())
        words << group->title();
    for (const QTabWidget* tabs : window.findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i)
            words << tabs->tabText(i);
    for (const QComboBox* list : window.findChildren<QComboBox*>())
        for (int i = 0; i < list->count(); ++i)
            words << list->itemText(i);
    for (const QDoubleSpinBox* number : window.findChildren<QDoubleSpinBox*>())
        words << number->suffix().trimmed();
    return words;
}

// Qt's print dialog, opened by "Print..." in a preview, and its printer's
// properties: where Qt's own Hebrew leaves English or tells the user what to
// do in the masculine, the program's words show; in English, Qt's.
TEST_F(PrintJobNameTest, ThePrintDialogSpeaksTheProgramsWords)
{
    const struct {
        bool properties; // in the printer's properties
        const char* english;
        const char* hebrew;
    } words[] = {
        {false, "&Print", "&הדפסה"},
        {false, "Print all", "הדפסת הכול"},
        {false, "Pages", "עמודים"},
        {false, "Collate", "איסוף עותקים"},
        {false, "Reverse", "בסדר הפוך"},
        {false, "Type:", "סוג:"},
        {false, "Print to File (PDF)", "הדפסה לקובץ (PDF)"},
        {false, "Write PDF file", "כתיבה לקובץ PDF"},
        {false, "Double Sided Printing", "הדפסה דו-צדדית"},
        {false, "Off", "ללא"},
        {false, "Long side binding", "כריכה בצד הארוך"},
        {false, "Short side binding", "כריכה בצד הקצר"},
        {true, "Advanced", "מתקדם"},
        {true, "Print Immediately", "הדפסה מיידית"},
        {true, "Hold Indefinitely", "השהיה ללא הגבלת זמן"},
        {true, "mm", "מ\"מ"},
        {true, "Millimeters (mm)", "מילימטרים (מ\"מ)"},
    };
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.hebrew ? "Hebrew" : "English");
        speak(language);
        // The program's language is in force long before anything prints: the
        // change of language is told to the windows at once, not inside the
        // print dialog, whose buttons would take Qt's plain words again.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        QSet<QString> shown[2];
        bool unitsParted = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            shown[0] = wordsShown(*dialog);
            auto* properties = dialog->findChild<QAbstractButton*>(QStringLiteral("properties"));
            ASSERT_NE(properties, nullptr);
            QTimer::singleShot(0, [&] {
                QWidget* opened = QApplication::activeModalWidget();
                ASSERT_NE(opened, nullptr);
                ASSERT_NE(opened, dialog);
                shown[1] = wordsShown(*opened);
                unitsParted = true;
                for (const QDoubleSpinBox* number : opened->findChildren<QDoubleSpinBox*>())
                    unitsParted = unitsParted && (number->suffix().isEmpty() || number->suffix().startsWith(u' '));
                QMetaObject::invokeMethod(opened, "reject");
            });
            properties->click();
            dialog->reject();
        });
        CPrintPreviewDlg preview(&report);
        ASSERT_TRUE(preview.CreatePreview());
        preview.pressButton(CPrintPreviewDlg::ID_PRINT);
        for (const auto& word : words) {
            const QString expected = QString::fromUtf8(language.hebrew ? word.hebrew : word.english);
            EXPECT_TRUE(shown[word.properties].contains(expected))
                << expected.toStdString() << (word.properties ? " in the properties: " : " in the print dialog: ")
                << QStringList(shown[word.properties].begin(), shown[word.properties].end()).join(" | ").toStdString();
            if (language.hebrew)
                EXPECT_FALSE(shown[word.properties].contains(QString::fromLatin1(word.english))) << word.english;
        }
        // Right to left the unit glued to the number reads as one word ("4.00מ"מ").
        if (language.hebrew)
            EXPECT_TRUE(unitsParted) << "the margins' unit stands apart from their number";
    }
}

TEST_F(PrintJobNameTest, NextOfferIsInTheFolderLastPrintedInto)
{
    speak(kLanguages[1]);
    const QString chosen = data.file("reports/members.pdf");
    ASSERT_TRUE(QDir().mkpath(data.file("reports")));
    offeredFile(chosen);
    const PrintedWords printed = readPdfWords(chosen);
    ASSERT_EQ(1u, printed.pages.size()) << "the dialog's file was printed into";
    EXPECT_TRUE(RunPdfTool("pdfinfo", {chosen}).contains(QStringLiteral("Title:           אוהל יעקב - אלפון חברים\n")))
        << RunPdfTool("pdfinfo", {chosen}).toStdString();
    EXPECT_EQ(data.file(QStringLiteral("reports/") + QString::fromUtf8(kLanguages[1].file)).toStdString(),
        offeredFile().toStdString());

    QDir(data.file("reports")).removeRecursively();
    EXPECT_FALSE(offeredFile().startsWith(data.file("reports"))) << "a folder since removed is not offered";
}

TEST_F(PrintJobNameTest, NamesNoFolderNorInvisibleMarks)
{
    const struct {
        const char* synagogue;
        const char* document;
        const char* name;
    } cases[] = {
        {"Ohel Yaakov", "Members index", "Ohel Yaakov - Members index"},
        {"Ohel Yaakov", "", "Ohel Yaakov"},
        {"", "Members index", "Velmora 2 - Members index"},
        {"Beth El / Ramat Gan", "Receipts 1\\2026", "Beth El - Ramat Gan - Receipts 1-2026"},
        {"\u2067אוהל יעקב\u2069", "\u200Fאלפון\u200E חברים ", "אוהל יעקב - אלפון חברים"},
    };
    for (const auto& c : cases) {
        app->settings.SynagogueName = QString::fromUtf8(c.synagogue);
        EXPECT_EQ(c.name, PrintJobName(QString::fromUtf8(c.document)).toStdString());
    }
}

// Every character FAT and exFAT refuse in a name, and Windows besides.
bool takenByEveryFileSystem(const QString& name)
{
    static const QRegularExpression refused(QStringLiteral("[<>:\"/\\\\|?*\\x00-\\x1F]|[. ]$"));
    return !name.isEmpty() && !refused.match(name).hasMatch();
}

// Whatever a synagogue or a document is called, the file offered for its
// print is one a memory stick or another system takes: the characters they
// refuse give way to the nearest that read alike.
TEST_F(PrintJobNameTest, OffersOnlyNamesEveryFileSystemTakes)
{
    const struct {
        const char* text;
        const char* name;
    } cases[] = {
        {"Year 2026, Parasha: VaYigash", "Year 2026, Parasha - VaYigash"},
        {"Times 10:30", "Times 10-30"},
        {"Beth El | Ramat Gan", "Beth El - Ramat Gan"},
        {"The \"Great\" Synagogue", "The 'Great' Synagogue"},
        {"לוח חוה\"מ סוכות", "לוח חוה\u05F4מ סוכות"},
        {"Who? <all> *members*", "Who all members"},
        {"Line one\nline\ttwo\x01", "Line one line two"},
        {"Ohel Yaakov Inc. ... ", "Ohel Yaakov Inc"},
        {"con", "con_"},
        {"LPT1.backup", "LPT1_.backup"},
        {"Com4", "Com4_"},
        {"COM10", "COM10"},
        {"Console", "Console"},
    };
    for (const auto& c : cases) {
        const QString name = PortableFileName(QString::fromUtf8(c.text));
        EXPECT_EQ(c.name, name.toStdString()) << c.text;
        EXPECT_TRUE(takenByEveryFileSystem(name)) << c.text;
    }
    app->settings.SynagogueName = QStringLiteral("Ohel \"Yaakov\": Ramat Gan");
    const QString offered = OfferedPrintFile(PrintJobName(QStringLiteral("Shabbat sheet: Noach?")));
    EXPECT_EQ("Ohel 'Yaakov' - Ramat Gan - Shabbat sheet - Noach.pdf", QFileInfo(offered).fileName().toStdString());
}

// Two periods' prints of one list never share a name: whole years by their
// numbers, any other period by its days in the user's format.
TEST_F(PrintJobNameTest, ADocumentOfAPeriodIsNamedByItsYearsOrItsDays)
{
    const struct {
        CivilDate from, to;
        const char* name;
    } cases[] = {
        {{1, 1, 2026}, {31, 12, 2026}, "Balance Report 2026"},
        {{1, 1, 2025}, {31, 12, 2026}, "Balance Report 2025-2026"},
        {{1, 1, 2026}, {31, 3, 2026}, "Balance Report 01/01/2026 - 31/03/2026"},
        {{2, 1, 2026}, {31, 12, 2026}, "Balance Report 02/01/2026 - 31/12/2026"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.name, DocumentOfPeriod(QStringLiteral("Balance Report"), c.from, c.to).toStdString());
    app->settings.SynagogueName = QStringLiteral("Ohel Yaakov");
    EXPECT_EQ("Ohel Yaakov - Balance Report 01-01-2026 - 31-03-2026",
        PrintJobName(DocumentOfPeriod(QStringLiteral("Balance Report"), {1, 1, 2026}, {31, 3, 2026})).toStdString())
        << "a file name holds no slashes";
}

} // namespace
