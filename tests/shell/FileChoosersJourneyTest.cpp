// The file and folder choosers as the office meets them, opened from the
// database page of the settings: in Hebrew every word the chooser shows is
// the program's (a folder is "תיקייה", the button an action noun), no
// English or month name is left in its columns, and its dates are written
// in the program's own short civil format in either language. The folder's
// path in its location box reads left to right, its first slash at the left,
// in a chooser laid out right to left, and the side list shows the home
// folder's name whole.
#include "Journey.h"

#include "ScopedSeam.h"
#include "StepsInModal.h"

#include "calendar/CivilDateFormat.h"
#include "core/DirectionalIsolate.h"
#include "shell/CSettingsPageDb.h"
#include "ui/FileFilters.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QListView>
#include <QRegularExpression>
#include <QSettings>
#include <QTreeView>

#include <sys/time.h>

namespace {

// What the chooser showed, read as a person reads it.
struct ChooserSeen {
    QString lookIn, nameLabel, kindLabel, accept;
    QStringList kinds, headings;
    QStringList rows; // "name | size | kind | date" of the entries placed for the test
    QStringList latinWords; // controls of its own that speak in Latin letters
    QStringList cutColumns; // size, kind and date columns narrower than what they show
    // The directions the chooser and its location box lay out and draw in.
    Qt::LayoutDirection chooserDirection = Qt::LayoutDirectionAuto, lookInDirection = Qt::LayoutDirectionAuto;
    QString lookInPath; // the folder the location box shows
    QStringList places;    // the side list's names
    QStringList cutPlaces; // those it shows only in part, and how wide
};

// Texts as a failure prints them: one line each.
std::string readable(const QString& text) { return text.toStdString(); }
std::string readable(const QStringList& texts) { return texts.join(u'\n').toStdString(); }

// The last change of a file or folder, set as a copy from another disk would
// bring it.
bool setModified(const QString& path, const QDateTime& when)
{
    const timeval times[2] = {{time_t(when.toSecsSinceEpoch()), 0}, {time_t(when.toSecsSinceEpoch()), 0}};
    return ::utimes(QFile::encodeName(path).constData(), times) == 0;
}

// Goes to the folder in the chooser, as a user typing its path does, and
// waits until the chooser has listed it.
void goTo(QFileDialog& chooser, const QString& folder)
{
    auto* files = chooser.findChild<QFileSystemModel*>();
    ASSERT_NE(files, nullptr);
    QEventLoop listed;
    QObject::connect(files, &QFileSystemModel::directoryLoaded, &listed, [&](const QString& path) {
        if (QFileInfo(path) == QFileInfo(folder))
            listed.quit();
    });
    // Only a guard for a chooser that never lists: the test then fails below.
    QTimer::singleShot(60000, &listed, &QEventLoop::quit);
    chooser.setDirectory(folder);
    listed.exec();
}

ChooserSeen seenIn(QFileDialog& chooser, const QStringList& placed)
{
    ChooserSeen seen;
    const auto label = [&](const char* name) {
        const auto* shown = chooser.findChild<QLabel*>(QLatin1String(name));
        return shown ? shown->text() : QStringLiteral("(none)");
    };
    seen.lookIn = label("lookInLabel");
    seen.nameLabel = label("fileNameLabel");
    seen.kindLabel = label("fileTypeLabel");
    if (const auto* buttons = chooser.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox")))
        for (QAbstractButton* button : buttons->buttons())
            if (buttons->buttonRole(button) == QDialogButtonBox::AcceptRole)
                seen.accept = button->text();
    seen.chooserDirection = chooser.layoutDirection();
    if (const auto* location = chooser.findChild<QComboBox*>(QStringLiteral("lookInCombo"))) {
        seen.lookInDirection = location->layoutDirection();
        seen.lookInPath = location->currentText();
    }
    if (const auto* places = chooser.findChild<QListView*>(QStringLiteral("sidebar"))) {
        for (int row = 0; row < places->model()->rowCount(); ++row) {
            const QModelIndex place = places->model()->index(row, 0);
            seen.places << place.data().toString();
            const QRect shown = places->visualRect(place);
            if (shown.left() < 0 || shown.right() >= places->viewport()->width())
                seen.cutPlaces << QStringLiteral("%1: %2 of %3 pixels")
                                      .arg(place.data().toString())
                                      .arg(places->viewport()->width())
                                      .arg(shown.width());
        }
    }
    if (const auto* kinds = chooser.findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
        for (int i = 0; i < kinds->count(); ++i)
            seen.kinds << kinds->itemText(i);
    const auto* view = chooser.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!view)
        return seen;
    const QAbstractItemModel* list = view->model();
    for (int column = 0; column < list->columnCount(view->rootIndex()); ++column) {
        seen.headings << list->headerData(column, Qt::Horizontal).toString();
        if (column > 0 && view->header()->sectionSize(column) < static_cast<const QAbstractItemView*>(view)->sizeHintForColumn(column))
            seen.cutColumns << seen.headings.back();
    }
    for (int row = 0; row < list->rowCount(view->rootIndex()); ++row) {
        QStringList cells;
        for (int column = 0; column < 4; ++column)
            cells << list->index(row, column, view->rootIndex()).data().toString();
        if (placed.contains(cells.front()))
            seen.rows << cells.join(QStringLiteral(" | "));
    }
    seen.rows.sort();
    // Its own words: labels, buttons, their tips and what a reader hears of
    // them. Paths and file names live in edits and lists, which are left out.
    static const QRegularExpression latin(QStringLiteral("[A-Za-z]{2,}"));
    for (const QWidget* control : chooser.findChildren<QWidget*>()) {
        QStringList said {control->toolTip(), control->accessibleName()};
        if (const auto* button = qobject_cast<const QAbstractButton*>(control))
            said << button->text();
        if (const auto* shown = qobject_cast<const QLabel*>(control))
            said << shown->text();
        for (const QString& words : said)
            if (words.contains(latin))
                seen.latinWords << control->objectName() + QStringLiteral(": ") + words;
    }
    seen.latinWords.removeDuplicates();
    return seen;
}

class FileChoosersJourney : public JourneyTest {
protected:
    void SetUp() override
    {
        JourneyTest::SetUp();
        useTheProgramsBoxes();
        // An office's home folder, named as offices name it: Qt's side list
        // of places showed such a name cut at its start.
        // Qt keeps the places a chooser listed for the next one; the office's
        // first chooser lists the home folder.
        QSettings(QSettings::UserScope, QStringLiteral("QtProject")).remove(QStringLiteral("FileDialog"));
        home = qgetenv("HOME");
        ASSERT_TRUE(QDir().mkpath(data.file("Gabbai office")));
        qputenv("HOME", QFile::encodeName(data.file("Gabbai office")));
        place = data.file("Chooser");
        ASSERT_TRUE(QDir().mkpath(place + "/Older backups"));
        for (const auto& [name, size] : {std::pair {"Velmora2.dat", 3000}, {"Last year.dat", 1572864}}) {
            QFile file(place + u'/' + QLatin1String(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_TRUE(file.resize(size));
        }
        for (const QString& entry : {"Older backups", "Velmora2.dat", "Last year.dat"})
            ASSERT_TRUE(setModified(place + u'/' + entry, changed));
    }

    // Presses the page's button and reads the chooser it opens, then
    // leaves it with Escape.
    ChooserSeen chooserOf(int button)
    {
        ChooserSeen seen;
        bool reached = false;
        onDatabasePage([&](CSettingsPageDb& page) {
            reached = StepsInModal<QFileDialog>([&] { page.pressButton(button); },
                [&](QFileDialog& chooser) {
                    goTo(chooser, place);
                    seen = seenIn(chooser, {"Older backups", "Velmora2.dat", "Last year.dat"});
                    QTest::keyClick(&chooser, Qt::Key_Escape);
                });
        });
        EXPECT_TRUE(reached) << "button " << button << " opened no chooser";
        return seen;
    }

    void TearDown() override
    {
        qputenv("HOME", home);
        JourneyTest::TearDown();
    }

    QString place;
    QByteArray home;
    const QDateTime changed {QDate(2025, 3, 4), QTime(5, 6, 7)};
};

INSTANTIATE_TEST_SUITE_P(BothLanguages, FileChoosersJourney,
    testing::Values(JourneyGround {true, false}, JourneyGround {false, false}), JourneyName);

} // namespace

TEST_P(FileChoosersJourney, TheChoosersSpeakTheProgramsWordsAndDates)
{
    const bool hebrew = GetParam().hebrew;
    // An English office that writes its dates year first sees them so here too.
    const testsupport::ScopedSeam format(CivilDateFormatCode, hebrew ? 0 : 21);
    const QString date = hebrew ? QStringLiteral("\u206604/03/2025 05:06\u2069") : QStringLiteral("2025-03-04 05:06");
    const QStringList headings = hebrew ? QStringList {"שם", "גודל", "סוג", "תאריך שינוי"}
                                        : QStringList {"Name", "Size", "Type", "Date Modified"};
    const QString folderRow = QStringLiteral("Older backups |  | %1 | %2").arg(hebrew ? "תיקייה" : "Folder", date);
    const struct {
        const char* what;
        int button;
        QString lookIn, nameLabel, kindLabel, accept;
        QStringList kinds, rows;
    } choosers[] = {
        {"the database folder", CSettingsPageDb::ChangeFolder, hebrew ? "מיקום:" : "Look in:",
            hebrew ? "תיקייה:" : "Directory:", hebrew ? "קבצים מסוג:" : "Files of type:",
            hebrew ? "&בחירה" : "&Choose", {hebrew ? "תיקיות" : "Directories"}, {folderRow}},
        {"another database file", CSettingsPageDb::OpenExternal, hebrew ? "מיקום:" : "Look in:",
            hebrew ? "&שם קובץ:" : "File &name:", hebrew ? "קבצים מסוג:" : "Files of type:",
            hebrew ? "&פתיחה" : "&Open", DatabaseFileFilters().split(QStringLiteral(";;")),
            {QStringLiteral("Last year.dat | %1 | %2 | %3").arg(hebrew ? "1.5 מ\"ב" : "1.5 MB", hebrew ? "קובץ DAT" : "DAT File", date),
                folderRow,
                QStringLiteral("Velmora2.dat | %1 | %2 | %3").arg(hebrew ? "3 ק\"ב" : "3 KB", hebrew ? "קובץ DAT" : "DAT File", date)}},
    };
    for (const auto& chooser : choosers) {
        SCOPED_TRACE(chooser.what);
        const ChooserSeen seen = chooserOf(chooser.button);
        EXPECT_EQ(readable(seen.lookIn), readable(chooser.lookIn));
        EXPECT_EQ(readable(seen.nameLabel), readable(chooser.nameLabel));
        EXPECT_EQ(readable(seen.kindLabel), readable(chooser.kindLabel));
        EXPECT_EQ(readable(seen.accept), readable(chooser.accept));
        EXPECT_EQ(readable(seen.kinds), readable(chooser.kinds));
        EXPECT_EQ(readable(seen.headings), readable(headings));
        EXPECT_EQ(readable(seen.rows), readable(chooser.rows));
        EXPECT_EQ(readable(seen.cutColumns), "");
        EXPECT_EQ(seen.chooserDirection, hebrew ? Qt::RightToLeft : Qt::LeftToRight);
        EXPECT_EQ(seen.lookInDirection, Qt::LeftToRight) << "a path reads left to right";
        EXPECT_EQ(seen.lookInPath, IsolateLeftToRight(QDir::toNativeSeparators(place)))
            << "the path carries its direction into the painter, which takes the program's";
        EXPECT_TRUE(seen.places.contains("Gabbai office")) << readable(seen.places);
        EXPECT_EQ(readable(seen.cutPlaces), "") << "every place's name shows whole";
        if (hebrew)
            EXPECT_TRUE(seen.latinWords.isEmpty()) << seen.latinWords.join(u'\n').toStdString();
        EXPECT_EQ(QDir::cleanPath(app->currentDatabasePath()), QDir::cleanPath(app->databasePathOverride))
            << "Escape leaves the office on its file";
    }
}
