// The idle lock over the whole program, not only its main window: while the
// password is asked, every window the program has open is covered, and a
// cancelled prompt ends them all, so that no window of the books stays open
// and usable behind a main window that has closed.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

class ProgramLock : public QObject {
public:
    // Covers every window of the program shown now.
    ProgramLock();
    // Uncovers them.
    ~ProgramLock() override;
    ProgramLock(const ProgramLock&) = delete;
    ProgramLock& operator=(const ProgramLock&) = delete;

    // Ends every dialog of the program with the result, the innermost as the
    // outermost: their modal loops unwind, and the program ends with them.
    static void EndEveryWindow(int result);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QPointer<QWidget>> curtains_;
};
