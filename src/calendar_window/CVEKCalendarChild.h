// One cell of the month grid: a weekday caption (row 0) or a day, which shows
// its Hebrew and civil day numbers over the day's special texts. The cell
// draws itself and tells the grid about clicks, double-clicks and the mouse
// entering it; the grid decides everything else.
#pragma once

// moc cannot read the C++20 library headers behind the date type; it needs
// nothing of it.
#ifndef Q_MOC_RUN
#include "calendar/CalendarDate.h"
#endif
#include "platform/WinTypes.h"

#include <QStringList>
#include <QWidget>

class CDC;

class CVEKCalendarChild : public QWidget {
    Q_OBJECT
public:
    enum CellState : int { Normal = 0, Today = 1, Selected = 2 };

    explicit CVEKCalendarChild(QWidget* parent = nullptr);

    // Each setter repaints the cell only when the value really changed.
    void SetText(const QString& text, bool redraw = true);
    void SetEventText(const QString& text);
    void SetInactive(bool inactive);
    void SetMarked(bool marked);
    void SetState(int state);
    // The dotted frame of the day that has the keyboard's focus.
    void SetFocusMark(bool marked);
    void SetCivilDate(CivilDate date) { civilDate_ = date; }

    void setHeader(bool header) { header_ = header; }
    void setGridPosition(int row, int column)
    {
        row_ = row;
        column_ = column;
    }
    void setRightToLeft(bool on) { rightToLeft_ = on; }

    bool isHeader() const { return header_; }
    int row() const { return row_; }
    int column() const { return column_; }
    CivilDate civilDate() const { return civilDate_; }
    QString text() const { return text_; }
    QString eventText() const { return eventText_; }
    bool isInactive() const { return inactive_; }
    bool isMarked() const { return marked_; }
    int state() const { return state_; }
    bool hasFocusMark() const { return focusMark_; }
    bool isRightToLeft() const { return rightToLeft_; }
    bool isHoverTracking() const { return hoverTracking_; }

    // The cell as it paints itself, for the grid and for tests.
    void render(QPainter& painter) const;
    // The lines the events are drawn on, as the cell paints them.
    QStringList shownEventLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    // Selects the events' face; the height of one of its lines.
    int selectEventFont(CDC& dc) const;
    QStringList eventLines(CDC& dc, int top) const;
    void postToGrid(UINT message);
    void repaintIfShown();

    bool header_ = false;
    int row_ = 0;
    int column_ = 0;
    CivilDate civilDate_;
    QString text_;
    QString eventText_;
    bool rightToLeft_ = true;
    bool inactive_ = false;
    bool marked_ = false;
    int state_ = Normal;
    bool focusMark_ = false;
    bool hoverTracking_ = false;
};
