#include "shell/GetVersionString.h"

#include <QCoreApplication>

QString GetVersionString(const QString& valueName)
{
    // the build's own, so that every window shows it however it was started
    if (valueName == QLatin1String("ProductVersion") || valueName == QLatin1String("FileVersion"))
        return QStringLiteral(VELMORA_VERSION);
    if (valueName == QLatin1String("ProductName"))
        return QCoreApplication::applicationName();
    return QString();
}
