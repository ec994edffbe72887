// Every window the main window's buttons open, opened by its button at the
// size it opens with, fits a laptop's screen and shows every control whole.
#include "Journey.h"

namespace {

class MainWindowJourney : public JourneyTest { };

TEST_P(MainWindowJourney, EveryButtonOpensAWindowThatFitsAndShowsWhole)
{
    const std::pair<int, const char*> buttons[] = {
        {CVelmo2Dlg::Members, "members"},
        {CVelmo2Dlg::MembersIndex, "members index"},
        {CVelmo2Dlg::ManageQueues, "honours list"},
        {CVelmo2Dlg::QueueAliot, "queue suggestions"},
        {CVelmo2Dlg::MemberPreferences, "personal dates"},
        {CVelmo2Dlg::HebrewCalendar, "calendar"},
        {CVelmo2Dlg::BankAccounts, "bank accounts"},
        {CVelmo2Dlg::PrintSettings, "synagogue details"},
        {CVelmo2Dlg::Presentation, "presentation designer"},
        {CVelmo2Dlg::Settings, "settings"},
        {CVelmo2Dlg::Backups, "backups"},
        {CVelmo2Dlg::About, "about"},
    };
    expectWhole(*main, "the main window");
    for (const auto& [button, name] : buttons)
        openThrough(*main, button, [name = name](Dialog& window) { expectWhole(window, name); });
}

INSTANTIATE_TEST_SUITE_P(Journeys, MainWindowJourney, testing::ValuesIn(everyJourneyGround), JourneyName);

} // namespace
