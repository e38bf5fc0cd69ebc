// One QApplication for all Qt tests of a test program, created on first use.
#pragma once

#include <QApplication>

inline QApplication* ensure_qt_application() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return existing;
    static int argc = 1;
    static char name[] = "vesk_test";
    static char* argv[] = {name, nullptr};
    // Never destroyed: widgets of the tests may outlive any static.
    static QApplication* application = new QApplication(argc, argv);
    return application;
}
