// One QApplication for all Qt tests of a test program, created on first use. On Qt's
// offscreen platform its screen is 1024 x 768, the smallest the program is made for.
#pragma once

#include <QApplication>
#include <QByteArray>

inline QApplication* ensure_qt_application() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return existing;
    static char name[] = "vesk_test";
    static char platform_option[] = "-platform";
    static char small_screen[] =
        "offscreen:configfile=" VESK_SOURCE_DIR "/tests/support/screen_1024x768.json";
    static char* argv[] = {name, platform_option, small_screen, nullptr};
    static int argc = qgetenv("QT_QPA_PLATFORM") == "offscreen" ? 3 : 1;
    // Never destroyed: widgets of the tests may outlive any static.
    static QApplication* application = new QApplication(argc, argv);
    return application;
}
