/*
 * Presents the seats map to screen readers as a list with one item per hall object. The factory
 * makes the list interface for a canvas, and the list makes item interfaces on demand and keeps
 * their ids in a table keyed by object pointer. Items look their object up in the hall at each
 * query, so an item whose object is gone reports itself invalid instead of reading freed memory.
 * Names and values come from SeatMapObjectWords, and pressing an item goes through the canvas's
 * own selection and connect step.
 */
#include "seating/SeatMapAccessible.h"

#include "seating/CSeatsMappingWnd.h"
#include "seating/SeatMapNavigation.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QCoreApplication>
#include <QHash>
#include <QPointer>

#include <algorithm>

namespace {

// The texts are looked up under the context CSeatsMappingWnd, so their translations must be filed
// there.
QString seatMapText(const char* text) { return QCoreApplication::translate("CSeatsMappingWnd", text); }

// Compares addresses only and never reads through the pointer, so it may be asked about an object
// already deleted; the answer is then -1 unless a new object has taken that address.
int indexOfObject(const SeatMapHall& hall, const SeatMapObject* object)
{
    const auto at
        = std::find_if(hall.objects.begin(), hall.objects.end(), [&](const auto& o) { return o.get() == object; });
    return at == hall.objects.end() ? -1 : int(at - hall.objects.begin());
}

// One object of the hall. It holds no widget of its own: it reads the object
// through the canvas for as long as the hall holds it.
class SeatMapObjectAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    SeatMapObjectAccessible(CSeatsMappingWnd* canvas, const SeatMapObject* object)
        : canvas_(canvas), object_(object) { }

    bool isValid() const override { return seat() != nullptr; }
    QObject* object() const override { return nullptr; }
    // There is no widget or QObject behind an item, so the window is taken from the canvas.
    QWindow* window() const override { return canvas_ ? canvas_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(canvas_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text t) const override
    {
        const SeatMapObject* o = seat();
        return o && t == QAccessible::Name ? SeatMapObjectWords(*canvas_, *o) : QString();
    }
    void setText(QAccessible::Text, const QString&) override { }

    QRect rect() const override
    {
        const SeatMapObject* o = seat();
        if (!o)
            return QRect();
        // Only the corner is mapped to the screen; the size is already in pixels and carries over.
        const QRect local = canvas_->HallRectToClient(o->x, o->y, o->right(), o->bottom());
        return QRect(canvas_->mapToGlobal(local.topLeft()), local.size());
    }

    QAccessible::Role role() const override { return QAccessible::ListItem; }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        const SeatMapObject* o = seat();
        if (!o) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.focusable = true;
        s.selected = canvas_->hall().isSelected(o);
        // At most the current object has the focus, and only while the canvas itself holds the
        // keyboard focus.
        s.focused = canvas_->hasFocus() && canvas_->CurrentObject() == o;
        // Set when no part of the object lies in the visible area of the canvas; an object partly
        // in view does not count as offscreen.
        s.offscreen = !canvas_->rect().intersects(canvas_->HallRectToClient(o->x, o->y, o->right(), o->bottom()));
        return s;
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Qt finds the press action through this cast. The static_cast matters, because the action
        // base lies at another address than the first base and a void pointer would lose the
        // difference.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override
    {
        SeatMapObject* o = seat();
        if (name != pressAction() || !o)
            return;
        // Replaces the whole selection first, so that ConnectSelected works on this object alone
        // and not on what the user had selected before.
        canvas_->hall().selection = {o};
        canvas_->ConnectSelected();
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    // The way to the object for the queries above. Gives null once the canvas is destroyed or the
    // hall no longer holds the object, so callers must test the result before use; a non-null
    // result also means that canvas_ is set.
    SeatMapObject* seat() const
    {
        if (!canvas_)
            return nullptr;
        const int index = indexOfObject(canvas_->hall(), object_);
        return index < 0 ? nullptr : canvas_->hall().objects[size_t(index)].get();
    }

    // Becomes null by itself when the canvas is destroyed, as a reader may still hold this
    // interface then.
    QPointer<CSeatsMappingWnd> canvas_;
    // A key to search the hall with, not owned; it must not be dereferenced without a lookup
    // through seat().
    const SeatMapObject* object_;
};

// The map: a list of the hall's objects in drawing order.
class SeatMapCanvasAccessible : public QAccessibleWidget {
public:
    explicit SeatMapCanvasAccessible(CSeatsMappingWnd* canvas) : QAccessibleWidget(canvas, QAccessible::List) { }

    ~SeatMapCanvasAccessible() override
    {
        // The items are registered with Qt, which keeps them until they are deleted by id, so they
        // would outlive the list without this.
        for (QAccessible::Id id : std::as_const(children_))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return int(canvas()->hall().objects.size()); }

    QAccessibleInterface* child(int index) const override
    {
        const auto& objects = canvas()->hall().objects;
        // A reader may ask with an index from before objects were removed, so one out of range
        // gets null.
        if (index < 0 || size_t(index) >= objects.size())
            return nullptr;
        return interfaceOf(objects[size_t(index)].get());
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // Searches the known items for the interface and then asks the hall for its object's
        // present place, so the index stays right after objects are reordered. An interface not
        // made by this list gives -1.
        for (auto it = children_.cbegin(); it != children_.cend(); ++it) {
            if (QAccessible::accessibleInterface(it.value()) == child)
                return indexOfObject(canvas()->hall(), it.key());
        }
        return -1;
    }

    QAccessibleInterface* childAt(int x, int y) const override
    {
        // The point arrives in screen coordinates and goes through canvas coordinates to those of
        // the hall, which HitTest expects.
        const QPoint hall = canvas()->ClientToHall(canvas()->mapFromGlobal(QPoint(x, y)));
        const SeatMapObject* hit = canvas()->HitTest(hall.x(), hall.y());
        return hit ? interfaceOf(hit) : nullptr;
    }

    QAccessibleInterface* focusChild() const override
    {
        const SeatMapObject* current = canvas()->hasFocus() ? canvas()->CurrentObject() : nullptr;
        return current ? interfaceOf(current) : nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        // The list's value is the description of the current object, given whether or not the
        // canvas has the focus; other texts come from the widget.
        if (t == QAccessible::Value) {
            const SeatMapObject* current = canvas()->CurrentObject();
            return current ? SeatMapObjectWords(*canvas(), *current) : QString();
        }
        return QAccessibleWidget::text(t);
    }

private:
    CSeatsMappingWnd* canvas() const { return static_cast<CSeatsMappingWnd*>(widget()); }

    // One interface per object for as long as the object lives, as a reader
    // expects of the items it walks; those of objects gone are dropped.
    QAccessibleInterface* interfaceOf(const SeatMapObject* object) const
    {
        if (auto known = children_.constFind(object); known != children_.cend())
            return QAccessible::accessibleInterface(known.value());
        // Clearing out happens only here, when an unknown object needs an interface, so the table
        // can hold items of deleted objects in the meantime.
        dropObjectsGone();
        auto* made = new SeatMapObjectAccessible(canvas(), object);
        // Registering hands the interface to Qt and yields the id by which it is found and later
        // deleted.
        children_.insert(object, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    void dropObjectsGone() const
    {
        for (auto it = children_.begin(); it != children_.end();) {
            if (indexOfObject(canvas()->hall(), it.key()) < 0) {
                QAccessible::deleteAccessibleInterface(it.value());
                // Erasing returns the next entry; advancing the old iterator after the erase would
                // be invalid.
                it = children_.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Mutable because Qt asks for children through const methods, while items are made on first
    // request.
    mutable QHash<const SeatMapObject*, QAccessible::Id> children_;
};

// Qt offers objects of every kind to the factory; null for anything but the canvas lets Qt go on
// to other factories.
QAccessibleInterface* seatMapInterface(const QString&, QObject* object)
{
    if (auto* canvas = dynamic_cast<CSeatsMappingWnd*>(object))
        return new SeatMapCanvasAccessible(canvas);
    return nullptr;
}

QString seatNumberWords(const SeatMapObject& seat, SeatLetterSet letters)
{
    if (seat.block == SeatMapObject::NoBlock || seat.seatNumber == SeatMapObject::NoNumber)
        return seatMapText("seat without a number");
    const QString seatWords = seatMapText("seat %1").arg(seat.seatNumber);
    const QString letter = SeatBlockLetter(seat.block, letters);
    // Block 1 with Latin letters and seat 5 gives "block A, seat 5" in the untranslated text; a
    // block without a letter gives only "seat 5".
    return letter.isEmpty() ? seatWords : seatMapText("block %1").arg(letter) + QStringLiteral(", ") + seatWords;
}

} // namespace

void InstallSeatMapAccessibility()
{
    // A static local is initialised once, so repeated calls do not install the factory again.
    static const bool installed = [] {
        QAccessible::installFactory(seatMapInterface);
        return true;
    }();
    (void)installed;
}

QString SeatMapCanvasName() { return seatMapText("Seats map"); }

QString SeatMapCanvasDescription()
{
    return seatMapText("Ctrl and the arrow keys move from seat to seat; Enter connects the selected seat to a member.");
}

QString SeatMapObjectWords(const CSeatsMappingWnd& canvas, const SeatMapObject& object)
{
    if (!object.isSeat())
        return object.name && !object.name->trimmed().isEmpty() ? *object.name : seatMapText("Object without a name");
    // The name of the occupant comes first; without one, the seat is called free if no member is
    // bound, else the member's number is read out. A full text is "Row 2, block A, seat 5, free".
    QString occupant = canvas.OccupantOf(object);
    if (occupant.isEmpty())
        occupant = object.memberId == SeatMapObject::NoMember ? seatMapText("free")
                                                              : seatMapText("member %1").arg(object.memberId);
    return seatMapText("Row %1").arg(SeatRow(canvas.hall(), object)) + QStringLiteral(", ")
        + seatNumberWords(object, canvas.hall().letters) + QStringLiteral(", ") + occupant;
}
