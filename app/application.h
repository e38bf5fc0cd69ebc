// The application object: start-up of the program and the application's own commands.
#pragma once

#include <QStringList>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"

class CMainFrame;
class CveskplotDoc;
class QPrinter;
class QTranslator;
class frame_link;
class modal_driver;
class progress_display;
class prompt_service;
class qt_clipboard;
class qt_key_state;
class qt_modal_driver;
class qt_prompt_service;
class view_binding;

// The model file named on a command line (its first argument that is no option).
std::optional<fs::path> command_line_model(const QStringList& arguments);

class CveskplotApp {
public:
    // The program as shipped: message boxes and dialogs through the Qt prompt service and
    // modal driver, installed from here until the object is destroyed.
    CveskplotApp();
    // The same with the given prompt service and modal driver (a test's scripted user).
    CveskplotApp(prompt_service& prompts, modal_driver& dialogs);
    ~CveskplotApp();
    CveskplotApp(const CveskplotApp&) = delete;
    CveskplotApp& operator=(const CveskplotApp&) = delete;

    // The one application object, nullptr when none exists.
    static CveskplotApp* instance();

    // Start-up: true when the main window was created and shown, false to end the program.
    bool InitInstance();
    // The same with the given command line (its first entry is the program).
    bool InitInstance(const QStringList& arguments);
    // Starts up and runs the event loop; the process's exit code.
    int exec();

    // Command handlers of the application (new document, print setup, About); false for a
    // command it does not serve.
    bool OnCommand(int id);
    void OnFileNew();
    void OnAppAbout();
    void OnFilePrintSetup();

    CMainFrame* main_window() const { return m_main_frame.get(); }
    CveskplotDoc* document() const { return m_document.get(); }
    view_binding* view() const { return m_view.get(); }
    // The printer chosen in the printer setup, used by printing.
    QPrinter& printer();
    const std::optional<fs::path>& command_line_path() const { return m_command_line_model; }

private:
    void install_services(prompt_service& prompts, modal_driver& dialogs);
    void remove_services();
    void load_profile_settings();
    void load_qt_translations();
    void create_document_frame_view();
    void open_command_line_model();

    std::unique_ptr<qt_prompt_service> m_prompt_service;
    std::unique_ptr<qt_clipboard> m_clipboard;
    std::unique_ptr<qt_key_state> m_key_state;
    std::unique_ptr<qt_modal_driver> m_modal_driver;
    prompt_service* m_previous_prompts = nullptr;
    modal_driver* m_previous_dialogs = nullptr;
    std::unique_ptr<CveskplotDoc> m_document;
    std::unique_ptr<CMainFrame> m_main_frame;
    std::unique_ptr<progress_display> m_progress;  // over the main frame
    std::unique_ptr<frame_link> m_frame_link;
    std::unique_ptr<view_binding> m_view;
    std::unique_ptr<QPrinter> m_printer;
    std::unique_ptr<QTranslator> m_qt_translations;
    std::vector<std::string> m_recent_files;  // kept, never shown: the menu has no entries
    std::optional<fs::path> m_command_line_model;
};
