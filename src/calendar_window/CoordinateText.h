// A coordinate in the two forms the location editor shows side by side:
// decimal degrees and degrees, minutes and seconds. The sign lives on the
// degrees, so a value between -1 and 0 shows its degrees as "-0"; without
// that a place just west of Greenwich would turn east on a round trip.
#pragma once

#include <QString>

struct DegreesMinutesSeconds {
    QString degrees; // signed whole degrees; "-0" for a negative value above -1
    int minutes = 0;
    int seconds = 0;
};

DegreesMinutesSeconds SplitDegrees(double value);
// A degrees text that reads as negative ("-0" included) makes the value negative.
double JoinDegrees(const QString& degrees, int minutes, int seconds);

// The decimal forms of the editor's fields: written as "%f", read with
// either a point or the user's decimal character.
QString FormatDecimalField(double value);
double ReadDecimalField(const QString& text);
