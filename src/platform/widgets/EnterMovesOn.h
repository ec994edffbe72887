// A window where Enter moves on to the next control as Tab does (a row of
// figures is typed with Enter between them) keeps that rule on every push
// button it holds, those of rows it makes later included. Qt would have a
// focused push button in a dialog take Enter as its own press; here the
// window answers Enter wherever the focus stands, and Space presses a button.
#pragma once

#include <QObject>

class QWidget;

class EnterMovesOn : public QObject {
public:
    // Watches the window's controls from now on, and those it gains later.
    explicit EnterMovesOn(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void watch(QObject* part);

    QWidget* window_;
};
