#include "MembersFixture.h"

#include "calendar/CivilDateFormat.h"
#include "members/CMembersDlg.h"
#include "members/CSearchMemberDlg.h"
#include "ui/CListBoxEx.h"

#include <QLineEdit>
#include <QApplication>
#include <QTest>
#include <QTimer>

namespace {

class CSearchMemberDlgTest : public MembersFixture {
protected:
    void SetUp() override
    {
        MembersFixture::SetUp();
        // id, first, last, middle, city, birth, sex, deleted
        run("insert into members (id, fname, lname, mname, city, birth, sex, deleted) values"
            "(1, 'Avraham', 'Cohen', 'Yosef', 'Haifa', '1970-05-01', 0, 0),"
            "(2, 'Sarah', 'Cohen', '', 'Jerusalem', '1972-03-10', 1, 0),"
            "(3, 'Yitzchak', 'Levi', '', 'Haifa', '1990-01-20', 0, 0),"
            "(4, 'Rivka', 'Levi', 'Cohen', 'Tel Aviv', '1999-07-07', 1, 0),"
            "(5, 'Moshe', 'Gone', '', 'Haifa', '1970-01-01', 0, 1),"
            "(1970, 'Dan', 'Segal', '', '', '', 0, 0)");
        run("update members set sex=1 where id=0"); // the guest is listed whatever his stored sex
    }

    std::unique_ptr<CSearchMemberDlg> open(const std::function<void(CSearchMemberDlg&)>& preset = {})
    {
        auto picker = std::make_unique<CSearchMemberDlg>(nullptr, &app->database);
        if (preset)
            preset(*picker);
        picker->Create();
        return picker;
    }
    static QStringList listedIds(const CSearchMemberDlg& picker)
    {
        QStringList ids;
        const CListBoxEx* list = picker.memberList();
        for (int row = 0; row < list->GetRowCount(); ++row)
            ids << list->FindRow(row)->value(0);
        return ids;
    }
    // Types the text and lets the debounce timer fire.
    static void search(CSearchMemberDlg& picker, const QString& text)
    {
        picker.SetDlgItemText(CSearchMemberDlg::SearchEdit, text);
        picker.OnTimer(CSearchMemberDlg::TextTimer);
    }
};

TEST_F(CSearchMemberDlgTest, EveryWordSomewhereInTheRow)
{
    const struct {
        const char* text;
        QStringList ids;
    } cases[] = {
        {"", {"0", "1", "2", "3", "4", "1970"}},
        {"   ", {"0", "1", "2", "3", "4", "1970"}},
        {"  haifa   levi ", {"3"}}, // both words, any cells, any order
        {"levi haifa", {"3"}},
        {"COHEN", {"1", "2", "4"}}, // case does not matter; the middle name counts
        {"cohen sarah", {"2"}},
        {"1970", {"1", "1970"}}, // the birth year and the id alike
        {"10/03/1972", {"2"}}, // the birth date as shown
        {"1972-03", {"2"}}, // and as stored
        {"gone", {}}, // deleted members are never listed
        {"nobody", {}},
    };
    auto picker = open();
    for (const auto& c : cases) {
        search(*picker, QString::fromUtf8(c.text));
        EXPECT_EQ(listedIds(*picker), c.ids) << c.text;
    }
}

TEST_F(CSearchMemberDlgTest, LimitsBySexAndExcludedIdKeepTheGuest)
{
    auto men = open([](CSearchMemberDlg& p) { p.sexFilter = 0; });
    EXPECT_EQ(listedIds(*men), (QStringList {"0", "1", "3", "1970"}));
    EXPECT_TRUE(men->IsDlgButtonChecked(CSearchMemberDlg::ShowMen));

    auto women = open([](CSearchMemberDlg& p) {
        p.sexFilter = 1;
        p.excludedId = 2;
    });
    EXPECT_EQ(listedIds(*women), (QStringList {"0", "4"}));

    // Switching to "Show All" takes effect when its timer fires.
    women->CheckDlgButton(CSearchMemberDlg::ShowWomen, BST_UNCHECKED);
    women->CheckDlgButton(CSearchMemberDlg::ShowAll, BST_CHECKED);
    women->pressButton(CSearchMemberDlg::ShowAll);
    EXPECT_TRUE(women->isTimerRunning(CSearchMemberDlg::SexTimer));
    women->OnTimer(CSearchMemberDlg::SexTimer);
    EXPECT_EQ(women->sexFilter, -1);
    EXPECT_EQ(listedIds(*women), (QStringList {"0", "1", "3", "4", "1970"}));
}

TEST_F(CSearchMemberDlgTest, TypingRefiltersOnceWhenTheTimerFires)
{
    auto picker = open();
    auto* edit = qobject_cast<QLineEdit*>(picker->item(CSearchMemberDlg::SearchEdit));
    QTest::keyClicks(edit, QStringLiteral("lev"));
    EXPECT_TRUE(picker->isTimerRunning(CSearchMemberDlg::TextTimer));
    EXPECT_EQ(listedIds(*picker).size(), 6); // nothing narrowed before the timer
    picker->OnTimer(CSearchMemberDlg::TextTimer);
    EXPECT_FALSE(picker->isTimerRunning(CSearchMemberDlg::TextTimer));
    EXPECT_EQ(listedIds(*picker), (QStringList {"3", "4"}));

    // A text that differs only in case changes nothing, not even the sort.
    picker->memberList()->SetCurSel(1);
    search(*picker, QStringLiteral("LEV"));
    EXPECT_EQ(picker->memberList()->GetCurSel(), 1);
}

TEST_F(CSearchMemberDlgTest, TheRealTimerFiresAfterHalfASecond)
{
    auto picker = open();
    auto* edit = qobject_cast<QLineEdit*>(picker->item(CSearchMemberDlg::SearchEdit));
    QTest::keyClicks(edit, QStringLiteral("sarah"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return listedIds(*picker) == QStringList {"2"}; }, 3000));
}

TEST_F(CSearchMemberDlgTest, EnterChoosesTheFirstListed)
{
    auto picker = open();
    search(*picker, QStringLiteral("levi"));
    QTest::keyClick(picker->item(CSearchMemberDlg::SearchEdit), Qt::Key_Return);
    ASSERT_TRUE(picker->isEnded());
    EXPECT_EQ(picker->endResult(), IDOK);
    EXPECT_EQ(picker->chosenId, 3);
}

TEST_F(CSearchMemberDlgTest, TheGuestIsRefusedOnlyWhenAsked)
{
    auto refusing = open([](CSearchMemberDlg& p) { p.refuseGuest = true; });
    Dialog::answerNextModal(IDOK);
    refusing->pressButton(IDOK); // the first row is the guest
    EXPECT_FALSE(refusing->isEnded());
    EXPECT_EQ(refusing->chosenId, 0);
    EXPECT_EQ(Dialog::lastShownText(), Translate("Members", "CANT_PICK_UP_GUEST"));

    auto taking = open();
    taking->pressButton(IDOK);
    EXPECT_EQ(taking->endResult(), IDOK);
    EXPECT_EQ(taking->chosenId, 0);
}

TEST_F(CSearchMemberDlgTest, NoRowToTakeClosesAsBack)
{
    auto empty = open();
    search(*empty, QStringLiteral("nobody"));
    empty->pressButton(IDOK);
    EXPECT_EQ(empty->endResult(), IDCANCEL);
    EXPECT_EQ(empty->chosenId, -1);

    // A selection left beyond a narrowed list names nobody.
    auto narrowed = open();
    narrowed->memberList()->SetCurSel(4);
    search(*narrowed, QStringLiteral("levi"));
    narrowed->pressButton(IDOK);
    EXPECT_EQ(narrowed->endResult(), IDCANCEL);
}

// The picker as the member record's Search button opens it, at the size it
// opens with: what check() sees before it goes back.
void openFromMemberRecord(AutoOpenDatabase* database, const std::function<void(CSearchMemberDlg&)>& check)
{
    CMembersDlg record(nullptr, database);
    record.Create();
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* picker = qobject_cast<CSearchMemberDlg*>(QApplication::activeModalWidget());
        ASSERT_NE(nullptr, picker);
        QCoreApplication::processEvents();
        check(*picker);
        seen = true;
        picker->pressButton(IDCANCEL);
    });
    record.pressButton(CMembersDlg::Search);
    EXPECT_TRUE(seen);
}

// Birth dates read as the user writes dates, in either language.
TEST_F(CSearchMemberDlgTest, BirthDatesShowInTheUsersFormat)
{
    const struct {
        int format;
        const char* avraham;
    } formats[] = {{0, "01/05/1970"}, {10, "05/01/1970"}, {21, "1970-05-01"}};
    for (const bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        for (const auto& f : formats) {
            SCOPED_TRACE(std::string(hebrew ? "Hebrew, format " : "English, format ") + std::to_string(f.format));
            CivilDateFormatCode = f.format;
            openFromMemberRecord(&app->database, [&](CSearchMemberDlg& picker) {
                EXPECT_EQ(picker.memberList()->FindRow(1)->value(5), QString::fromUtf8(f.avraham));
                EXPECT_EQ(picker.memberList()->FindRow(5)->value(5), "") << "no birth date given";
            });
        }
    }
    CivilDateFormatCode = 0;
}

TEST_F(CSearchMemberDlgTest, ColumnsShareTheListsWidthAndTheUsersWidthsAreKept)
{
    useHebrew();
    openFromMemberRecord(&app->database, [](CSearchMemberDlg& picker) {
        const CListBoxEx* list = picker.memberList();
        // A sixth of the laid-out list each, the id column narrowed.
        EXPECT_EQ(40, list->columnWidth(0));
        for (int column = 1; column < list->columnCount(); ++column) {
            EXPECT_NEAR(list->columnWidth(column), list->viewport()->width() / CListBoxEx::kColumnCount, 3) << column;
            EXPECT_GT(list->columnWidth(column), 60) << column;
        }
    });

    int widened = 0;
    openFromMemberRecord(&app->database, [&widened](CSearchMemberDlg& picker) {
        CListBoxEx* list = picker.memberList();
        // Hebrew columns stand from the right: the first name's left border
        // lies past the id column and the first name, counted from the right.
        const int border = list->header()->width() - list->columnWidth(0) - list->columnWidth(1);
        QTest::mousePress(list->header(), Qt::LeftButton, {}, QPoint(border, 5));
        QTest::mouseRelease(list->header(), Qt::LeftButton, {}, QPoint(border - 60, 5));
        QCoreApplication::sendPostedEvents();
        widened = list->columnWidth(1);
        picker.resize(picker.size() + QSize(80, 0)); // the user's widths outlast a resize
        QCoreApplication::processEvents();
        EXPECT_EQ(widened, list->columnWidth(1));
    });
    openFromMemberRecord(&app->database, [widened](CSearchMemberDlg& picker) {
        EXPECT_EQ(widened, picker.memberList()->columnWidth(1));
        EXPECT_EQ(40, picker.memberList()->columnWidth(0));
    });
}

} // namespace
