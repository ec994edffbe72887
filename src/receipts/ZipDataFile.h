// Packs one file into a zip archive beside it, as the tax authority takes the
// open-format data: one entry under the file's bare name, deflated at level 9.
#pragma once

#include <QString>

// Writes the archive at `zipPath` holding the file at `filePath`; true when
// the whole archive was written. The archive is written under a temporary
// name and takes its own only when complete.
bool ZipDataFile(const QString& filePath, const QString& zipPath);
