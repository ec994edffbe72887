// An image item: a picture on the item's background colour.
#pragma once

#include "display/CPresentorItem_Base.h"

class CPresentorItem_Image : public CPresentorItem_Base {
    Q_OBJECT
public:
    explicit CPresentorItem_Image(QWidget* parent = nullptr) : CPresentorItem_Base(parent) { }

    int GetItemType() const override { return 2; }

protected:
    void appearanceChanged() override { update(); }
    void clientSizeChanged() override;
    void paintClient(QPainter& painter, const QRect& dirty) override;
};
