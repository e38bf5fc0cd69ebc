// Files: CP932 text files read line by line, atomic writes through a replaceable sink,
// file times, copies and the path rules for side files and stored names.
#include "platform/files.h"

#include "platform/text.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// ---------------------------------------------------------------- text_file_reader

namespace {

// True when no byte has the high bit set, tested eight bytes at a time.
bool is_ascii_bytes(std::string_view bytes)
{
    constexpr std::uint64_t high_bits = 0x8080808080808080u;
    std::size_t i = 0;
    for (std::uint64_t word; i + 8 <= bytes.size(); i += 8) {
        std::memcpy(&word, bytes.data() + i, 8);
        if (word & high_bits)
            return false;
    }
    for (; i < bytes.size(); ++i)
        if (static_cast<unsigned char>(bytes[i]) >= 0x80)
            return false;
    return true;
}

}  // namespace

struct text_file_reader::impl {
    std::FILE* file = nullptr;
    char* buffer = nullptr;
    std::size_t capacity = 0;
    std::int64_t next_line = 0;

    ~impl()
    {
        if (file)
            std::fclose(file);
        std::free(buffer);
    }
};

text_file_reader::text_file_reader() = default;
text_file_reader::~text_file_reader() = default;

namespace {

text_file_reader::open_fault& test_open_fault()
{
    static text_file_reader::open_fault fault;
    return fault;
}

}  // namespace

void text_file_reader::set_open_fault_for_tests(open_fault fault)
{
    test_open_fault() = std::move(fault);
}

bool text_file_reader::open(const fs::path& path)
{
    close();
    if (test_open_fault() && test_open_fault()(path))
        return false;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return false;
    struct stat status;
    if (fstat(fileno(file), &status) != 0 || S_ISDIR(status.st_mode)) {
        std::fclose(file);
        return false;
    }
    impl_ = std::make_unique<impl>();
    impl_->file = file;
    return true;
}

bool text_file_reader::is_open() const { return impl_ != nullptr; }

void text_file_reader::close() { impl_.reset(); }

bool text_file_reader::read_line(std::string& line)
{
    if (!impl_)
        return false;
    ssize_t length = getline(&impl_->buffer, &impl_->capacity, impl_->file);
    if (length <= 0)
        return false;
    impl_->next_line += length;
    std::string_view bytes(impl_->buffer, static_cast<std::size_t>(length));
    if (bytes.ends_with('\n')) {
        bytes.remove_suffix(1);
        if (bytes.ends_with('\r'))
            bytes.remove_suffix(1);
    }
    if (is_ascii_bytes(bytes))
        line.assign(bytes);  // most lines: keeps the line's buffer
    else
        line = cp932_to_utf8(bytes);
    return true;
}

std::int64_t text_file_reader::position() const { return impl_ ? impl_->next_line : 0; }

bool text_file_reader::seek(std::int64_t position)
{
    if (!impl_ || position < 0 || fseeko(impl_->file, static_cast<off_t>(position), SEEK_SET) != 0)
        return false;
    impl_->next_line = position;
    return true;
}

// ---------------------------------------------------------------- atomic_file

namespace {

// The real sink: a file written in large blocks, synced and closed by finish().
class file_sink : public byte_sink {
public:
    explicit file_sink(const fs::path& path)
        : descriptor_(::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666))
    {
    }
    ~file_sink() override
    {
        if (descriptor_ >= 0)
            ::close(descriptor_);
    }

    bool opened() const { return descriptor_ >= 0; }

    bool write(const char* data, std::size_t size) override
    {
        if (descriptor_ < 0)
            return false;
        buffer_.append(data, size);
        return buffer_.size() < block_size || flush();
    }

    bool finish() override
    {
        if (descriptor_ < 0)
            return false;
        bool good = flush() && ::fsync(descriptor_) == 0;
        good = ::close(descriptor_) == 0 && good;
        descriptor_ = -1;
        return good;
    }

private:
    static constexpr std::size_t block_size = 1 << 16;

    bool flush()
    {
        std::size_t done = 0;
        while (done < buffer_.size()) {
            ssize_t written = ::write(descriptor_, buffer_.data() + done, buffer_.size() - done);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            done += static_cast<std::size_t>(written);
        }
        buffer_.clear();
        return true;
    }

    int descriptor_;
    std::string buffer_;
};

atomic_file::sink_factory& test_sink_factory()
{
    static atomic_file::sink_factory factory;
    return factory;
}

// A name beside the target that no other writer in this or another process uses.
fs::path temporary_path_for(const fs::path& target)
{
    static std::atomic<unsigned> counter{0};
    std::string name = "." + path_to_utf8(target.filename()) + "." + std::to_string(::getpid()) +
                       "." + std::to_string(counter++) + ".tmp";
    return target.parent_path() / utf8_to_path(name);
}

// Makes a finished rename durable; a failure here cannot undo the replacement.
void sync_folder(const fs::path& folder)
{
    int descriptor = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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

    void discard()
    {
        sink.reset();
        std::error_code ignored;
        fs::remove(temporary, ignored);
        good = false;
        finished = true;
    }
};

atomic_file::atomic_file(fs::path target) : impl_(std::make_unique<impl>())
{
    impl_->target = std::move(target);
    impl_->temporary = temporary_path_for(impl_->target);
    if (test_sink_factory()) {
        impl_->sink = test_sink_factory()(impl_->temporary);
        impl_->good = impl_->sink != nullptr;
    } else {
        auto sink = std::make_unique<file_sink>(impl_->temporary);
        impl_->good = sink->opened();
        impl_->sink = std::move(sink);
    }
}

atomic_file::~atomic_file()
{
    if (!impl_->finished)
        impl_->discard();
}

bool atomic_file::ok() const { return impl_->good && !impl_->finished; }

void atomic_file::write_line(std::string_view utf8_line)
{
    std::string bytes = utf8_to_cp932(utf8_line);
    bytes += "\r\n";
    write_bytes(bytes);
}

void atomic_file::write_bytes(std::string_view bytes)
{
    if (ok() && !impl_->sink->write(bytes.data(), bytes.size()))
        impl_->good = false;
}

bool atomic_file::commit()
{
    if (impl_->finished)
        return false;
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
    return true;
}

void atomic_file::set_sink_factory_for_tests(sink_factory factory)
{
    test_sink_factory() = std::move(factory);
}

// ---------------------------------------------------------------- whole files

bool write_text_lines(const fs::path& path, const std::vector<std::string>& utf8_lines)
{
    atomic_file file(path);
    for (const std::string& line : utf8_lines)
        file.write_line(line);
    return file.commit();
}

bool write_file_bytes(const fs::path& path, std::string_view bytes)
{
    atomic_file file(path);
    file.write_bytes(bytes);
    return file.commit();
}

namespace {

// Reads a whole file through `consume` in blocks; false when it cannot be read.
template <typename Consumer>
bool read_blocks(const fs::path& path, Consumer consume)
{
    int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    struct stat status;
    bool good = fstat(descriptor, &status) == 0 && !S_ISDIR(status.st_mode);
    char block[1 << 16];
    while (good) {
        ssize_t count = ::read(descriptor, block, sizeof block);
        if (count < 0 && errno == EINTR)
            continue;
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

std::optional<std::string> read_file_bytes(const fs::path& path)
{
    std::string bytes;
    if (!read_blocks(path, [&](std::string_view block) { bytes += block; }))
        return std::nullopt;
    return bytes;
}

bool file_exists(const fs::path& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

bool remove_file(const fs::path& path)
{
    std::error_code error;
    fs::file_status status = fs::symlink_status(path, error);
    if (!fs::exists(status))
        return true;
    if (fs::is_directory(status))
        return false;
    fs::remove(path, error);
    return !fs::exists(fs::symlink_status(path, error));
}

bool copy_file_overwrite(const fs::path& from, const fs::path& to)
{
    atomic_file file(to);
    if (!read_blocks(from, [&](std::string_view block) { file.write_bytes(block); }))
        return false;  // the destructor abandons the write
    return file.commit();
}

std::optional<local_time> file_modification_time(const fs::path& path)
{
    struct stat status;
    if (::stat(path.c_str(), &status) != 0)
        return std::nullopt;
    std::tm parts{};
    if (!localtime_r(&status.st_mtime, &parts))
        return std::nullopt;
    return local_time{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                      parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

// ---------------------------------------------------------------- paths

std::optional<fs::path> find_file_case_insensitive(const fs::path& folder, std::string_view name)
{
    if (name.empty())
        return std::nullopt;
    fs::path exact = folder / utf8_to_path(name);
    if (file_exists(exact))
        return exact;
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
    if (!found)
        return std::nullopt;
    return folder / utf8_to_path(*found);
}

fs::path side_file_path(const fs::path& model_path, std::string_view suffix)
{
    std::string stem = path_to_utf8(model_path.filename().stem());
    return model_path.parent_path() / utf8_to_path(stem + std::string(suffix));
}

bool is_plain_file_name(std::string_view name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    return name.find_first_of(std::string_view("/\\:\0", 4)) == std::string_view::npos;
}

namespace {

// A stored path may come from Windows: "\" separates too, and "C:..." is absolute there.
bool is_absolute_stored(std::string_view stored)
{
    if (stored.starts_with('/') || stored.starts_with('\\'))
        return true;
    return stored.size() >= 2 && stored[1] == ':' &&
           ((stored[0] >= 'A' && stored[0] <= 'Z') || (stored[0] >= 'a' && stored[0] <= 'z'));
}

std::string_view stored_file_name(std::string_view stored)
{
    std::size_t separator = stored.find_last_of("/\\");
    return separator == std::string_view::npos ? stored : stored.substr(separator + 1);
}

}  // namespace

fs::path resolve_in_folder(const fs::path& folder, std::string_view stored)
{
    if (!is_absolute_stored(stored))
        return folder / utf8_to_path(replace_all(stored, "\\", "/"));
    fs::path absolute = utf8_to_path(stored);
    if (absolute.is_absolute() && file_exists(absolute))
        return absolute;
    return folder / utf8_to_path(stored_file_name(stored));
}

std::string path_to_utf8(const fs::path& path)
{
    std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

fs::path utf8_to_path(std::string_view text)
{
    return fs::path(std::u8string(text.begin(), text.end()));
}
