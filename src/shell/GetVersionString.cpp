#include "shell/GetVersionString.h"

#include <QCoreApplication>

QString GetVersionString(const QString& valueName)
{
    if (valueName == QLatin1String("ProductVersion") || valueName == QLatin1String("FileVersion"))
        return QCoreApplication::applicationVersion();
    if (valueName == QLatin1String("ProductName"))
        return QCoreApplication::applicationName();
    return QString();
}
