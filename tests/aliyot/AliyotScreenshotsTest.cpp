// Renders the honours' windows in both languages. With VELMORA_SCREENSHOTS set
// to a folder the pictures are saved there for a human look.
#include "../members/MembersFixture.h"

#include "aliyot/CAddAliaDlg.h"
#include "aliyot/CAddAliaDonDlg.h"
#include "aliyot/CAliaTypesDlg.h"
#include "aliyot/CBindAliaDebtTypesDlg.h"
#include "aliyot/CManageQueuesDlg.h"
#include "aliyot/CMinyanListDlg.h"
#include "aliyot/CQueueAliotDlg.h"
#include "aliyot/CQueueTypesDlg.h"
#include "members/AliaTypeList.h"

#include "ClippedText.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>

namespace {

// Each window is filled with sample data, drawn to an image and checked for labels too narrow for
// their text, whether or not pictures are saved.
class AliyotScreenshotsTest : public MembersFixture {
protected:
    void shoot(Dialog& dialog, const QString& name)
    {
        // A dialog already visible is not created again, so that what the caller chose in it is
        // what gets drawn.
        if (!dialog.isVisible())
            dialog.Create();
        // Lets pending layout and paint events run first, since the label widths below are read
        // from the finished layout.
        QCoreApplication::processEvents();
        const QImage image = dialog.grab().toImage();
        EXPECT_GT(image.width(), 100) << name.toStdString();
        for (QLabel* label : dialog.findChildren<QLabel*>()) {
            // Hidden labels take no room and wrapped ones may run over several lines, so neither
            // can be judged by the width of its text on one line.
            if (label->isVisibleTo(&dialog) && !label->wordWrap()) {
                EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
                    << name.toStdString() << ": " << label->text().toStdString();
            }
        }
        const QString folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            image.save(folder + "/" + name + ".png");
        }
    }
    // The rows inserted along the way stay for the windows that follow, so the order of the steps
    // decides what each picture shows.
    void shootAll(const QString& language)
    {
        // A set day keeps the dates in the pictures the same on each run.
        LocalClock::setToday(QDate(2024, 12, 11));
        run("insert into members (id, fname, lname, status) values(1, 'Avraham', 'Cohen', 2)");
        run("insert into Minyan (MinyanId, Name, StartDate) values(1, 'Vatikin', '2024-01-01'), (2, 'Shacharit', "
            "'2024-01-01')");
        run("insert into aliot_types (id, name) values(1, 'Petichah')");

        CAddAliaDlg entry(nullptr, &app->database);
        entry.Create();
        entry.LookupMember(1);
        QComboBox* kinds = entry.findChild<QComboBox*>("kindCombo");
        kinds->setCurrentIndex(5);
        // setCurrentIndex alone does not emit activated, the signal of a user's choice, so it is
        // sent by hand.
        emit kinds->activated(5);
        // The last line is looked up again for each click, as the click before has added a new
        // one.
        for (int i = 0; i < 2; ++i)
            QMetaObject::invokeMethod(entry.donationLines().back()->addLineButton(), "click");
        QCoreApplication::sendPostedEvents();
        entry.donationLines().front()->setAmountText("180");
        shoot(entry, "add-alia-" + language);

        MinyanList minyanim;
        LoadMinyanList(minyanim, db);
        CMinyanListDlg minyanDialog(nullptr, minyanim, db);
        shoot(minyanDialog, "minyanim-" + language);

        std::vector<IdNameItem> list;
        BuildAliaTypeList(list, db);
        CAliaTypesDlg kindsDialog(nullptr, db);
        kindsDialog.aliaTypes = &list;
        shoot(kindsDialog, "alia-types-" + language);

        CBindAliaDebtTypesDlg bind(nullptr, db);
        shoot(bind, "alia-debt-types-" + language);

        // Opened by the suggestion window.
        CQueueTypesDlg queueTypes(nullptr, db);
        queueTypes.Create();
        queueTypes.queueList()->setCurrentRow(0);
        shoot(queueTypes, "queue-types-" + language);

        run("insert into aliot (member_id, type, date, MinyanId, comment) values(1, 0, '2024-12-07', 1, 'Vayetze'), "
            "(1, 10, '2024-10-17', 2, '')");
        // Counts on the first honour inserted above having id 1; the entry dialog was drawn but
        // never saved.
        run("insert into debts (member_id, amount, alia_id) values(1, 180, 1)");
        // The period belongs to the class and outlives a dialog, so it is cleared lest one set
        // earlier hide the honours inserted above.
        CManageQueuesDlg::period() = {};
        CManageQueuesDlg aliyot(nullptr, &app->database);
        shoot(aliyot, "manage-queues-" + language);

        // Inserted only now, so the earlier pictures show a single member while the queue has
        // three to choose from.
        run("insert into members (id, fname, lname, father_name, status) values(2, 'Moshe', 'Levi', 'Amram', 1), "
            "(3, 'David', 'Israeli', 'Yishai', 0)");
        run("insert into members_queue_type (member_id, queue_type_id) values(1, 1), (2, 1), (3, 1)");
        run("insert into member_prefs (member_id, pref, hebmonth, hebday, comment) values(3, 0, 3, 10, 'father')");
        run("insert into queue_positions (member_id, queue_type_id, last_date) values(1, 1, '2024-12-07')");
        CQueueAliotDlg queue(nullptr, &app->database);
        queue.Create();
        queue.pressButton(CQueueAliotDlg::Suggest);
        shoot(queue, "queue-aliot-" + language);
    }
};

TEST_F(AliyotScreenshotsTest, English) { shootAll("en"); }

TEST_F(AliyotScreenshotsTest, Hebrew)
{
    // Comes first because the windows are built inside shootAll and take their texts then.
    useHebrew();
    shootAll("he");
}

} // namespace
