// The synagogue's diary: one Shabbat at a time with its weekly reading, the
// greeting cards of the members' events of its week, and the windows that
// work on that Shabbat or on the synagogue as a whole.
#pragma once

// moc cannot read the C++20 library headers behind the date type.
#ifndef Q_MOC_RUN
#include "calendar/CalendarDate.h"
#include "schedule/GreetingCards.h"
#endif
#include "ui/CSKDialog.h"

#include <QImage>

#include <functional>
#include <memory>

namespace Ui {
class CDiaryDlg;
}
class AutoOpenDatabase;
class CDC;
class CPrintPreviewDlg;
struct CPrintInfo;

class CDiaryDlg : public CSKDialog {
    Q_OBJECT
public:
    enum Control : int {
        DateText = 1073,
        Reading = 1256,
        PickDate = 1205,
        PrevShabbat = 1274,
        NextShabbat = 1250,
        EventsReport = 1109,
        GreetingCards = 1283,
        WeeksEvents = 1463,
        SynagogueDetails = 1451,
        Letters = 1284,
        MemberCards = 1288,
        OpenFormatExport = 1110,
        Help = 57670,
        Back = 1,
    };
    // The only print mode: greeting cards.
    static constexpr int kPrintCards = 2;

    // The holder is the application's and not owned.
    CDiaryDlg(QWidget* parent, AutoOpenDatabase* database);
    ~CDiaryDlg() override;

    HebrewDate shownDate() const { return m_date; }
    const std::vector<DiaryCardRow>& cardRows() const { return m_cardRows; }
    const GreetingCardPaging& cardPaging() const { return m_paging; }
    CPrintPreviewDlg* preview() const { return m_preview.get(); }

    // The commands, reachable for tests.
    void OnNextDay();
    void OnPrevShabbat();
    void OnPickDate();
    void OnGreetingCards();
    void OnLetters();
    void OnMemberCards();
    void OnWeeksEvents();
    void OnSynagogueDetails();
    void OnOpenFormatExport();
    void OnEventsReport();

    // Collects the cards of the shown week.
    void LoadCardRows();
    // Collects the cards and creates the preview without running it (tests, screenshots).
    void PrepareCards();
    void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    void OnPrintPage(CDC* dc, CPrintInfo* info);
    void DrawCardsPage(CDC* dc, CPrintInfo* info);

protected:
    bool OnInitDialog() override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void setPictures();
    void ShowDate(HebrewDate day);
    QString cardsDocument() const;
    // Runs a window over the held connection, with its help topic (when one is
    // given) and "Diary.htm" again afterwards.
    void runWindow(const QString& helpTopic, const std::function<void()>& open);

    std::unique_ptr<Ui::CDiaryDlg> ui_;
    AutoOpenDatabase* m_database;
    HebrewDate m_date;
    int m_printMode = 0;
    std::vector<DiaryCardRow> m_cardRows;
    GreetingCardPaging m_paging;
    QImage m_cardPicture;
    std::unique_ptr<CPrintPreviewDlg> m_preview;
};
