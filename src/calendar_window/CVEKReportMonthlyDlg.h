// Prints a range of Hebrew months as calendar pages with the chosen times of
// day, one month to a landscape page or two to a portrait one. It reads and
// keeps its choices in the calendar window's copy of the settings.
#pragma once

// moc cannot read the C++20 library headers behind the date type.
#ifndef Q_MOC_RUN
#include "calendar_window/HebrewMonthRange.h"
#include "calendar_window/MonthlyTimesPage.h"
#endif
#include "ui/CSKDialog.h"

#include <memory>
#include <optional>

namespace Ui {
class CVEKReportMonthlyDlg;
}
class CDC;
class CPrintPreviewDlg;
class CVEKDlg;
class QComboBox;
struct CPrintInfo;

class CVEKReportMonthlyDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int {
        FirstMonth = 6030,
        FirstYear = 6031,
        FirstYearSpin = 6014,
        FirstDecadeSpin = 6016,
        LastMonth = 6032,
        LastYear = 6033,
        LastYearSpin = 6015,
        LastDecadeSpin = 6017,
        HalfPage = 6104,
        FullPage = 6105,
        Sunrise = 6099,
        Sunset = 6098,
        CandlesMotzash = 6097,
        Talit = 6101,
        PlagGra = 6102,
        PlagMaga = 6103,
        PrintPreview = 6109,
    };

    // The window whose settings copy the report reads and keeps its choices in.
    explicit CVEKReportMonthlyDlg(CVEKDlg* window);
    ~CVEKReportMonthlyDlg() override;

    // Both bounds start at the month of this day.
    void SetHebrewDate(HebrewDate day) { range_ = HebrewMonthRange(day); }
    const HebrewMonthRange& range() const { return range_; }
    CPrintPreviewDlg* printPreview() const { return preview_.get(); }
    int monthsPerPage() const { return perPage_; }

    // Handlers, reachable for tests.
    void OnSpin(int id, int delta);
    void OnYearLeft(int id);
    void OnMonthChosen(int id);
    void OnMonthTyped(int id);
    void OnMonthLeft(int id);

protected:
    bool OnInitDialog() override;
    void OnCancel() override;

private:
    bool isFirst(int id) const { return id == FirstMonth || id == FirstYear || id == FirstYearSpin || id == FirstDecadeSpin; }
    void moveBound(bool first, HebrewDate month);
    enum class TypedYear { Taken, NotAYear, AfterTheLast, BeforeTheFirst };
    // The year field's text as its bound (month kept, within its year).
    TypedYear readYear(int id, HebrewDate& bound) const;
    // Moves the field's bound to the year typed; false, after the words at
    // the field, for a text that is no year in order.
    bool takeYear(int id);
    void showRange(int editedYear = 0);
    void showBound(QComboBox* months, int yearId, HebrewDate bound, int editedYear);
    VekSettings& windowSettings() const;
    VekSettings chosenSettings() const;
    void OnPrintPreview();
    bool mayPrintRange();
    QString documentName() const;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    void OnPrintPage(CDC* dc, CPrintInfo* info);

    std::unique_ptr<Ui::CVEKReportMonthlyDlg> ui_;
    CVEKDlg* window_;
    HebrewMonthRange range_;
    // The range before a month's name was begun in a month list.
    std::optional<HebrewMonthRange> rangeBeforeMonthTyped_;
    int months_ = 1;
    int perPage_ = 2;
    bool showing_ = false;
    std::unique_ptr<CPrintPreviewDlg> preview_;
};
