// A dialog with a menu bar across its top and an edit below it, with the menus
// of a small editor in English or in Hebrew, for the menu tests.
#pragma once

#include "platform/widgets/Dialog.h"
#include "ui/CMenuBarST.h"
#include "ui/CWndMenuST.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QTest>

#include <functional>
#include <vector>

namespace menutest {

enum Command : UINT {
    ID_NEW = 101,
    ID_OPEN = 102,
    ID_EXIT = 103,
    ID_RECENT = 111,
    ID_DAY = 121,
    ID_WEEK = 122,
    ID_GRID = 123,
    ID_CLOSE = 2,
    ID_ABOUT = 131,
};

inline QString he(const char* utf8) { return QString::fromUtf8(utf8); }

// File, View, Close (a command without drop-down), Help.
inline CMenu editorMenu(bool hebrew)
{
    const auto t = [hebrew](const char* en, const char* heb) { return hebrew ? he(heb) : QString::fromUtf8(en); };
    CMenu recent;
    recent.CreatePopupMenu();
    recent.AppendMenu(MF_STRING, ID_RECENT, QStringLiteral("minyan.txt"));
    CMenu file;
    file.CreatePopupMenu();
    file.AppendMenu(MF_STRING | MF_DEFAULT, ID_NEW, t("&New\tCtrl+N", "&חדש\tCtrl+N"));
    file.AppendMenu(MF_STRING, ID_OPEN, t("&Open...\tCtrl+O", "&פתיחה...\tCtrl+O"));
    file.AppendMenu(MF_SEPARATOR);
    file.AppendMenu(MF_POPUP, std::move(recent), t("&Recent", "&אחרונים"));
    file.AppendMenu(MF_SEPARATOR);
    file.AppendMenu(MF_STRING, ID_EXIT, t("E&xit\tAlt+F4", "&יציאה\tAlt+F4"));
    CMenu view;
    view.CreatePopupMenu();
    view.AppendMenu(MF_STRING, ID_DAY, t("&Day", "&יום"));
    view.AppendMenu(MF_STRING, ID_WEEK, t("&Week", "&שבוע"));
    view.CheckMenuRadioItem(ID_DAY, ID_WEEK, ID_WEEK, MF_BYCOMMAND);
    view.AppendMenu(MF_SEPARATOR);
    view.AppendMenu(MF_STRING | MF_CHECKED, ID_GRID, t("Show &grid\tCtrl+G", "הצגת &רשת\tCtrl+G"));
    view.AppendMenu(MF_STRING | MF_GRAYED, 124, t("&Zoom", "&הגדלה"));
    CMenu help;
    help.CreatePopupMenu();
    help.AppendMenu(MF_STRING, ID_ABOUT, t("&About", "&אודות"));
    CMenu bar;
    bar.CreateMenu();
    bar.AppendMenu(MF_POPUP, std::move(file), t("&File", "&קובץ"));
    bar.AppendMenu(MF_POPUP, std::move(view), t("&View", "&תצוגה"));
    bar.AppendMenu(MF_STRING, ID_CLOSE, t("&Close", "&סגירה"));
    bar.AppendMenu(MF_POPUP, std::move(help), t("&Help", "ע&זרה"));
    return bar;
}

class Host : public Dialog {
public:
    CMenuBarST* bar;
    QLineEdit* edit;
    std::vector<UINT> commands;

    explicit Host(bool rightToLeft, CMenu menu, bool optIn = true)
        : Dialog(0, rightToLeft), bar(new CMenuBarST(body())), edit(new QLineEdit(body()))
    {
        if (optIn)
            setProperty(CWndMenuST::kWindowProperty, 1);
        body()->resize(420, 120);
        bar->setGeometry(0, 0, 420, 22);
        edit->setGeometry(10, 40, 200, 24);
        bar->SetGradient(true);
        bar->SetEndColor(RGB(254, 254, 254));
        bar->SetRightToLeft(rightToLeft);
        bar->SetMenu(std::move(menu));
        for (UINT id : {ID_NEW, ID_OPEN, ID_EXIT, ID_RECENT, ID_DAY, ID_WEEK, ID_GRID, ID_CLOSE, ID_ABOUT})
            onCommand(int(id), [this, id] { commands.push_back(id); });
    }

    // Shown, active, the edit focused, the bar drawn once.
    void open()
    {
        Create();
        QApplication::setActiveWindow(this);
        (void)QTest::qWaitForWindowActive(this);
        edit->setFocus();
        bar->RedrawBar();
        QApplication::processEvents();
    }

    QMenu* popup() const { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

    // Keys go where the desktop sends them: the open popup, else the focus.
    QWidget* keyTarget() const
    {
        if (QWidget* p = QApplication::activePopupWidget())
            return p;
        return QApplication::focusWidget() ? QApplication::focusWidget() : const_cast<Host*>(this);
    }
    void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) { QTest::keyClick(keyTarget(), k, mods); }
    void altTap()
    {
        QTest::keyPress(keyTarget(), Qt::Key_Alt, Qt::AltModifier);
        QTest::keyRelease(keyTarget(), Qt::Key_Alt, Qt::NoModifier);
    }
    // Alt held with one key, typed as the given layout produces it.
    void altWith(int qtKey, const QString& text)
    {
        QWidget* target = keyTarget();
        QTest::keyPress(target, Qt::Key_Alt, Qt::AltModifier);
        QKeyEvent press(QEvent::KeyPress, qtKey, Qt::AltModifier, text);
        QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::AltModifier, text);
        QApplication::sendEvent(target, &press);
        QApplication::sendEvent(keyTarget(), &release);
        QTest::keyRelease(keyTarget(), Qt::Key_Alt, Qt::NoModifier);
    }
    // The state after queued work and the 50 ms switch between drop-downs.
    // The offscreen platform activates each popup as a window of its own and
    // leaves no window active when it closes; desktops keep the dialog active.
    void settle(int ms = 60)
    {
        QTest::qWait(ms);
        (void)QTest::qWaitFor([this] { return !bar->isSwitchPending(); }, 2000);
        QApplication::processEvents();
        if (!QApplication::activePopupWidget() && QApplication::activeWindow() != this) {
            QApplication::setActiveWindow(this);
            QApplication::processEvents();
        }
    }
};

} // namespace menutest
