// Files: CP932 text files read line by line, atomic writes through a replaceable sink,
// file times, copies and the path rules for side files and stored names.
#include "platform/files.h"

#include "platform/text.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

// ---------------------------------------------------------------- text_file_reader

namespace {

// True when no byte has the high bit set, tested eight bytes at a time.
bool is_ascii_bytes(std::string_view bytes) {
    constexpr std::uint64_t high_bits = 0x8080808080808080u;
    std::size_t i = 0;
    for (std::uint64_t word; i + 8 <= bytes.size(); i += 8) {
        std::memcpy(&word, bytes.data() + i, 8);
        if (word & high_bits) return false;
    }
    for (; i < bytes.size(); ++i)
        if (static_cast<unsigned char>(bytes[i]) >= 0x80) return false;
    return true;
}

// Lines longer than this are cut here (the rest up to the line end is skipped), so no file
// can make one line take unbounded memory.
constexpr std::size_t longest_line = std::size_t(16) << 20;

}  // namespace

struct text_file_reader::impl {
    std::FILE* file = nullptr;
    std::int64_t next_line = 0;
    std::string block;         // bytes read ahead of the next line
    std::size_t block_at = 0;  // first unconsumed byte of block
    std::string bytes;         // the line being assembled
    std::string line;          // read_line_view's copy of a line not in the block as it is

    ~impl() {
        if (file) std::fclose(file);
    }

    bool refill() {
        block.resize(1 << 16);
        const std::size_t count = std::fread(block.data(), 1, block.size(), file);
        block.resize(count);
        block_at = 0;
        return count > 0;
    }
};

text_file_reader::text_file_reader() = default;
text_file_reader::~text_file_reader() = default;

namespace {

file_system_service* installed_file_system = nullptr;

}  // namespace

void install_file_system(file_system_service* service) { installed_file_system = service; }

// Only regular files open: a device or a pipe could deliver bytes without end.
bool text_file_reader::open(const fs::path& path) {
    close();
    if (installed_file_system && installed_file_system->refuses_open(path)) return false;
    // Opened without waiting, so that a pipe is refused rather than waited on.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return false;
    struct stat status;
    std::FILE* file = nullptr;
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
        !(file = ::fdopen(descriptor, "rb"))) {
        ::close(descriptor);
        return false;
    }
    impl_ = std::make_unique<impl>();
    impl_->file = file;
    return true;
}

bool text_file_reader::is_open() const { return impl_ != nullptr; }

void text_file_reader::close() { impl_.reset(); }

bool text_file_reader::read_line(std::string& line) {
    if (!impl_) return false;
    impl& state = *impl_;
    state.bytes.clear();
    bool any = false, line_end = false;
    while (!line_end) {
        if (state.block_at == state.block.size() && !state.refill()) break;
        any = true;
        const char* start = state.block.data() + state.block_at;
        const std::size_t available = state.block.size() - state.block_at;
        const void* newline = std::memchr(start, '\n', available);
        const std::size_t content =
            newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - start)
                    : available;
        const std::size_t room = longest_line - std::min(longest_line, state.bytes.size());
        state.bytes.append(start, std::min(content, room));
        line_end = newline != nullptr;
        const std::size_t consumed = content + (line_end ? 1 : 0);
        state.block_at += consumed;
        state.next_line += static_cast<std::int64_t>(consumed);
    }
    if (!any) return false;
    std::string_view bytes(state.bytes);
    if (line_end && bytes.ends_with('\r')) bytes.remove_suffix(1);
    if (is_ascii_bytes(bytes))
        line.assign(bytes);  // most lines: keeps the line's buffer
    else
        line = cp932_to_utf8(bytes);
    return true;
}

bool text_file_reader::read_line_view(std::string_view& line) {
    if (!impl_) return false;
    impl& state = *impl_;
    const char* start = state.block.data() + state.block_at;
    const std::size_t available = state.block.size() - state.block_at;
    const void* newline = available > 0 ? std::memchr(start, '\n', available) : nullptr;
    if (newline) {
        const std::size_t content =
            static_cast<std::size_t>(static_cast<const char*>(newline) - start);
        state.block_at += content + 1;
        state.next_line += static_cast<std::int64_t>(content + 1);
        std::string_view bytes(start, content);
        if (bytes.ends_with('\r')) bytes.remove_suffix(1);
        if (is_ascii_bytes(bytes)) {
            line = bytes;
        } else {
            state.line = cp932_to_utf8(bytes);
            line = state.line;
        }
        return true;
    }
    // The line runs past the block: assembled as read_line does.
    if (!read_line(state.line)) return false;
    line = state.line;
    return true;
}

std::int64_t text_file_reader::position() const { return impl_ ? impl_->next_line : 0; }

bool text_file_reader::seek(std::int64_t position) {
    if (!impl_ || position < 0 || fseeko(impl_->file, static_cast<off_t>(position), SEEK_SET) != 0)
        return false;
    impl_->next_line = position;
    impl_->block.clear();
    impl_->block_at = 0;
    return true;
}

// ---------------------------------------------------------------- atomic_file

namespace {

// The real sink: a file written in large blocks, synced and closed by finish().
class file_sink : public byte_sink {
public:
    explicit file_sink(const fs::path& path)
        : descriptor_(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)),
          open_error_(descriptor_ < 0 ? errno : 0) {}
    ~file_sink() override {
        if (descriptor_ >= 0) ::close(descriptor_);
    }

    bool opened() const { return descriptor_ >= 0; }
    // True when opening failed only because the name was taken.
    bool name_taken() const { return open_error_ == EEXIST; }

    bool write(const char* data, std::size_t size) override {
        if (descriptor_ < 0) return false;
        buffer_.append(data, size);
        return buffer_.size() < block_size || flush();
    }

    bool finish() override {
        if (descriptor_ < 0) return false;
        bool good = flush() && ::fsync(descriptor_) == 0;
        good = ::close(descriptor_) == 0 && good;
        descriptor_ = -1;
        return good;
    }

private:
    static constexpr std::size_t block_size = 1 << 16;

    bool flush() {
        std::size_t done = 0;
        while (done < buffer_.size()) {
            ssize_t written = ::write(descriptor_, buffer_.data() + done, buffer_.size() - done);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) return false;
            done += static_cast<std::size_t>(written);
        }
        buffer_.clear();
        return true;
    }

    int descriptor_;
    int open_error_;
    std::string buffer_;
};

// Temporary files are "." + the target's name (cut to fit) + "." + 16 hex digits + ".tmp".
constexpr std::size_t random_digits = 16;
constexpr std::size_t file_name_limit = 255;  // bytes of one path component (NAME_MAX)
constexpr std::size_t temporary_extra = 1 + 1 + random_digits + 4;

// The target's name cut so that the temporary name stays within the file-name limit; the
// cut never splits a UTF-8 character.
std::string temporary_stem(const fs::path& target) {
    std::string name = path_to_utf8(target.filename());
    std::size_t length = std::min(name.size(), file_name_limit - temporary_extra);
    while (length > 0 && length < name.size() &&
           (static_cast<unsigned char>(name[length]) & 0xC0) == 0x80)
        --length;
    name.resize(length);
    return name;
}

std::uint64_t random_number() {
    if (installed_file_system)
        if (const auto bits = installed_file_system->random_bits()) return *bits;
    std::uint64_t value = 0;
    if (getrandom(&value, sizeof value, 0) == static_cast<ssize_t>(sizeof value)) return value;
    // No random source: the clock, the process id and a counter still differ between tries.
    static std::atomic<std::uint64_t> counter{0};
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::uint64_t>(now) * 0x9E3779B97F4A7C15u ^
           (static_cast<std::uint64_t>(::getpid()) << 32) ^ counter++;
}

// A fresh temporary name beside the target, with a random part no other writer uses.
fs::path temporary_path_for(const fs::path& target) {
    const std::string name =
        "." + temporary_stem(target) + "." +
        strprintf("%016llx", static_cast<unsigned long long>(random_number())) + ".tmp";
    return target.parent_path() / utf8_to_path(name);
}

// True for a temporary name of this writer for the target: the new form or the older
// ".<name>.<process id>.<counter>.tmp".
bool is_temporary_of(std::string_view name, const fs::path& target) {
    const std::string full = path_to_utf8(target.filename());
    for (const std::string& stem : {temporary_stem(target), full}) {
        const std::string prefix = "." + stem + ".";
        if (!name.starts_with(prefix) || !name.ends_with(".tmp") || name.size() < prefix.size() + 5)
            continue;
        const std::string_view middle = name.substr(prefix.size(), name.size() - prefix.size() - 4);
        const bool random_form =
            middle.size() == random_digits &&
            middle.find_first_not_of("0123456789abcdef") == std::string_view::npos;
        const std::size_t dot = middle.find('.');
        const bool counter_form =
            dot != std::string_view::npos && dot > 0 && dot + 1 < middle.size() &&
            middle.find_first_not_of("0123456789.") == std::string_view::npos &&
            middle.find('.', dot + 1) == std::string_view::npos;
        if (random_form || counter_form) return true;
    }
    return false;
}

// The time this process started (as the file clock counts), taken before main runs, less
// two seconds: file times lag the clock by up to a timer tick, so a file made just after
// the start may carry an earlier time.
const fs::file_time_type process_start = fs::file_time_type::clock::now() - std::chrono::seconds(2);

// Removes temporaries of the target left by writes that were killed: only names of this
// writer's pattern, and only those last written before this process started, so a write
// still running in this or another program is never disturbed.
void remove_stale_temporaries(const fs::path& target) {
    const fs::path folder = target.parent_path().empty() ? fs::path(".") : target.parent_path();
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = path_to_utf8(entry->path().filename());
        if (!is_temporary_of(name, target)) continue;
        std::error_code ignored;
        const fs::file_status status = fs::symlink_status(entry->path(), ignored);
        if (!fs::is_regular_file(status)) continue;
        const auto written = fs::last_write_time(entry->path(), ignored);
        if (!ignored && written < process_start) fs::remove(entry->path(), ignored);
    }
}

// Makes a finished rename durable; a failure here cannot undo the replacement.
void sync_folder(const fs::path& folder) {
    int descriptor =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

}  // namespace

struct atomic_file::impl {
    fs::path target;
    fs::path temporary;
    std::unique_ptr<byte_sink> sink;
    bool good = false;
    bool finished = false;
    bool created = false;  // the temporary file is this writer's own

    // Removes the temporary file only when this writer created it.
    void discard() {
        sink.reset();
        if (created) {
            std::error_code ignored;
            fs::remove(temporary, ignored);
        }
        good = false;
        finished = true;
    }
};

atomic_file::atomic_file(fs::path target) : impl_(std::make_unique<impl>()) {
    impl_->target = std::move(target);
    impl_->temporary = temporary_path_for(impl_->target);
    if (installed_file_system) {
        if (auto sink = installed_file_system->sink_for(impl_->temporary)) {
            impl_->sink = std::move(*sink);
            impl_->good = impl_->created = impl_->sink != nullptr;
            return;
        }
    }
    // A taken name (left by a killed write, or chosen by another writer) is never opened
    // or removed: another random name is tried.
    for (int attempt = 0; attempt < 8; ++attempt) {
        if (attempt > 0) impl_->temporary = temporary_path_for(impl_->target);
        auto sink = std::make_unique<file_sink>(impl_->temporary);
        impl_->good = impl_->created = sink->opened();
        const bool retry = sink->name_taken();
        impl_->sink = std::move(sink);
        if (!retry) break;
    }
}

atomic_file::~atomic_file() {
    if (!impl_->finished) impl_->discard();
}

bool atomic_file::ok() const { return impl_->good && !impl_->finished; }

void atomic_file::write_line(std::string_view utf8_line) {
    std::string bytes = utf8_to_cp932(utf8_line);
    bytes += "\r\n";
    write_bytes(bytes);
}

void atomic_file::write_bytes(std::string_view bytes) {
    if (ok() && !impl_->sink->write(bytes.data(), bytes.size())) impl_->good = false;
}

fs::path atomic_file::temporary_path() const { return ok() ? impl_->temporary : fs::path(); }

bool atomic_file::commit() {
    if (impl_->finished) return false;
    if (!ok() || !impl_->sink->finish()) {
        impl_->discard();
        return false;
    }
    impl_->sink.reset();
    if (std::rename(impl_->temporary.c_str(), impl_->target.c_str()) != 0) {
        impl_->discard();
        return false;
    }
    impl_->finished = true;
    sync_folder(impl_->target.parent_path());
    remove_stale_temporaries(impl_->target);
    return true;
}

// ---------------------------------------------------------------- whole files

bool write_text_lines(const fs::path& path, const std::vector<std::string>& utf8_lines) {
    atomic_file file(path);
    for (const std::string& line : utf8_lines) file.write_line(line);
    return file.commit();
}

bool write_file_bytes(const fs::path& path, std::string_view bytes) {
    atomic_file file(path);
    file.write_bytes(bytes);
    return file.commit();
}

namespace {

// Reads a whole file through `consume` in blocks; false when it cannot be read.
template <typename Consumer>
bool read_blocks(const fs::path& path, Consumer consume) {
    int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    struct stat status;
    bool good = fstat(descriptor, &status) == 0 && !S_ISDIR(status.st_mode);
    char block[1 << 16];
    while (good) {
        ssize_t count = ::read(descriptor, block, sizeof block);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            good = count == 0;
            break;
        }
        consume(std::string_view(block, static_cast<std::size_t>(count)));
    }
    ::close(descriptor);
    return good;
}

}  // namespace

std::optional<std::string> read_file_bytes(const fs::path& path) {
    std::string bytes;
    if (!read_blocks(path, [&](std::string_view block) { bytes += block; })) return std::nullopt;
    return bytes;
}

bool file_exists(const fs::path& path) {
    std::error_code error;
    return fs::exists(path, error);
}

std::int64_t file_size_or_zero(const fs::path& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    return error ? 0 : static_cast<std::int64_t>(size);
}

bool remove_file(const fs::path& path) {
    std::error_code error;
    fs::file_status status = fs::symlink_status(path, error);
    if (!fs::exists(status)) return true;
    if (fs::is_directory(status)) return false;
    fs::remove(path, error);
    return !fs::exists(fs::symlink_status(path, error));
}

bool copy_file_overwrite(const fs::path& from, const fs::path& to) {
    atomic_file file(to);
    if (!read_blocks(from, [&](std::string_view block) { file.write_bytes(block); }))
        return false;  // the destructor abandons the write
    return file.commit();
}

std::optional<local_time> file_modification_time(const fs::path& path) {
    struct stat status;
    if (::stat(path.c_str(), &status) != 0) return std::nullopt;
    std::tm parts{};
    if (!localtime_r(&status.st_mtime, &parts)) return std::nullopt;
    return local_time{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                      parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

// ---------------------------------------------------------------- paths

std::optional<fs::path> find_file_case_insensitive(const fs::path& folder, std::string_view name) {
    if (name.empty()) return std::nullopt;
    fs::path exact = folder / utf8_to_path(name);
    if (file_exists(exact)) return exact;
    // Several case variants: the smallest name wins, so the answer does not depend on
    // the order the folder lists its entries.
    std::string wanted = to_lower_ascii(name);
    std::optional<std::string> found;
    std::error_code error;
    for (fs::directory_iterator entry(folder.empty() ? fs::path(".") : folder, error), end;
         !error && entry != end; entry.increment(error)) {
        std::string entry_name = path_to_utf8(entry->path().filename());
        if (to_lower_ascii(entry_name) == wanted && (!found || entry_name < *found))
            found = entry_name;
    }
    if (!found) return std::nullopt;
    return folder / utf8_to_path(*found);
}

fs::path side_file_path(const fs::path& model_path, std::string_view suffix) {
    std::string stem = path_to_utf8(model_path.filename().stem());
    return model_path.parent_path() / utf8_to_path(stem + std::string(suffix));
}

bool is_plain_file_name(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    return name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

namespace {

// A stored path may come from Windows: "\" separates too, and "C:..." is absolute there.
bool is_absolute_stored(std::string_view stored) {
    if (stored.starts_with('/') || stored.starts_with('\\')) return true;
    return stored.size() >= 2 && stored[1] == ':' &&
           ((stored[0] >= 'A' && stored[0] <= 'Z') || (stored[0] >= 'a' && stored[0] <= 'z'));
}

// The last part of a stored path after its last separator and any drive letter.
std::string_view stored_file_name(std::string_view stored) {
    std::size_t separator = stored.find_last_of("/\\");
    std::string_view name =
        separator == std::string_view::npos ? stored : stored.substr(separator + 1);
    if (separator == std::string_view::npos && is_absolute_stored(name))
        name.remove_prefix(2);  // "C:m.txt"
    return name;
}

// True when a part between separators is "..".
bool has_parent_part(std::string_view stored) {
    for (std::size_t start = 0;;) {
        const std::size_t end = stored.find_first_of("/\\", start);
        if (stored.substr(start, end == std::string_view::npos ? end : end - start) == "..")
            return true;
        if (end == std::string_view::npos) return false;
        start = end + 1;
    }
}

}  // namespace

fs::path resolve_in_folder(const fs::path& folder, std::string_view stored) {
    if (!is_absolute_stored(stored) && !has_parent_part(stored))
        return folder / utf8_to_path(replace_all(stored, "\\", "/"));
    const std::string_view name = stored_file_name(stored);
    // A name that is no file (empty, "." or "..") resolves to the folder itself, which no
    // reader opens.
    if (name.empty() || name == "." || name == "..") return folder;
    return folder / utf8_to_path(name);
}

std::string path_to_utf8(const fs::path& path) {
    std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

fs::path utf8_to_path(std::string_view text) {
    return fs::path(std::u8string(text.begin(), text.end()));
}
