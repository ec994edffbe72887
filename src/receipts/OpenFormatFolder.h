// The folder an open-format export writes into: under the base folder,
// "OPENFRMT", then the tax number with a dot and the two-digit year, then
// month, day, hour and minute of the run, the minute raised until the name is
// free. Each run gets a folder of its own.
#pragma once

#include <QDateTime>
#include <QString>

// The base folder that the setting names: an absolute path as it stands, and
// the user's documents folder for an empty setting or one that is no path
// here (such as a drive letter), or the home folder where there is no
// documents folder.
QString OpenFormatBaseFolder(const QString& setting);

// Creates the run's folder and gives its path, ending with "/"; an empty text
// when a level cannot be created or minutes up to 99 are all taken.
// `taxNumber` holds digits only; empty leaves out the tax number and its dot.
QString MakeOpenFormatFolder(const QString& baseFolder, const QString& taxNumber, const QDateTime& run);
