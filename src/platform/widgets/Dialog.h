// The dialog base every window of the program stands on: a QDialog that
// speaks in control ids and Windows answer codes. The body is a Designer form
// whose widgets carry their id in the dynamic property "ctrlId"; the base
// finds them, routes their clicks to command handlers by id, runs timers by
// id and dispatches window messages by number.
#pragma once

#include "platform/WinTypes.h"

#include <QDialog>
#include <QHash>
#include <QPointer>

#include <deque>
#include <functional>

class QAbstractButton;

// Check states of buttons, as the Windows API numbers them.
enum : int { BST_UNCHECKED = 0, BST_CHECKED = 1, BST_INDETERMINATE = 2 };

class Dialog : public QDialog {
    Q_OBJECT
public:
    // templateId names the form (English or Hebrew of a pair); a right-to-left
    // template lays the body out from the right.
    Dialog(int templateId, bool rightToLeft, QWidget* parent = nullptr);
    ~Dialog() override;

    int templateId() const { return templateId_; }
    bool isRightToLeft() const { return rightToLeft_; }

    // The widget the form is set up on; its coordinates are the client coordinates.
    QWidget* body() const { return body_; }

    // Runs the dialog modally and returns the code it ended with (IDOK, IDCANCEL,
    // IDYES, IDNO, or what EndDialog was given). A pre-answer queued by a test
    // is taken instead of waiting for the user.
    int DoModal();
    // Creates and shows the dialog without a modal loop (tests, modeless windows).
    void Create();
    void EndDialog(int result);
    bool isEnded() const { return ended_; }
    int endResult() const { return endResult_; }

    // Controls by id.
    QWidget* item(int id) const;
    QList<int> itemIds() const { return items_.keys(); }
    QString GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const QString& text);
    int GetDlgItemInt(int id, bool* ok = nullptr) const;
    void SetDlgItemInt(int id, int value);
    int IsDlgButtonChecked(int id) const;
    void CheckDlgButton(int id, int state);
    void EnableDlgItem(int id, bool enable);
    bool IsDlgItemEnabled(int id) const;
    void ShowDlgItem(int id, bool show);
    // Places a control in client coordinates (of its group, inside a group
    // without a layout); in a right-to-left dialog the x axis runs from the
    // right, as in a mirrored window. The form's own fixed positions are turned
    // the same way before the first control is placed or the dialog is set up.
    void MoveDlgItem(int id, const QRect& clientRect);
    QRect GetDlgItemRect(int id) const;
    QRect GetClientRect() const { return QRect(QPoint(0, 0), body_->size()); }
    // Resizes the window (frame included) and its client area with it, at once,
    // so that controls can be placed in the new client area before it shows.
    void SetWindowSize(int width, int height);
    // Centres the window on its parent (on the screen without one), wholly
    // on the free area of the screen. A window does so by itself when it
    // first shows, unless it was placed before; one that grows later keeps
    // its place as long as it stays wholly on the screen.
    // The dialogs Qt builds (file and folder choosers, input boxes) are
    // centred on their opener the same way each time they show.
    void CenterWindow();
    // Puts the window's frame at the point, wholly on the free area of the
    // screen, and keeps it there when it is mapped, also after a CenterWindow.
    void PlaceFrameAt(QPoint topLeft);
    // Puts the body in a scrolling view, for a form that needs more room than
    // the screen has; the body keeps the size its contents need.
    void scrollBody();
    bool isBodyScrolled() const { return scroll_ != nullptr; }
    void SetWindowText(const QString& text) { setWindowTitle(text); }
    QString GetWindowText() const { return windowTitle(); }
    // Widgets created in code join the id map here.
    void setItemId(QWidget* widget, int id);

    // Commands: the click of a button with an id, Enter (IDOK or the default
    // button), Esc and the close box (IDCANCEL).
    using Handler = std::function<void()>;
    void onCommand(int id, Handler handler);
    template <class D> void onCommand(int id, void (D::*method)())
    {
        onCommand(id, [this, method] { (static_cast<D*>(this)->*method)(); });
    }
    // Runs the command of an id as a click would (tests press buttons this way).
    void pressButton(int id);
    // Enter moves on to the next control as Tab does, along the same Tab
    // order, so that a row of figures is typed with Enter between them; only
    // on the buttons of these ids does it press them. Every other button of
    // the window, those of rows made later included, is pressed by Space.
    void moveOnWithEnter(const QList<int>& pressedByEnter);
    bool movesOnWithEnter() const { return movesOnWithEnter_; }
    QList<int> pressedByEnter() const { return pressedByEnter_; }
    void dispatchCommand(int id);

    // Timers by id; setting an id that runs restarts it with the new interval.
    void SetTimer(UINT id, UINT elapseMs);
    void KillTimer(UINT id);
    bool isTimerRunning(UINT id) const { return timers_.contains(id); }

    // Window messages by number (registered or WM_APP/WM_USER based): sent or
    // posted WindowMessageEvents reach the handler of their number.
    using MessageHandler = std::function<LRESULT(WPARAM, LPARAM)>;
    void onMessage(UINT message, MessageHandler handler);
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    bool PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    bool hasMessageHandler(UINT message) const { return messages_.contains(message); }

    // The test seam: answers for the next modal dialogs, taken in order. The
    // answer's text goes into the dialog's main edit (input boxes, file
    // names) before its button is pressed. lastShownText() tells what the
    // answered dialog said.
    struct PreAnswer {
        int code = IDOK;
        QString text;
        bool hasText = false;
    };
    static void answerNextModal(int code);
    static void answerNextModal(int code, const QString& text);
    static void clearPreAnswers();
    static int pendingPreAnswers();
    static QString lastShownText();
    static QString lastShownCaption();
    // For modal windows that are not Dialogs (file and folder choosers): takes
    // the next queued answer, if any, and records what the window showed.
    static bool takePreAnswer(
        PreAnswer& answer, const QString& shownText = QString(), const QString& caption = QString());

protected:
    // Asked by DoModal before anything of the window is made ready: false
    // keeps it from opening (DoModal then gives IDCANCEL), whoever refused
    // having told the user why.
    virtual bool mayOpen() { return true; }
    virtual bool OnInitDialog() { return true; }
    virtual void OnOK() { EndDialog(IDOK); }
    virtual void OnCancel() { EndDialog(IDCANCEL); }
    virtual void OnTimer(UINT id) { }
    // The text a pre-answered dialog reports as shown (its message or prompt).
    virtual QString shownText() const { return QString(); }
    // Takes a queued answer: the default puts its text into the edit of
    // preAnswerEditId() and presses the button of the answer's code.
    virtual void applyPreAnswer(const PreAnswer& answer);
    virtual int preAnswerEditId() const { return 0; }

    // Builds the id map from the form's "ctrlId" properties and calls
    // OnInitDialog once; DoModal and Create call it.
    void initDialog();

    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool event(QEvent* event) override;
    void done(int result) override;

private:
    void collectItems();
    bool placesFromTheRight(const QWidget* container) const;
    void mirrorForm();
    void mirrorPlacedControls(QWidget* container);
    void connectButton(QAbstractButton* button, int id);
    void placeOnScreen(const QRect& frame);
    void keepOnScreen();
    int defaultButtonId() const;

    int templateId_;
    bool rightToLeft_;
    QWidget* body_;
    QWidget* scroll_ = nullptr;
    bool initialised_ = false;
    bool formMirrored_ = false;
    bool placed_ = false;
    bool ended_ = false;
    int endResult_ = 0;
    bool movesOnWithEnter_ = false;
    QList<int> pressedByEnter_;
    QHash<int, QPointer<QWidget>> items_;
    QHash<int, Handler> commands_;
    QHash<UINT, MessageHandler> messages_;
    QHash<UINT, int> timers_; // our id -> Qt timer id
    QHash<int, UINT> timerIds_; // Qt timer id -> our id

    static std::deque<PreAnswer>& preAnswers();
};
