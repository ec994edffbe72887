// The steps of the schema upgrade, one per stored version; each step falls
// through into the next. Run from the frame in DatabaseUpgrade.cpp.
#pragma once

class UpgradeRunner;

// The steps of versions `from` .. 22, then those of 23 .. 51.
void RunEarlyUpgradeSteps(UpgradeRunner& runner, int from);
void RunLaterUpgradeSteps(UpgradeRunner& runner, int from);

// Step 5: the older single fee link of members and the fees_% settings rows
// become fees_members rows and the reminders of every member fee.
void MigrateMemberFees(UpgradeRunner& runner);

// Step 15: the older settings rows become keys of the settings object, which
// is stored; the older rows are then deleted, all on the upgrade's connection.
void ConvertOlderSettingsRows(UpgradeRunner& runner);
