// A payer's address on one line of a receipt's label: the street and the
// city as they are, or, where even the smallest legible size cannot hold
// them, the street's first whole words, an ellipsis and the city whole. A
// word cut in its middle ("…en-Yehuda") reads as another street.
#pragma once

#include <QString>

class QFontMetrics;

// The lines of an address typed on several lines, joined with commas
// ("Apartment 12, 145 Rehov HaNasi"): joined with spaces, the flat's number
// ran into the house's.
QString AddressOnOneLine(const QString& address);

// width: the label's room in pixels; metrics: the label's face at the
// smallest size it prints.
QString ShortenedAddress(const QString& street, const QString& city, const QFontMetrics& metrics, int width);
