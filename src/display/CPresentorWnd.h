// The display surface: the items of one display screen at its design
// resolution. In the designer the user selects items, moves and resizes them
// with the mouse (eight handles around the selection) or the arrow keys, and
// deletes them; items never see any input themselves.
#pragma once

#include "display/PresentorMessages.h"
#ifndef Q_MOC_RUN // moc cannot read the C++20 library headers these bring
#include "calendar/CalendarDate.h"
#include "display/CalendarFields.h"
#endif

#include <QMutex>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <array>
#include <list>
#include <memory>

class CPresentorItem_Base;
class CPresentorItem_Image;
class CPresentorItem_RichText;
class CPresentorWnd_Handle;
class CPresentorWnd_Scroll;
class IdleInhibitor;
class MountedVolumeWatch;

struct PresentorItemNode {
    std::unique_ptr<CPresentorItem_Base> item;
    QRect designRect; // surface pixels at the design resolution
    QRect displayRect; // where the full-screen show puts it; the design rectangle otherwise
    QString savedText; // a text item's RTF before the calendar fields went in
};

class CPresentorWnd : public QWidget {
    Q_OBJECT
public:
    static constexpr int kDefaultItemSize = 200;

    explicit CPresentorWnd(QWidget* parent = nullptr);
    ~CPresentorWnd() override;

    // Sizes the surface to its resolution and makes the selection handles.
    void CreateHandles();

    // -1 as x or y centres a 200 x 200 default; -1 as cx or cy gives that size.
    CPresentorItem_RichText* AddRichTextItem(int x, int y, int cx, int cy, const QString& rtf, COLORREF background,
        int scrollInterval, int scrollStep, int scrollMode, bool scrollDown, int borderStyle, COLORREF borderColor);
    // The item owns the picture.
    CPresentorItem_Image* AddImageItem(int x, int y, int cx, int cy, const QImage& image, COLORREF background,
        bool stretch, bool constrain, int borderStyle, COLORREF borderColor);

    // A new design resolution; with scaleItems every item keeps its place and
    // size in proportion to the surface.
    void SetResolution(int width, int height, bool scaleItems);
    QSize GetResolution() const { return resolution_; }

    void SelectItem(QWidget* item);
    QWidget* GetSelectedWindow() const { return selected_; }
    PresentorItemNode* FindSelectedNode();
    void MoveSelectedItem(int dx, int dy);
    void DeleteSelectedItem();
    void RemoveAllItems();
    void SetSelectedBorderColor(COLORREF color);
    // The selected item on top of the others (last in the list) or beneath
    // them (first); the stored order changes, so the screen has changed.
    void BringSelectedToFront();
    void SendSelectedToBack();

    // Bottom-most first: the list order is the stacking order and the save order.
    std::list<PresentorItemNode>& GetItems() { return items_; }
    const std::list<PresentorItemNode>& GetItems() const { return items_; }
    CPresentorWnd_Handle* GetHandle(int kind) const { return handles_[kind]; }

    COLORREF GetBackgroundColor() const { return background_; }
    void SetBackgroundColor(COLORREF color);
    bool IsChanged() const { return changed_; }
    void SetChanged(bool changed) { changed_ = changed; }

    // The full-screen show (CPresentorWnd_Show.cpp): the surface leaves its
    // container for a frameless window over the whole of the designer's
    // screen, the items scaled to it, the cursor hidden, the desktop kept
    // from going idle and the calendar fields filled in; ending puts all back.
    static constexpr int kDateTimerMs = 60000;
    void SetFullScreen(bool fullScreen);
    bool IsFullScreen() const { return fullScreen_; }
    // Also scale the text of text items to the screen.
    void SetFitText(bool fit) { fitText_ = fit; }
    bool GetFitText() const { return fitText_; }
    void ApplyDisplayLayout(bool restore, bool fit);
    void ComputeCalendarFields();
    void ApplyCalendarFields();
    const CalendarFieldTexts& calendarFields() const { return fields_; }
    CivilDate calendarFieldsDate() const { return fieldsDate_; }
    // The date timer: refreshes the fields once the day has changed.
    void OnDateTimer();
    const QTimer& dateTimer() const { return dateTimer_; }
    QWidget* savedParent() const { return savedParent_; }

    // The volumes that arrived while the watch runs, in arrival order.
    void SetDriveWatch(bool watch);
    void OnDriveChange(const QString& volume, bool removed);
    QStringList DriveList() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // Left, top, right and bottom edges while a drag may have carried one
    // past its opposite.
    struct Edges {
        int left, top, right, bottom;
        QRect normalized() const;
    };

    void adopt(CPresentorItem_Base* item, const QRect& rect);
    void finishAdding(CPresentorItem_Base* item);
    QRect placementOf(int x, int y, int cx, int cy) const;
    void removeNode(std::list<PresentorItemNode>::iterator node);
    std::list<PresentorItemNode>::iterator positionOf(const PresentorItemNode* node);
    void watchInput(QWidget* widget);
    void placeHandles(const QRect& around);
    void hideHandles();
    void notifyParent(UINT message);
    PresentorItemNode* nodeOf(const QObject* widget);
    CPresentorWnd_Handle* handleOf(const QObject* widget) const;
    void storeRect(PresentorItemNode& node, const QRect& rect);

    bool onKeyPress(int key);
    void onLeftButtonDown(QObject* target, QPoint position);
    void onRightButtonDown(QObject* target);
    void onMouseMove(QPoint position);
    void onLeftButtonUp();

    std::list<PresentorItemNode> items_;
    COLORREF background_ = 0xFFFFFF;
    std::array<CPresentorWnd_Handle*, 8> handles_ {};
    QWidget* selected_ = nullptr;
    bool dragging_ = false;
    int horizontalMode_ = 0;
    int verticalMode_ = 0;
    QPoint lastPosition_; // surface coordinates
    Edges dragEdges_ {};
    QSize resolution_ {800, 600};
    bool changed_ = false;
    bool fullScreen_ = false;

    bool fitText_ = false;
    QPointer<QWidget> savedParent_;
    QPointer<CPresentorWnd_Scroll> savedFrame_; // the frame that scrolled the surface before the show
    QRect savedRect_;
    std::unique_ptr<IdleInhibitor> inhibitor_;
    QTimer dateTimer_;
    CalendarFieldTexts fields_;
    CivilDate fieldsDate_;
    std::unique_ptr<MountedVolumeWatch> volumeWatch_;
    mutable QMutex drivesLock_;
    QStringList drives_;
};
