// Long messages as the box draws them in Hebrew: wrapped between words, the
// program's name keeps its number on its line, and a path or file name stands
// whole on one line.
#include "AppFixture.h"

#include "core/DirectionalIsolate.h"
#include "ui/CMessageBoxDlg.h"

#include <QDir>
#include <QLabel>

#include <algorithm>

namespace {

class TextsInBoxesTest : public AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        useHebrew();
        // as the program shows its boxes
        CVelmo2App::ShowMessageBox = [this](QWidget* parent, const QString& text, int style) {
            Dialog::answerNextModal(IDOK);
            CMessageBoxDlg box(parent);
            const int answer = box.Show(text, QString(), style);
            drawnLines = static_cast<QLabel*>(box.item(4000))->text().split(u'\n');
            return answer;
        };
    }
    // The lines of the box shown with the text.
    QStringList shown(const QString& text)
    {
        CVelmo2App::ShowMessageBox(nullptr, text, CMessageBoxDlg::Ok);
        return drawnLines;
    }
    QStringList drawnLines;
};

TEST_F(TextsInBoxesTest, TheProgramsNameKeepsItsNumberOnItsLine)
{
    const std::pair<const char*, const char*> keys[] = {
        {"Global", "SAVE_REFUSED_OTHER_COPY"},
        {"Global", "DB_OPEN_IN_RUNNING_COPY"},
        {"Global", "DB_IN_USE"},
        {"Global", "DBVER_LARGER"},
        {"Backup", "RESTORE_REFUSED_OTHER_COPY"},
        {"Backup", "RESTORE_NOT_DATABASE"},
    };
    for (const auto& [section, key] : keys) {
        const QStringList lines = shown(Translate(section, key));
        EXPECT_GT(lines.size(), 1) << key << " is long enough to wrap";
        for (const QString& line : lines)
            EXPECT_FALSE(line.trimmed().startsWith(u'2')) << key << ": " << lines.join(u'|').toStdString();
    }
}

TEST_F(TextsInBoxesTest, APathStandsWholeOnOneLine)
{
    const QString folder = data.file("Velmora Backups/Office Computer");
    const QString copy = QDir::toNativeSeparators(folder + "/2024_03_15_09_30_00 damaged copy.dat");
    QDir().mkpath(program.file("Help/Hebrew"));
    app->helpFile = "Hebrew";
    app->helpTopic = "Book Keeping.htm"; // no page there: the box says where it would be
    CVelmo2App::OpenUrl = [](const QUrl&) { return false; };
    app->OnHelp();
    CVelmo2App::OpenUrl = nullptr;
    const QStringList help = drawnLines;
    const QStringList restore = shown(Translate("Backup", "RESTORE_DONE_DAMAGED_KEPT")
                                          .arg(QStringLiteral("2024-03-15 09:30:00"), IsolateLeftToRight(copy)));
    const struct {
        const char* box;
        QStringList lines;
        QString path;
    } cases[] = {
        {"help", help, QDir::toNativeSeparators(app->HelpPagePath(app->helpTopic))},
        {"restore", restore, copy},
    };
    for (const auto& c : cases) {
        const bool whole = std::any_of(c.lines.begin(), c.lines.end(),
            [&](const QString& line) { return line.contains(IsolateLeftToRight(c.path)); });
        EXPECT_TRUE(whole) << c.box << ": " << c.lines.join(u'|').toStdString();
    }
}

} // namespace
