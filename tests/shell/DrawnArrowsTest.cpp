// The arrow buttons as they are drawn, in a program that loaded its language
// as it does on start: each glyph read from the button's pixels points away
// from what it leaves behind (the day it steps from, the list it takes from);
// the day arrows of the honours entry, the queue window and the diary alike.
#include "AppFixture.h"
#include "DrawnArrow.h"
#include "EveryWindow.h"

#include "aliyot/CAddAliaDlg.h"
#include "aliyot/CQueueAliotDlg.h"
#include "members/CChooseMembersDlg.h"
#include "schedule/CDiaryDlg.h"

#include <QAbstractButton>

namespace {

class DrawnArrowsTest : public AppFixture {
protected:
    void loadLanguageAsTheProgramDoes(const QString& file)
    {
        CVelmo2App::LanguageLoaded = [](const QString& code) { installDialogTranslations(code); };
        app->LoadUiLanguage(file);
    }
    void TearDown() override
    {
        CVelmo2App::LanguageLoaded = nullptr;
        AppFixture::TearDown();
    }
    std::unique_ptr<Dialog> open(const char* name)
    {
        for (const WindowOfTheProgram& window : EveryWindow())
            if (QLatin1String(window.name) == QLatin1String(name)) {
                std::unique_ptr<Dialog> dialog = window.open(*app);
                dialog->Create();
                QCoreApplication::processEvents();
                return dialog;
            }
        ADD_FAILURE() << "no window " << name;
        return nullptr;
    }
};

int centreX(QWidget* widget) { return widget->mapToGlobal(widget->rect().center()).x(); }

TEST_F(DrawnArrowsTest, EveryArrowPointsAwayFromWhatItLeaves)
{
    struct Case {
        const char* window;
        int button;
        int leaves; // the control the arrow points away from
    } const cases[] = {
        {"ChooseMembers", CChooseMembersDlg::Choose, CChooseMembersDlg::MembersGrid},
        {"ChooseMembers", CChooseMembersDlg::ChooseAll, CChooseMembersDlg::MembersGrid},
        {"ChooseMembers", CChooseMembersDlg::Unchoose, CChooseMembersDlg::ChosenGrid},
        {"ChooseMembers", CChooseMembersDlg::UnchooseAll, CChooseMembersDlg::ChosenGrid},
        {"AddAlia", CAddAliaDlg::PreviousDay, CAddAliaDlg::NextDay},
        {"AddAlia", CAddAliaDlg::NextDay, CAddAliaDlg::PreviousDay},
        {"QueueAliot", CQueueAliotDlg::Previous, CQueueAliotDlg::Next},
        {"QueueAliot", CQueueAliotDlg::Next, CQueueAliotDlg::Previous},
        {"Diary", CDiaryDlg::PrevShabbat, CDiaryDlg::NextShabbat},
        {"Diary", CDiaryDlg::NextShabbat, CDiaryDlg::PrevShabbat},
    };
    AutoOpenDatabase::AutoIncrement held(&app->database);
    for (const char* language : {"English.xml", "Hebrew.xml"}) {
        loadLanguageAsTheProgramDoes(QString::fromLatin1(language));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(language) + " " + c.window + " button " + std::to_string(c.button));
            std::unique_ptr<Dialog> window = open(c.window);
            ASSERT_NE(window, nullptr);
            auto* button = qobject_cast<QAbstractButton*>(window->item(c.button));
            ASSERT_NE(button, nullptr);
            const auto away = centreX(window->item(c.leaves)) < centreX(button) ? drawnarrow::Points::Right
                                                                                : drawnarrow::Points::Left;
            EXPECT_STREQ(drawnarrow::name(drawnarrow::pointsOf(button)), drawnarrow::name(away))
                << "text \"" << button->text().toStdString() << "\"";
            window->EndDialog(IDCANCEL);
        }
    }
}

} // namespace
