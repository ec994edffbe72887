// The windows with a From/To period, each opened through its caller on a
// fresh data file in English or in Hebrew, and the office's keys and clicks
// in them: the ground of the tables of periods that end before they begin
// and of periods moved on. The letters rung is the lowest that holds all of
// these windows.
#pragma once

#include "AppFixture.h"
#include "StepsInModal.h"
#include "../members/MemberBalloons.h"

#include "aliyot/CManageQueuesDlg.h"
#include "bookkeeping/CBkBaseDialog.h"
#include "bookkeeping/CBookKeepingDlg.h"
#include "bookkeeping/ReceiptWindows.h"
#include "calendar/CivilDateFormat.h"
#include "calendar/LocalClock.h"
#include "core/AutoOpenDatabase.h"
#include "letters/CLetterAccountReportDlg.h"
#include "letters/CLetterMainDlg.h"
#include "letters/LetterTemplates.h"
#include "platform/widgets/CGridCtrl.h"
#include "receipts/CBkReceiptsDlg.h"
#include "receipts/ITAExportDlg.h"
#include "schedule/CDiaryDlg.h"
#include "schedule/DiaryWindows.h"
#include "settings/Velmo2Settings.h"
#include "ui/CEditDate.h"
#include "ui/CMessageBoxDlg.h"
#include "ui/CTabST.h"

#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

namespace {

// The year the windows open on, and the rows the lists show in it.
constexpr int kYear = 2031;
const CivilDate kYearStart(1, 1, kYear);
const CivilDate kYearEnd(31, 12, kYear);
const CivilDate kRowDay(15, 3, kYear);

// What a press opened over the window: the first modal window that came up,
// closed at once as Cancel closes it, by its class and, for a message box,
// its words.
struct Opened {
    QString kind;
    QString words;
};

Opened openedBy(const std::function<void()>& press)
{
    Opened opened;
    QWidget* const before = QApplication::activeModalWidget();
    bool looking = true;
    QTimer watch;
    watch.setInterval(0);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* window = QApplication::activeModalWidget();
        if (!looking || !window || window == before || !window->isVisible())
            return;
        looking = false;
        watch.stop();
        opened.kind = QString::fromLatin1(window->metaObject()->className());
        if (auto* box = qobject_cast<CMessageBoxDlg*>(window))
            opened.words = box->text();
        if (auto* dialog = qobject_cast<Dialog*>(window))
            dialog->EndDialog(IDCANCEL);
        else if (auto* other = qobject_cast<QDialog*>(window))
            other->reject();
    });
    watch.start();
    press();
    looking = false;
    return opened;
}

// A row no reading of the database gives: gone when the list is read again.
void markUnread(CGridCtrl* grid)
{
    const int row = grid->InsertRow(QStringLiteral("not read again"));
    grid->SetItemText(row, 0, QStringLiteral("not read again"));
}

bool stillUnread(CGridCtrl* grid)
{
    for (int row = 1; row < grid->GetRowCount(); ++row)
        if (grid->GetItemText(row, 0) == QLatin1String("not read again"))
            return true;
    return false;
}

// The accounts tab's controls by their ids: its header and the letters'
// each name a different statement line, and cannot stand in one unit.
namespace accounts {
constexpr int FromLeft = 1602, ToLeft = 1603, RefreshMembers = 1314, PrintRemainders = 1297, ExportRemainders = 1112;
constexpr int FromRight = 1071, ToRight = 1074, RefreshStatement = 1313, PrintStatements = 1285,
              ExportStatements = 1111;
} // namespace accounts

// The half of the accounts tab that holds the field.
Dialog* accountsHalf(CBkBaseDialog* tab, int field)
{
    for (Dialog* half : tab->findChildren<Dialog*>())
        if (half != tab && half->item(field))
            return half;
    ADD_FAILURE() << "no half of the accounts tab holds control " << field;
    return tab;
}

CEditDate* dateField(Dialog& half, int id) { return dynamic_cast<CEditDate*>(half.item(id)); }

// A whole date typed over what the field shows, as a click and the keys do;
// the focus stays in the field.
void typeDate(Dialog& half, int id, CivilDate date)
{
    CEditDate* field = dateField(half, id);
    QApplication::setActiveWindow(half.window());
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    field->home(false);
    for (QChar ch : field->layout().format(date.day, date.month, date.year))
        QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

void typeAndTab(Dialog& half, int id, CivilDate date)
{
    typeDate(half, id, date);
    QTest::keyClick(dateField(half, id), Qt::Key_Tab);
    QCoreApplication::processEvents();
}

// The field's text as a day (the date typed, read back), for messages.
QString shown(Dialog& half, int id) { return dateField(half, id)->text(); }

// The bookkeeping tabs that are each a list for a period.
struct ListTab {
    const char* name;
    BkPane pane;
};
constexpr ListTab kListTabs[] = {{"payments", BkPanePayments}, {"debts and donations", BkPaneDebts},
    {"expenses", BkPaneExpenses}, {"receipts", BkPaneReceipts}, {"transfers", BkPaneTransfers},
    {"balance", BkPaneBalance}, {"account movements", BkPaneMovements}};

// The bookkeeping window's tab clicked as the office clicks it; its pane.
CBkBaseDialog* clickTab(CBookKeepingDlg& window, BkPane pane)
{
    CTabST* tabs = window.tabs();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabOutline(pane, false).boundingRect().center());
    QApplication::setActiveWindow(&window);
    return window.pane(pane);
}

// The year 2031 is today's, and the file holds a member's debt, payment and
// receipt in it, with an expense, a transfer and an aliyah.
class PeriodWindowsTest : public AppFixture, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        LocalClock::setToday(QDate(kYear, 6, 1));
        if (GetParam())
            useHebrew();
        else
            LoadLanguageFile(program.file(QStringLiteral("Languages/English.xml")));
        held.emplace(&app->database);
        // what the program installs at start-up for the windows reached here
        InstallReceiptsPane();
        DiaryWindows::Letters = &OpenLettersWindow;
        DiaryWindows::OpenFormatExport = &OpenOpenFormatExportWindow;
        app->settings.Receipt_Assoc = QStringLiteral("580012345");
        app->settings.ITA_Export_DrivePath = data.file("exports");
        QDir().mkpath(data.file("exports"));
        const QString day = FormatCivilDate(kRowDay, 21);
        execute("INSERT INTO members (id, fname, lname, deleted, dead) VALUES (7, 'Dan', 'Levi', 0, 0)");
        execute(QStringLiteral("INSERT INTO debts (id, member_id, amount, date, type, mark, comment) VALUES "
                               "(1, 7, 80, '%1', 0, 0, 'Seat')")
                    .arg(day));
        execute(QStringLiteral("INSERT INTO credits (id, main_id, member_id, amount, means, date, pay_date) VALUES "
                               "(1, 1, 7, 50, -1, '%1', '%1')")
                    .arg(day));
        execute(QStringLiteral("INSERT INTO expenses (id, amount, date, paid, paid_date) VALUES (1, 20, '%1', 1, '%1')")
                    .arg(day));
        execute(QStringLiteral("INSERT INTO transfers (id, source_bank, dest_bank, amount, date) VALUES "
                               "(1, -1, -1, 10, '%1')")
                    .arg(day));
        execute(QStringLiteral("INSERT INTO receipts (id, member_id, credit_ids, amount, date, lname, fname) VALUES "
                               "(1, 7, '1', 50, '%1', 'Levi', 'Dan')")
                    .arg(day));
        execute(QStringLiteral("INSERT INTO aliot (id, member_id, type, date) VALUES (1, 7, 0, '%1')").arg(day));
    }
    void TearDown() override
    {
        memberballoons::closeAll();
        MakeReceiptsPane = nullptr;
        PrintReceiptThroughPane = nullptr;
        DiaryWindows::Letters = nullptr;
        DiaryWindows::OpenFormatExport = nullptr;
        LocalClock::setToday(QDate());
        held.reset();
        AppFixture::TearDown();
    }

    // The bookkeeping window, the tab clicked as the office clicks it.
    void onTab(
        BkPane pane, const std::function<Dialog*(CBkBaseDialog*)>& half, const std::function<void(Dialog&)>& inside)
    {
        CBookKeepingDlg window(nullptr, &app->database);
        window.Create();
        window.show();
        inside(*half(clickTab(window, pane)));
    }

    // The honours register, which the main window's button runs modally
    // over itself.
    void inRegister(const std::function<void(Dialog&)>& inside)
    {
        StepsInModal<CManageQueuesDlg>([&] { CManageQueuesDlg(nullptr, &app->database).DoModal(); },
            [&](CManageQueuesDlg& window) {
                QApplication::setActiveWindow(&window);
                inside(window);
                window.EndDialog(IDCANCEL);
            });
    }

    template <class W> void fromTheDiary(int button, const std::function<void(Dialog&)>& inside)
    {
        CDiaryDlg diary(nullptr, &app->database);
        diary.Create();
        const bool reached = StepsInModal<W>([&] { diary.pressButton(button); },
            [&](W& window) {
                QApplication::setActiveWindow(&window);
                inside(window);
                if (!window.isEnded())
                    window.EndDialog(IDCANCEL);
            });
        EXPECT_TRUE(reached) << "the diary's button opened no window";
    }

    // The letter kept with a statement, as an earlier sitting saved it.
    void storeLetter(const QString& subject, CivilDate from, CivilDate to)
    {
        LetterAccountReportSettings statement;
        statement.HasReport = true;
        statement.FilterDateFromEnabled = statement.FilterDateToEnabled = true;
        statement.FilterDateFrom = from;
        statement.FilterDateTo = to;
        ASSERT_EQ(SaveLetterRow(app->database.GetDatabase(), subject, QStringLiteral("Dear friend"), statement), 0);
    }
    // The period kept in the letter's row.
    QString storedPeriod(const QString& subject)
    {
        std::optional<QString> xml;
        app->database.GetDatabase()->QueryScalar(
            QStringLiteral("SELECT report_settings_account_balance FROM letters WHERE subject='%1'").arg(subject), xml);
        const LetterAccountReportSettings s = StatementOptionsFromXml(xml.value_or(QString()));
        return FormatCivilDate(s.FilterDateFrom, 21) + QStringLiteral(" - ") + FormatCivilDate(s.FilterDateTo, 21);
    }

    // The letters window from the diary, on the letter chosen in its list.
    void inLetter(const QString& subject, const std::function<void(CLetterMainDlg&)>& inside)
    {
        fromTheDiary<CLetterMainDlg>(CDiaryDlg::Letters, [&](Dialog& window) {
            auto& letters = static_cast<CLetterMainDlg&>(window);
            QComboBox* subjects = letters.subjectBox();
            const int index = subjects->findText(subject);
            ASSERT_GE(index, 0);
            subjects->setCurrentIndex(index);
            emit subjects->activated(index);
            inside(letters);
        });
    }

    // The statement's options of the letter "Dues", opened from the letters
    // window; the letter is saved once they close.
    void inStatementOptions(const std::function<void(Dialog&)>& inside)
    {
        inLetter(QStringLiteral("Dues"), [&](CLetterMainDlg& letters) {
            const bool reached
                = StepsInModal<CLetterAccountReportDlg>([&] { letters.pressButton(CLetterMainDlg::StatementSettings); },
                    [&](CLetterAccountReportDlg& options) {
                        QApplication::setActiveWindow(&options);
                        inside(options);
                        if (!options.isEnded())
                            options.pressButton(IDCANCEL);
                    });
            EXPECT_TRUE(reached);
            letters.pressButton(CLetterMainDlg::Save);
        });
    }

    // The exports written: each run's archive, in a folder of its own.
    QStringList exportsWritten() const
    {
        QStringList archives;
        QDirIterator files(
            data.file("exports"), {QStringLiteral("BKMVDATA.zip")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext())
            archives << files.next();
        return archives;
    }

    // The To date typed and left, or kept in its field for the action, and
    // the action run; what it opened, if anything.

    std::optional<AutoOpenDatabase::AutoIncrement> held;
};

} // namespace
