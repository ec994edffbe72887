// The synagogue title that heads windows, reports and receipts, and the
// product's name and caption.
#pragma once

#include <QString>

// The pattern for the synagogue's name by format number (0 the name alone;
// 1 "Synagogue %s", 2 "%s Synagogue", 3 "Seminary %s", 4 "%s Seminary"),
// in Hebrew when the language code is "he".
QString GetSynagogueTitlePattern(int format);
QString FormatSynagogueTitle(const QString& name, int format);
// The settings' SynagogueName in the pattern of Synagogue_Format.
QString GetSynagogueTitle();

QString GetProductName();
// The product name, followed by " - " and the web address unless the report
// setting HideSoftwareWebsiteUrl is on or the product has no address.
QString GetProductCaption();
QString GetProductCaption(bool hideWebsite);
// The product's web address; empty while it has none, and then no window or
// paper shows one (a made-up address on a member's receipt misleads).
inline constexpr const char* ProductWebsite = "";

// The settings' Vek_Parsha_Mode: the Israel or diaspora cycle of readings.
int GetParashaMode();
