#include "platform/widgets/Dialog.h"

#include "platform/WindowMessages.h"
#include "platform/widgets/CheckableButtonAccessible.h"
#include "platform/widgets/EnterMovesOn.h"
#include "platform/widgets/InputAccessible.h"
#include "platform/widgets/RadioGroups.h"
#include "platform/widgets/WindowPlacement.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QSet>
#include <QShowEvent>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>

namespace {

QString g_lastShownText;
QString g_lastShownCaption;

const char* const kCtrlId = "ctrlId";
const char* const kConnectedTo = "ctrlIdDialog";

// The dialog a control belongs to: the nearest one above it.
const QObject* owningDialog(const QWidget* widget)
{
    for (const QObject* p = widget->parent(); p; p = p->parent()) {
        if (qobject_cast<const Dialog*>(p))
            return p;
    }
    return nullptr;
}

// Containers a form builds its body from. Other widgets (edits, lists, spin
// boxes) place their own inner parts and are left alone.
bool isFormContainer(const QWidget* widget)
{
    const QMetaObject* type = widget->metaObject();
    return type == &QWidget::staticMetaObject || type == &QFrame::staticMetaObject
        || type == &QGroupBox::staticMetaObject;
}

// A button that shows no words ("...", a picture, a colour) is read aloud
// by the label that names it, else by its tooltip, which says what it does.
void nameWordlessButtons(QWidget* window)
{
    QSet<const QWidget*> labelled;
    for (const QLabel* label : window->findChildren<QLabel*>())
        labelled.insert(label->buddy());
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        const QString text = button->text();
        const bool wordless = std::none_of(text.begin(), text.end(), [](QChar c) { return c.isLetterOrNumber(); });
        if (wordless && button->accessibleName().isEmpty() && !button->toolTip().isEmpty()
            && !labelled.contains(button))
            button->setAccessibleName(button->toolTip());
    }
}

} // namespace

namespace {
// Defined with the placing of windows, below.
void centreQtDialogsOnTheirOpeners();
} // namespace

Dialog::Dialog(int templateId, bool rightToLeft, QWidget* parent)
    : QDialog(parent), templateId_(templateId), rightToLeft_(rightToLeft), body_(new QWidget(this))
{
    setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
    body_->setObjectName(QStringLiteral("body"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(body_);
    TakePlacesFromServerOnEveryMap();
    centreQtDialogsOnTheirOpeners();
    InstallCheckableButtonAccessibility();
    InstallInputAccessibility();
}

// A window destroyed while shown is hidden by QDialog's destructor, once the
// classes built on this one are gone: the focus leaving an edit then has the
// edit emit textChanged or editingFinished (a number edit rewrites its
// expression, too). What a window connected to itself must hear none of that.
Dialog::~Dialog()
{
    QObject::disconnect(this, nullptr, this, nullptr);
    for (QObject* part : findChildren<QObject*>())
        QObject::disconnect(part, nullptr, this, nullptr);
}

std::deque<Dialog::PreAnswer>& Dialog::preAnswers()
{
    static std::deque<PreAnswer> queue;
    return queue;
}

void Dialog::answerNextModal(int code) { preAnswers().push_back(PreAnswer {code, QString(), false}); }

void Dialog::answerNextModal(int code, const QString& text) { preAnswers().push_back(PreAnswer {code, text, true}); }

void Dialog::clearPreAnswers() { preAnswers().clear(); }

int Dialog::pendingPreAnswers() { return int(preAnswers().size()); }

QString Dialog::lastShownText() { return g_lastShownText; }

QString Dialog::lastShownCaption() { return g_lastShownCaption; }

bool Dialog::takePreAnswer(PreAnswer& answer, const QString& shownText, const QString& caption)
{
    if (preAnswers().empty())
        return false;
    answer = preAnswers().front();
    preAnswers().pop_front();
    g_lastShownText = shownText;
    g_lastShownCaption = caption;
    return true;
}

int Dialog::DoModal()
{
    ended_ = false;
    if (!mayOpen()) {
        ended_ = true;
        endResult_ = IDCANCEL;
        return endResult_;
    }
    initDialog();
    if (!preAnswers().empty()) {
        const PreAnswer answer = preAnswers().front();
        preAnswers().pop_front();
        g_lastShownText = shownText();
        g_lastShownCaption = windowTitle();
        applyPreAnswer(answer);
        if (!ended_)
            EndDialog(answer.code);
        return endResult_;
    }
    if (ended_) // OnInitDialog may end the dialog before it shows
        return endResult_;
    exec();
    return endResult_;
}

void Dialog::Create()
{
    ended_ = false;
    initDialog();
    if (!ended_)
        show();
}

void Dialog::EndDialog(int result) { done(result); }

void Dialog::done(int result)
{
    ended_ = true;
    endResult_ = result;
    QDialog::done(result);
}

void Dialog::applyPreAnswer(const PreAnswer& answer)
{
    if (answer.hasText && preAnswerEditId() != 0)
        SetDlgItemText(preAnswerEditId(), answer.text);
    if (qobject_cast<QAbstractButton*>(item(answer.code)))
        dispatchCommand(answer.code);
    else if (answer.code == IDOK)
        OnOK();
    else if (answer.code == IDCANCEL)
        OnCancel();
    else
        EndDialog(answer.code);
}

void Dialog::initDialog()
{
    collectItems();
    if (initialised_)
        return;
    initialised_ = true;
    mirrorForm();
    if (!body_->layout() && !testAttribute(Qt::WA_Resized)) {
        const QMargins m = layout()->contentsMargins();
        resize(body_->width() + m.left() + m.right(), body_->height() + m.top() + m.bottom());
    }
    OnInitDialog();
    nameWordlessButtons(this);
}

bool Dialog::placesFromTheRight(const QWidget* container) const
{
    if (!rightToLeft_ || !container || container->layout())
        return false;
    if (container == body_)
        return true;
    return isFormContainer(container) && body_->isAncestorOf(container) && owningDialog(container) == this;
}

// Qt mirrors only what a layout places; a form that places its controls at
// fixed points would keep its left-to-right look, so those points are turned
// around the container's width, once, before anything is placed in code.
void Dialog::mirrorForm()
{
    if (formMirrored_ || !rightToLeft_)
        return;
    formMirrored_ = true;
    mirrorPlacedControls(body_);
}

void Dialog::mirrorPlacedControls(QWidget* container)
{
    const bool mirror = placesFromTheRight(container);
    const auto children = container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (child->isWindow())
            continue;
        if (mirror)
            child->move(container->width() - child->x() - child->width(), child->y());
        if (isFormContainer(child))
            mirrorPlacedControls(child);
    }
}

void Dialog::collectItems()
{
    const auto widgets = findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        if (owningDialog(widget) != this)
            continue; // a control of a dialog nested in this one (a settings page) is that dialog's
        const QVariant id = widget->property(kCtrlId);
        if (!id.isValid())
            continue;
        bool ok = false;
        const int value = id.toInt(&ok);
        if (ok && value != -1 && !items_.contains(value))
            setItemId(widget, value);
    }
}

void Dialog::setItemId(QWidget* widget, int id)
{
    widget->setProperty(kCtrlId, id);
    items_.insert(id, widget);
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        connectButton(button, id);
}

void Dialog::connectButton(QAbstractButton* button, int id)
{
    if (button->property(kConnectedTo).value<QObject*>() == this)
        return;
    button->setProperty(kConnectedTo, QVariant::fromValue<QObject*>(this));
    if (auto* push = qobject_cast<QPushButton*>(button))
        push->setAutoDefault(false); // Enter is ours: the default button or IDOK
    connect(button, &QAbstractButton::clicked, this, [this, id] { dispatchCommand(id); });
}

QWidget* Dialog::item(int id) const
{
    auto it = items_.constFind(id);
    if (it == items_.constEnd() || it->isNull()) {
        const_cast<Dialog*>(this)->collectItems();
        it = items_.constFind(id);
        if (it == items_.constEnd())
            return nullptr;
    }
    return it->data();
}

QString Dialog::GetDlgItemText(int id) const
{
    QWidget* w = item(id);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        return edit->text();
    if (auto* label = qobject_cast<QLabel*>(w))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(w))
        return button->text();
    if (auto* text = qobject_cast<QTextEdit*>(w))
        return text->toPlainText();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        return plain->toPlainText();
    if (auto* combo = qobject_cast<QComboBox*>(w))
        return combo->currentText();
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(w))
        return spin->text();
    if (auto* group = qobject_cast<QGroupBox*>(w))
        return group->title();
    return w ? w->windowTitle() : QString();
}

void Dialog::SetDlgItemText(int id, const QString& text)
{
    QWidget* w = item(id);
    if (auto* edit = qobject_cast<QLineEdit*>(w))
        edit->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(w))
        label->setText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(w))
        button->setText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(w))
        rich->setPlainText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        plain->setPlainText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(w)) {
        if (combo->isEditable())
            combo->setEditText(text);
        else
            combo->setCurrentIndex(combo->findText(text));
    } else if (auto* group = qobject_cast<QGroupBox*>(w))
        group->setTitle(text);
    else if (w)
        w->setWindowTitle(text);
}

int Dialog::GetDlgItemInt(int id, bool* ok) const { return GetDlgItemText(id).trimmed().toInt(ok); }

void Dialog::SetDlgItemInt(int id, int value) { SetDlgItemText(id, QString::number(value)); }

int Dialog::IsDlgButtonChecked(int id) const
{
    if (auto* box = qobject_cast<QCheckBox*>(item(id))) {
        switch (box->checkState()) {
        case Qt::Checked:
            return BST_CHECKED;
        case Qt::PartiallyChecked:
            return BST_INDETERMINATE;
        default:
            return BST_UNCHECKED;
        }
    }
    if (auto* button = qobject_cast<QAbstractButton*>(item(id)))
        return button->isChecked() ? BST_CHECKED : BST_UNCHECKED;
    return BST_UNCHECKED;
}

void Dialog::CheckDlgButton(int id, int state)
{
    if (auto* box = qobject_cast<QCheckBox*>(item(id))) {
        if (state == BST_INDETERMINATE)
            box->setTristate(true);
        box->setCheckState(state == BST_CHECKED ? Qt::Checked
                : state == BST_INDETERMINATE    ? Qt::PartiallyChecked
                                                : Qt::Unchecked);
    } else if (auto* button = qobject_cast<QAbstractButton*>(item(id))) {
        button->setChecked(state == BST_CHECKED);
    }
}

void Dialog::EnableDlgItem(int id, bool enable)
{
    if (QWidget* w = item(id))
        w->setEnabled(enable);
}

bool Dialog::IsDlgItemEnabled(int id) const
{
    QWidget* w = item(id);
    return w && w->isEnabled();
}

void Dialog::ShowDlgItem(int id, bool show)
{
    if (QWidget* w = item(id))
        w->setVisible(show);
}

void Dialog::MoveDlgItem(int id, const QRect& r)
{
    QWidget* w = item(id);
    if (!w)
        return;
    mirrorForm();
    QRect placed = r;
    if (placesFromTheRight(w->parentWidget()))
        placed.moveLeft(w->parentWidget()->width() - r.left() - r.width());
    w->setGeometry(placed);
}

QRect Dialog::GetDlgItemRect(int id) const
{
    QWidget* w = item(id);
    if (!w)
        return QRect();
    const_cast<Dialog*>(this)->mirrorForm();
    QRect r = w->geometry();
    if (placesFromTheRight(w->parentWidget()))
        r.moveLeft(w->parentWidget()->width() - r.left() - r.width());
    return r;
}

void Dialog::SetWindowSize(int width, int height)
{
    const QMargins m = layout()->contentsMargins();
    resize(width, height);
    if (scroll_) // the view gives the body its size
        return;
    body_->resize(
        std::max(0, size().width() - m.left() - m.right()), std::max(0, size().height() - m.top() - m.bottom()));
}

namespace {

// The parent's frame where the display server shows it, not Qt's record of it.
QRect centreOver(const QWidget* window)
{
    const QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    return owner && owner->isVisible() ? FrameOnScreen(owner) : FreeScreenArea(window);
}

// How the window was placed, and its placing again once mapped: the place
// given before the map was reckoned from Qt's records, and without the margins
// a window manager draws around a framed window, so the window is placed again
// from the frames the window manager reports (Qt's record of this one's place
// already mended, see TakePlaceFromServer).
class Placement : public QObject {
public:
    explicit Placement(QWidget* window) : QObject(window), window_(window) { setObjectName(name()); }

    static Placement* of(QWidget* window)
    {
        for (QObject* child : window->children()) {
            if (child->objectName() == name())
                if (auto* placement = dynamic_cast<Placement*>(child))
                    return placement;
        }
        return new Placement(window);
    }

    bool centred = false; // by CenterWindow, not at a place of its own
    QPoint placedAt; // the frame's place of its own, when not centred
    bool settlePending = false; // placed, and not yet placed again once mapped

    // Waits for the map: the window's first expose after it shows.
    void watch()
    {
        if (QWindow* handle = window_->windowHandle()) {
            armed_ = true;
            handle->installEventFilter(this);
        }
    }

    // An explicit place: a window manager left to choose puts a window where
    // it likes (a corner, under the mouse).
    void placeOnScreen(const QRect& frame)
    {
        // A window just hidden still counts as exposed until the display server's
        // notice of the hide is read: hidden, it is not mapped whatever Qt says.
        const bool mapped = window_->isVisible() && window_->windowHandle() && window_->windowHandle()->isExposed();
        settlePending = !mapped;
        placedAt = KeptWithin(frame, FreeScreenArea(window_)).topLeft();
        // A window already shown is not placed again once mapped: it is moved by
        // the frame the window manager drew, not by Qt's record of that frame,
        // which may still be the one before the window manager framed it.
        if (mapped)
            MoveFrameTo(window_, placedAt);
        else
            window_->move(placedAt);
    }

    void centre()
    {
        centred = true;
        placeOnScreen(CentredOn(centreOver(window_), window_->frameGeometry().size()));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (armed_ && event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            armed_ = false;
            settle();
        }
        return false;
    }

private:
    void settle()
    {
        if (!settlePending)
            return;
        settlePending = false;
        if (!window_->isWindow() || window_->windowState() != Qt::WindowNoState)
            return;
        TakePlaceFromServer(window_);
        const QRect frame = FrameOnScreen(window_);
        // A window manager may map the window where it likes (centred on its
        // owner): a place of its own is taken again, with the frame's real size.
        const QRect wanted
            = KeptWithin(centred ? CentredOn(centreOver(window_), frame.size()) : QRect(placedAt, frame.size()),
                FreeScreenArea(window_));
        if (wanted.topLeft() != frame.topLeft())
            MoveFrameTo(window_, wanted.topLeft());
    }

    static QString name() { return QStringLiteral("windowPlacement"); }

    QWidget* window_;
    bool armed_ = false;
};

// The dialogs Qt builds (the file and folder choosers, the drive list, the
// printer's dialog) are placed as the program's own: centred on the window
// they were opened from each time they show, not where Qt reckons the middle
// of the opener from its stale record, before the window manager framed them.
class QtDialogsCentred : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show || event->spontaneous())
            return false;
        auto* window = qobject_cast<QDialog*>(watched);
        if (!window || !window->isWindow() || qobject_cast<Dialog*>(window))
            return false;
        Placement* placement = Placement::of(window);
        placement->watch();
        placement->centre();
        return false;
    }
};

void centreQtDialogsOnTheirOpeners()
{
    static QtDialogsCentred* watcher = nullptr;
    if (watcher || !qApp)
        return;
    watcher = new QtDialogsCentred(qApp);
    qApp->installEventFilter(watcher);
}

} // namespace

void Dialog::CenterWindow()
{
    placed_ = true;
    Placement::of(this)->centre();
}

void Dialog::PlaceFrameAt(QPoint topLeft)
{
    Placement::of(this)->centred = false;
    placeOnScreen(QRect(topLeft, frameGeometry().size()));
}

// A window the program placed itself keeps that place when it grows.
void Dialog::placeOnScreen(const QRect& frame)
{
    placed_ = true;
    Placement::of(this)->placeOnScreen(frame);
}

void Dialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    GroupChoices(this);
}

void Dialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    keepOnScreen();
}

// A window that grows (a pane shown, a saved size restored) keeps its place
// unless that would carry it past the screen's edge.
void Dialog::keepOnScreen()
{
    if (!placed_ || !isWindow() || !isVisible() || windowState() != Qt::WindowNoState)
        return;
    const QScreen* shownOn = screen();
    if (!shownOn)
        return;
    const QRect frame = FrameOnScreen(this);
    // the grown size, which the server may not have yet
    const QSize size = frameGeometry().size().expandedTo(this->size());
    const QRect kept = KeptWithin(QRect(frame.topLeft(), size), shownOn->availableGeometry());
    if (kept.topLeft() != frame.topLeft())
        MoveFrameTo(this, kept.topLeft());
}

void Dialog::scrollBody()
{
    if (scroll_)
        return;
    // A form that places its controls itself needs all of its drawn size.
    if (!body_->layout())
        body_->setMinimumSize(body_->size());
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("bodyScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    // Only a holder: Tab goes to the controls it holds, and scrolls them into view.
    scroll->setFocusPolicy(Qt::NoFocus);
    layout()->replaceWidget(body_, scroll);
    scroll->setWidget(body_);
    scroll_ = scroll;
}

void Dialog::onCommand(int id, Handler handler) { commands_.insert(id, std::move(handler)); }

void Dialog::pressButton(int id)
{
    QWidget* w = item(id);
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        if (button->isEnabled())
            button->click();
        return;
    }
    if (!w || w->isEnabled())
        dispatchCommand(id);
}

void Dialog::dispatchCommand(int id)
{
    const auto it = commands_.constFind(id);
    if (it != commands_.constEnd()) {
        const Handler handler = *it; // the handler may replace itself
        handler();
    } else if (id == IDOK) {
        OnOK();
    } else if (id == IDCANCEL) {
        OnCancel();
    }
}

void Dialog::moveOnWithEnter(const QList<int>& pressedByEnter)
{
    pressedByEnter_ = pressedByEnter;
    if (!movesOnWithEnter_)
        new EnterMovesOn(this);
    movesOnWithEnter_ = true;
}

int Dialog::defaultButtonId() const
{
    for (auto it = items_.constBegin(); it != items_.constEnd(); ++it) {
        auto* push = qobject_cast<QPushButton*>(it->data());
        if (push && push->isDefault())
            return it.key();
    }
    return IDOK;
}

void Dialog::keyPressEvent(QKeyEvent* event)
{
    if (!isWindow()) {
        // a page inside another dialog: Enter and Esc belong to the window around it
        QWidget::keyPressEvent(event);
        return;
    }
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && movesOnWithEnter_) {
        QWidget* focused = focusWidget();
        for (int id : std::as_const(pressedByEnter_))
            if (focused && focused == item(id)) {
                pressButton(id);
                return;
            }
        focusNextChild();
        return;
    }
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && event->key() == Qt::Key_Escape) {
        dispatchCommand(IDCANCEL);
        return;
    }
    if (plain && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        // A focused push button answers for itself; else the default button, else IDOK.
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        const int focusedId = focused ? focused->property(kCtrlId).toInt() : 0;
        const int id = focusedId > 0 ? focusedId : defaultButtonId();
        QWidget* target = item(id);
        if (!target || target->isEnabled())
            dispatchCommand(id);
        return;
    }
    QWidget::keyPressEvent(event);
}

void Dialog::closeEvent(QCloseEvent* event)
{
    if (ended_ || !isVisible()) {
        QDialog::closeEvent(event);
        return;
    }
    event->ignore();
    QWidget* cancel = item(IDCANCEL);
    if (!cancel || cancel->isEnabled())
        dispatchCommand(IDCANCEL);
}

void Dialog::SetTimer(UINT id, UINT elapseMs)
{
    KillTimer(id);
    const int qtId = startTimer(int(elapseMs));
    if (qtId == 0)
        return;
    timers_.insert(id, qtId);
    timerIds_.insert(qtId, id);
}

void Dialog::KillTimer(UINT id)
{
    const auto it = timers_.find(id);
    if (it == timers_.end())
        return;
    killTimer(*it);
    timerIds_.remove(*it);
    timers_.erase(it);
}

void Dialog::timerEvent(QTimerEvent* event)
{
    const auto it = timerIds_.constFind(event->timerId());
    if (it == timerIds_.constEnd()) {
        QDialog::timerEvent(event);
        return;
    }
    OnTimer(*it);
}

void Dialog::onMessage(UINT message, MessageHandler handler) { messages_.insert(message, std::move(handler)); }

LRESULT Dialog::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::SendMessage(this, message, wParam, lParam);
}

bool Dialog::PostMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::PostMessage(this, message, wParam, lParam);
}

bool Dialog::event(QEvent* event)
{
    if (WindowMessageEvent* m = WindowMessageEvent::from(event)) {
        const auto it = messages_.constFind(m->message());
        if (it != messages_.constEnd()) {
            const MessageHandler handler = *it; // the handler may replace itself
            m->setResult(handler(m->wParam(), m->lParam()));
            return true;
        }
    }
    if (event->type() == QEvent::Show && !event->spontaneous() && isWindow())
        Placement::of(this)->watch();
    if (event->type() == QEvent::Show && !event->spontaneous() && isWindow() && !placed_) {
        // Once every showEvent of the window has run (a pane shown, a size
        // restored), its size is final: it is placed before it maps.
        const bool handled = QDialog::event(event);
        if (testAttribute(Qt::WA_Moved)) {
            Placement::of(this)->centred = false;
            placeOnScreen(frameGeometry());
        } else {
            CenterWindow();
        }
        return handled;
    }
    return QDialog::event(event);
}
