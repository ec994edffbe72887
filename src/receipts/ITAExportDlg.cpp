/*
 * Drives the tax export dialog: the user picks a period and an output folder, then either
 * generates the export files or previews a summary of the period's receipts. Generating puts a
 * fresh ITAOpenFormatHelper in m_writer, fills its header, lets OpenFormatExport write the records
 * through it and zips the data file; a failure removes what was written. The summary counts
 * receipts straight from the database into m_documents and writes no files. Both reports share one
 * preview window, which calls back with print messages, and m_reportKind decides which page those
 * messages draw. The header in m_writer feeds the files, the folder name and the reports alike.
 */
#include "receipts/ITAExportDlg.h"

#include "app/CVelmo2App.h"
#include "bookkeeping/PaymentMeans.h"
#include "calendar/CivilDateFormat.h"
#include "core/AutoOpenDatabase.h"
#include "core/DirectionalIsolate.h"
#include "core/LanguageDocument.h"
#include "core/RegisteredMessages.h"
#include "core/SQLiteDatabase.h"
#include "platform/FormatC.h"
#include "platform/widgets/CButtonST.h"
#include "platform/widgets/FooButton.h"
#include "receipts/IsraelTaxApiConfig.h"
#include "receipts/OpenFormatExport.h"
#include "receipts/OpenFormatFields.h"
#include "receipts/OpenFormatFolder.h"
#include "receipts/OpenFormatSummaryPage.h"
#include "receipts/ZipDataFile.h"
#include "ui/BrowseForFolder.h"
#include "ui/CEditDate.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/CPrintInfo.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/ApplyPageMargins.h"
#include "ui/ListHelpers.h"
#include "ui/PeriodDateField.h"
#include "ui_ITAExportDlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QScrollBar>

#include <utility>

namespace {

// The language section that text() and the longer messages below look their keys up in.
const QString Section = QStringLiteral("ITAOpenFormatExport");

QString text(const char* key) { return Translate(Section, QLatin1String(key)); }

// Settings 1 and 2 both give USD and 3 gives EUR; anything else, 0 and unknown values included,
// falls back to ILS.
QString currencyCode(int currencyType)
{
    switch (currencyType) {
    case 1:
    case 2: return QStringLiteral("USD");
    case 3: return QStringLiteral("EUR");
    default: return QStringLiteral("ILS");
    }
}

// The rows of the document summary, in print order. BuildDocumentSummary counts only into 400 and
// 405; the other types still get their row, without documents. A type counted there but absent
// from this list would not be printed.
const int DocumentTypes[] = {100, 200, 205, 210, 300, 305, 310, 320, 330, 340, 345, 400, 405, 406, 410, 420, 500,
    600, 610, 700, 710, 800, 810, 820, 830, 840, 900, 910};

} // namespace

// The writer exists from the start, not only from the first export, because the document summary
// fills and reads its header even when nothing has been generated yet. The connection is only
// borrowed and may be null.
ITAExportDlg::ITAExportDlg(QWidget* parent, SQLite::Database* db)
    : CSKDialog(DialogTemplates::ITAExportDlg, parent), ui_(std::make_unique<Ui::ITAExportDlg>()), m_db(db),
      m_writer(std::make_unique<ITAOpenFormatHelper>())
{
    ui_->setupUi(body());
    setWindowTitle(body()->windowTitle());
    onCommand(Generate, &ITAExportDlg::OnGenerate);
    onCommand(ChooseFolder, &ITAExportDlg::OnChooseDrive);
    onCommand(ValidationOutput, &ITAExportDlg::OnValidationOutput);
    onCommand(RecordsReport, &ITAExportDlg::OnRecordsReport);
    onCommand(PickFrom, [this] { pickInto(FromDate, m_from); });
    onCommand(PickTo, [this] { pickInto(ToDate, m_to); });
    connect(ui_->fromDateEdit, &CEditDate::editingFinished, this, [this] { readDates(ui_->fromDateEdit); });
    connect(ui_->toDateEdit, &CEditDate::editingFinished, this, [this] { readDates(ui_->toDateEdit); });
    // The preview sends its device and page record as the two message parameters, so the casts
    // here must match what it packs into them.
    onMessage(WM_PREVIEW_BEGIN_PRINTING, [this](WPARAM dc, LPARAM info) -> LRESULT {
        OnBeginPrinting(reinterpret_cast<CDC*>(dc), reinterpret_cast<CPrintInfo*>(info));
        return 0;
    });
    onMessage(WM_PREVIEW_PRINT, [this](WPARAM dc, LPARAM info) -> LRESULT {
        OnPrintPage(reinterpret_cast<CDC*>(dc), reinterpret_cast<CPrintInfo*>(info));
        return 0;
    });
}

ITAExportDlg::~ITAExportDlg() = default;

// The period starts out as the whole current year, 1 January to 31 December. The button for the
// records report stays hidden until an export has succeeded, since that report prints the counts
// of a finished run.
bool ITAExportDlg::OnInitDialog()
{
    SetSkin(1);
    for (CButtonST* button : body()->findChildren<CButtonST*>())
        button->SetFaceColor(backgroundColor());
    for (FooButton* picker : {ui_->pickFromButton, ui_->pickToButton}) {
        picker->SetFaceColor(backgroundColor());
        picker->SetBitmapResource(105, RGB(255, 0, 255));
    }
    SetDlgItemText(OutputFolder, OpenFormatBaseFolder(AfxGetApp()->settings.ITA_Export_DrivePath));
    ShowDlgItem(RecordsReport, false);
    ApplyDateFormat(ui_->fromDateEdit);
    ApplyDateFormat(ui_->toDateEdit);
    const int year = LocalClock::today().year();
    m_from = CivilDate(1, 1, year);
    m_to = CivilDate(31, 12, year);
    showDates();
    return true;
}

void ITAExportDlg::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the focused button, as the space bar does, and never "Back".
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (auto* button = qobject_cast<QAbstractButton*>(focusWidget()))
            button->click();
        // Enter stops here even when the focus is on no button, for example in a date field;
        // passing it on would let the base dialog act on it.
        return;
    }
    CSKDialog::keyPressEvent(event);
}

void ITAExportDlg::showDates()
{
    ui_->fromDateEdit->SetDate(m_from.day, m_from.month, m_from.year);
    ui_->toDateEdit->SetDate(m_to.day, m_to.month, m_to.year);
}

// The argument is the field the user has just finished with, or null when the period is read
// without one having been left.
void ITAExportDlg::readDates(CEditDate* left)
{
    TakePeriod({ui_->fromDateEdit, ui_->toDateEdit}, left, m_from, m_to, PeriodShows::Nothing);
}

// Takes the period from the fields into m_from and m_to. Both command handlers call it first and
// give up on true, so that neither works on a period the fields do not show.
bool ITAExportDlg::periodRefused()
{
    return TakeShownPeriod({ui_->fromDateEdit, ui_->toDateEdit}, m_from, m_to) == ShownPeriod::Refused;
}

// The date comes by value, so it stays as it was at the press of the button while readDates may
// overwrite m_from and m_to. The picked field is handed on as the one just left.
void ITAExportDlg::pickInto(int editId, CivilDate date)
{
    PickDateIntoEdit(this, editId, date);
    readDates(editId == FromDate ? ui_->fromDateEdit : ui_->toDateEdit);
}

void ITAExportDlg::OnChooseDrive()
{
    QString folder = GetDlgItemText(OutputFolder);
    if (!BrowseForFolder(this, false, false, folder, text("SELECT_DRIVE"), folder))
        return;
    // The setting keeps the folder as chosen, while the field shows what OpenFormatBaseFolder
    // makes of it. The export derives its base from the setting in the same way, so field and
    // export agree.
    AfxGetApp()->settings.ITA_Export_DrivePath = folder;
    SetDlgItemText(OutputFolder, OpenFormatBaseFolder(folder));
}

// Replacing the whole text puts the view back at the top, hence the scroll to the end after each
// line.
void ITAExportDlg::AppendLog(const QString& line)
{
    ui_->logEdit->setPlainText(ui_->logEdit->toPlainText() + line + QStringLiteral("\n"));
    ui_->logEdit->verticalScrollBar()->setValue(ui_->logEdit->verticalScrollBar()->maximum());
}

// Copies the settings, the tax configuration and the held period into the current writer's header.
// The period must have been read from the fields before, and the writer must already be the one
// meant for the run.
void ITAExportDlg::FillHeader()
{
    const Velmo2Settings& settings = AfxGetApp()->settings;
    const IsraelTaxApiConfig config = IsraelTaxApiConfig::Load();
    // The clock is read once, and the date, hour and minute below all come from this value. The
    // run's folder name and the "exported with" line use them too, so they cannot differ by a
    // minute.
    const QDateTime now(LocalClock::today(), QTime::currentTime());
    OpenFormatHeader& header = m_writer->header;
    // Only the digits: the number names the output folder, so no other
    // character of the setting may reach the path.
    header.businessTaxNumber = KeepDigits(settings.Receipt_Assoc);
    // Zero or less means no registration number. The empty text makes runExport log a notice and
    // exportedUsing choose the wording without a number.
    header.softwareRegistrationNumber = config.softwareNumber > 0 ? QString::number(config.softwareNumber) : QString();
    header.softwareName = Translate(QStringLiteral("Global"), QStringLiteral("SOFTWARE_NAME"));
    header.softwareVersion = QCoreApplication::applicationVersion();
    header.softwareMakerTaxNumber = KeepDigits(config.makerTaxNumber);
    header.softwareMakerName = Translate(QStringLiteral("Global"), QStringLiteral("VENDOR_NAME"));
    header.businessName = settings.SynagogueName;
    header.businessStreet = settings.Receipt_Address;
    header.rangeStart = m_from;
    header.rangeEnd = m_to;
    header.processDate = CivilDate(now.date().day(), now.date().month(), now.date().year());
    header.processHour = now.time().hour();
    header.processMinute = now.time().minute();
    header.hebrew = LanguageDocument::code == QLatin1String("he");
    header.currency = currencyCode(settings.CurrencyType);
    m_headerFilled = true;
}

void ITAExportDlg::OnGenerate()
{
    // The files cover the period the fields show, never one held before.
    if (periodRefused())
        return;
    ui_->logEdit->clear();
    // The button goes before the old writer does: its report reads the writer's counts, which
    // start anew with this run and are worth printing only once it succeeds.
    ShowDlgItem(RecordsReport, false);
    AppendLog(text("LOG_INITIALIZING"));
    // A new writer for each run, so that no count, error or folder of an earlier one carries over.
    // It must be in place before FillHeader, which writes into it.
    m_writer = std::make_unique<ITAOpenFormatHelper>();
    FillHeader();
    if (runExport()) {
        logCounts();
        ShowDlgItem(RecordsReport, true);
    }
}

// Runs the export step by step, each step only if the one before succeeded, and returns true only
// when the zip is written too. Every failure goes through stopExport, which cleans up and tells
// the user.
bool ITAExportDlg::runExport()
{
    OpenFormatHeader& header = m_writer->header;
    // These three checks only write to the log; the export goes on regardless. The length is that
    // of the digits alone: a setting of "51-234567-8" counts as nine.
    if (header.businessTaxNumber.size() != 9)
        AppendLog(text("LOG_TAX_NUMBER_NOT_NINE_DIGITS"));
    if (header.softwareRegistrationNumber.isEmpty())
        AppendLog(text("LOG_NO_SOFTWARE_NUMBER"));
    if (header.softwareMakerTaxNumber.isEmpty())
        AppendLog(text("LOG_NO_MAKER_TAX_NUMBER"));
    const QString base = OpenFormatBaseFolder(AfxGetApp()->settings.ITA_Export_DrivePath);
    const OpenFormatHeader& h = header;
    // Built from the header rather than from the clock, so the folder carries the same minute as
    // the files. Seconds are left at zero.
    const QDateTime run(QDate(h.processDate.year, h.processDate.month, h.processDate.day),
        QTime(h.processHour, h.processMinute));
    header.outputFolder = MakeOpenFormatFolder(base, header.businessTaxNumber, run);
    // An empty name means the folder could not be made. It also tells stopExport that there is
    // nothing to remove.
    if (header.outputFolder.isEmpty()) {
        stopExport(FormatC(TranslateFormat(Section, QStringLiteral("FOLDER_FAILED"),
                               QStringLiteral("The export folder could not be made in %s.\nPlease choose another "
                                              "output folder."))
                               .toUtf8()
                               .constData(),
            QDir::toNativeSeparators(base).toUtf8().constData()));
        return false;
    }

    OpenFormatExport source(m_db, *m_writer, m_from, m_to,
        {Translate(QStringLiteral("Global"), QStringLiteral("GUEST")),
            Translate(QStringLiteral("Accounting"), QStringLiteral("DEFAULT_ACCOUNT")), text("EXPENSE_TYPE"),
            text("PROVIDER_NAME"), text("PAYMENT_METHOD")});
    // Both must be set before WriteDocuments, the first step that gathers records.
    source.prefixAndSuffix = AfxGetApp()->settings.Receipt_PreSuf;
    source.paymentMeans = LoadPaymentMeansMap(m_db);
    bool ok = m_writer->BeginDataFile();
    if (ok) {
        AppendLog(text("LOG_GATHERING_RECEIPTS"));
        ok = source.WriteDocuments();
    }
    if (ok) {
        AppendLog(text("LOG_GATHERING_ACCOUNTS"));
        ok = source.WriteAccounts();
    }
    if (ok) {
        AppendLog(text("LOG_GATHERING_TRANSACTIONS"));
        ok = source.WriteMovements();
    }
    if (ok) {
        AppendLog(text("LOG_FINALIZING"));
        // The INI file is written only after the data file has been ended successfully.
        ok = m_writer->EndDataFile() && m_writer->WriteIniFile();
    }
    // The file name is joined on directly, so outputFolder has to end with a separator; stopExport
    // relies on the same.
    const QString zipPath = header.outputFolder + QStringLiteral("BKMVDATA.zip");
    const bool zipped = ok && ZipDataFile(m_writer->dataPath(), zipPath);
    if (zipped)
        return true;

    QString message;
    const ITAOpenFormatHelper::Error& error = m_writer->error();
    auto withArgument = [](const char* key, const QString& fallback, const QString& argument) {
        return FormatC(
            TranslateFormat(Section, QLatin1String(key), fallback).toUtf8().constData(), argument.toUtf8().constData());
    };
    // The order matters. A failed query comes first, as the cause behind the stopped step. If ok
    // is still true, only the zip can have failed, and the writer's error says nothing of that, so
    // the zip's own path is named. Only then does the writer's error decide between a value that
    // is too long and a file that could not be written.
    if (source.queryFailed())
        message = Translate(QStringLiteral("Global"), QStringLiteral("DB_ACCESS_ERROR"));
    else if (ok)
        message = withArgument("FILE_FAILED", QStringLiteral("The file %s could not be written."),
            QDir::toNativeSeparators(zipPath));
    else if (error.failure == ITAOpenFormatHelper::Failure::ValueTooLong)
        message = withArgument("VALUE_TOO_LONG",
            QStringLiteral("Record %s holds a number too long for its field. Nothing was exported."), error.record);
    else
        message = withArgument("FILE_FAILED", QStringLiteral("The file %s could not be written."),
            QDir::toNativeSeparators(error.file));
    stopExport(message);
    return false;
}

// Ends a failed run: removes its output, logs the stop and shows the message. The message is built
// by the caller beforehand, since it may name files that are deleted here.
void ITAExportDlg::stopExport(const QString& message)
{
    // The run's folder is its own: what was written there is removed, so that
    // no part of an export is taken for a whole one.
    const QString folder = m_writer->header.outputFolder;
    // Without this check an empty folder would turn the names below into relative paths, and files
    // of those names in the working directory would be deleted.
    if (!folder.isEmpty()) {
        for (const char* name : {"BKMVDATA.TXT", "INI.TXT", "BKMVDATA.zip"})
            QFile::remove(folder + QLatin1String(name));
        // Removes the folder only if it is empty, so any other file in it keeps both itself and
        // the folder.
        QDir().rmdir(folder);
    }
    AppendLog(text("LOG_STOPPED"));
    CMessageBoxDlg(this).Show(message, QString(), CMessageBoxDlg::Ok);
}

// Meant for a successful run only: the counts and the folder are read from the writer that has
// just finished.
void ITAExportDlg::logCounts()
{
    AppendLog(FormatC(TranslateFormat(Section, QStringLiteral("RECORDS_IN_FILE_FORMAT"),
                          QStringLiteral("The file %s holds these records:"))
                          .toUtf8()
                          .constData(),
        "BKMVDATA.TXT"));
    for (const QString& type : ITAOpenFormatHelper::RecordTypes())
        AppendLog(QStringLiteral("%1: %2. (%3)")
                      .arg(type)
                      .arg(m_writer->count(type))
                      .arg(Translate(Section, QStringLiteral("RECORD_DESCRIPTION_") + type)));
    // The path is isolated so that it keeps its left-to-right order inside a right-to-left
    // sentence.
    AppendLog(FormatC(TranslateFormat(Section, QStringLiteral("DONE_IN_FOLDER"),
                          QStringLiteral("Done. The files are in the folder %s"))
                          .toUtf8()
                          .constData(),
        IsolateLeftToRight(QDir::toNativeSeparators(m_writer->header.outputFolder)).toUtf8().constData()));
}

// Counts and sums the period's receipts by document type for the summary page. Without an open
// database m_documents stays empty, and the page prints its rows from default totals.
void ITAExportDlg::BuildDocumentSummary()
{
    m_documents.clear();
    readDates(nullptr);
    if (!m_headerFilled)
        FillHeader();
    if (!SQLite::Database::IsOpen(m_db))
        return;
    // Both ends of the period are included. The dates are compared as text, which works because of
    // the zero padding: 5 March 2024 becomes '2024-03-05', whereas '2024-3-5' would sort after
    // '2024-12-31'.
    SQLite::Table receipts = m_db->QueryTable(
        QStringLiteral("SELECT receipts.* FROM receipts LEFT JOIN members ON members.id=receipts.member_id ")
        + FormatC(" WHERE (date>='%0.4d-%0.2d-%0.2d' AND date<='%0.4d-%0.2d-%0.2d')", m_from.year, m_from.month,
            m_from.day, m_to.year, m_to.month, m_to.day));
    // The amounts are added up as Money and turned into a real once per type, after the last row,
    // rather than being summed as reals.
    std::map<int, Money> totals;
    for (bool row = receipts.ResetRow(); row; row = receipts.NextRow()) {
        // A receipt marked as a donation counts as 405, any other as 400; two receipts and one
        // donation give 400 a count of 2 and 405 a count of 1.
        const int type = receipts.Value(QStringLiteral("is_donation")).toInt() == 1 ? 405 : 400;
        ++m_documents[type].count;
        totals[type] += Money::fromColumn(receipts.Value(QStringLiteral("amount")));
    }
    for (const auto& [type, total] : totals)
        m_documents[type].total = total.toReal();
}

void ITAExportDlg::OnValidationOutput()
{
    if (periodRefused())
        return;
    BuildDocumentSummary();
    showPreview(DocumentSummary);
}

void ITAExportDlg::OnRecordsReport() { showPreview(RecordsSummary); }

// The kind must be set before the preview opens, because the print messages arriving while it is
// open choose their page by it. The preview window is made at first use and then kept for both
// reports.
void ITAExportDlg::showPreview(ReportKind kind)
{
    m_reportKind = kind;
    if (!m_preview) {
        m_preview = std::make_unique<CPrintPreviewDlg>(this);
        m_preview->SetProgramTexts(isRightToLeft());
    }
    m_preview->DoModal();
}

void ITAExportDlg::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    const ReportSettings& s = AfxGetApp()->settings.DefaultReportSettings;
    ApplyPageMargins(dc, info->m_rectDraw, s.PageMarginLeft, s.PageMarginTop, s.PageMarginRight, s.PageMarginBottom);
    // Either report is a single page, whatever its number of rows.
    info->SetMaxPage(1);
}

void ITAExportDlg::OnPrintPage(CDC* dc, CPrintInfo* info)
{
    // Applies the margins for the device now being drawn on, since both page functions lay out
    // within m_rectDraw.
    OnBeginPrinting(dc, info);
    if (m_reportKind == DocumentSummary)
        DrawDocumentSummaryPage(dc, info);
    else
        DrawRecordsSummaryPage(dc, info);
}

QString ITAExportDlg::periodText() const
{
    const OpenFormatHeader& h = m_writer->header;
    return QStringLiteral("\u2022 %1 %2 - %3")
        .arg(text("SUMMARY_REPORT_DATE_RANGE"), FormatCivilDate(h.rangeStart), FormatCivilDate(h.rangeEnd));
}

// Words the line on which program made the export and when, with the time padded as in 09:05. The
// formats are printf style: a translation must keep the %s places in number and order, three
// without a registration number (name, date, time) and four with one (name, number, date, time).
QString ITAExportDlg::exportedUsing() const
{
    const OpenFormatHeader& h = m_writer->header;
    // The UTF-8 texts are held in named arrays because the formatting calls below take bare
    // pointers into them.
    const QByteArray name = h.softwareName.toUtf8();
    const QByteArray date = FormatCivilDate(h.processDate).toUtf8();
    const QByteArray time = FormatC("%02d:%02d", h.processHour, h.processMinute).toUtf8();
    // An installation without a registration number says nothing of one.
    if (h.softwareRegistrationNumber.trimmed().isEmpty())
        return FormatC(TranslateFormat(Section, QStringLiteral("SUMMARY_REPORT_EXPORTED_UNREGISTERED"),
                           QStringLiteral("Exported with %s on %s at %s."))
                           .toUtf8()
                           .constData(),
            name.constData(), date.constData(), time.constData());
    return FormatC(TranslateFormat(Section, QStringLiteral("SUMMARY_REPORT_EXPORTED_USING"),
                       QStringLiteral("Exported with %s, registration number %s, on %s at %s."))
                       .toUtf8()
                       .constData(),
        name.constData(), h.softwareRegistrationNumber.toUtf8().constData(), date.constData(), time.constData());
}

void ITAExportDlg::DrawDocumentSummaryPage(CDC* dc, CPrintInfo* info)
{
    const OpenFormatHeader& h = m_writer->header;
    OpenFormatSummaryPage page;
    page.title = text("DOCUMENT_REPORT_TITLE");
    page.infoLines = {{OpenFormatInfoLine(text("SUMMARY_REPORT_BUSINESS_TAX_ID"), h.businessTaxNumber)},
        {OpenFormatInfoLine(text("SUMMARY_REPORT_BUSINESS_NAME"), h.businessName)}, {periodText()},
        {OpenFormatInfoLine(text("DOCUMENT_REPORT_DOCUMENTS"))}};
    // One width for each heading and each cell of a row; a new column needs an entry in all three.
    // The widths add up to 1.
    page.columnWidths = {0.25, 0.25, 0.25, 0.25};
    page.headings = {text("DOCUMENT_CODE"), text("DOCUMENT_DESCRIPTION"), text("DOCUMENT_TOTAL"), text("DOCUMENT_SUM")};
    // Goes through the fixed list rather than through m_documents, so that types without receipts
    // are printed as well. The lookup uses find, which adds no entries to the map.
    for (int type : DocumentTypes) {
        const auto found = m_documents.find(type);
        const DocumentTotal total = found == m_documents.end() ? DocumentTotal() : found->second;
        page.rows.push_back({QString::number(type), Translate(Section, QStringLiteral("DOCUMENT_DESCRIPTION_%1").arg(type)),
            QString::number(total.count), FormatC("%.2f", total.total)});
    }
    page.exportedUsing = exportedUsing();
    DrawOpenFormatSummaryPage(dc, info->m_rectDraw, page);
}

// Prints the last run's record counts from the writer, the same ones logCounts wrote to the log,
// so the two agree. The output folder has a line of its own below its caption.
void ITAExportDlg::DrawRecordsSummaryPage(CDC* dc, CPrintInfo* info)
{
    const OpenFormatHeader& h = m_writer->header;
    OpenFormatSummaryPage page;
    page.title = text("SUMMARY_REPORT_TITLE");
    page.infoLines = {{OpenFormatInfoLine(text("SUMMARY_REPORT_BUSINESS_TAX_ID"), h.businessTaxNumber)},
        {OpenFormatInfoLine(text("SUMMARY_REPORT_BUSINESS_NAME"), h.businessName)},
        {OpenFormatInfoLine(text("SUMMARY_REPORT_DONE_TEXT"))}, {OpenFormatInfoLine(text("SUMMARY_REPORT_SAVE_PATH"))},
        {QDir::toNativeSeparators(h.outputFolder), true}, {periodText()},
        {OpenFormatInfoLine(text("SUMMARY_REPORT_RECORDS"))}};
    page.columnWidths = {0.25, 0.5, 0.25};
    page.headings = {text("RECORD_CODE"), text("RECORD_DESCRIPTION"), text("RECORD_TOTAL")};
    for (const QString& type : ITAOpenFormatHelper::RecordTypes())
        page.rows.push_back({type, Translate(Section, QStringLiteral("RECORD_DESCRIPTION_") + type),
            QString::number(m_writer->count(type))});
    page.exportedUsing = exportedUsing();
    DrawOpenFormatSummaryPage(dc, info->m_rectDraw, page);
}

void OpenOpenFormatExportWindow(QWidget* parent, AutoOpenDatabase* database)
{
    // The guard is made before the connection is fetched and lives until the function returns, so
    // it spans the whole time the dialog holds its bare database pointer.
    AutoOpenDatabase::AutoIncrement guard(database);
    // The help topic is this window's while it is open; the opener's topic is put back once
    // DoModal has returned. Without a database the dialog gets a null connection.
    const QString openerTopic = std::exchange(AfxGetApp()->helpTopic, QStringLiteral("Open Format Export.htm"));
    ITAExportDlg(parent, database ? database->GetDatabase() : nullptr).DoModal();
    AfxGetApp()->helpTopic = openerTopic;
}
