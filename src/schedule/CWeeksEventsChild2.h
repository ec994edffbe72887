// The regular events page of the week's events window: ten events with their
// times that do not depend on the day; the fields hold the values.
#pragma once

#include "schedule/CWeeksEventsPage.h"
// moc cannot read the C++20 library headers behind the date type.
#ifndef Q_MOC_RUN
#include "schedule/WeekEventsRecord.h"
#endif

#include <memory>

namespace Ui {
class CWeeksEventsChild2;
}

class CWeeksEventsChild2 : public CWeeksEventsPage {
    Q_OBJECT
public:
    static constexpr TemplatePair Templates {288, 287};
    enum Control : int { FirstName = 1097, FirstTime = 1417 }; // ten of each

    explicit CWeeksEventsChild2(QWidget* parent = nullptr);
    ~CWeeksEventsChild2() override;

    RegularEvents regularEvents() const;
    void setRegularEvents(const RegularEvents& events);

protected:
    bool OnInitDialog() override;

private:
    std::unique_ptr<Ui::CWeeksEventsChild2> ui_;
};
