#pragma once

#include <QString>

// A number in Hebrew letters, without gershayim: the thousands followed by an
// apostrophe, 15 and 16 as tet-vav and tet-zayin, a closing tens letter in its
// final form. 5785 is ה'תשפה, 120 is קך, 1020 is א'ך.
// 0 gives an empty text; a number outside 0..110999 gives a null QString.
QString HebrewNumeral(int number);
