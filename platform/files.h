// Files: CP932 text files read line by line, atomic writes, file times, copies, paths.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

// A local date and time as the C library's localtime gives it.
struct local_time {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// Reads a CP932 text file line by line, converting each line to UTF-8.
// Accepts CR LF and LF line ends; the line end is not part of the line. Only regular files
// open, and a line longer than 16 MiB is cut there (the rest of it is skipped).
class text_file_reader {
public:
    text_file_reader();
    ~text_file_reader();
    text_file_reader(const text_file_reader&) = delete;
    text_file_reader& operator=(const text_file_reader&) = delete;

    bool open(const fs::path& path);
    bool is_open() const;
    void close();
    // Next line into `line`; false at the end of the file ("no line").
    bool read_line(std::string& line);
    // The same next line as a view, valid until the next read, seek or close: it points into
    // the reader's buffer where the line lies whole in it and is ASCII (no copy), else into
    // the reader's own copy of it.
    bool read_line_view(std::string_view& line);
    // Byte position of the next line, for seeking back to it.
    std::int64_t position() const;
    bool seek(std::int64_t position);

private:
    struct impl;
    std::unique_ptr<impl> impl_;
};

// Where the bytes of an atomic write go. Tests substitute a failing sink.
class byte_sink {
public:
    virtual ~byte_sink() = default;
    virtual bool write(const char* data, std::size_t size) = 0;
    // Flushes to the disk (fsync); false when that fails.
    virtual bool finish() = 0;
};

// Writes a file atomically: the bytes go to a temporary file beside the target, which
// replaces the target only on commit(). Until then, and whenever anything fails, the old
// file stays as it was. Text lines are written as CP932 with CR LF. The temporary name is
// ".<name>.<16 random hex digits>.tmp" (the name cut to keep it within 255 bytes); a name
// already taken is never touched, another is tried. A commit removes temporaries of the
// same target that are older than the process (left by killed writes).
class atomic_file {
public:
    explicit atomic_file(fs::path target);
    ~atomic_file();  // abandons an uncommitted write and removes the temporary file
    atomic_file(const atomic_file&) = delete;
    atomic_file& operator=(const atomic_file&) = delete;

    bool ok() const;  // false once opening or any write failed
    void write_line(std::string_view utf8_line);
    void write_bytes(std::string_view bytes);
    // The temporary file, for a writer that can only write to a named file (the workbook
    // library, the printer's PDF output): what it writes there is committed, or removed
    // with the temporary file, like the bytes written here. Empty when the file could not
    // be created.
    fs::path temporary_path() const;
    // Flushes, syncs and renames over the target; false (and the old file kept) on failure.
    bool commit();

private:
    struct impl;
    std::unique_ptr<impl> impl_;
};

// What the file layer asks of the system besides the files themselves, for a store other
// than the local disk and for tests that make files fail. Each answer may decline (false,
// nullopt), and the file layer then does what the system does.
class file_system_service {
public:
    virtual ~file_system_service() = default;
    // True: opening `path` for reading fails, as for a file that exists but cannot be read.
    virtual bool refuses_open(const fs::path& path) = 0;
    // The sink that takes the place of an atomic write's temporary file; nullopt: the real
    // file. A sink of nullptr makes the write fail at once.
    virtual std::optional<std::unique_ptr<byte_sink>> sink_for(const fs::path& temporary) = 0;
    // The random part of a temporary name; nullopt: the system's random numbers.
    virtual std::optional<std::uint64_t> random_bits() = 0;
};

// nullptr restores the default: the system alone.
void install_file_system(file_system_service* service);

// Writes whole files atomically; false on any failure (the old file then stays).
bool write_text_lines(const fs::path& path, const std::vector<std::string>& utf8_lines);
bool write_file_bytes(const fs::path& path, std::string_view bytes);

// Reads a whole file as bytes; nullopt when it cannot be read.
std::optional<std::string> read_file_bytes(const fs::path& path);

bool file_exists(const fs::path& path);
// The size of a file in bytes, 0 when it cannot be read.
std::int64_t file_size_or_zero(const fs::path& path);
// Removes a file; true when it no longer exists afterwards.
bool remove_file(const fs::path& path);
// Copies a file over an existing target (atomically); false on failure.
bool copy_file_overwrite(const fs::path& from, const fs::path& to);

// Modification time of a file in local time; nullopt when the file does not exist.
std::optional<local_time> file_modification_time(const fs::path& path);

// Looks a file name up in a folder regardless of ASCII case: the exact name first, then
// any entry whose name equals it when both are lower-cased. nullopt when none matches.
std::optional<fs::path> find_file_case_insensitive(const fs::path& folder, std::string_view name);

// A side or output file beside a model: the model path with its final extension replaced
// by the suffix ("/a/house.dat" + "_x.txt" gives "/a/house_x.txt"; + "S.csv" gives houseS.csv).
fs::path side_file_path(const fs::path& model_path, std::string_view suffix);

// True for a plain file name: not empty, no path separators, not "." or "..", no ':'.
bool is_plain_file_name(std::string_view name);

// A path read from a side file, always resolved inside the model's folder: a relative name
// without ".." is taken there as it stands; any other name (absolute, with a drive letter or
// with "..") falls back to its file name there. A name without a file name gives the folder.
fs::path resolve_in_folder(const fs::path& folder, std::string_view stored);

// UTF-8 text of a path and back (paths are never CP932 in memory).
std::string path_to_utf8(const fs::path& path);
fs::path utf8_to_path(std::string_view text);
