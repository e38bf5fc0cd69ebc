// The application object: start-up of the program and the application's own commands.
#pragma once

#include <QStringList>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"

class CMainFrame;
class QPrinter;
class qt_clipboard;
class qt_key_state;
class qt_prompt_service;

// The model file named on a command line (its first argument that is no option).
std::optional<fs::path> command_line_model(const QStringList& arguments);

class CveskplotApp {
public:
    CveskplotApp();
    ~CveskplotApp();
    CveskplotApp(const CveskplotApp&) = delete;
    CveskplotApp& operator=(const CveskplotApp&) = delete;

    // The one application object, nullptr when none exists.
    static CveskplotApp* instance();

    // Start-up: true when the main window was created and shown, false to end the program.
    bool InitInstance();
    // Starts up and runs the event loop; the process's exit code.
    int exec();

    // Command handlers of the application (print setup, About, exit).
    void OnCommand(int id);
    void OnAppAbout();
    void OnFilePrintSetup();

    CMainFrame* main_window() const { return m_main_frame.get(); }
    // The printer chosen in the printer setup, used by printing.
    QPrinter& printer();
    const std::optional<fs::path>& command_line_path() const { return m_command_line_model; }

private:
    void install_services();
    void load_profile_settings();
    void open_command_line_model();

    std::unique_ptr<qt_prompt_service> m_prompt_service;
    std::unique_ptr<qt_clipboard> m_clipboard;
    std::unique_ptr<qt_key_state> m_key_state;
    std::unique_ptr<CMainFrame> m_main_frame;
    std::unique_ptr<QPrinter> m_printer;
    std::vector<std::string> m_recent_files;  // kept, never shown: the menu has no entries
    std::optional<fs::path> m_command_line_model;
};
