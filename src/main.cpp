/*
 * Starts the program and joins its layers: hooks are filled here with lambdas and functions, so
 * that calendar, receipts, letters and diary code can reach windows of the shell. QApplication
 * comes first, then the numeric locale, the skins and the application object, then the hooks, and
 * InitInstance runs last, its result being the exit code. A hook assigned after that call would
 * come too late for whatever runs inside it.
 */
#include "ui/CMessageBoxDlg.h"
#include "app/CVelmo2App.h"
#include "app/UnfinishedRestore.h"
#include "calendar_window/CVEKDlg.h"
#include "calendar_window/DatePicker.h"
#include "receipts/CBkIssueReceiptDlg.h"
#include "receipts/CBkReceiptsDlg.h"
#include "receipts/CBkTaxReportDlg.h"
#include "receipts/ITAExportDlg.h"
#include "letters/CLetterMainDlg.h"
#include "members/CPrintMemberCardsDlg.h"
#include "schedule/DiaryWindows.h"
#include "shell/CAboutDlg.h"
#include "shell/CSettingsMainDlg.h"
#include "shell/CSynagogueDetailsDlg.h"
#include "shell/CVelmo2Dlg.h"
#include "shell/GetVersionString.h"
#include "shell/InterruptedRestore.h"
#include "shell/NewFileForMissing.h"
#include "ui/DialogTranslator.h"
#include "ui/SkinRecord.h"

#include <QApplication>
#include <clocale>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationVersion(GetVersionString(QStringLiteral("ProductVersion")));
    // Qt sets the user's locale; SQL and XML need "." as the decimal point.
    std::setlocale(LC_NUMERIC, "C");

    // The main window wears the first skin, every other dialog the second.
    SkinTable::InstallDefaultSkins();
    CVelmo2App velmora;
    // A question that defaults to No goes to AskBeforeLoss, whose bool is turned into IDYES or
    // IDNO; other styles pass on to Show.
    CVelmo2App::ShowMessageBox = [](QWidget* parent, const QString& text, int style) -> int {
        if (style == CVelmo2App::YesNoDefaultNo)
            return CMessageBoxDlg::AskBeforeLoss(parent, text) ? IDYES : IDNO;
        return CMessageBoxDlg(parent).Show(text, QString(), style);
    };
    CVelmo2App::LanguageLoaded = [](const QString& code) { installDialogTranslations(code); };
    // The calendar opens from dialogs of every subsystem; what it needs of the
    // shell above it is installed here.
    InstallCalendarDatePicker();
    InstallIssueReceiptDialog();
    InstallReceiptsPane();
    InstallTaxReportWindow();
    CBkTaxReportDlg::OpenTaxSettings = [](QWidget* parent, AutoOpenDatabase* database) {
        CSettingsMainDlg settings(parent, database);
        settings.m_strStartPage = QStringLiteral("tax");
        return settings.DoModal();
    };
    CVEKDlg::UserLocations = []() -> QList<VekLocation>* {
        // The cast gives null while the main window is absent or of another type, so callers must
        // expect null. The list lives in the window, and the pointer must not outlive it.
        auto* window = dynamic_cast<CVelmo2Dlg*>(AfxGetApp()->mainWindow());
        return window ? &window->locations : nullptr;
    };
    CVEKDlg::ShowAbout = [](QWidget* parent) { CAboutDlg(parent).DoModal(); };
    CLetterMainDlg::OpenSynagogueDetails
        = [](QWidget* parent) { CSynagogueDetailsDlg(parent, &AfxGetApp()->database).DoModal(); };
    DiaryWindows::Letters = &OpenLettersWindow;
    DiaryWindows::OpenFormatExport = &OpenOpenFormatExportWindow;
    DiaryWindows::MemberCards = &OpenMemberCards;
    DiaryWindows::SynagogueDetails
        = [](QWidget* parent, AutoOpenDatabase* database) { CSynagogueDetailsDlg(parent, database).DoModal(); };
    FinishUnfinishedRestore = [] {
        FinishInterruptedNewFile();
        FinishInterruptedRestore();
    };
    // A factory is handed over, not a window, so the window is constructed only when the factory
    // is called.
    velmora.SetMainWindowFactory([] { return std::make_unique<CVelmo2Dlg>(); });
    return velmora.InitInstance(QApplication::arguments().mid(1));
}
