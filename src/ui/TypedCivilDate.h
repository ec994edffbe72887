// A civil date typed or pasted into a date field is taken only when it reads
// as a whole day (ReadCivilDate); any other text is refused at the field with
// words that name the part to correct, and stays there for correcting.
#pragma once

#include "calendar/CivilDateReading.h"

#include <QString>
#include <QStringView>

// The day the refusal gives as an example, written as the field writes dates.
inline constexpr CivilDate kExampleCivilDate {15, 4, 2025};

// What is wrong with the text, then how to type a date, with the example.
QString CivilDateRefusalText(QStringView text, CivilDateOrder order, const QString& example);
