// How a typed name is kept: no blanks around it and single spaces inside it.
#pragma once

#include <QString>

QString TidiedName(const QString& typed);
