// What a screen reader sees of a painted tab strip: a page tab list whose
// tabs it can list by name and press, before the pages the strip holds.
#pragma once

// Once per program; the strip installs it when the first one is made.
void InstallTabStripAccessibility();
