// User-interface services the Qt-free code reaches: message boxes (the prompt service),
// modal dialogs (the modal driver), the display of long work (the progress service), the
// clipboard, key state, clock, random numbers,
// private profile files and the combo-box controls of the selector bar.
// The application installs Qt implementations; tests install fakes.
#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files.h"

// Return codes and button sets of message boxes, as the framework numbers them.
constexpr int IDOK = 1;
constexpr int IDCANCEL = 2;
constexpr int IDABORT = 3;
constexpr int IDRETRY = 4;
constexpr int IDIGNORE = 5;
constexpr int IDYES = 6;
constexpr int IDNO = 7;

constexpr unsigned MB_OK = 0x00;
constexpr unsigned MB_OKCANCEL = 0x01;
constexpr unsigned MB_ABORTRETRYIGNORE = 0x02;
constexpr unsigned MB_YESNOCANCEL = 0x03;
constexpr unsigned MB_YESNO = 0x04;
constexpr unsigned MB_RETRYCANCEL = 0x05;
constexpr unsigned MB_ICONERROR = 0x10;
constexpr unsigned MB_ICONQUESTION = 0x20;
constexpr unsigned MB_ICONWARNING = 0x30;
constexpr unsigned MB_ICONINFORMATION = 0x40;
constexpr unsigned MB_BUTTON_MASK = 0x0F;

// ---- prompt service -------------------------------------------------------------

class prompt_service {
public:
    virtual ~prompt_service() = default;
    // Shows `text` with the buttons of `type` and returns the code of the button pressed.
    virtual int message_box(const std::string& text, unsigned type) = 0;
};

// Installs the service; nullptr removes it. There is no default: the application installs
// the Qt one at start-up and tests their scripted user.
void install_prompt_service(prompt_service* service);
prompt_service* installed_prompt_service();

// The program's message box: every prompt of the program goes through here. A box with no
// service installed is a programming error: its text goes to stderr and the process aborts.
int message_box(const std::string& text, unsigned type = MB_OK);

// ---- modal dialogs --------------------------------------------------------------

// The data of a modal dialog. The Qt-free code fills one, runs it through the modal
// driver and reads it back; the Qt driver shows the matching widget.
class modal_dialog {
public:
    virtual ~modal_dialog() = default;
    // Stable name of the dialog kind, e.g. "Cedit", "waku".
    virtual std::string_view dialog_name() const = 0;
};

class modal_driver {
public:
    virtual ~modal_driver() = default;
    // Runs the dialog modally; returns IDOK, IDCANCEL or the dialog's own end code.
    virtual int run_modal(modal_dialog& dialog) = 0;
};

// Installs the driver; nullptr removes it (there is no default, as for the prompt service).
void install_modal_driver(modal_driver* driver);
modal_driver* installed_modal_driver();

// DoModal: runs a dialog through the installed driver; with none installed, as message_box.
int run_modal(modal_dialog& dialog);

// ---- long work --------------------------------------------------------------------

// What the window shows while a command works on something long (loading a model, writing
// a workbook, the batch print, the DXF export): a busy cursor from the start and, once the
// work has lasted about a second, its step and how far it has come in the status bar. The
// window stays drawn and takes no input meanwhile, so no second command can start. The
// application installs the Qt one; tests record what they are told.
class progress_service {
public:
    virtual ~progress_service() = default;
    virtual void begin(const std::string& work) = 0;
    // The step the work is at and the fraction of the whole done, 0 to 1.
    virtual void step(const std::string& step, double fraction) = 0;
    virtual void end() = 0;
    // A message box or a dialog is shown in the middle of the work, and answered.
    virtual void pause() = 0;
    virtual void resume() = 0;
};

// nullptr removes it: the work then shows nothing.
void install_progress_service(progress_service* service);

// One long work, from construction to destruction: the command that starts it declares one
//     const long_work work("断面検定");
// and reports its steps through report_progress. A work inside another is part of it.
class long_work {
public:
    explicit long_work(const std::string& work);
    ~long_work();
    long_work(const long_work&) = delete;
    long_work& operator=(const long_work&) = delete;
};
// Whether a long work is running: a command that comes in meanwhile is not started.
bool long_work_running();
// The step a long work is at and the fraction done; nothing outside a long work. Only from
// the thread that runs the command.
void report_progress(const std::string& step, double fraction);
// Runs `work`, one long call that cannot report itself (a library writing a file), as a
// step from fraction `from` to `to`: inside a long work on a thread of its own, which may
// store how far it has come (0 to 1) in `done`, while this thread keeps the window drawn.
// The work shows nothing itself (no message box, no dialog).
void run_reporting(const std::string& step, double from, double to,
                   const std::function<void(std::atomic<double>& done)>& work);

// ---- clipboard --------------------------------------------------------------------

class clipboard_service {
public:
    virtual ~clipboard_service() = default;
    virtual bool set_text(const std::string& text) = 0;
    virtual std::string text() = 0;
};

// nullptr restores the default in-memory clipboard.
void install_clipboard(clipboard_service* clipboard);
// Puts plain text on the clipboard; line ends are normalised to CR LF. False on failure.
bool clipboard_set_text(const std::string& text);
// Plain text of the clipboard with CR LF and lone CR normalised to LF ("" when empty).
std::string clipboard_text();

// ---- key state, clock, random numbers ---------------------------------------------

enum class modifier_key { control, shift };

class key_state_service {
public:
    virtual ~key_state_service() = default;
    virtual bool is_down(modifier_key key) = 0;
};

// nullptr restores the default, in which no key is down.
void install_key_state(key_state_service* service);
key_state_service* installed_key_state();
bool is_key_down(modifier_key key);

class clock_service {
public:
    virtual ~clock_service() = default;
    virtual local_time now() = 0;
};

// nullptr restores the default, the system's local time.
void install_clock(clock_service* clock);
// The current local time of the installed clock.
local_time current_local_time();

// The C library's random numbers: 0 .. 32767.
int random_number();
void seed_random(unsigned seed);

// ---- private profile files (INI) --------------------------------------------------

// Reads key in [section] of an INI file (CP932 on disk); `fallback` when absent.
std::string get_profile_string(const fs::path& file, std::string_view section, std::string_view key,
                               std::string_view fallback);
int get_profile_int(const fs::path& file, std::string_view section, std::string_view key,
                    int fallback);
// Writes key = value into [section], keeping every other line; atomic; false on failure.
bool write_profile_string(const fs::path& file, std::string_view section, std::string_view key,
                          std::string_view value);

// ---- combo boxes ------------------------------------------------------------------

// A drop-down list as the document and the view reach it (the selector bar's combos).
class combo_box {
public:
    virtual ~combo_box() = default;
    virtual void reset_content() = 0;
    virtual int add_string(const std::string& text) = 0;  // index of the new entry
    virtual int count() const = 0;
    virtual int current_selection() const = 0;          // -1 when none
    virtual void set_current_selection(int index) = 0;  // -1 selects none
    virtual std::string text(int index) const = 0;
};

// A combo box in memory, for tests and for code running without a frame.
class memory_combo_box : public combo_box {
public:
    void reset_content() override;
    int add_string(const std::string& text) override;
    int count() const override;
    int current_selection() const override;
    void set_current_selection(int index) override;
    std::string text(int index) const override;
    const std::vector<std::string>& entries() const { return entries_; }

private:
    std::vector<std::string> entries_;
    int selection_ = -1;
};
