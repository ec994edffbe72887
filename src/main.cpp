#include "core/CVelmo2App.h"

#include <QApplication>
#include <clocale>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Qt sets the user's locale; SQL and XML need "." as the decimal point.
    std::setlocale(LC_NUMERIC, "C");

    CVelmo2App velmora;
    return velmora.InitInstance(QApplication::arguments().mid(1));
}
