/*
 * Gives the program's folder and paths below it, from the executable's place unless an override is
 * set.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>

namespace {
QString& overridePath()
{
    static QString folder;
    return folder;
}
} // namespace

QString ProgramFolder::path()
{
    if (!overridePath().isEmpty())
        return overridePath();
    // Qt knows this path only once the application object exists.
    return QDir::cleanPath(QCoreApplication::applicationDirPath());
}

QString ProgramFolder::subPath(const QString& relative)
{
    return QDir::cleanPath(path() + QLatin1Char('/') + relative);
}

void ProgramFolder::setOverride(const QString& folder)
{
    overridePath() = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}
