#include "platform/widgets/InputAccessible.h"

#include "platform/widgets/ControlNames.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>

namespace {

// Radio buttons and check boxes have an interface of their own
// (CheckableButtonAccessible), which names them alike.
bool isNamedInput(const QObject* object)
{
    return qobject_cast<const QLineEdit*>(object) || qobject_cast<const QAbstractSpinBox*>(object)
        || qobject_cast<const QComboBox*>(object) || qobject_cast<const QPlainTextEdit*>(object)
        || qobject_cast<const QTextEdit*>(object) || qobject_cast<const QPushButton*>(object)
        || qobject_cast<const QToolButton*>(object) || qobject_cast<const QAbstractItemView*>(object);
}

// Qt's own interface of the control, with the name it is heard by, and a
// button's press that answers the reader at once: Qt clicks a tool button
// inside the reader's call, so a button that opens a window (the date
// picker) held the reader's answer, and the reader with it, until that window
// closed. Everything else a reader asks of it is Qt's answer.
class InputAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    InputAccessible(QAccessibleInterface* qts, QWidget* input)
        : qts_(qts), qtsId_(QAccessible::uniqueId(qts)), input_(input)
    {
    }
    ~InputAccessible() override { QAccessible::deleteAccessibleInterface(qtsId_); }

    bool isValid() const override { return qts_->isValid(); }
    QObject* object() const override { return qts_->object(); }
    QWindow* window() const override { return qts_->window(); }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override
    {
        return qts_->relations(match);
    }
    QAccessibleInterface* focusChild() const override { return qts_->focusChild(); }
    QAccessibleInterface* childAt(int x, int y) const override { return qts_->childAt(x, y); }
    QAccessibleInterface* parent() const override { return qts_->parent(); }
    QAccessibleInterface* child(int index) const override { return qts_->child(index); }
    int childCount() const override { return qts_->childCount(); }
    int indexOfChild(const QAccessibleInterface* child) const override { return qts_->indexOfChild(child); }
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name && isValid())
            return HeardName(input_);
        return qts_->text(t);
    }
    void setText(QAccessible::Text t, const QString& text) override { qts_->setText(t, text); }
    QRect rect() const override { return qts_->rect(); }
    QAccessible::Role role() const override { return qts_->role(); }
    QAccessible::State state() const override { return qts_->state(); }
    QColor foregroundColor() const override { return qts_->foregroundColor(); }
    QColor backgroundColor() const override { return qts_->backgroundColor(); }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface && qtsActions())
            return static_cast<QAccessibleActionInterface*>(this);
        return qts_->interface_cast(type);
    }
    QStringList actionNames() const override { return qtsActions()->actionNames(); }
    QString localizedActionName(const QString& name) const override
    {
        return qtsActions()->localizedActionName(name);
    }
    QString localizedActionDescription(const QString& name) const override
    {
        return qtsActions()->localizedActionDescription(name);
    }
    QStringList keyBindingsForAction(const QString& name) const override
    {
        return qtsActions()->keyBindingsForAction(name);
    }
    void doAction(const QString& name) override
    {
        auto* button = qobject_cast<QAbstractButton*>(input_);
        auto* push = qobject_cast<QPushButton*>(input_);
        if (name != pressAction() || !button || (push && push->menu())) {
            qtsActions()->doAction(name);
            return;
        }
        // The click comes once the reader has its answer, as a mouse's would.
        if (button->isEnabled())
            QMetaObject::invokeMethod(button, &QAbstractButton::click, Qt::QueuedConnection);
    }
    void virtual_hook(int id, void* data) override { qts_->virtual_hook(id, data); }

private:
    QAccessibleActionInterface* qtsActions() const { return qts_->actionInterface(); }

    QAccessibleInterface* qts_;
    QAccessible::Id qtsId_;
    QWidget* input_;
};

// Qt's action on a row selects it without making it the current row, which is
// what windows follow (a click does both): in a list of one choice, the row a
// reader chooses becomes the current one too.
void followReadersChoice(QObject* object)
{
    auto* view = qobject_cast<QAbstractItemView*>(object);
    if (!view || !view->selectionModel() || view->property("followsReadersChoice").toBool())
        return;
    view->setProperty("followsReadersChoice", true);
    QItemSelectionModel* selection = view->selectionModel();
    QObject::connect(
        selection, &QItemSelectionModel::selectionChanged, view, [view, selection](const QItemSelection& chosen) {
            if (view->selectionMode() != QAbstractItemView::SingleSelection || chosen.indexes().isEmpty())
                return;
            const QModelIndex index = chosen.indexes().constFirst();
            const QModelIndex current = selection->currentIndex();
            if (current.row() != index.row() || current.parent() != index.parent())
                selection->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        });
}

// Qt's interface is made by asking Qt for it while this factory stands aside.
bool g_askingQt = false;

QAccessibleInterface* inputInterface(const QString&, QObject* object)
{
    if (g_askingQt || !isNamedInput(object))
        return nullptr;
    g_askingQt = true;
    QAccessibleInterface* qts = QAccessible::queryAccessibleInterface(object);
    g_askingQt = false;
    if (qts)
        followReadersChoice(object);
    return qts ? new InputAccessible(qts, static_cast<QWidget*>(object)) : nullptr;
}

} // namespace

void InstallInputAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(inputInterface);
        return true;
    }();
    (void)installed;
}
