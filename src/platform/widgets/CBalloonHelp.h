// A balloon tip: a small popup with an icon, a title and a text, whose stem
// points at a spot of a control. It closes on a click, on its close button,
// after a time-out or when its window closes, and then posts "BalloonHelp
// Destroyed" to the window named when it was launched. While another window
// of the program has the focus it is hidden, its time held. A screen reader
// hears its words whenever it comes into view.
#pragma once

#include "platform/WinTypes.h"

#include <QPointer>
#include <QWidget>

class QTimer;
class QWindow;

// Standard icons, by their Windows ids.
enum : int {
    IDI_HAND = 32513,
    IDI_ERROR = 32513,
    IDI_QUESTION = 32514,
    IDI_EXCLAMATION = 32515,
    IDI_WARNING = 32515,
    IDI_ASTERISK = 32516,
    IDI_INFORMATION = 32516
};

class CBalloonHelp : public QWidget {
    Q_OBJECT
public:
    // Option bits.
    enum : unsigned {
        unCLOSE_ON_LBUTTON_UP = 0x1,
        // Hangs under its anchor where the screen has room, the stem pointing
        // up: for a control near the top of a page, whose balloon would
        // otherwise cover (and take the clicks of) what stands above it.
        unHANG_BELOW = 0x2,
        unSHOW_CLOSE_BUTTON = 0x800,
        unRTL_LAYOUT = 0x40000,
        unFIXED_ORIENTATION = 0x200000,
    };

    // Shows a balloon whose stem points at anchor (in the parent's coordinates).
    // icon: 0 or one of the IDI_ ids. timeoutMs 0 keeps it until closed.
    // notify receives "BalloonHelp Destroyed" when it closes (the parent when null).
    static CBalloonHelp* LaunchBalloon(const QString& title, const QString& content, QPoint anchor, int icon,
        unsigned options, QWidget* parent, const QString& url = QString(), unsigned timeoutMs = 0,
        QObject* notify = nullptr);

    static UINT destroyedMessage(); // the registered "BalloonHelp Destroyed"
    // Closes the balloons that point at the control: one that says something
    // new takes the place of what it said before.
    static void CloseBalloonsAt(QWidget* anchor);

    // Shows the balloon again with its stem at the anchor (in the parent's
    // coordinates) and its time-out started afresh: for a balloon launched
    // before its window had a place on the screen.
    void ShowAt(QPoint anchor);
    // Hides the balloon and holds its time-out until ShowAt.
    void Postpone();

    QString title() const { return title_; }
    QString content() const { return content_; }
    unsigned options() const { return options_; }
    int icon() const { return icon_; }
    bool pointsUp() const { return below_; }
    QRect closeButtonRect() const { return closeRect_; }

public slots:
    void closeBalloon();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // A reader hears it with its words each time it comes into view.
    void showEvent(QShowEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    CBalloonHelp(const QString& title, const QString& content, int icon, unsigned options, QWidget* parent);
    void layoutAt(QPoint globalAnchor);
    void watchItsWindow();
    void followFocus(QWindow* now);
    void stepAside(QWindow* over);
    void comeBack();
    QPainterPath shape() const;

    QString title_;
    QString content_;
    int icon_;
    unsigned options_;
    QPointer<QObject> notify_;
    QTimer* timer_;
    unsigned timeoutMs_ = 0;
    bool below_ = false; // the balloon hangs under its anchor, the stem pointing up
    int stemX_ = 0; // where the stem meets the anchor, in the balloon's coordinates
    QRect body_;
    QRect closeRect_;
    QRect iconRect_;
    QRect titleRect_;
    QRect textRect_;
    bool closed_ = false;
    QPointer<QWidget> watchedWindow_;
    bool steppedAside_ = false; // hidden while the user is in another window
    int awayLeftMs_ = 0; // the time it had left then
    QMetaObject::Connection awayWatch_; // the other window's going
};
