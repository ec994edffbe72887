// The weekday page of the week's events window: three minyanim each of
// Shacharit, Minha and Arvit, and twenty extra events in ten scrolled rows.
#pragma once

#include "schedule/CWeeksEventsPage.h"

#include <memory>

namespace Ui {
class CWeeksEventsChild1;
}
class ScrolledEventRows;

class CWeeksEventsChild1 : public CWeeksEventsPage {
    Q_OBJECT
public:
    static constexpr TemplatePair Templates {286, 285};
    enum Control : int { FirstTime = 1417, EventsBar = 1706 }; // times 1417 .. 1425: w_0 .. w_8
    static constexpr int TimeCount = 9;
    static constexpr int EventCount = 20;

    explicit CWeeksEventsChild1(QWidget* parent = nullptr);
    ~CWeeksEventsChild1() override;

    ScrolledEventRows* events() const { return events_; }

protected:
    bool OnInitDialog() override;
    void wheelEvent(QWheelEvent* event) override;

private:
    std::unique_ptr<Ui::CWeeksEventsChild1> ui_;
    ScrolledEventRows* events_ = nullptr;
};
