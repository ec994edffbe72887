// A screen reader as one works on the accessibility bus (at-spi), inside a
// case run there (OnTheAccessibilityBus.h): it asks the registry for the
// events a reader asks for, so that the program sends them, and reads back
// over the bus, as a reader does, what it then says: the words of a notice
// that comes into view (an alert, as a message box is), and the name of the
// control that takes the focus. Nothing here asks Qt in the process: every
// word comes over the bus.
#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>

class QDBusMessage;

class ReaderOnTheBus : public QObject {
    Q_OBJECT
public:
    ReaderOnTheBus();
    ~ReaderOnTheBus() override;

    // Empty once it listens, else why it cannot.
    QString listen();

    // What it said since it began to listen or was last told to forget, in
    // order: "notice: <words>" and "focus: <name>".
    QStringList said() const { return said_; }
    void forget() { said_.clear(); }
    // Waits, letting the program answer the reader's questions, until it has
    // said the line; false when it never did.
    bool waitToSay(const QString& line, int timeoutMs = 10000) const;
    // Hears all the program sent until now, and lets every question the
    // reader asked of it be answered; false when the bus fell silent.
    bool catchUp();

private slots:
    void hear(const QDBusMessage& event);

private:
    void sayOnceRead(const QString& sender, const QString& path, const QString& kind);
    bool heardBack();

    QDBusConnection bus_;
    QStringList said_;
    int asked_ = 0; // questions sent and not answered yet
    int echoes_ = 0; // changes of the application's name heard
};
