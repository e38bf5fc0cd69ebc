// The program's entry point: the Qt application, a locale-free number format, the
// application object.
#include <QApplication>

#include <clocale>

#include "app/application.h"

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    std::setlocale(LC_NUMERIC, "C");
    CveskplotApp veskplot;
    return veskplot.exec();
}
