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
// setting HideSoftwareWebsiteUrl is on.
QString GetProductCaption();
QString GetProductCaption(bool hideWebsite);
inline constexpr const char* ProductWebsite = "https://velmora2.example.org";

// The settings' Vek_Parsha_Mode: the Israel or diaspora cycle of readings.
int GetParashaMode();
