// Times typed into every time field of the week's events window, opened from
// the diary as the office opens it, in each language: after a click at each
// place of an empty or a filled field, a whole time typed is that time and a
// digit typed over a digit replaces it; a key that makes no time is refused
// with words at the field. What each field shows as it is left is what Save
// stores and what the Shabbat sheet prints.
#include "EventsReportFixture.h"
#include "WeekTimeFields.h"

#include "../members/MemberBalloons.h"
#include "PrintedWords.h"
#include "StepsInModal.h"
#include "core/LanguageDocument.h"
#include "schedule/CDiaryDlg.h"
#include "schedule/CWeeksEventsChild0.h"
#include "schedule/CWeeksEventsChild1.h"
#include "schedule/CWeeksEventsChild2.h"
#include "schedule/CWeeksEventsDlg.h"
#include "ui/CEditTime.h"
#include "ui/CPrintPreviewDlg.h"
#include "ui/CTabST.h"

#include <QApplication>
#include <QLineEdit>
#include <QMap>
#include <QRegularExpression>
#include <QTest>

#include <vector>

namespace {

// The names beside the events' times, so that the sheet prints them.
struct EventName {
    Page page;
    int id;
    const char* name;
};
const EventName kEventNames[] = {{ShabbatPage, 1105, "Kiddush"}, {ShabbatPage, 1106, "Shiur"},
    {ShabbatPage, 1107, "Tehillim"}, {ShabbatPage, 1108, "Seuda"}, {ShabbatPage, 1671, "Oneg"},
    {ShabbatPage, 1672, "Youth"}, {WeekdayPage, 1097, "Daf Yomi"}, {WeekdayPage, 1098, "Mishna"},
    {WeekdayPage, 1099, "Halacha"}, {WeekdayPage, 1100, "Gemara"}, {WeekdayPage, 1101, "Chumash"},
    {WeekdayPage, 1671, "Zohar"}, {WeekdayPage, 1672, "Mussar"}, {WeekdayPage, 1673, "Navi"},
    {WeekdayPage, 1674, "Ketuvim"}, {WeekdayPage, 1675, "Parasha"}, {RegularPage, 1097, "Women"},
    {RegularPage, 1098, "Children"}, {RegularPage, 1099, "Choir"}, {RegularPage, 1100, "Library"},
    {RegularPage, 1101, "Chesed"}, {RegularPage, 1102, "Bikur"}, {RegularPage, 1103, "Tzedaka"},
    {RegularPage, 1104, "Gabbai"}, {RegularPage, 1105, "Mikve"}, {RegularPage, 1106, "Eruv"}};

// Keys typed after a click at a place of the field, empty or showing a
// time: what it shows as it is left, and whether a key was refused.
struct Case {
    const char* before; // typed and left first; empty: the empty mask
    int caret;
    QString keys;
    const char* meant;
    bool refused = false;
};

std::vector<Case> cases()
{
    std::vector<Case> all;
    const struct {
        const char* keys;
        const char* meant;
    } wholeTimes[] = {{"11:30", "11:30"}, {"1130", "11:30"}, {"9:05", "09:05"}, {"905", "09:05"}};
    for (const char* before : {"", "0815"})
        for (int caret = 0; caret <= 5; ++caret)
            for (const auto& whole : wholeTimes)
                all.push_back({before, caret, whole.keys, whole.meant});
    const Case corrections[] = {
        {"1130", 0, "0", "01:30"},
        {"1130", 0, "9", "09:30"},
        {"1130", 1, "2", "12:30"},
        {"1130", 2, "4", "11:40"},
        {"1130", 3, "4", "11:40"},
        {"1130", 4, "5", "11:35"},
        {"1130", 1, "23", "23:30"},
        {"1130", 1, "9:", "09:30"},
        {"", 2, "11305", "11:30", true},
        {"1130", 5, "a", "11:30", true},
        {"1130", 3, ":", "11:30", true},
    };
    all.insert(all.end(), std::begin(corrections), std::end(corrections));
    return all;
}

// A point of the field where a click puts the caret at `pos`.
QPoint pointOf(QLineEdit& edit, int pos)
{
    for (int x = 0; x < edit.width(); ++x)
        if (edit.cursorPositionAt(QPoint(x, edit.height() / 2)) == pos)
            return QPoint(x, edit.height() / 2);
    ADD_FAILURE() << "no place on screen puts the caret at " << pos << " of " << edit.text().toStdString();
    return {};
}

// The printed line that holds the text, its direction marks left out.
QString lineOf(const QString& sheet, const QString& text)
{
    static const QRegularExpression marks(QStringLiteral("[\\x{200E}\\x{200F}\\x{202A}-\\x{202E}\\x{2066}-\\x{2069}]"));
    for (QString line : sheet.split(QLatin1Char('\n'))) {
        line.remove(marks);
        if (line.contains(text))
            return line;
    }
    return {};
}

void typeKeys(QWidget* edit, const QString& keys)
{
    for (QChar ch : keys)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

class TypedTimesTest : public EventsReportFixture {
protected:
    CWeeksEventsPage* page(CWeeksEventsDlg& dialog, Page p)
    {
        const std::array<CWeeksEventsPage*, 3> pages {
            dialog.shabbatPage(), dialog.weekdayPage(), dialog.regularPage()};
        return pages[p];
    }
    // The page's tab chosen, as the user clicks it.
    CWeeksEventsPage* showPage(CWeeksEventsDlg& dialog, Page p)
    {
        if (dialog.tabs()->GetCurSel() != int(p))
            dialog.tabs()->SetCurSel(int(p));
        return page(dialog, p);
    }
    // The field emptied and, for a filled case, typed and left.
    void fill(CEditTime* edit, const QString& before)
    {
        edit->setFocus(Qt::MouseFocusReason);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        typeKeys(edit, before);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    QString printed(CWeeksEventsDlg& dialog)
    {
        const QString pdf = data.file(QStringLiteral("sheet%1.pdf").arg(++printRuns_));
        Dialog::answerNextModal(CPrintPreviewDlg::ID_PRINT);
        CPrintPreviewDlg::answerNextPrintDialog({true, 0, 0, pdf});
        dialog.pressButton(CWeeksEventsDlg::Print);
        EXPECT_EQ(Dialog::pendingPreAnswers(), 0) << "the sheet was printed";
        return RunPdfTool("pdftotext", {"-layout", pdf, "-"}).replace(QRegularExpression(" {2,}"), "  ");
    }
    // The sheet printed with every field showing the time as the program
    // sets it, once for each time.
    QString printedMeaning(CWeeksEventsDlg& dialog, const QString& meant)
    {
        if (!meaningPrinted_.contains(meant)) {
            for (const TimeField& field : everyTimeField())
                page(dialog, field.page)->timeEdit(field.id)->setText(meant);
            meaningPrinted_[meant] = printed(dialog);
        }
        return meaningPrinted_[meant];
    }

    // Each case into every field, then Save and Print.
    void typeEveryCase(CWeeksEventsDlg& dialog)
    {
        const QString refusal = Translate("Global", "TIME_KEY_NOT_TAKEN");
        ASSERT_FALSE(refusal.isEmpty()) << "no language loaded";
        QApplication::setActiveWindow(&dialog);
        ASSERT_EQ(WeekEventsDateKey(HebrewToCivil(dialog.shownDay())), kShabbatKey);
        for (const EventName& name : kEventNames)
            page(dialog, name.page)->edit(name.id)->setText(QString::fromUtf8(name.name));
        for (const Case& c : cases()) {
            QApplication::setActiveWindow(&dialog); // back from the print preview
            const std::string trace = QStringLiteral("\"%1\" typed after a click at %2 of %3")
                                          .arg(c.keys)
                                          .arg(c.caret)
                                          .arg(*c.before ? c.before : "the empty field")
                                          .toStdString();
            for (const TimeField& field : everyTimeField()) {
                SCOPED_TRACE(trace + " into field " + std::to_string(field.id) + " of page " + std::to_string(field.page));
                CEditTime* edit = showPage(dialog, field.page)->timeEdit(field.id);
                ASSERT_NE(edit, nullptr);
                fill(edit, QString::fromLatin1(c.before));
                memberballoons::closeAll();
                QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, pointOf(*edit, c.caret));
                ASSERT_TRUE(edit->hasFocus()) << "the click put the focus there";
                ASSERT_EQ(edit->cursorPosition(), c.caret) << "the click put the caret there";
                typeKeys(edit, c.keys);
                EXPECT_EQ(memberballoons::on(edit), c.refused ? refusal : QString()) << "at the last key";
                QTest::keyClick(edit, Qt::Key_Tab);
                ASSERT_FALSE(edit->hasFocus()) << "Tab left the field";
                EXPECT_EQ(edit->text().toStdString(), c.meant) << "as left";
            }
            dialog.pressButton(CWeeksEventsDlg::Save);
            for (const TimeField& field : everyTimeField())
                EXPECT_EQ(value(field.stored).toStdString(), c.meant)
                    << trace << ": stored from field " << field.id << " of page " << field.page;
            const QString sheet = printed(dialog);
            // The additional event printed with its time beside it, in either direction.
            const QString kiddush = QStringLiteral("Kiddush +%1|%1 +Kiddush").arg(QString::fromLatin1(c.meant));
            EXPECT_TRUE(lineOf(sheet, QStringLiteral("Kiddush")).contains(QRegularExpression(kiddush)))
                << trace << "\n" << sheet.toStdString();
            EXPECT_EQ(sheet.toStdString(), printedMeaning(dialog, c.meant).toStdString()) << trace;
        }
    }

    // The week's events opened from the diary, as the office opens them.
    void typeEveryCaseIntoEveryField()
    {
        LocalClock::setToday(QDate(2026, 5, 6));
        CDiaryDlg diary(nullptr, &app->database);
        diary.Create();
        const bool reached = StepsInModal<CWeeksEventsDlg>([&] { diary.pressButton(CDiaryDlg::WeeksEvents); },
            [&](CWeeksEventsDlg& dialog) {
                typeEveryCase(dialog);
                memberballoons::closeAll();
                if (!dialog.isEnded())
                    dialog.EndDialog(IDCANCEL);
            });
        EXPECT_TRUE(reached) << "the window did not open";
    }

    QMap<QString, QString> meaningPrinted_;
    int printRuns_ = 0;
};

TEST_F(TypedTimesTest, EveryTimeFieldStoresAndPrintsTheTimeTypedInEnglish) { typeEveryCaseIntoEveryField(); }

TEST_F(TypedTimesTest, EveryTimeFieldStoresAndPrintsTheTimeTypedInHebrew)
{
    useHebrew();
    typeEveryCaseIntoEveryField();
}

} // namespace
