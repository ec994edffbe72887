// The events and chiuvs report window: the user picks a Shabbat (or holiday
// day), a period and the report's options, and prints the members' events
// and chiuvs through the print preview. The options are remembered in the
// application settings when the window closes.
#pragma once

// moc cannot read the C++20 library headers behind the date type.
#ifndef Q_MOC_RUN
#include "calendar/CalendarDate.h"
#include "schedule/EventsReportPages.h"
#include "schedule/EventsReportRows.h"
#endif
#include "ui/CSKDialog.h"

#include <memory>
#include <optional>

namespace Ui {
class CEventsReportDlg;
}
class AutoOpenDatabase;
class CDC;
class CPrintPreviewDlg;
class QComboBox;
struct CPrintInfo;

class CEventsReportDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int {
        DateText = 1073,
        Reading = 1256,
        PickDate = 1205,
        PrevDate = 1274,
        NextDate = 1250,
        OneShabbat = 1265,
        HebrewYear = 1266,
        CivilYear = 1267,
        IncludeHolidays = 1051,
        ShowDescription = 1052,
        TypeChiuvs = 1443,
        TypeEvents = 1444,
        TypeBoth = 1445,
        IgnoreBirthdays = 1477,
        ParashaAsBirthday = 1480,
        IgnoreAnniversaries = 1155,
        IgnorePrefs = 1157,
        IgnoreChiuvs = 1153,
        IgnoreWomen = 1159,
        OnlyPaying = 1324,
        EventsBefore = 1475,
        EventsAfter = 1476,
        ChiuvsBefore = 1478,
        ChiuvsAfter = 1479,
        BothShabbats = 1325,
        QueueFilter = 1589,
        Print = 1276,
    };

    // Opened on the diary's Shabbat; the holder is the application's and not owned.
    CEventsReportDlg(QWidget* parent, AutoOpenDatabase* database);
    ~CEventsReportDlg() override;

    void SetHebrewDate(HebrewDate date) { m_date = date; }
    HebrewDate reportDate() const { return m_date; }
    const EventReport& report() const { return m_report; }
    CPrintPreviewDlg* preview() const { return m_preview.get(); }
    QComboBox* queueList() const;

    // The commands, reachable for tests.
    void OnPickDate();
    void OnPrevDate();
    void OnNextDate();
    void OnOneShabbat();
    void OnYearPeriod();
    void OnPrint();
    // Builds the report of the window's choices without showing the preview.
    void BuildReport();
    // Creates the preview without running it (tests, screenshots).
    void CreatePreview();
    void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    // A preview's round of counting pages; true while more remain.
    bool OnCountPages(CDC* dc, CPrintInfo* info);
    void OnPrintPage(CDC* dc, CPrintInfo* info);
    EventReportLayout pageLayout() const;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    // A pre-answered run reports the date it opened on.
    QString shownText() const override { return GetDlgItemText(DateText); }
    void OnCancel() override;

private:
    void setPictures();
    void FillQueueCombo();
    void LoadOptions();
    void SaveOptions();
    void ShowDate();
    bool checked(int id) const { return IsDlgButtonChecked(id) != 0; }
    void check(int id, bool on) { CheckDlgButton(id, on ? 1 : 0); }
    void applyMargins(CDC* dc, CPrintInfo* info) const;
    EventReportPaging& pagingFor(CDC* dc, const QRect& rect);
    // The page count once every page is laid out; unknown before.
    static void setPageCount(CPrintInfo* info, const EventReportPaging& paging);

    std::unique_ptr<Ui::CEventsReportDlg> ui_;
    AutoOpenDatabase* m_database;
    HebrewDate m_date;
    EventReport m_report;
    // The report laid out for the running preview or print, and what for:
    // the page's rectangle, the device's resolution and the choices.
    struct LaidOutPages {
        QRect rect;
        QSize dotsPerInch;
        EventReportLayout layout;
        EventReportPaging paging;
    };
    std::optional<LaidOutPages> m_laidOut;
    std::unique_ptr<CPrintPreviewDlg> m_preview;
    // The choices of the last print.
    bool m_yearLayout = false;
    bool m_civilYear = false;
    bool m_eventsIncluded = false;
    bool m_chiuvsIncluded = true;
};
