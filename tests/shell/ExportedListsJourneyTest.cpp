// A list exported to a spreadsheet is offered where its print is offered
// (the folder printed into last, else the user's documents), under the name
// its print goes by, in the program's language: never the program's own
// folder, nor "Index" on a Hebrew desktop.
#include "Journey.h"

#include "OfferedFiles.h"

#include "bookkeeping/CBkDebtsDlg.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "members/CMemberPreferencesDlg.h"
#include "members/CMembersIndexDlg.h"
#include "aliyot/CManageQueuesDlg.h"
#include "aliyot/CQueueAliotDlg.h"
#include "platform/ProgramFolder.h"
#include "ui/CTabST.h"

#include <functional>

namespace {

class ExportedListsJourney : public JourneyTest { };

// One list under test. open brings its window up and calls inside with the dialog that owns the
// two buttons, so print and exportButton are ids within that dialog and not within the main
// window.
struct ExportedList {
    const char* what;
    std::function<void(const std::function<void(Dialog&)>& inside)> open;
    int print;
    int exportButton;
};

INSTANTIATE_TEST_SUITE_P(Languages, ExportedListsJourney,
    testing::Values(JourneyGround {true, true}, JourneyGround {false, true}), JourneyName);

} // namespace

TEST_P(ExportedListsJourney, EveryListIsExportedWhereAndAsItsPrintIsOffered)
{
    // Set before the lists are opened, because the last check below expects the offered name to
    // start with it.
    app->settings.SynagogueName = GetParam().hebrew ? QStringLiteral("אוהל יעקב") : QStringLiteral("Ohel Yaakov");
    // Builds the open step for a window that a main window command reaches. The command is
    // captured by value because the returned function runs after this call has ended.
    const auto fromMain = [this](int command) {
        return [this, command](const std::function<void(Dialog&)>& inside) { openThrough(*main, command, inside); };
    };
    const ExportedList lists[] = {
        {"the members index", fromMain(CVelmo2Dlg::MembersIndex), CMembersIndexDlg::Print, CMembersIndexDlg::Export},
        {"the personal dates", fromMain(CVelmo2Dlg::MemberPreferences), CMemberPreferencesDlg::Print,
            CMemberPreferencesDlg::Export},
        {"the honours given", fromMain(CVelmo2Dlg::ManageQueues), CManageQueuesDlg::Print, CManageQueuesDlg::Export},
        {"the queue's suggestion", fromMain(CVelmo2Dlg::QueueAliot), CQueueAliotDlg::Print, CQueueAliotDlg::Export},
        {"the debts",
            [this](const std::function<void(Dialog&)>& inside) {
                // The debts are a tab of the bookkeeping window, so inside is given the pane: the
                // ids of CBkDebtsDlg mean nothing to the window around it.
                openThrough(*main, CVelmo2Dlg::BookKeeping,
                    [&](Dialog& window) { inside(*showTab(static_cast<CBookKeepingDlg&>(window), BkPaneDebts)); });
            },
            CBkDebtsDlg::Print, CBkDebtsDlg::Export},
    };
    for (const ExportedList& list : lists) {
        SCOPED_TRACE(list.what);
        list.open([&](Dialog& window) {
            const QFileInfo print(offeredPrint(window, list.print));
            // Without a print name the comparisons below would have nothing to go by. The
            // assertion leaves just this lambda, so the loop goes on to the next list.
            ASSERT_FALSE(print.fileName().isEmpty());
            const auto [folder, name] = offeredExport(window, list.exportButton);
            EXPECT_EQ(folder, print.absolutePath()) << "where every print is offered";
            EXPECT_NE(QDir(folder), QDir(ProgramFolder::path())) << "not the program's own folder";
            // completeBaseName drops the last suffix alone, so a dot inside the name survives:
            // "Debts 1.2.pdf" would call for "Debts 1.2.xml".
            EXPECT_EQ(name, print.completeBaseName() + QStringLiteral(".xml")) << "named as its print";
            EXPECT_TRUE(name.startsWith(app->settings.SynagogueName)) << name.toStdString();
        });
    }
}
