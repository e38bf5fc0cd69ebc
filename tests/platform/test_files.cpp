// Tests of the file layer: the CP932 line reader, atomic writes and their failures,
// whole-file helpers, file times and the path rules.
#include "platform/files.h"

#include "support/temp_folder.h"
#include "support/test_services.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <chrono>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Runs the file layer on real files in temporary folders and judges it by raw bytes, decoded lines
// and folder listings. Text is CP932 on disk and UTF-8 in memory, so disk contents are spelled as
// byte escapes where they are not ASCII. Writes go to a temporary file that a commit renames over
// the target; a listing afterwards shows whether a temporary was left behind. Disk failures and
// name collisions are forced by replacing the sink factory or the random source, and these
// replacements must be removed again because they outlive the test that sets them.
void put(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A missing file gives the marker text, so a comparison fails with a readable message, while an
// empty file still gives an empty string.
std::string get(const fs::path& path) { return read_file_bytes(path).value_or("<missing>"); }

// Directory order is unspecified, so names are sorted and expected lists have to be in byte order.
// Dot files are included, which is how leftover temporaries show up.
std::vector<std::string> entries(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Uses EXPECT_ checks because the ASSERT_ macros work only in functions returning void.
std::vector<std::string> read_all(const fs::path& path) {
    text_file_reader reader;
    EXPECT_TRUE(reader.open(path));
    std::vector<std::string> lines;
    for (std::string line; reader.read_line(line);) lines.push_back(line);
    std::string line = "unchanged";
    EXPECT_FALSE(reader.read_line(line));  // stays at "no line"
    return lines;
}

// A sink that writes the temporary file for real but fails on purpose.
class faulty_sink : public byte_sink {
public:
    faulty_sink(const fs::path& path, int failing_write, bool failing_finish)
        : file_(path, std::ios::binary),
          failing_write_(failing_write),
          failing_finish_(failing_finish) {}
    // The bytes reach the disk even in the call that reports failure, so the caller has a real,
    // partly written temporary to clean up.
    bool write(const char* data, std::size_t size) override {
        file_.write(data, static_cast<std::streamsize>(size));
        // Writes are counted from 1: with failing_write 2 the first call succeeds and the second
        // fails. 0 never matches, so no write fails.
        return ++writes_ != failing_write_;
    }
    bool finish() override {
        file_.close();
        return !failing_finish_;
    }

private:
    std::ofstream file_;
    int failing_write_;
    bool failing_finish_;
    int writes_ = 0;
};

struct sink_factory_guard {
    sink_factory_guard(int failing_write, bool failing_finish) {
        // The lambda outlives this constructor, so it captures both settings by value; a reference
        // to the parameters would dangle.
        set_sink_factory_for_tests([=](const fs::path& temporary) {
            return std::make_unique<faulty_sink>(temporary, failing_write, failing_finish);
        });
    }
    // Runs on an early return from a failed ASSERT_ too, so later tests don't inherit the faulty
    // sink.
    ~sink_factory_guard() { set_sink_factory_for_tests(nullptr); }
};

}  // namespace

TEST(text_file_reader, line_ends) {
    temp_folder folder;
    // LF ends a line and a CR directly before it is dropped. An empty file has no lines, a lone
    // "\n" is one empty line, and a last line without an end still counts.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\nc", {"a", "b", "c"}},  // mixed, last line without line end
        {"", {}},
        {"\n", {""}},
        {"a\r\n\r\n\nb", {"a", "", "", "b"}},
        {"x\ry\r\n", {"x\ry"}},  // a lone CR is text
        // CP932 after a run of ASCII, in and past the first eight bytes
        {"0123456789\x93\xFA\r\nabcdefg\x96\x7B\nabcdefgh12345678\n",
         {"0123456789日", "abcdefg本", "abcdefgh12345678"}},
    };
    for (const auto& [bytes, lines] : cases) {
        put(folder.path() / "t.txt", bytes);
        EXPECT_EQ(read_all(folder.path() / "t.txt"), lines) << bytes;
    }
}

TEST(text_file_reader, japanese_line_and_seeking_back) {
    temp_folder folder;
    fs::path path = folder.path() / "t.txt";
    // The second byte of both ソ and 表 is 0x5C, the ASCII backslash, so the line comes out right
    // only if double-byte characters are decoded as pairs.
    put(path, "head\r\n\x93\xFA\x96\x7B\x8C\xEA,\x83\x5C\x95\x5C\r\ntail\n");

    text_file_reader reader;
    ASSERT_TRUE(reader.open(path));
    std::string line;
    ASSERT_TRUE(reader.read_line(line));
    EXPECT_EQ(line, "head");
    std::int64_t remembered = reader.position();
    // The position counts raw bytes up to the next line, line end included: "head" plus CR LF is
    // 6. Read-ahead must not show in it, or seeking back would miss the line.
    EXPECT_EQ(remembered, 6);
    ASSERT_TRUE(reader.read_line(line));
    EXPECT_EQ(line, "日本語,ソ表");
    ASSERT_TRUE(reader.read_line(line));
    EXPECT_EQ(line, "tail");
    EXPECT_FALSE(reader.read_line(line));

    // Seeking has to work after the end was reached, so the "no line" state is not final.
    ASSERT_TRUE(reader.seek(remembered));
    EXPECT_EQ(reader.position(), remembered);
    ASSERT_TRUE(reader.read_line(line));
    EXPECT_EQ(line, "日本語,ソ表");
    EXPECT_FALSE(reader.seek(-1));
}

TEST(text_file_reader, missing_file_or_folder_does_not_open) {
    temp_folder folder;
    text_file_reader reader;
    EXPECT_FALSE(reader.open(folder.path() / "missing.txt"));
    EXPECT_FALSE(reader.open(folder.path()));
    EXPECT_FALSE(reader.is_open());
    std::string line;
    EXPECT_FALSE(reader.read_line(line));
}

// Devices and pipes deliver bytes without end: only regular files open.
TEST(text_file_reader, only_regular_files_open) {
    temp_folder folder;
    const fs::path pipe = folder.path() / "pipe";
    // Nobody opens the writing end, so an ordinary blocking open for reading would hang here
    // instead of failing. The file type has to be settled first.
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    text_file_reader reader;
    for (const fs::path& path : {fs::path("/dev/zero"), fs::path("/dev/null"), pipe})
        EXPECT_FALSE(reader.open(path)) << path;
}

// A line past 16 MiB is cut there and the rest of it skipped; the next line and the
// positions for seeking stay right.
TEST(text_file_reader, overlong_line_is_cut) {
    temp_folder folder;
    const fs::path path = folder.path() / "long.txt";
    const std::size_t limit = std::size_t(16) << 20;
    // The first line stays below the limit, but the first two together pass it, which shows that
    // the limit applies to each line and not to the file.
    const std::string ten_megabytes(10u << 20, 'a');
    put(path, ten_megabytes + "\r\n" + std::string(limit + 5000, 'b') + "\r\nnext\r\n");
    text_file_reader reader;
    ASSERT_TRUE(reader.open(path));
    std::string line;
    ASSERT_TRUE(reader.read_line(line));
    EXPECT_EQ(line, ten_megabytes);
    ASSERT_TRUE(reader.read_line(line));
    EXPECT_EQ(line.size(), limit);
    EXPECT_EQ(line.find_first_not_of('b'), std::string::npos);
    const std::int64_t next = reader.position();
    // The skipped 5000 bytes and both line ends count: 10485760 + 2 + 16777216 + 5000 + 2 =
    // 27267980.
    EXPECT_EQ(next, static_cast<std::int64_t>(ten_megabytes.size() + 2 + limit + 5000 + 2));
    ASSERT_TRUE(reader.read_line(line));
    EXPECT_EQ(line, "next");
    EXPECT_FALSE(reader.read_line(line));
    ASSERT_TRUE(reader.seek(next));
    ASSERT_TRUE(reader.read_line(line));
    EXPECT_EQ(line, "next");
}

TEST(atomic_file, writes_cp932_lines_with_cr_lf_and_replaces_the_old_file) {
    temp_folder folder;
    fs::path path = folder.path() / "out.txt";
    put(path, "old contents that are longer\r\n");
    // Each element gets its own CR LF, so the empty last one adds a bare line end. The old file is
    // longer, so leftovers of it would show in the comparison.
    ASSERT_TRUE(write_text_lines(path, {"日本", "abc", ""}));
    EXPECT_EQ(get(path), "\x93\xFA\x96\x7B\r\nabc\r\n\r\n");
    EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"out.txt"});
}

TEST(atomic_file, failed_open_or_rename_keeps_the_old_file) {
    temp_folder folder;
    put(folder.path() / "plain", "x");
    fs::create_directory(folder.path() / "taken");
    const fs::path targets[] = {
        folder.path() / "no such folder" / "out.txt",
        folder.path() / "plain" / "out.txt",  // the "folder" is a file
        folder.path() / "taken",              // rename over a folder fails
    };
    // The first two targets fail when the temporary is opened, the third only at the rename.
    // Nothing is thrown: writing after a failed open is harmless, and the caller learns of the
    // failure from commit() and ok().
    for (const fs::path& target : targets) {
        atomic_file file(target);
        file.write_line("new");
        EXPECT_FALSE(file.commit()) << target;
        EXPECT_FALSE(file.ok()) << target;
    }
    EXPECT_EQ(get(folder.path() / "plain"), "x");
    EXPECT_TRUE(fs::is_directory(folder.path() / "taken"));
    EXPECT_EQ(entries(folder.path()), (std::vector<std::string>{"plain", "taken"}));
}

TEST(atomic_file, failing_sink_keeps_the_old_file_byte_for_byte) {
    temp_folder folder;
    fs::path path = folder.path() / "out.txt";
    const std::string old_bytes = "\x93\xFA\r\nold\r\n";
    struct fault {
        int failing_write;
        bool failing_finish;
    };
    const fault faults[] = {{1, false}, {2, false}, {0, true}};
    for (const fault& row : faults) {
        put(path, old_bytes);
        // Must come before the atomic_file, which gets its sink from the factory. Being declared
        // first, the guard is also destroyed last.
        sink_factory_guard guard(row.failing_write, row.failing_finish);
        atomic_file file(path);
        file.write_line("first");
        file.write_line("second");
        file.write_line("third");
        // A failed write shows in ok() before the commit, and later lines don't clear it. A
        // failing finish is still unknown at this point, so for that row only commit() can report
        // it.
        EXPECT_EQ(file.ok(), row.failing_write == 0);
        EXPECT_FALSE(file.commit());
        EXPECT_EQ(get(path), old_bytes);
        EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"out.txt"});
    }
}

TEST(atomic_file, abandoned_write_leaves_nothing_behind) {
    temp_folder folder;
    fs::path path = folder.path() / "out.txt";
    put(path, "old");
    {
        // Leaving the scope without commit() drops the temporary. ok() is true just before, so it
        // is the missing commit and not an error that keeps the old file.
        atomic_file file(path);
        file.write_line("new");
        EXPECT_TRUE(file.ok());
    }
    EXPECT_EQ(get(path), "old");
    EXPECT_EQ(entries(folder.path()), std::vector<std::string>{"out.txt"});
}

namespace {

struct random_source_guard {
    explicit random_source_guard(std::vector<std::uint64_t> values) {
        set_random_source_for_tests([values, next = std::size_t(0)]() mutable {
            // Hands out the values in order and then repeats the last one: {1, 1, 2} gives 1, 1,
            // 2, 2 and so on. The list needs at least one value, since size() - 1 wraps around for
            // an empty one.
            return values[std::min(next++, values.size() - 1)];
        });
    }
    ~random_source_guard() { set_random_source_for_tests(nullptr); }
};

void set_age(const fs::path& path, std::chrono::seconds age) {
    fs::last_write_time(path, fs::file_time_type::clock::now() - age);
}

}  // namespace

// A temporary name that is taken (a killed write's file, or another writer's) is neither
// opened nor removed: the writer tries another random name.
TEST(atomic_file, taken_temporary_name_is_left_alone_and_another_tried) {
    temp_folder folder;
    const fs::path path = folder.path() / "out.txt";
    const std::string taken = ".out.txt.0000000000000001.tmp";
    put(folder.path() / taken, "another writer");
    // The value 1 makes the taken name, its 16 hex digits padded with zeros. Drawing 1 twice makes
    // the retry collide as well, so the writer has to go on until 2 gives a free name.
    random_source_guard guard({1, 1, 2});
    ASSERT_TRUE(write_text_lines(path, {"new"}));
    EXPECT_EQ(get(path), "new\r\n");
    EXPECT_EQ(get(folder.path() / taken), "another writer");
    EXPECT_EQ(entries(folder.path()), (std::vector<std::string>{taken, "out.txt"}));
}

// A commit removes the target's own temporaries written before the process started (the
// new and the older naming), and nothing else.
TEST(atomic_file, commit_removes_stale_temporaries_of_its_own_pattern_only) {
    temp_folder folder;
    const fs::path path = folder.path() / "out.txt";
    const std::vector<std::string> stale = {".out.txt.0123456789abcdef.tmp", ".out.txt.4242.7.tmp"};
    // Apart from the first, these files are an hour old too, so only their names protect them:
    // another target, no middle part, a middle part of the wrong form, or no leading dot.
    const std::vector<std::string> kept = {
        ".out.txt.fedcba9876543210.tmp",  // recent: a write that may still be running
        ".other.txt.0123456789abcdef.tmp",
        ".out.txt.tmp",
        ".out.txt.notours.tmp",
        "out.txt.1.2.tmp",
    };
    for (const std::string& name : stale) {
        put(folder.path() / name, "x");
        set_age(folder.path() / name, std::chrono::hours(1));
    }
    for (const std::string& name : kept) {
        put(folder.path() / name, "x");
        if (name.find("fedcba") == std::string::npos)
            set_age(folder.path() / name, std::chrono::hours(1));
    }
    ASSERT_TRUE(write_text_lines(path, {"new"}));
    std::vector<std::string> expected = kept;
    expected.push_back("out.txt");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries(folder.path()), expected);
}

// A 240-byte stem plus a side-file suffix fills the file-name limit; the temporary name is
// cut to fit (never inside a character), so the write succeeds.
TEST(atomic_file, long_names_fit_the_file_name_limit) {
    temp_folder folder;
    // With "_ank.txt" the names take 248 and 252 bytes, within the limit of 255. The temporary
    // adds 22: two dots, 16 digits and ".tmp". That leaves 233 bytes for the name, which in the
    // second stem is 79 letters, 51 characters and one byte of the next, so a plain byte cut would
    // split a character.
    for (const std::string& stem : {std::string(240, 'h'), std::string(79, 'a') + [] {
                                        std::string japanese;
                                        for (int i = 0; i < 55; ++i)
                                            japanese += "家";  // 3 bytes each
                                        return japanese;
                                    }()}) {
        const fs::path path = folder.path() / (stem + "_ank.txt");
        ASSERT_TRUE(write_text_lines(path, {"x"})) << stem.size();
        EXPECT_EQ(get(path), "x\r\n");
        fs::remove(path);
    }
    // the temporary name itself: cut on a character boundary, within 255 bytes
    std::string japanese_stem;
    // 80 characters and "_x.txt" make 246 bytes, too long once 22 are added. Of the 233 that fit,
    // 77 whole characters use 231, so the temporary name has 253 bytes.
    for (int i = 0; i < 80; ++i) japanese_stem += "家";
    fs::path temporary;
    // Catches the temporary name and returns no sink, so the write ends there. The lambda refers
    // to a local variable and therefore has to be removed before the test returns.
    set_sink_factory_for_tests([&](const fs::path& name) {
        temporary = name;
        return nullptr;
    });
    { atomic_file file(folder.path() / (japanese_stem + "_x.txt")); }
    set_sink_factory_for_tests(nullptr);
    const std::string name = path_to_utf8(temporary.filename());
    EXPECT_LE(name.size(), 255u);
    EXPECT_GE(name.size(), 250u);
    EXPECT_TRUE(name.starts_with(".家家"));
    EXPECT_TRUE(name.ends_with(".tmp"));
    // Taking off the two dots, 16 digits and ".tmp" leaves the cut stem; a length divisible by 3
    // means no character was split.
    EXPECT_EQ((name.size() - 1 - 1 - 16 - 4) % 3, 0u) << name;
}

TEST(whole_files, read_copy_remove_exists) {
    temp_folder folder;
    fs::path source = folder.path() / "a.bin";
    fs::path target = folder.path() / "b.bin";
    // The length is given because the bytes start with a NUL, at which a plain literal would end.
    const std::string bytes("\0\x93\xFA\r\n", 5);
    ASSERT_TRUE(write_file_bytes(source, bytes));
    EXPECT_EQ(read_file_bytes(source), bytes);
    put(target, "older and longer");
    ASSERT_TRUE(copy_file_overwrite(source, target));
    EXPECT_EQ(get(target), bytes);
    EXPECT_FALSE(copy_file_overwrite(folder.path() / "missing", target));
    EXPECT_EQ(get(target), bytes);

    put(folder.path() / "empty", "");
    // An empty file gives an empty string, distinct from the nullopt for a missing file or a
    // folder.
    EXPECT_EQ(read_file_bytes(folder.path() / "empty"), "");
    EXPECT_EQ(read_file_bytes(folder.path() / "missing"), std::nullopt);
    EXPECT_EQ(read_file_bytes(folder.path()), std::nullopt);

    EXPECT_TRUE(file_exists(source));
    EXPECT_TRUE(remove_file(source));
    EXPECT_FALSE(file_exists(source));
    // Success means that the file is gone afterwards, not that this call removed it. A folder is
    // refused, and its contents stay.
    EXPECT_TRUE(remove_file(source));  // already gone
    EXPECT_FALSE(remove_file(folder.path()));
    EXPECT_EQ(entries(folder.path()), (std::vector<std::string>{"b.bin", "empty"}));
}

TEST(whole_files, modification_time_is_local) {
    temp_folder folder;
    fs::path path = folder.path() / "a.txt";
    put(path, "x");
    std::timespec times[2] = {{1700000000, 0}, {1700000000, 0}};  // 2023-11-14 22:13:20 UTC
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

    const char* saved = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer from getenv; after that, saved only tells
    // whether the variable was set.
    std::string saved_zone = saved ? saved : "";
    // POSIX zone strings count west as positive, so JST-9 lies nine hours ahead of UTC: 22:13:20
    // becomes 07:13:20 on the next day.
    const std::pair<const char*, local_time> zones[] = {
        {"UTC0", {2023, 11, 14, 22, 13, 20}},
        {"JST-9", {2023, 11, 15, 7, 13, 20}},
    };
    for (const auto& [zone, expected] : zones) {
        setenv("TZ", zone, 1);
        tzset();
        std::optional<local_time> time = file_modification_time(path);
        ASSERT_TRUE(time.has_value());
        EXPECT_EQ((std::vector<int>{time->year, time->month, time->day, time->hour, time->minute,
                                    time->second}),
                  (std::vector<int>{expected.year, expected.month, expected.day, expected.hour,
                                    expected.minute, expected.second}))
            << zone;
    }
    // An unset TZ and an empty one mean different things to the C library, so an unset variable is
    // removed again rather than set to "".
    if (saved)
        setenv("TZ", saved_zone.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    EXPECT_EQ(file_modification_time(folder.path() / "missing"), std::nullopt);
}

TEST(paths, case_insensitive_lookup) {
    temp_folder folder;
    // a.txt and A.TXT have to exist side by side, so this needs a case-sensitive file system.
    for (const char* name : {"house.PLT", "House_lk.TXT", "a.txt", "A.TXT", "日本.TXT", "ＡＢ.txt"})
        put(folder.path() / name, "");
    // An exact match wins over one that differs in case, as a.txt and A.TXT show. For a.Txt both
    // fit, and the result is A.TXT, the first in byte order. Only ASCII letters are folded:
    // full-width ａｂ does not find ＡＢ.
    const std::pair<const char*, const char*> cases[] = {
        {"house.plt", "house.PLT"},
        {"HOUSE.PLT", "house.PLT"},
        {"house_Lk.txt", "House_lk.TXT"},
        {"a.txt", "a.txt"},
        {"A.TXT", "A.TXT"},
        {"a.Txt", "A.TXT"},
        {"日本.txt", "日本.TXT"},
        {"ａｂ.txt", nullptr},
        {"missing.plt", nullptr},
        {"", nullptr},
    };
    for (const auto& [name, found] : cases) {
        std::optional<fs::path> result = find_file_case_insensitive(folder.path(), name);
        if (found)
            EXPECT_EQ(result, folder.path() / found) << name;
        else
            EXPECT_EQ(result, std::nullopt) << name;
    }
}

TEST(paths, side_file_path_replaces_the_final_extension) {
    // Only the last dot of the last component starts the extension: my.house.w5e keeps "my.house",
    // and the dot in the folder x.dat is ignored when the name has none. The suffix is appended as
    // it is, so it brings its own underscore and extension.
    const std::pair<std::pair<const char*, const char*>, const char*> cases[] = {
        {{"/m/a/house.dat", "_x.txt"}, "/m/a/house_x.txt"},
        {{"/m/a/house.dat", "S.csv"}, "/m/a/houseS.csv"},
        {{"/m/a.b/house.dat", "_Lk.txt"}, "/m/a.b/house_Lk.txt"},
        {{"/m/x.dat/house.DAT", "_x.txt"}, "/m/x.dat/house_x.txt"},
        {{"/m/x.dat/house", "_x.txt"}, "/m/x.dat/house_x.txt"},
        {{"/m/my.house.w5e", ".plt"}, "/m/my.house.plt"},
        {{"house.dat", "_x.txt"}, "house_x.txt"},
        {{"/m/家.dat", "_x.txt"}, "/m/家_x.txt"},
    };
    for (const auto& [input, expected] : cases)
        EXPECT_EQ(side_file_path(input.first, input.second), fs::path(expected)) << input.first;
}

TEST(paths, plain_file_names) {
    for (const char* name : {"a.txt", "家_x.txt", ".hidden", "a..b"})
        EXPECT_TRUE(is_plain_file_name(name)) << name;
    // Backslash and colon are refused although POSIX allows them in names, because stored paths
    // may use Windows forms.
    for (const char* name : {"", ".", "..", "../x", "a/b", "a\\b", "C:x", "/x"})
        EXPECT_FALSE(is_plain_file_name(name)) << name;
    // The explicit length keeps the NUL inside the view; without it the view would end at "a" and
    // be a plain name.
    EXPECT_FALSE(is_plain_file_name(std::string_view("a\0b", 3)));
}

TEST(paths, stored_paths_resolve_inside_the_model_folder) {
    temp_folder folder;
    temp_folder elsewhere;
    fs::path existing = elsewhere.path() / "members.txt";
    // The outside file really exists, so its stored path is turned down for where it points and
    // not because nothing is there.
    put(existing, "");
    fs::path model = folder.path();
    // Relative paths keep their subfolders, with either slash as separator. An absolute path, a
    // drive or server prefix or a ".." component reduces the path to its last name:
    // "sub/../../m.txt" gives m.txt. When no name is left, as for "/" or "sub/..", the result is
    // the model folder itself.
    const std::pair<std::string, fs::path> cases[] = {
        {"members.txt", model / "members.txt"},
        {"sub/m.txt", model / "sub" / "m.txt"},
        {"sub\\m.txt", model / "sub" / "m.txt"},
        {existing.string(), model / "members.txt"},  // an existing outside file is not used
        {"/nowhere/m.txt", model / "m.txt"},
        {"/etc/passwd", model / "passwd"},
        {"/dev/zero", model / "zero"},
        {"..\\..\\..\\..\\..\\etc\\passwd", model / "passwd"},
        {"../outside/m.txt", model / "m.txt"},
        {"sub/../../m.txt", model / "m.txt"},
        {"C:m.txt", model / "m.txt"},
        {"a..b/m...txt", model / "a..b" / "m...txt"},  // dots inside names are names
        {"..", model},
        {"sub/..", model},
        {"/", model},
        {"C:\\work\\house\\m.txt", model / "m.txt"},
        {"\\\\server\\share\\m.txt", model / "m.txt"},
    };
    for (const auto& [stored, expected] : cases)
        EXPECT_EQ(resolve_in_folder(model, stored), expected) << stored;
}

TEST(paths, utf8_round_trip) {
    EXPECT_EQ(path_to_utf8(utf8_to_path("/m/家/house.dat")), "/m/家/house.dat");
}
