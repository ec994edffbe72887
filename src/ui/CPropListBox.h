// The category list on the left of the settings dialog: each item a line of
// text; the hot and the selected item are drawn as soft glowing tiles in
// shades of one base colour.
#pragma once

#include "platform/WinTypes.h"

#include <QListWidget>

class CPropListBox : public QListWidget {
    Q_OBJECT
public:
    struct ColorSet {
        COLORREF outline, upper, lower, glowOuter, glowCentre, text;
    };

    explicit CPropListBox(QWidget* parent = nullptr);

    // The three sets (selected, hot, hot and selected) derived from the base colour.
    static ColorSet selectedSet(COLORREF base);
    static ColorSet hotSet(COLORREF base);
    static ColorSet hotSelectedSet(COLORREF base);

    int hotItem() const { return hot_; }
    int itemHeight() const;
    COLORREF baseColor() const { return base_; }

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    friend class PropListDelegate;
    void setUpFont();
    void setHot(int row);

    int hot_ = -1;
    COLORREF base_ = 0xF7AC44;
    int textHeight_ = 0;
};
