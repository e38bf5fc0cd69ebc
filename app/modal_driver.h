// The modal driver of the program: shows the Qt dialog that matches each dialog's data.
#pragma once

#include <QString>

#include <string>

#include "platform/ui.h"

class QWidget;

// "vesk(*.dat) qel(*.w5e)|*.dat;*.w5e|" as Qt's filter list: "name (patterns)" per pair.
QString qt_file_filter(const std::string& filter);

class qt_modal_driver : public modal_driver {
public:
    // Dialogs are centred over `parent` (nullptr: the active window).
    explicit qt_modal_driver(QWidget* parent = nullptr) : m_parent(parent) {}
    void set_parent(QWidget* parent) { m_parent = parent; }

    // Runs the dialog; IDCANCEL for a dialog it does not know.
    int run_modal(modal_dialog& dialog) override;

private:
    QWidget* m_parent;
};
