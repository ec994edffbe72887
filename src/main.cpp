#include <QApplication>
#include <clocale>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // Qt sets the user's locale; SQL and XML need "." as the decimal point.
    std::setlocale(LC_NUMERIC, "C");
    return 0;
}
