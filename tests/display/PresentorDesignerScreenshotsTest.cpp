// Renders the designer with a text and a picture item, its item menu, the
// text editor with its Parameters menu and the properties of a text item, in
// English and in Hebrew, into PNG files for a human look. Runs only when
// VELMORA_SCREENSHOTS names the output folder (scripts/screenshots sets it).
#include "AppFixture.h"
#include "DisplayTestSupport.h"

#include "core/AutoOpenDatabase.h"
#include "display/CPresentorConfigDlg.h"
#include "display/CPresentorEditDlg.h"
#include "display/CPresentorItem_RichText.h"
#include "display/CPresentorRichEditDlg.h"
#include "display/CPresentorWnd.h"
#include "ui/CMenu.h"
#include "ui/CRichTextBox.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QTimer>

namespace {

class PresentorDesignerScreenshots : public AppFixture {
protected:
    // Grabs the widget as it stands and adds -he or -en to the name, so the second pass does not
    // overwrite the pictures of the first. The folder must be set before the first call.
    void save(QWidget* widget, const QString& name, bool hebrew)
    {
        const QString path = QDir(folder).filePath(name + (hebrew ? "-he.png" : "-en.png"));
        EXPECT_TRUE(widget->grab().save(path)) << path.toStdString();
    }
    // Shows the popup of the menu beside the widget, grabs it and closes it.
    void saveMenu(QMenu* menu, QWidget* beside, const QString& name, bool hebrew)
    {
        menu->setLayoutDirection(hebrew ? Qt::RightToLeft : Qt::LeftToRight);
        menu->popup(beside->mapToGlobal(QPoint(40, 40)));
        // Lets the popup be laid out and painted in its direction before the grab.
        QCoreApplication::processEvents();
        save(menu, name, hebrew);
        menu->close();
    }
    QString folder;
};

TEST_F(PresentorDesignerScreenshots, DesignerMenusEditorAndProperties)
{
    folder = qEnvironmentVariable("VELMORA_SCREENSHOTS");
    // An unset variable and an empty one both read as an empty string, so either skips the run
    // before anything is created.
    if (folder.isEmpty())
        GTEST_SKIP() << "VELMORA_SCREENSHOTS names no folder";
    QDir().mkpath(folder);
    AutoOpenDatabase::AutoIncrement guard(&app->database);
    // English comes first because nothing here switches back from Hebrew. Each pass makes its own
    // designer after the switch.
    for (bool hebrew : {false, true}) {
        if (hebrew)
            useHebrew();
        CPresentorEditDlg designer(nullptr, app->database.GetDatabase());
        designer.Create();
        CPresentorWnd& surface = *designer.surface();
        surface.SetBackgroundColor(RGB(20, 40, 90));
        surface.AddImageItem(460, 40, 300, 200, solidPicture(300, 200, QColor(200, 170, 90)), 0xFFFFFF, true, true, 2,
            0x808080);
        const QString words = hebrew ? QStringLiteral("שבת שלום") : QStringLiteral("Shabbat shalom");
        CPresentorItem_RichText* text = surface.AddRichTextItem(40, 40, 380, 240, rtfLines(4, words), 0xFFFFF0, 70, 3,
            1, false, 2, 0x808080);
        // The text item is selected, not the picture, so that the menu and the properties that
        // follow belong to a text.
        surface.SelectItem(text);
        QCoreApplication::processEvents();
        save(&designer, "presentation-designer", hebrew);

        designer.EnableItemMenuEntries();
        saveMenu(designer.itemMenu().handle(), &designer, "presentation-item-menu", hebrew);

        designer.ShowItemProperties();
        QCoreApplication::processEvents();
        save(designer.properties(), "presentation-properties", hebrew);

        CPresentorRichEditDlg editor(&designer);
        editor.text = text->GetRichTextBox()->GetRtf();
        editor.Create();
        QCoreApplication::processEvents();
        save(&editor, "presentation-text-editor", hebrew);
        // Queued before ShowFieldMenu, so it runs from the event loop while that menu is open. It
        // captures the locals by reference and so must run within this pass; with no popup menu
        // active it returns and writes no picture.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            menu->setActiveAction(menu->actions().at(0));
            // Opens the submenu of the first entry by hand at the menu's right edge, level with
            // its top.
            menu->actions().at(0)->menu()->popup(menu->mapToGlobal(QPoint(menu->width(), 0)));
            QCoreApplication::processEvents();
            save(menu->actions().at(0)->menu(), "presentation-parameters-menu", hebrew);
            menu->actions().at(0)->menu()->close();
            menu->close();
        });
        editor.ShowFieldMenu(QPoint(10, 10));
        // The editor has the designer as its parent, so it is ended first.
        editor.EndDialog(IDCANCEL);
        designer.EndDialog(IDCANCEL);
    }
}

} // namespace
