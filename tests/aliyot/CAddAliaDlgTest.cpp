/*
 * Drives the honour entry through its fields and buttons and checks what reaches the database: the
 * honour, its donations as debts, and the queue positions. Each test starts from three members,
 * one minyan and a today of 11 December 2024, so expected dates can be written out. Some tests
 * create the entry directly. Others open it from the aliyot list, where it runs modally: a timer
 * queued before the button press then works the entry from inside its event loop and hands the
 * results back through captured variables.
 */
#include "../members/MemberBalloons.h"
#include "../members/MembersFixture.h"
#include "BoxesAsMet.h"
#include "DrawnArrow.h"

#include "aliyot/CAddAliaDlg.h"
#include "aliyot/CAddAliaDonDlg.h"
#include "aliyot/CManageQueuesDlg.h"
#include "calendar/CivilDateFormat.h"
#include "core/DirectionalIsolate.h"
#include "members/AliaTypeList.h"
#include "platform/widgets/CGridCtrl.h"
#include "ui/CACEdit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

namespace {

class CAddAliaDlgTest : public MembersFixture {
protected:
    void SetUp() override
    {
        MembersFixture::SetUp();
        LocalClock::setToday(QDate(2024, 12, 11)); // a Wednesday; the Shabbat before is 7 December
        // The status numbers are 2 for a Cohen, 1 for a Levi and 0 for an Israel; the warnings
        // tested below depend on them.
        run("insert into members (id, fname, lname, status) values(1, 'Avraham', 'Cohen', 2), (2, 'Moshe', "
            "'Levi', 1), (3, 'Dan', 'Israeli', 0)");
        run("insert into Minyan (MinyanId, Name, StartDate) values(5, 'Early', '2024-01-01')");
        // Leaves a single binding, kind 0 to queue 1, so a test knows exactly which queue position
        // a saved honour moves.
        run("delete from aliot_types_to_queue_type");
        run("insert into aliot_types_to_queue_type values(0, 1)");
    }
    void TearDown() override
    {
        // The format code is global, so a test that changes it would otherwise pass its date order
        // on to the next one.
        CivilDateFormatCode = 0;
        MembersFixture::TearDown();
    }
    // The id has to be in place before Create, which loads the honour: 0 opens a new one, another
    // id opens the stored honour with its donations.
    std::unique_ptr<CAddAliaDlg> open(qint64 aliaId = 0)
    {
        auto dialog = std::make_unique<CAddAliaDlg>(nullptr, &app->database);
        dialog->aliaId = aliaId;
        dialog->Create();
        return dialog;
    }
    QComboBox* combo(CAddAliaDlg& d, int id) { return qobject_cast<QComboBox*>(d.item(id)); }
    // Finds the kind by its code, because the switch entry at index 0 shifts the positions. The
    // activated signal is sent by hand, as setCurrentIndex does not emit it.
    void chooseKind(CAddAliaDlg& d, qint64 code)
    {
        QComboBox* kinds = combo(d, CAddAliaDlg::Kind);
        kinds->setCurrentIndex(kinds->findData(code));
        emit kinds->activated(kinds->currentIndex());
    }
    // setText does not emit editingFinished, so the signal that leaving the field would give is
    // sent by hand; the entry reads the member number or date on it.
    static void leave(CAddAliaDlg& d, int id, const QString& text)
    {
        auto* edit = qobject_cast<QLineEdit*>(d.item(id));
        edit->setText(text);
        emit edit->editingFinished();
    }
    // An empty string when the query finds no row.
    QString cell(const QString& sql) { return column(sql).values().value(0); }
    // Cells are joined by '|' and rows by ';', so several columns compare in one check.
    QString rows(const QString& sql)
    {
        QStringList all;
        SQLite::Table table = db->QueryTable(sql);
        for (bool more = table.ResetRow(); more; more = table.NextRow()) {
            QStringList cells;
            for (int c = 0; c < table.GetColumnCount(); ++c)
                cells << table.Value(c);
            all << cells.join('|');
        }
        return all.join(';');
    }
};

// What a donation line saves from the text typed into it, in the entry the
// aliyot list opens: the whole amount or sum, or nothing at all with a balloon
// at the amount field that says why. Only an empty field or a 0 removes a
// donation; nothing else may take an edited honour's pledge away.
TEST_F(CAddAliaDlgTest, ADonationIsSavedWholeOrTheHonourIsNot)
{
    struct Case {
        const char* typed;
        const char* stored; // the debt's amount; empty: no debt; null: refused
        const char* section; // of the balloon, when refused
        const char* key;
    } const cases[] = {
        {"1,000.50", "1000.5", nullptr, nullptr},
        {"2*3", "6.0", nullptr, nullptr},
        {"12abc", nullptr, "Accounting", "ERROR_INVALID_AMOUNT"},
        {"1/0", nullptr, "Accounting", "ERROR_INVALID_AMOUNT"},
        {"nan", nullptr, "Accounting", "ERROR_INVALID_AMOUNT"},
        {"5%", nullptr, "Accounting", "ERROR_INVALID_AMOUNT"},
        {"(3", nullptr, "Accounting", "ERROR_INVALID_AMOUNT"},
        {"1000000000", nullptr, "Accounting", "ERROR_AMOUNT_TOO_LARGE"},
        {"-18", nullptr, "Aliot", "NEGATIVE_DONATION"},
        // Read as 0, but not a 0 as one writes it: the pledge stays.
        {".", nullptr, "Accounting", "ERROR_INVALID_AMOUNT"},
        {"-0", nullptr, "Accounting", "ERROR_INVALID_AMOUNT"},
        {"0.004", nullptr, "Aliot", "DONATION_BELOW_A_CENT"},
        {"5-5", nullptr, "Accounting", "ERROR_INVALID_AMOUNT"},
        {"0.00", "", nullptr, nullptr},
        {"0", "", nullptr, nullptr},
        {"", "", nullptr, nullptr},
    };
    app->settings.Filter_Default_Year = 1;
    // English goes first, because useHebrew switches the whole application and nothing in the loop
    // switches it back.
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        // The honour edited: an 18.00 pledge with it.
        auto freshHonour = [this] {
            run("delete from aliot");
            run("delete from debts");
            run("insert into aliot (id, member_id, type, date, comment) values(7, 2, 3, '2024-12-07', 'before')");
            run("insert into debts (id, member_id, amount, alia_id, type) values(40, 2, 18, 7, 0)");
        };
        // Run once before the list is created, so that the list has a row for honour 7, and again
        // before each case, since the case before may have changed the honour or removed its debt.
        freshHonour();
        CManageQueuesDlg::period() = {};
        CManageQueuesDlg list(nullptr, &app->database);
        list.Create();
        for (bool edit : {false, true}) {
            for (const Case& c : cases) {
                const QString typed = testsupport::inUsersLocale(c.typed);
                SCOPED_TRACE(
                    (hebrew ? "Hebrew, " : "English, ") + std::string(edit ? "edited " : "new ") + typed.toStdString());
                freshHonour();
                if (edit) {
                    CGridCtrl* grid = list.grid();
                    // Looks the honour up by its id instead of counting on its row; row 0 holds
                    // the headings. The item data compared here is the honour's id: 7 is the
                    // honour, while its member is 2.
                    for (int row = 1; row < grid->GetRowCount(); ++row)
                        if (grid->GetItemData(row, CManageQueuesDlg::MemberIdColumn) == 7) {
                            grid->SetFocusCell(row, 0);
                            grid->SetSelectedRange(row, 0, row, 10);
                        }
                }
                // A balloon left from the case before would be taken for this one's.
                memberballoons::closeAll();
                QString balloon;
                bool ended = false;
                // The press further down returns only when the entry has closed, so the work on
                // the entry is queued first and runs inside its modal loop.
                QTimer::singleShot(0, [&] {
                    auto* entry = qobject_cast<CAddAliaDlg*>(QApplication::activeModalWidget());
                    ASSERT_NE(entry, nullptr);
                    if (!edit)
                        leave(*entry, CAddAliaDlg::MemberIdEdit, "3");
                    entry->SetDlgItemText(CAddAliaDlg::Comment, "after");
                    QLineEdit* amount = entry->donationLines().front()->amountEdit();
                    amount->setFocus();
                    // An edited honour opens with its 18 in the field. Selecting and deleting it
                    // first makes the typed text the whole content, and leaves the field truly
                    // empty in the case that types nothing.
                    amount->selectAll();
                    QTest::keyClick(amount, Qt::Key_Delete);
                    QTest::keyClicks(amount, typed);
                    entry->pressButton(IDOK);
                    // Read before the cancel below, which ends the entry too and would hide a
                    // refusal.
                    ended = entry->isEnded();
                    balloon = memberballoons::on(amount);
                    EXPECT_EQ(memberballoons::at(*entry, IDOK), QString()) << "the field, not the button";
                    // Without this a refused entry would stay open, and the press that opened it
                    // would never return.
                    if (!ended)
                        entry->pressButton(IDCANCEL);
                });
                list.pressButton(edit ? CManageQueuesDlg::Update : CManageQueuesDlg::Add);

                EXPECT_EQ(ended, c.stored != nullptr);
                EXPECT_EQ(balloon, c.key ? Translate(c.section, c.key) : QString());
                // A new honour's id is not known beforehand; it is the largest, as honour 7 is the
                // only other one in the table.
                const QString honour = edit ? "7" : "(select max(id) from aliot)";
                EXPECT_EQ(cell("select count(*) from aliot where comment='after'"), c.stored ? "1" : "0");
                // A donation of 0 or an empty field leaves no debt, so this is the empty string
                // those cases name as stored. The sum 2*3 comes back as 6.0.
                const QString pledge = rows("select amount from debts where alia_id=" + honour);
                // On a refusal the old debt has to be the only one and still 18.0, both for a new
                // honour and for an edited one.
                if (!c.stored)
                    EXPECT_EQ(rows("select id, amount from debts"), "40|18.0") << "nothing was written";
                else
                    EXPECT_EQ(pledge, QString::fromLatin1(c.stored));
            }
        }
    }
}

// An honour saved before a member is chosen: opened from the aliyot list,
// in Hebrew, either saving button says so at the member's field and takes
// the user there; nothing is saved and the entry stays.
// Tab and Shift+Tab through the donation lines: each line's fields in reading
// order, line after line, right after the honour's comment.
TEST_F(CAddAliaDlgTest, TabGoesThroughTheDonationLinesInReadingOrder)
{
    useHebrew();
    auto dialog = open();
    dialog->show();
    // The application reports a focus widget only for its active window; without this the walk
    // below would find none.
    QApplication::setActiveWindow(dialog.get());
    ASSERT_FALSE(dialog->donationLines().empty());
    dialog->donationLines().front()->addLineButton()->click();
    QApplication::processEvents();
    ASSERT_EQ(dialog->donationLines().size(), 2u);
    // Both donation lines use the same object names, and the honour's own comment field shares one
    // of them. The line's number in front tells them apart: "commentEdit" is the honour's,
    // "2:commentEdit" the second line's.
    const auto focused = [&] {
        QWidget* at = QApplication::focusWidget();
        const auto& lines = dialog->donationLines();
        for (std::size_t line = 0; line < lines.size(); ++line)
            if (at && lines[line]->isAncestorOf(at))
                return QStringLiteral("%1:%2").arg(line + 1).arg(at->objectName());
        return at ? at->objectName() : QStringLiteral("<none>");
    };
    // Twelve stops in all: the honour's comment, five on the first line and six on the second.
    QStringList expected {"commentEdit"};
    // The first line is never removed: it has no remove button to stop at.
    for (int line : {1, 2})
        for (const char* field :
            {"amountEdit", "giftButton", "debtTypeCombo", "commentEdit", "addLineButton", "removeLineButton"})
            if (line == 2 || QLatin1String(field) != QLatin1String("removeLineButton"))
                expected << QStringLiteral("%1:%2").arg(line).arg(QLatin1String(field));
    QStringList byTab, byShiftTab;
    dialog->item(CAddAliaDlg::Comment)->setFocus(Qt::OtherFocusReason);
    byTab << focused();
    // Starts at 1 because the first stop is noted before any key: twelve stops take eleven
    // presses.
    for (qsizetype step = 1; step < expected.size(); ++step) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        byTab << focused();
    }
    for (qsizetype step = 1; step < expected.size(); ++step) {
        // The way back starts where Tab ended. Each stop is put in front of those before it, so
        // the list comes out in reading order and compares with the same expected one.
        byShiftTab.prepend(focused());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    }
    byShiftTab.prepend(focused());
    EXPECT_EQ(byTab.join(u' ').toStdString(), expected.join(u' ').toStdString());
    EXPECT_EQ(byShiftTab.join(u' ').toStdString(), expected.join(u' ').toStdString());
}

// A donation typed with Enter after it, opened from the aliyot list: Enter
// goes over the line's buttons (the gift, add, remove) as over its fields,
// and the 36 typed is what is saved. Space presses them: the gift puts its
// amount, a second line is added, and removing it leaves the focus on the
// line before. In both languages.
TEST_F(CAddAliaDlgTest, EnterGoesOverTheDonationLinesButtonsAndSpacePressesThem)
{
    // 1800 cents, an amount other than the 36 typed later, so the debt saved tells which of the
    // two won.
    app->settings.Gift_Amount = Money::fromCents(1800);
    for (bool hebrew : {false, true}) {
        SCOPED_TRACE(hebrew ? "Hebrew" : "English");
        if (hebrew)
            useHebrew();
        run("delete from aliot");
        run("delete from debts");
        CManageQueuesDlg::period() = {};
        CManageQueuesDlg list(nullptr, &app->database);
        list.Create();
        QStringList visited;
        QString giftTyped;
        bool backOnTheFirstLine = false;
        QTimer::singleShot(0, [&] {
            auto* entry = qobject_cast<CAddAliaDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(entry, nullptr);
            QApplication::setActiveWindow(entry);
            leave(*entry, CAddAliaDlg::MemberIdEdit, "3");
            CAddAliaDonDlg* first = entry->donationLines().front();
            first->giftButton()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(first->giftButton(), Qt::Key_Space);
            // Kept now, because the amount is typed over before the entry closes.
            giftTyped = first->amountText();
            first->setComment(QString()); // the gift's words taken back, as its amount below
            first->addLineButton()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(first->addLineButton(), Qt::Key_Space);
            // Lets the new line take its place before the lines are counted; the removal below is
            // given the same chance.
            QApplication::processEvents();
            EXPECT_EQ(entry->donationLines().size(), 2u);
            CAddAliaDonDlg* second = entry->donationLines().back();
            second->removeLineButton()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(second->removeLineButton(), Qt::Key_Space);
            QApplication::processEvents();
            EXPECT_EQ(entry->donationLines().size(), 1u);
            // Focus must not be lost with the button that held it: it goes back to the amount of
            // the line that remains.
            backOnTheFirstLine = QApplication::focusWidget() == first->amountEdit();

            QLineEdit* amount = first->amountEdit();
            amount->setFocus(Qt::TabFocusReason);
            // The field still holds the gift's amount; selected, it is replaced by the 36 and not
            // added to.
            amount->selectAll();
            QTest::keyClicks(amount, "36");
            for (int press = 0; press < 4; ++press) {
                QWidget* at = QApplication::focusWidget();
                // The name is noted before each Enter, so four presses list four stops. That none
                // of them pressed a button shows afterwards: there is still one line, and the debt
                // saved is 36.0.
                visited << (at ? at->objectName() : QStringLiteral("<none>"));
                QTest::keyClick(at, Qt::Key_Return);
            }
            EXPECT_EQ(entry->donationLines().size(), 1u) << "Enter added no line";
            entry->pressButton(IDOK);
            if (!entry->isEnded())
                entry->pressButton(IDCANCEL);
        });
        list.pressButton(CManageQueuesDlg::Add);
        EXPECT_EQ(giftTyped, Money::fromCents(1800).toString()) << "Space gives the gift";
        EXPECT_TRUE(backOnTheFirstLine) << "the focus on the line before the one removed";
        EXPECT_EQ(visited.join(u' ').toStdString(), "amountEdit giftButton debtTypeCombo commentEdit");
        EXPECT_EQ(rows("select amount from debts"), "36.0");
        EXPECT_NE(cell("select comment from debts"), app->settings.Gift_Comment) << "not the gift's words";
    }
}

TEST_F(CAddAliaDlgTest, AnHonourWithoutAMemberSaysSoAtTheMembersField)
{
    useHebrew();
    CManageQueuesDlg::period() = {};
    CManageQueuesDlg list(nullptr, &app->database);
    list.Create();
    // Both buttons save, but only one of them closes the entry when it succeeds; a refusal has to
    // look the same from either.
    for (int button : {int(IDOK), int(CAddAliaDlg::Add)}) {
        SCOPED_TRACE(button == IDOK ? "Save and Close" : "Add");
        memberballoons::closeAll();
        QString balloon;
        // Starts at the value the check below rejects, as does atTheField: an ASSERT that stops
        // the lambda leaves only the lambda, and the test must still fail.
        bool ended = true;
        bool atTheField = false;
        QTimer::singleShot(0, [&] {
            auto* entry = qobject_cast<CAddAliaDlg*>(QApplication::activeModalWidget());
            ASSERT_NE(entry, nullptr);
            entry->SetDlgItemText(CAddAliaDlg::Comment, "nobody's");
            entry->pressButton(button);
            ended = entry->isEnded();
            balloon = memberballoons::at(*entry, CAddAliaDlg::MemberIdEdit);
            // The entry's own focus widget is asked, not the application's, so the check does not
            // depend on which window is active.
            atTheField = entry->focusWidget() == entry->item(CAddAliaDlg::MemberIdEdit);
            if (!ended)
                entry->pressButton(IDCANCEL);
        });
        list.pressButton(CManageQueuesDlg::Add);
        EXPECT_FALSE(ended);
        EXPECT_EQ(balloon,
            QString::fromUtf8("לא נבחר מתפלל, ולכן דבר לא נשמר.\nיש להקליד את שם המשפחה ולבחור את המתפלל מהרשימה, "
                              "להקליד את מס' המתפלל, או ללחוץ על \"...\" לחיפוש."));
        EXPECT_TRUE(atTheField);
        EXPECT_EQ(cell("select count(*) from aliot"), "0");
    }
}

// A minyan whose honours fall on Shabbat and holidays ("Check that honours
// fall on Shabbat" ticked) asks at Save, in the entry the aliyot list opens,
// before an honour is stored on another day: No keeps the entry open at its
// date and stores nothing, Yes stores it. A Shabbat, a holiday on a weekday,
// a minyan that checks nothing and no minyan at all are not asked about.
TEST_F(CAddAliaDlgTest, AMinyanThatChecksTheDayAsksBeforeAnHonourOnAnotherDay)
{
    // Minyan 5 of the setup becomes the one that checks the day; minyan 6 beside it does not.
    run("update Minyan set ValidateShabbat=1 where MinyanId=5");
    run("insert into Minyan (MinyanId, Name, StartDate, ValidateShabbat) values(6, 'Late', '2024-01-01', 0)");
    const struct {
        const char* what;
        // The day as typed, day first; the next field holds the same day as the table stores it.
        const char* date;
        const char* stored;
        qint64 minyan;
        bool asked;
        bool yes; // the answer, when asked
    } cases[] = {
        {"a Wednesday, answered No", "11/12/2024", "2024-12-11", 5, true, false},
        {"a Wednesday, answered Yes", "11/12/2024", "2024-12-11", 5, true, true},
        {"a Shabbat", "14/12/2024", "2024-12-14", 5, false, false},
        {"Shavuot on a Monday", "02/06/2025", "2025-06-02", 5, false, false},
        {"a minyan that checks nothing", "11/12/2024", "2024-12-11", 6, false, false},
        {"no minyan", "11/12/2024", "2024-12-11", 0, false, false},
    };
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        CManageQueuesDlg::period() = {};
        CManageQueuesDlg list(nullptr, &app->database);
        list.Create();
        for (const auto& c : cases) {
            SCOPED_TRACE((hebrew ? "Hebrew, " : "English, ") + std::string(c.what));
            run("delete from aliot");
            QList<MetBox> met;
            bool ended = false;
            bool atTheDate = false;
            QTimer::singleShot(0, [&] {
                auto* entry = qobject_cast<CAddAliaDlg*>(QApplication::activeModalWidget());
                ASSERT_NE(entry, nullptr);
                leave(*entry, CAddAliaDlg::MemberIdEdit, "3");
                leave(*entry, CAddAliaDlg::CivilDateEdit, QString::fromLatin1(c.date));
                QComboBox* minyanim = combo(*entry, CAddAliaDlg::Minyan);
                minyanim->setCurrentIndex(minyanim->findData(c.minyan));
                // meetBoxes does the click and answers the box that opens with the index returned
                // here: 0 is Yes and 1 is No. With no box met the list stays empty, which the
                // cases without a question rely on.
                met = meetBoxes([&] { QTest::mouseClick(entry->item(IDOK), Qt::LeftButton); },
                    [&](const MetBox&) { return c.yes ? 0 : 1; });
                ended = entry->isEnded();
                atTheDate = entry->focusWidget() == entry->item(CAddAliaDlg::CivilDateEdit);
                if (!ended)
                    entry->pressButton(IDCANCEL);
            });
            list.pressButton(CManageQueuesDlg::Add);
            // Saved when there was nothing to ask or the answer was Yes; only the first case,
            // asked and answered No, stays out of the table.
            const bool stored = !c.asked || c.yes;
            EXPECT_EQ(ended, stored);
            // Counted by date, so an honour stored on some other day, such as the Shabbat before,
            // would fail the check.
            EXPECT_EQ(
                cell(QStringLiteral("select count(*) from aliot where date='%1'").arg(c.stored)), stored ? "1" : "0");
            if (!c.asked) {
                EXPECT_TRUE(met.isEmpty()) << met.value(0).text.toStdString();
                continue;
            }
            ASSERT_EQ(met.size(), 1);
            // The expected text names minyan 5, the only one that asks, and the date in the form
            // it was typed.
            EXPECT_EQ(met[0].text,
                Translate("Aliot", "NOT_AN_HONOURS_DAY_PROMPT")
                    .arg(IsolateLines("Early"), QString::fromLatin1(c.date)));
            EXPECT_EQ(met[0].buttons.size(), 2);
            // Index 1 is No, so an Enter pressed without reading stores nothing.
            EXPECT_EQ(met[0].focused, 1) << "Enter keeps the honour unsaved";
            if (!c.yes)
                EXPECT_TRUE(atTheDate) << "back at the date, to mend it";
        }
    }
}

TEST_F(CAddAliaDlgTest, OpensOnTheLastShabbatWithTheAliyotProper)
{
    auto dialog = open();
    EXPECT_EQ(dialog->civilDate(), CivilDate(7, 12, 2024));
    EXPECT_EQ(dialog->GetDlgItemText(CAddAliaDlg::CivilDateEdit), "07/12/2024");
    EXPECT_FALSE(dialog->GetDlgItemText(CAddAliaDlg::DayName).isEmpty()); // the week's reading
    QComboBox* kinds = combo(*dialog, CAddAliaDlg::Kind);
    ASSERT_EQ(kinds->count(), 10); // "<...>" and the codes 0-8
    EXPECT_EQ(kinds->itemData(0).toLongLong(), CAddAliaDlg::SwitchEntry);
    EXPECT_EQ(kinds->currentData().toLongLong(), 0);
    // Choosing the switch entry selects no kind: it fills the list with the other group, codes 9
    // to 11, and index 0 then leads back.
    chooseKind(*dialog, CAddAliaDlg::SwitchEntry);
    EXPECT_FALSE(dialog->aliyotMode);
    EXPECT_EQ(kinds->itemData(1).toLongLong(), 9);
    EXPECT_EQ(kinds->count(), 4); // "ALIA" and the codes 9-11
    ASSERT_EQ(dialog->donationLines().size(), 1u);
}

TEST_F(CAddAliaDlgTest, TheStatusWarningFollowsMemberAndKind)
{
    auto dialog = open();
    ASSERT_TRUE(dialog->LookupMember(1)); // a Cohen
    // Kind 6 is an Israel's place and member 1 a Cohen, hence the warning. It is worked out again
    // when either of the two changes: first the kind goes to 0, which suits a Cohen, then the
    // member changes while the kind stays.
    chooseKind(*dialog, 6);
    EXPECT_EQ(dialog->GetDlgItemText(CAddAliaDlg::StatusWarning), Translate("Aliot", "WARNING_ISRAEL_COHEN"));
    chooseKind(*dialog, 0);
    EXPECT_EQ(dialog->GetDlgItemText(CAddAliaDlg::StatusWarning), "");
    ASSERT_TRUE(dialog->LookupMember(3)); // an Israel
    EXPECT_EQ(dialog->GetDlgItemText(CAddAliaDlg::StatusWarning), Translate("Aliot", "WARNING_COHEN_ISRAEL"));
}

TEST_F(CAddAliaDlgTest, AddSavesAndKeepsTheServiceForTheNextHonour)
{
    auto dialog = open();
    // Index 1 is the minyan of the setup, id 5, as the saved row shows.
    combo(*dialog, CAddAliaDlg::Minyan)->setCurrentIndex(1);
    // With the box off, the comments typed below are stored as they stand. Their apostrophes must
    // reach the table unharmed, in the honour as in the debt.
    dialog->CheckDlgButton(CAddAliaDlg::AutoComment, BST_UNCHECKED);
    ASSERT_TRUE(dialog->LookupMember(1));
    dialog->SetDlgItemText(CAddAliaDlg::Comment, QStringLiteral("it's his yahrzeit"));
    CAddAliaDonDlg* line = dialog->donationLines().front();
    line->setAmountText("18");
    line->setComment("it's pledged");
    dialog->pressButton(CAddAliaDlg::Add);

    EXPECT_EQ(rows("select member_id, MinyanId, type, date, comment from aliot"), "1|5|0|2024-12-07|it's his yahrzeit");
    // The last column is a comparison made by SQLite: 1 when the debt points at the honour just
    // saved.
    EXPECT_EQ(rows("select member_id, amount, comment, type, alia_id = (select id from aliot) from debts"),
        "1|18.0|it's pledged|0|1");
    // Kind 0 is bound to queue 1 by the setup, so saving moves the member's place there to the
    // honour's date.
    EXPECT_EQ(cell("select last_date from queue_positions where member_id=1 and queue_type_id=1"), "2024-12-07");
    // The member goes; date, minyan and boxes stay; the next kind is ready.
    EXPECT_EQ(dialog->memberId, -1);
    EXPECT_EQ(dialog->GetDlgItemText(CAddAliaDlg::LastName), "");
    EXPECT_EQ(dialog->civilDate(), CivilDate(7, 12, 2024));
    EXPECT_EQ(combo(*dialog, CAddAliaDlg::Minyan)->currentIndex(), 1);
    EXPECT_FALSE(dialog->IsDlgButtonChecked(CAddAliaDlg::AutoComment));
    // The honour saved was kind 0, so the list has moved on to 1.
    EXPECT_EQ(combo(*dialog, CAddAliaDlg::Kind)->currentData().toLongLong(), 1);
    EXPECT_EQ(dialog->donationLines().front()->amountText(), "");
}

TEST_F(CAddAliaDlgTest, TheAutomaticCommentNamesKindMinyanAndReading)
{
    auto dialog = open();
    combo(*dialog, CAddAliaDlg::Minyan)->setCurrentIndex(1);
    dialog->CheckDlgButton(CAddAliaDlg::AutoComment, BST_CHECKED);
    ASSERT_TRUE(dialog->LookupMember(1));
    dialog->donationLines().front()->setAmountText("5");
    // Put together before the press, because Add moves the list to the next kind and the comment
    // has to name the one saved.
    const QString expected
        = combo(*dialog, CAddAliaDlg::Kind)->currentText() + ", Early, " + dialog->GetDlgItemText(CAddAliaDlg::DayName);
    dialog->pressButton(CAddAliaDlg::Add);
    EXPECT_EQ(cell("select comment from aliot"), expected);
    // The donation was given no comment of its own, and its debt carries the same automatic text
    // as the honour.
    EXPECT_EQ(cell("select comment from debts"), expected);
}

TEST_F(CAddAliaDlgTest, ZeroAmountsWriteNoDebtAndDeleteAnEditedOne)
{
    auto dialog = open();
    ASSERT_TRUE(dialog->LookupMember(2));
    dialog->donationLines().front()->setAmountText("0");
    dialog->pressButton(CAddAliaDlg::Add);
    // The honour itself is saved; a donation of 0 only means that no debt is written with it.
    EXPECT_EQ(cell("select count(*) from aliot"), "1");
    EXPECT_EQ(cell("select count(*) from debts"), "0");

    // Gives the saved honour a debt directly in the table, so that opening it for editing has a
    // donation to load.
    run("insert into debts (id, member_id, amount, alia_id) values(40, 2, 10, (select id from aliot))");
    auto edit = open(cell("select id from aliot").toLongLong());
    // Add stays off while a stored honour is edited; OK is the way to save it.
    EXPECT_FALSE(edit->IsDlgItemEnabled(CAddAliaDlg::Add));
    ASSERT_EQ(edit->donationLines().front()->debtId, 40);
    edit->donationLines().front()->setAmountText("");
    edit->pressButton(IDOK);
    EXPECT_TRUE(edit->isEnded());
    EXPECT_EQ(cell("select count(*) from debts"), "0");
}

TEST_F(CAddAliaDlgTest, ARemovedLineThenCloseDeletesNothing)
{
    run("insert into aliot (id, member_id, type, date) values(7, 2, 3, '2024-12-07')");
    run("insert into debts (id, member_id, amount, alia_id) values(40, 2, 10, 7), (41, 2, 20, 7)");
    auto edit = open(7);
    ASSERT_EQ(edit->donationLines().size(), 2u);
    // Two stored debts open as two lines. Removing one takes it off the form alone; its debt would
    // be deleted at saving, and Cancel never gets there.
    edit->donationLines().back()->removeLineButton()->click();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(edit->donationLines().size(), 1u);
    edit->pressButton(IDCANCEL);
    EXPECT_EQ(cell("select count(*) from debts"), "2");
}

TEST_F(CAddAliaDlgTest, DoNotAffectTheQueueLeavesThePositions)
{
    auto dialog = open();
    ASSERT_TRUE(dialog->LookupMember(1));
    // With member 1 and kind 0 the save would write a position in queue 1; the box is the one
    // thing that prevents it here.
    dialog->CheckDlgButton(CAddAliaDlg::DoNotAffectQueue, BST_CHECKED);
    dialog->pressButton(CAddAliaDlg::Add);
    EXPECT_EQ(cell("select count(*) from aliot"), "1");
    EXPECT_EQ(cell("select count(*) from queue_positions where member_id=1"), "0");
}

TEST_F(CAddAliaDlgTest, AFailingStatementWritesNothingAndKeepsTheForm)
{
    // Makes SQLite abort the insert of the donation. The honour and the queue position belong to
    // the same save and must not stay behind without it.
    run("create trigger refuse_debts before insert on debts begin select raise(abort, 'no'); end");
    auto dialog = open();
    ASSERT_TRUE(dialog->LookupMember(1));
    dialog->donationLines().front()->setAmountText("18");
    dialog->pressButton(CAddAliaDlg::Add);
    EXPECT_EQ(cell("select count(*) from aliot"), "0");
    EXPECT_EQ(cell("select count(*) from queue_positions"), "0");
    EXPECT_EQ(dialog->memberId, 1);
    // Still 0, so a second press would save a new honour and not look for one that was never
    // stored.
    EXPECT_EQ(dialog->aliaId, 0);
    EXPECT_EQ(dialog->donationLines().front()->amountText(), "18");
}

TEST_F(CAddAliaDlgTest, TypedDatesFollowTheShownOrderAndBadOnesChangeNothing)
{
    const struct {
        int format;
        const char* typed;
        CivilDate expected;
    } cases[] = {
        {0, "14/12/2024", CivilDate(14, 12, 2024)},
        {10, "12/14/2024", CivilDate(14, 12, 2024)},
        {21, "2024-12-14", CivilDate(14, 12, 2024)},
    };
    for (const auto& c : cases) {
        // Set before the entry opens, so that the field shows and reads its dates in this order:
        // day first for 0, month first for 10, year first for 21.
        CivilDateFormatCode = c.format;
        auto dialog = open();
        leave(*dialog, CAddAliaDlg::CivilDateEdit, QString::fromLatin1(c.typed));
        EXPECT_EQ(dialog->civilDate(), c.expected) << c.typed;
    }
    // A text that is no date is kept for correcting, and Add stores no day
    // for it, neither another nor the one held before.
    auto dialog = open();
    ASSERT_TRUE(dialog->LookupMember(3));
    CivilDateFormatCode = 0;
    // With 45 and 13 in front, the text is no date in either order of day and month. The entry
    // then holds no date, which is what keeps Add from storing the honour.
    leave(*dialog, CAddAliaDlg::CivilDateEdit, "45/13/2020");
    EXPECT_FALSE(dialog->dateSet());
    dialog->pressButton(CAddAliaDlg::Add);
    EXPECT_EQ(dialog->GetDlgItemText(CAddAliaDlg::CivilDateEdit), "45/13/2020");
    EXPECT_EQ(cell("select count(*) from aliot"), "0");
}

TEST_F(CAddAliaDlgTest, AddingLinesGrowsTheFormAndTheLastNameSuggestsMembers)
{
    auto dialog = open();
    CAddAliaDonDlg* first = dialog->donationLines().front();
    // Asked relative to the line itself, so the answer is whether the button was hidden, not
    // whether the window is on screen.
    EXPECT_FALSE(first->removeLineButton()->isVisibleTo(first));
    first->addLineButton()->click();
    first->addLineButton()->click();
    // Runs what the two clicks left posted before the lines are counted.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(dialog->donationLines().size(), 3u);

    auto* lastName = qobject_cast<CACEdit*>(dialog->item(CAddAliaDlg::LastName));
    EXPECT_EQ(lastName->GetCount(), 4); // the guest and the three members
    lastName->choose(2); // "Levi Moshe"
    EXPECT_EQ(dialog->memberId, 2);
    auto* firstName = qobject_cast<CACEdit*>(dialog->item(CAddAliaDlg::FirstName));
    // Choosing a last name narrows the first names to those that go with it: here Moshe alone.
    EXPECT_EQ(firstName->GetCount(), 1);
    EXPECT_EQ(dialog->GetDlgItemText(CAddAliaDlg::StatusText), Translate("Velmo2", "LEVI"));
}

TEST_F(CAddAliaDlgTest, TheDayArrowsPointOutwardInHebrew)
{
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        auto dialog = open();
        QCoreApplication::processEvents();
        auto* earlier = qobject_cast<QAbstractButton*>(dialog->item(CAddAliaDlg::PreviousDay));
        auto* later = qobject_cast<QAbstractButton*>(dialog->item(CAddAliaDlg::NextDay));
        // Pictures, as the diary has them, named for a reader by their tips.
        EXPECT_TRUE(earlier->text().isEmpty() && later->text().isEmpty()) << hebrew;
        EXPECT_EQ(earlier->accessibleName(), earlier->toolTip()) << hebrew;
        // Each arrow, as drawn, points away from the other: to the side its button stands on.
        const bool earlierOnTheLeft = earlier->mapToGlobal(QPoint()).x() < later->mapToGlobal(QPoint()).x();
        // Taken from the buttons' places on the screen, so the arrows below are judged by where
        // they really stand.
        EXPECT_EQ(earlierOnTheLeft, !hebrew);
        using drawnarrow::Points;
        EXPECT_EQ(drawnarrow::pointsOf(earlier), earlierOnTheLeft ? Points::Left : Points::Right) << hebrew;
        EXPECT_EQ(drawnarrow::pointsOf(later), earlierOnTheLeft ? Points::Right : Points::Left) << hebrew;
    }
}

// Whether the colon of a label is drawn to the left of the date pattern, the
// text laid out by its own first strong letter as a label does.
bool colonDrawnLeft(const QString& label)
{
    // Left without a set direction, the layout takes it from the text, so an English and a Hebrew
    // label are each laid out their own way.
    QTextLayout layout(label, QFont());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // Wide enough to keep the label on one line; were it broken, the two positions compared below
    // would not lie on the same line.
    line.setLineWidth(1000);
    layout.endLayout();
    // The last y ends the pattern dd/mm/yyyy, and the colon follows it in the text. cursorToX
    // gives the place as drawn: left to right the colon has the larger x, right to left the
    // smaller.
    return line.cursorToX(int(label.indexOf(u':'))) < line.cursorToX(int(label.lastIndexOf(u'y')));
}

TEST_F(CAddAliaDlgTest, TheDateLabelsColonStandsByTheField)
{
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        auto dialog = open();
        // Taken from the open dialog, so the label tested is the translated one with its date
        // pattern filled in.
        const QString label = dialog->GetDlgItemText(CAddAliaDlg::CivilDateLabel);
        EXPECT_TRUE(label.contains(QLatin1String("dd/mm/yyyy"))) << label.toStdString();
        // In Hebrew the field is named in words before its pattern.
        EXPECT_EQ(label.startsWith(QStringLiteral("תאריך לועזי (")), hebrew) << label.toStdString();
        // The field stands after the label: to its right in English, to its left in Hebrew.
        EXPECT_EQ(colonDrawnLeft(label), hebrew) << label.toStdString();
    }
}

} // namespace
