// Renders the members' windows in both languages. With VELMORA_SCREENSHOTS set
// to a folder the pictures are saved there for a human look.
#include "MembersFixture.h"

#include "members/CAddPrefDlg.h"
#include "members/CAddRelativeDlg.h"
#include "members/CChargeFeesDlg.h"
#include "members/CChooseMembersDlg.h"
#include "members/CChildrenDlg.h"
#include "members/CMemberFeesDlg.h"
#include "members/CMemberPreferencesDlg.h"
#include "members/CMembersDlg.h"
#include "members/CMembersIndexDlg.h"
#include "members/CPreSufCollDlg.h"
#include "members/CPrintMemberCardsDlg.h"
#include "members/CQueueCollUpdateDlg.h"
#include "members/CSearchMemberDlg.h"
#include "members/CSelectFeesDlg.h"
#include "members/FeeCharging.h"
#include "platform/CDC.h"
#include "ui/CChkListBox.h"
#include "ui/CDoubleListBox.h"
#include "ui/CPrintInfo.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QToolButton>

namespace {

// shootAll fills the database step by step, so the rows a window is meant to show are inserted
// before shoot creates it. The size and caption checks run on every window, whether or not
// pictures are saved.
class MembersScreenshotsTest : public MembersFixture {
protected:
    void shoot(Dialog& dialog, const QString& name)
    {
        dialog.Create();
        // Pending layout and paint events are delivered first, because both the grab and the width
        // checks in expectTextsFit depend on the final geometry.
        QCoreApplication::processEvents();
        const QImage image = dialog.grab().toImage();
        EXPECT_GT(image.width(), 100) << name.toStdString();
        expectTextsFit(dialog, name);
        const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
        if (!folder.isEmpty()) {
            // mkpath also makes missing parent folders and succeeds when the folder is already
            // there, so each picture can call it again.
            QDir().mkpath(folder);
            image.save(folder + "/" + name + ".png");
        }
    }
    // Every caption fits its control.
    void expectTextsFit(Dialog& dialog, const QString& name)
    {
        // The text is measured as one line in the label's own font, so a long caption that relies
        // on wrapping would fail here.
        for (QLabel* label : dialog.findChildren<QLabel*>())
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
                << name.toStdString() << ": " << label->text().toStdString();
        for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>()) {
            // A spin control's arrows are narrower than a tool button likes and carry no caption.
            if (auto* arrow = qobject_cast<QToolButton*>(button); arrow && arrow->arrowType() != Qt::NoArrow)
                continue;
            // A button's size hint covers its caption together with the style's margins, and two
            // pixels of difference are allowed.
            EXPECT_LE(button->sizeHint().width(), button->width() + 2)
                << name.toStdString() << ": " << button->text().toStdString() << " " << button->objectName().toStdString();
        }
    }
    // A printed page of cards, A4 at 150 dots per inch.
    void shootCardPage(CPrintMemberCardsDlg& cards, const QString& name)
    {
        // A4 is 210 by 297 mm: 210 / 25.4 * 150 gives 1240 dots and 297 / 25.4 * 150 gives 1754.
        // The same density per metre is 150 / 0.0254, about 5906, and it has to agree with the
        // pixel size for lengths in millimetres to come out right.
        QImage page(1240, 1754, QImage::Format_RGB32);
        page.setDotsPerMeterX(5906);
        page.setDotsPerMeterY(5906);
        page.fill(Qt::white);
        CDC dc(&page);
        CPrintInfo info;
        // A margin of 30 dots, about 5 mm, on each side: 1240 - 60 = 1180 and 1754 - 60 = 1694.
        info.m_rectDraw = QRect(30, 30, 1180, 1694);
        // The print calls keep the order of a real print job, with the same device context and
        // print info passed to both; drawnCards is read once the page is drawn.
        cards.OnBeginPrinting(&dc, &info);
        cards.OnPrintPage(&dc, &info);
        EXPECT_FALSE(cards.drawnCards().empty()) << name.toStdString();
        const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
        if (!folder.isEmpty())
            page.save(folder + "/" + name + ".png");
    }
    void addFamily()
    {
        // Members 1 and 2 name each other as partner, and 3 has none. The ids are written out
        // because later rows and windows refer to them by number.
        run("insert into members (id, fname, lname, mname, city, birth, birth_as, sex, married, status, phone, "
            "email, partner_id, father_name, comment) values"
            "(1, 'Avraham', 'Cohen', 'Yosef', 'Haifa', '1970-05-01', 1, 0, 1, 2, '04-1234567', 'avraham@example.org', "
            "2, 'Yosef Cohen', 'Reads the Haftarah'),"
            "(2, 'Sarah', 'Cohen', '', 'Haifa', '1972-03-10', 0, 1, 1, 0, '', '', 1, '', ''),"
            "(3, 'Yitzchak', 'Levi', '', 'Jerusalem', '1990-01-20', 0, 0, 0, 1, '', '', null, '', '')");
        run("insert into member_fees (id, desc, amount) values(1, 'Yearly', 1200)");
        run("insert into fees_members (fee_id, member_id) values(1, 1)");
        // Takes whichever queue type the new database yields first, so no id of that table is
        // assumed; with an empty table nothing would be inserted.
        run("insert into members_queue_type (member_id, queue_type_id) select 1, id from queue_type limit 1");
    }
    void shootAll(const QString& language)
    {
        // The family comes first, since the fees, children and chosen members below build on its
        // ids.
        addFamily();
        CMembersDlg record(nullptr, &app->database);
        record.memberId = 1;
        shoot(record, "members-" + language);
        CSearchMemberDlg picker(nullptr, &app->database);
        shoot(picker, "search-member-" + language);
        CAddRelativeDlg relative(nullptr, db);
        shoot(relative, "add-relative-" + language);
        // Both children name 1 and 2 as their parents, so fatherId 1 finds them, and id 5 is
        // chosen again in the member chooser.
        run("insert into members (id, fname, lname, father_id, mother_id) values(4, 'Yaakov', 'Cohen', 1, 2),"
            "(5, 'Dina', 'Cohen', 1, 2)");
        CChildrenDlg children(nullptr, &app->database);
        children.fatherId = 1;
        shoot(children, "children-" + language);
        // SQLite's date('now') is the current day in UTC, so this row is recent whenever the test
        // runs.
        run("insert into aliot (member_id, date, type) values(1, date('now'), 0)");
        CMembersIndexDlg index(nullptr, &app->database);
        shoot(index, "members-index-" + language);
        CChooseMembersDlg chooser(nullptr, db);
        chooser.SetChosenMembers({2, 5});
        shoot(chooser, "choose-members-" + language);

        run("insert into member_fees (id, desc, amount, remind_month, remind_day, remind_heb, remind) values"
            "(2, 'Seat in the main hall', 350.5, 7, 15, 1, 1)");
        CMemberFeesDlg feeDefinitions(nullptr, db);
        // Created before shoot does it, because a row can be selected only in a list that is
        // already filled. Two fees exist by now, so there is a second row to select.
        feeDefinitions.Create();
        feeDefinitions.feeList()->SetCurSel(1);
        shoot(feeDefinitions, "member-fees-" + language);
        CSelectFeesDlg feeChooser(nullptr, db);
        feeChooser.chosenFeeIds = {2};
        shoot(feeChooser, "select-fees-" + language);
        CChargeFeesDlg charging(nullptr, db);
        // Charged before shoot creates the window, so the charges are in the database when it is
        // built.
        ChargeFeesByRate(db, {1}, CivilDate(3, 10, 2024), QStringLiteral("Charge"));
        shoot(charging, "charge-fees-" + language);
        CQueueCollUpdateDlg queues(nullptr, db);
        shoot(queues, "queue-bulk-update-" + language);

        CPrintMemberCardsDlg cards(nullptr, db);
        shoot(cards, "member-cards-" + language);
        // Printed before the member below is checked, so the two pages show the cards without and
        // with that choice. shootCardPage expects drawn cards in both cases.
        shootCardPage(cards, "member-cards-blank-page-" + language);
        // The row is looked up by its data value, not by its place, so the order of the list does
        // not matter.
        cards.memberList()->SetCheck(cards.memberList()->FindData(1), true);
        shootCardPage(cards, "member-cards-page-" + language);

        CPreSufCollDlg titles(nullptr, db);
        shoot(titles, "presuf-" + language);
        // The title also proves that the window was built in the language of this run, since the
        // language argument itself only names files and picks this expected text.
        EXPECT_EQ(titles.windowTitle(),
            language == "he" ? QStringLiteral("עדכון תארים לפני השם ואחריו לכל המתפללים")
                             : QStringLiteral("Update Prefixes & Suffixes for ALL members"));

        // The rows differ in kind: a date without a year, one with neither month nor day, one with
        // month code 100, and one tied to the year 5784. The first gets row id 1 in the new table,
        // which the window for a single preference opens below.
        run("insert into member_prefs (member_id, date, pref, comment, hebyear, hebmonth, hebday) values"
            "(1, '2024-04-23', 0, 'Memorial of his father', NULL, 7, 15), (3, '', -103, '', NULL, 0, 0),"
            "(2, '', (select min(id) + 1 from queue_type), '', NULL, 100, 0), (1, '2024-01-10', 0, '', 5784, 4, 29)");
        CMemberPreferencesDlg preferences(nullptr, &app->database);
        shoot(preferences, "member-preferences-" + language);
        CAddPrefDlg preference(nullptr, &app->database);
        preference.rowId = 1;
        shoot(preference, "add-preference-" + language);
    }
};

TEST_F(MembersScreenshotsTest, English) { shootAll("en"); }

TEST_F(MembersScreenshotsTest, Hebrew)
{
    // Must come before shootAll, which constructs the windows but does not switch the language
    // itself.
    useHebrew();
    shootAll("he");
}

} // namespace
