// A pair of arrow buttons that tells by how much a value should move instead
// of holding a value itself: the window decides what a step means (a day, a
// year, ten years). As with an up-down control of the default range, the up
// arrow reports -1 and the down arrow +1.
#pragma once

#include <QWidget>

#include <functional>
#include <initializer_list>

class Dialog;
class QToolButton;

class DeltaSpinButton : public QWidget {
    Q_OBJECT
public:
    explicit DeltaSpinButton(QWidget* parent = nullptr);

    // Reports a step as a press of the arrow would.
    void step(int delta) { emit deltaPos(delta); }
    // What the arrows move, said by their tips and to a screen reader, where
    // the window's arrows move different things.
    void setStepNames(const QString& up, const QString& down);
    QToolButton* upButton() const { return up_; }
    QToolButton* downButton() const { return down_; }

signals:
    // UDN_DELTAPOS: the proposed change of the position.
    void deltaPos(int delta);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* up_;
    QToolButton* down_;
};

// One pair of a window's arrows: its control id and what its arrows say, in
// English (QT_TR_NOOP), translated in the window's own context.
struct DeltaSpinSteps {
    int id;
    const char* up;
    const char* down;
};

// Names every pair's arrows and reports each step with the pair's id.
void BindDeltaSpins(Dialog& window, const char* context, std::initializer_list<DeltaSpinSteps> pairs,
    const std::function<void(int id, int delta)>& onStep);
