// User-interface services: the installed prompt service and modal driver, the long-work
// display, the clipboard and key state with their defaults, the clock, the C library's
// random numbers, private profile (INI) files and the in-memory combo box.
#include "platform/ui.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <thread>

#include "platform/text.h"

// ---- prompt service -------------------------------------------------------------

namespace {

prompt_service* current_prompt = nullptr;
modal_driver* current_driver = nullptr;

// A prompt or dialog that no service can show would pass unseen and answer on the user's
// behalf; it is a fault of the program, so it stops here where a test sees it.
[[noreturn]] void no_service(const char* what, std::string_view text) {
    std::cerr << "veskplot: " << what << " without an installed service: " << text << '\n';
    std::abort();
}

}  // namespace

void install_prompt_service(prompt_service* service) { current_prompt = service; }

prompt_service* installed_prompt_service() { return current_prompt; }

namespace {

progress_service* current_progress = nullptr;
int work_depth = 0;  // long works running, one inside the other

// A box or dialog in the middle of a long work: the work's display steps aside for it.
class work_paused {
public:
    work_paused() : active_(work_depth > 0 && current_progress) {
        if (active_) current_progress->pause();
    }
    ~work_paused() {
        if (active_ && current_progress) current_progress->resume();
    }
    work_paused(const work_paused&) = delete;
    work_paused& operator=(const work_paused&) = delete;

private:
    bool active_;
};

}  // namespace

int message_box(const std::string& text, unsigned type) {
    if (!current_prompt) no_service("message box", text);
    const work_paused paused;
    return current_prompt->message_box(text, type);
}

// ---- long work --------------------------------------------------------------------

void install_progress_service(progress_service* service) { current_progress = service; }

long_work::long_work(const std::string& work) {
    if (work_depth++ == 0 && current_progress) current_progress->begin(work);
}

long_work::~long_work() {
    if (--work_depth == 0 && current_progress) current_progress->end();
}

bool long_work_running() { return work_depth > 0; }

void report_progress(const std::string& step, double fraction) {
    if (work_depth > 0 && current_progress)
        current_progress->step(step, std::clamp(fraction, 0.0, 1.0));
}

void run_reporting(const std::string& step, double from, double to,
                   const std::function<void(std::atomic<double>& done)>& work) {
    std::atomic<double> done{0.0};
    if (work_depth == 0 || !current_progress) {
        work(done);
        return;
    }
    std::atomic<bool> finished{false};
    std::thread worker([&] {
        work(done);
        finished = true;
    });
    while (!finished) {
        report_progress(step, from + (to - from) * std::clamp(done.load(), 0.0, 1.0));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    worker.join();
    report_progress(step, to);
}

// ---- modal dialogs --------------------------------------------------------------

void install_modal_driver(modal_driver* driver) { current_driver = driver; }

modal_driver* installed_modal_driver() { return current_driver; }

int run_modal(modal_dialog& dialog) {
    if (!current_driver) no_service("modal dialog", dialog.dialog_name());
    const work_paused paused;
    return current_driver->run_modal(dialog);
}

// ---- clipboard --------------------------------------------------------------------

namespace {

class memory_clipboard : public clipboard_service {
public:
    bool set_text(const std::string& text) override {
        text_ = text;
        return true;
    }
    std::string text() override { return text_; }

private:
    std::string text_;
};

memory_clipboard default_clipboard;
clipboard_service* current_clipboard = &default_clipboard;

// Every CR LF, lone CR and lone LF becomes `line_end`.
std::string normalise_line_ends(std::string_view text, std::string_view line_end) {
    std::string result;
    result.reserve(text.size() + text.size() / 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
            result += line_end;
        } else if (c == '\n') {
            result += line_end;
        } else {
            result += c;
        }
    }
    return result;
}

}  // namespace

void install_clipboard(clipboard_service* clipboard) {
    current_clipboard = clipboard ? clipboard : &default_clipboard;
}

bool clipboard_set_text(const std::string& text) {
    return current_clipboard->set_text(normalise_line_ends(text, "\r\n"));
}

std::string clipboard_text() { return normalise_line_ends(current_clipboard->text(), "\n"); }

// ---- key state, clock, random numbers ---------------------------------------------

namespace {

class system_clock : public clock_service {
public:
    local_time now() override {
        const std::time_t now = std::time(nullptr);
        std::tm parts{};
        localtime_r(&now, &parts);
        return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                parts.tm_hour,        parts.tm_min,     parts.tm_sec};
    }
};

key_state_service* current_key_state = nullptr;
system_clock default_clock;
clock_service* current_clock = &default_clock;
std::uint32_t random_state = 1;

}  // namespace

void install_key_state(key_state_service* service) { current_key_state = service; }
key_state_service* installed_key_state() { return current_key_state; }

bool is_key_down(modifier_key key) { return current_key_state && current_key_state->is_down(key); }

void install_clock(clock_service* clock) { current_clock = clock ? clock : &default_clock; }

local_time current_local_time() { return current_clock->now(); }

// The C standard's reference generator: the same 0 .. 32767 sequence on every platform.
int random_number() {
    random_state = random_state * 1103515245U + 12345U;
    return static_cast<int>((random_state / 65536U) % 32768U);
}

void seed_random(unsigned seed) { random_state = seed; }

// ---- private profile files (INI) --------------------------------------------------

namespace {

struct profile_lines {
    bool readable = false;  // false when the file exists but cannot be read
    std::vector<std::string> lines;
};

profile_lines read_profile(const fs::path& file) {
    profile_lines result;
    text_file_reader reader;
    if (!reader.open(file)) {
        result.readable = !file_exists(file);
        return result;
    }
    result.readable = true;
    std::string line;
    while (reader.read_line(line)) result.lines.push_back(line);
    return result;
}

// The name of a "[name]" line, lower-cased; nullopt for any other line.
std::optional<std::string> section_name(std::string_view line) {
    const std::string trimmed = trim(line);
    if (trimmed.size() < 2 || trimmed.front() != '[') return std::nullopt;
    const std::size_t close = trimmed.find(']');
    if (close == std::string::npos) return std::nullopt;
    return to_lower_ascii(trim(std::string_view(trimmed).substr(1, close - 1)));
}

// The lower-cased key of a "key=value" line, nullopt when the line has no '='.
std::optional<std::string> key_name(std::string_view line) {
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return to_lower_ascii(trim(line.substr(0, equals)));
}

// The value of a "key=value" line: trimmed, one pair of surrounding quotes removed.
std::string value_of(std::string_view line) {
    std::string value = trim(line.substr(line.find('=') + 1));
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    return value;
}

// Index of the key's line in the section, nullopt when absent.
std::optional<std::size_t> find_key(const std::vector<std::string>& lines, std::string_view section,
                                    std::string_view key) {
    const std::string wanted_section = to_lower_ascii(trim(section));
    const std::string wanted_key = to_lower_ascii(trim(key));
    bool inside = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (auto name = section_name(lines[i])) {
            inside = *name == wanted_section;
        } else if (inside && key_name(lines[i]) == wanted_key) {
            return i;
        }
    }
    return std::nullopt;
}

// Where a new key of the section goes: after its last non-blank line; nullopt when the
// file has no such section.
std::optional<std::size_t> section_insert_position(const std::vector<std::string>& lines,
                                                   std::string_view section) {
    const std::string wanted = to_lower_ascii(trim(section));
    std::optional<std::size_t> position;
    bool inside = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (auto name = section_name(lines[i])) {
            if (inside) break;
            inside = *name == wanted;
            if (inside) position = i + 1;
        } else if (inside && !trim(lines[i]).empty()) {
            position = i + 1;
        }
    }
    return position;
}

}  // namespace

std::string get_profile_string(const fs::path& file, std::string_view section, std::string_view key,
                               std::string_view fallback) {
    const profile_lines profile = read_profile(file);
    const auto index = find_key(profile.lines, section, key);
    if (!index) return std::string(fallback);
    return value_of(profile.lines[*index]);
}

int get_profile_int(const fs::path& file, std::string_view section, std::string_view key,
                    int fallback) {
    const profile_lines profile = read_profile(file);
    const auto index = find_key(profile.lines, section, key);
    if (!index) return fallback;
    return to_int(value_of(profile.lines[*index]));
}

bool write_profile_string(const fs::path& file, std::string_view section, std::string_view key,
                          std::string_view value) {
    profile_lines profile = read_profile(file);
    if (!profile.readable) return false;  // never replace a file that could not be read
    std::vector<std::string>& lines = profile.lines;
    const std::string entry = trim(key) + "=" + std::string(value);
    if (const auto index = find_key(lines, section, key)) {
        lines[*index] = entry;
    } else if (const auto position = section_insert_position(lines, section)) {
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(*position), entry);
    } else {
        lines.push_back("[" + std::string(section) + "]");
        lines.push_back(entry);
    }
    return write_text_lines(file, lines);
}

// ---- combo boxes ------------------------------------------------------------------

void memory_combo_box::reset_content() {
    entries_.clear();
    selection_ = -1;
}

int memory_combo_box::add_string(const std::string& text) {
    entries_.push_back(text);
    return static_cast<int>(entries_.size()) - 1;
}

int memory_combo_box::count() const { return static_cast<int>(entries_.size()); }

int memory_combo_box::current_selection() const { return selection_; }

// An index outside the list selects none, as the list control does.
void memory_combo_box::set_current_selection(int index) {
    selection_ = (index >= 0 && index < count()) ? index : -1;
}

std::string memory_combo_box::text(int index) const {
    if (index < 0 || index >= count()) return "";
    return entries_[static_cast<std::size_t>(index)];
}
