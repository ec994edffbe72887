#pragma once

// A screen reader as one works over the accessibility bus: it keeps the name
// it once read of an object, reads it again only when told the name changed,
// and on a focus event says the name it keeps. Installed as Qt's update
// handler, it hears what the program tells a reader.
#include <QAccessible>
#include <QString>

#include <map>

struct CachingReader {
    static inline std::map<QObject*, QString> kept;
    static inline QString said;
    static QString nameOf(QAccessibleInterface* object)
    {
        const auto found = kept.find(object->object());
        if (found != kept.end())
            return found->second;
        return kept[object->object()] = object->text(QAccessible::Name);
    }
    static void hear(QAccessibleEvent* event)
    {
        QAccessibleInterface* object = event->accessibleInterface();
        if (!object)
            return;
        if (event->type() == QAccessible::NameChanged)
            kept.erase(object->object());
        else if (event->type() == QAccessible::Focus)
            said = nameOf(object);
    }
};
