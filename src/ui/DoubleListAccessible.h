// What a screen reader sees of a painted two-line list (CDoubleListBox): a
// list whose items it can walk, each read by its two lines, the chosen one
// selected, and chosen by the reader's press as by a click.
#pragma once

// Once per program; the list installs it when the first one is made.
void InstallDoubleListAccessibility();
