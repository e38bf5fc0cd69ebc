// Hostile and broken input against the loader and the side-file readers, on copies of the
// sample house in both formats. Each input is refused with its message or loads; nothing
// outside the model folder is opened (the stored list paths resolve inside it, and a watch
// on a folder beside it sees no open); no drawn text of any sheet shows "inf" or "nan".
// A crash or a sanitizer finding ends the test binary.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "rules/open_model.h"
#include "support/sample_house.h"
#include "model/model_fixture.h"
#include "platform/print.h"
#include "view_fixture.h"

namespace {

namespace fs = std::filesystem;

// Watches a folder for any file opened in it.
class open_watch {
public:
    explicit open_watch(const fs::path& folder)
        : descriptor_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        if (descriptor_ >= 0) inotify_add_watch(descriptor_, folder.c_str(), IN_OPEN | IN_ACCESS);
    }
    ~open_watch() {
        if (descriptor_ >= 0) close(descriptor_);
    }
    bool ready() const { return descriptor_ >= 0; }
    bool saw_open() {
        char events[4096];
        return read(descriptor_, events, sizeof events) > 0;
    }

private:
    int descriptor_;
};

std::string text_of(const fs::path& path) {
    return replace_all(cp932_to_utf8(read_file_bytes(path).value_or("")), "\r\n", "\n");
}
void put_text(const fs::path& path, const std::string& text) {
    write_file_bytes(path, utf8_to_cp932(text));
}
void put_bytes(const fs::path& path, const std::string& bytes) { write_file_bytes(path, bytes); }
void edit(const fs::path& path, const std::function<std::string(std::string)>& change) {
    put_text(path, change(text_of(path)));
}
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

struct hostile_case {
    const char* name;
    const char* model;  // "house.dat" or "house.w5e"
    std::function<void(const fs::path& folder, const fs::path& outside)> spoil;
    std::string refusal;  // the message of a refused load; empty: the model loads
};

const std::string bad_counts = "解析結果ファイルの節点数、部材数または解析ケース数が大きすぎます。";

// A member list naming the first three members: read from outside, it would flag them.
const std::string member_list = "\n3\n1,1\n1,2\n1,3\n";

// Names for a list file of "_xyz.txt" that point out of the folder.
std::vector<std::string> escaping_names(const fs::path& outside) {
    return {"..\\..\\..\\..\\..\\etc\\passwd",
            "/etc/passwd",
            "/dev/zero",
            "../outside/list.mem",
            "..\\outside\\list.mem",
            (outside / "list.mem").string(),
            "sub/../../outside/list.mem",
            "C:..\\outside\\list.mem",
            "..",
            "/"};
}

std::string xyz_file(const std::vector<std::string>& names) {
    std::string text = std::to_string(names.size()) + "\n";
    for (std::size_t i = 0; i < names.size(); ++i)
        text += "S" + std::to_string(i + 1) + "," + names[i] + "," + std::to_string(i % 2 ? 3 : 0) +
                ",0,0,0,0,0,1\n";
    return text;
}

const std::vector<std::string> hostile_numbers = {"1e999", "-1e999",   "nan", "inf",      "-inf",
                                                  "1e308", "-1.7e308", "NaN", "0x1p9999", "1e-400"};

// Every side file of the sample house with hostile numbers in its number fields.
void spoil_every_side_file(const fs::path& folder) {
    auto number = [i = std::size_t(0)]() mutable {
        return hostile_numbers[i++ % hostile_numbers.size()];
    };
    put_text(folder / "house_x.txt", "3\nX1," + number() + ",0,0,3,0\nX2," + number() +
                                         ",0,0,3,0\nX3," + number() + ",0,0," + number() + ",0\n");
    put_text(folder / "house_y.txt",
             "2\nY1," + number() + ",0,0,2,0\nY2," + number() + ",0,0,2,0\n");
    put_text(folder / "house_z.txt", "2\nFL1," + number() + "," + number() + ",0,0\nFL2," +
                                         number() + "," + number() + ",0,0\n");
    put_text(folder / "house_xyz.txt", "2\nP,house_path.mem,3," + number() +
                                           ",0,0,0,0,1\nQ,house_path.mem,0," + number() +
                                           ",0,0,0,0,2\n");
    put_text(folder / "house_hi.txt", "3\n" + number() + "," + number() + "," + number() + "\n" +
                                          number() + "," + number() + "," + number() +
                                          "\n1e999,1e999,1e999\n");
    put_text(folder / "house_Lk.txt", "2\n1," + number() + "," + number() + "\n2,1e999,-1e999\n");
    put_text(folder / "house_ff.txt", "2\n1," + number() + "," + number() + "," + number() + "," +
                                          number() + ",1\n2,1e999,1e999,1e999,1e999,2\n");
    put_text(folder / "house_fl.txt", "3\n" + number() + "\n" + number() + "\n1e999\n");
    put_text(folder / "house_wall.txt", "2\n1," + number() + "," + number() + "\n2,1e999,-1e999\n");
    std::string ank = "3\n";
    for (int member = 1; member <= 3; ++member) {
        ank += std::to_string(member);
        for (int field = 2; field <= 36; ++field)
            ank += "," + (field == 5 || field == 9 || field == 25 ? "0" : number());
        ank += "\n";
    }
    put_text(folder / "house_ank.txt", ank);
    put_text(folder / "house_moji.txt",
             "2147483648\n-2147483649\n1e999\nnan\n99999999999999999999\n0\n0\n0\n");
}

// Node, section and material numbers of the model file made hostile.
std::string spoil_dat(std::string dat) {
    dat = replaced(dat, "2,3.640,0.000,0.000,0,1", "2,1e999,nan,-1e999,0,1");
    dat = replaced(dat, "3,7.280,0.000,0.000,0,1", "3,inf,-inf,NaN,0,1");
    dat = replaced(dat, "c105,1,1,1,0.105,0.105", "c105,1,1,1,nan,1e999");
    dat = replaced(dat, "1,7000000.0,466666.7", "1,inf,-1e999");
    return dat;
}

std::string spoil_plt(std::string plt) {
    plt = replaced(plt, "1,1,0.000,0.000,3.868,0.000,0.000,0.000,0.000,0.000,6.070",
                   "1,1,1e999,nan,inf,-1e999,1e308,-1e308,NaN,0x10,1e999");
    plt = replaced(plt, "2,2,0.000,0.000,5.505", "2,2,1e308,1e308,1e308");
    plt = replaced(plt, "2,0.000000,0.000000,0.000000", "2,1e999,-1e999,nan");
    return plt;
}

std::string spoil_w5e(std::string w5e) {
    w5e = replaced(w5e, "JNT/2,3.640,0.000,0.000", "JNT/2,1e999,nan,-1e999");
    w5e = replaced(w5e, "JNT/3,7.280,0.000,0.000", "JNT/3,inf,-inf,NaN");
    w5e = replaced(w5e, "SC1/c105,1,1,1.102500e-02", "SC1/c105,1,1,1e999");
    w5e = replaced(w5e, "MAT/1,7000000.0", "MAT/1,nan");
    return w5e;
}

const std::string ten_megabytes(10u << 20, '7');

const hostile_case cases[] = {
    {"list paths in _xyz.txt point out of the folder", "house.dat",
     [](const fs::path& folder, const fs::path& outside) {
         put_text(folder / "house_xyz.txt", xyz_file(escaping_names(outside)));
     },
     ""},
    {"list paths out of the folder, qel model", "house.w5e",
     [](const fs::path& folder, const fs::path& outside) {
         put_text(folder / "house_xyz.txt", xyz_file(escaping_names(outside)));
     },
     ""},
    {"results name the node count twice, the first one huge", "house.dat",
     [](const fs::path& folder, const fs::path&) {
         edit(folder / "house.plt", [](std::string plt) {
             plt = replaced(plt, "節点数,36\n", "節点数,2000000000\n");
             return replaced(plt, "解析ケース数,8\n", "解析ケース数,8\n節点数,36\n");
         });
     },
     bad_counts},
    {"results name the node count twice, the last one huge", "house.dat",
     [](const fs::path& folder, const fs::path&) {
         edit(folder / "house.plt", [](std::string plt) {
             return replaced(plt, "解析ケース数,8\n", "解析ケース数,8\n節点数,2000000000\n");
         });
     },
     bad_counts},
    {"node and case counts multiply past the results", "house.dat",
     [](const fs::path& folder, const fs::path&) {
         edit(folder / "house.plt", [](std::string plt) {
             plt = replaced(plt, "節点数,36\n", "節点数,3000\n");
             return replaced(plt, "解析ケース数,8\n", "解析ケース数,3000\n");
         });
     },
     bad_counts},
    {"qel nodes and cases multiply past the results", "house.w5e",
     [](const fs::path& folder, const fs::path&) {
         std::string w5e = text_of(folder / "house.w5e");
         for (int i = 0; i < 3000; ++i) w5e += "JNT/\nCB2/c\n";
         put_text(folder / "house.w5e", w5e);
     },
     bad_counts},
    {"grid coordinate 1e999 in _x.txt", "house.dat",
     [](const fs::path& folder, const fs::path&) {
         edit(folder / "house_x.txt",
              [](std::string x) { return replaced(x, "X2,3.640000", "X2,1e999"); });
     },
     ""},
    {"grid lines at both ends of the number range", "house.dat",
     [](const fs::path& folder, const fs::path&) {
         put_text(folder / "house_x.txt",
                  "3\nX1,1e999,0,0,3,0\nX2,-1e999,0,0,3,0\nX3,1e999,0,0,3,0\n");
         put_text(folder / "house_y.txt", "2\nY1,-1.7e308,0,0,3,0\nY2,1.7e308,0,0,3,0\n");
         put_text(folder / "house_z.txt", "2\nFL1,-1e999,1e999,0,0\nFL2,1e999,-1e999,0,0\n");
     },
     ""},
    {"hostile numbers in every side file", "house.dat",
     [](const fs::path& folder, const fs::path&) { spoil_every_side_file(folder); }, ""},
    {"hostile numbers in every side file, qel model", "house.w5e",
     [](const fs::path& folder, const fs::path&) { spoil_every_side_file(folder); }, ""},
    {"nan, inf and 1e999 in the .dat and the .plt", "house.dat",
     [](const fs::path& folder, const fs::path&) {
         edit(folder / "house.dat", spoil_dat);
         edit(folder / "house.plt", spoil_plt);
     },
     ""},
    {"nodes at both ends of the number range", "house.dat",
     [](const fs::path& folder, const fs::path&) {
         edit(folder / "house.dat", [](std::string dat) {
             dat = replaced(dat, "13,0.000,0.000,2.900,0,2", "13,1e999,-1e999,1e999,0,2");
             dat = replaced(dat, "14,3.640,0.000,2.900,0,2", "14,-1e999,1e999,-1e999,0,2");
             return replaced(dat, "1,0.000,0.000,0.000,0,1", "1,-1.7e308,1.7e308,-1.7e308,0,1");
         });
         edit(folder / "house.plt", [](std::string plt) {
             return replaced(plt, "1,1,0.000,0.000,3.868,0.000,0.000,0.000,0.000,0.000,6.070",
                             "1,1,1e999,-1e999,1e999,-1e999,1e999,-1e999,1e999,-1e999,1e999");
         });
     },
     ""},
    {"nodes at both ends of the number range, qel model", "house.w5e",
     [](const fs::path& folder, const fs::path&) {
         edit(folder / "house.w5e", [](std::string w5e) {
             w5e = replaced(w5e, "JNT/13,0.000,0.000,2.900", "JNT/13,1e999,-1e999,1e999");
             return replaced(w5e, "JNT/14,3.640,0.000,2.900", "JNT/14,-1e999,1e999,-1e999");
         });
     },
     ""},
    {"nan, inf and 1e999 in the .w5e", "house.w5e",
     [](const fs::path& folder, const fs::path&) { edit(folder / "house.w5e", spoil_w5e); }, ""},
    {"a 10 MB line in side files", "house.dat",
     [](const fs::path& folder, const fs::path&) {
         edit(folder / "house_x.txt",
              [](std::string x) { return replaced(x, "X2,3.640000", "X2," + ten_megabytes); });
         put_text(folder / "house_xyz.txt",
                  "1\n" + ten_megabytes + ",house_path.mem,3,0,0,0,0,0,1\n");
         put_text(folder / "house_ank.txt", "1\n1," + ten_megabytes + "\n");
         put_text(folder / "house_hi.txt", "1\n" + std::string(10u << 20, ',') + "\n");
     },
     ""},
    {"a 10 MB line in the model and the results", "house.dat",
     [](const fs::path& folder, const fs::path&) {
         edit(folder / "house.dat",
              [](std::string dat) { return replaced(dat, "TITLE,", "TITLE," + ten_megabytes); });
         edit(folder / "house.plt", [](std::string plt) {
             return replaced(plt, "タイトル,", "タイトル," + ten_megabytes);
         });
     },
     ""},
    // What held before, kept as a guard.
    {"empty side files", "house.dat",
     [](const fs::path& folder, const fs::path&) {
         for (const char* suffix :
              {"_x.txt", "_y.txt", "_z.txt", "_xyz.txt", "_hi.txt", "_ff.txt", "_path.mem"})
             put_bytes(folder / ("house" + std::string(suffix)), "");
     },
     ""},
    {"garbage, NUL bytes and invalid CP932 in side files", "house.dat",
     [](const fs::path& folder, const fs::path&) {
         put_bytes(folder / "house_x.txt",
                   std::string("4\n\0\0X1\0,1\n\x82\xFF\x81,2,0\n\xFF\xFE\xFD", 21));
         put_bytes(folder / "house_y.txt", std::string("\xEF\xBB\xBF"
                                                       "2\nY1,0\nY2,3\n"));       // UTF-8 BOM
         put_bytes(folder / "house_z.txt", "3\rFL1,0,0,0,0\rFL2,2.9,2.9,0,0\r");  // CR only
         put_bytes(folder / "house_path.mem", std::string("\n9\n\0\n-1\n\x81\n", 11));
     },
     ""},
    {"negative and huge counts in side files", "house.dat",
     [](const fs::path& folder, const fs::path&) {
         put_text(folder / "house_x.txt", "-5\nX1,0,0,0,3,0\n");
         put_text(folder / "house_y.txt", "2000000000\nY1,0,0,0,2,0\n");
         put_text(folder / "house_xyz.txt",
                  "99999999999\nP,house_path.mem,3,-1e999,-7,-7,0,0,-1\n");
         put_text(folder / "house_path.mem", "\n2000000000\n1\n-4\n");
     },
     ""},
    {"integers at both ends of the int range in the side files", "house.dat",
     [](const fs::path& folder, const fs::path&) {
         // a direction, sheet type, print flag, bolt count and path family past any use;
         // 99999999999 reads as 2147483647, as the table editor stores a longer number
         put_text(folder / "house_xyz.txt",
                  "3\nP,house_path.mem,2147483647,0,2147483647,2147483647,2147483647,"
                  "2147483647,2147483647\nQ,house_path.mem,-2147483648,0,-2147483648,"
                  "-2147483648,-2147483648,-2147483648,-2147483648\nR,house_path.mem,"
                  "99999999999,0,0,99999999999,0,0,1\n");
         put_text(folder / "house_x.txt",
                  "2\nX1,0,0,0,2147483647,2147483647\n"
                  "X2,3.64,0,0,-2147483648,-2147483648\n");
         put_text(folder / "house_y.txt", "1\nY1,0,2147483647,-2147483648,0,0\n");
         std::string ank = "2\n";
         for (const char* value : {"2147483647", "-2147483648"}) {
             ank += ank.size() == 2 ? "1" : "2";
             for (int field = 2; field <= 36; ++field)
                 ank += "," + std::string(field == 25 ? "" : value);
             ank += "\n";
         }
         put_text(folder / "house_ank.txt", ank);
         std::string moji;
         for (int line = 0; line < 19; ++line) moji += line % 2 ? "-2147483648\n" : "2147483647\n";
         put_text(folder / "house_moji.txt", moji);
     },
     ""},
    {"results cut short", "house.dat",
     [](const fs::path& folder, const fs::path&) {
         edit(folder / "house.plt",
              [](std::string plt) { return plt.substr(0, plt.find("骨組要素応力,3")); });
     },
     ""},
    {"empty results", "house.dat",
     [](const fs::path& folder, const fs::path&) { put_bytes(folder / "house.plt", ""); },
     "解析結果ファイルに解析ケース数がありません。"},
};

// Every sheet of every kind drawn with every display item, and printed; the texts drawn.
std::vector<std::string> drawn_texts(CveskplotDoc& doc) {
    fake_view_host host;
    CveskplotView view(&doc, &host);
    recording_canvas dc;
    std::vector<std::string> texts;
    const int counts[5] = {0, doc.m_xline.count(), doc.m_yline.count(), doc.m_floor.count(),
                           doc.m_member_sheet.count()};
    for (int kind = 1; kind <= 4; ++kind) {
        for (int index = 1; index <= counts[kind]; ++index) {
            for (int item = 0; item <= 8; ++item) {
                view.m_sheet_kind = kind;
                view.m_sheet_index = index;
                view.m_item = item;
                view.OnInitialUpdate();
                dc.take_operations();
                view.OnDraw(dc);
                for (const auto& op : dc.take_operations())
                    if (op.kind == operation_kind::text) texts.push_back(op.text);
            }
            recording_print_session printed;
            view.print_through(printed);
            for (const recorded_document& document : printed.documents())
                for (const recorded_page& page : document.pages)
                    for (const auto& op : page.operations)
                        if (op.kind == operation_kind::text) texts.push_back(op.text);
        }
    }
    return texts;
}

bool shows_no_number(const std::string& text) {
    const std::string lower = to_lower_ascii(text);
    return lower.find("inf") == std::string::npos && lower.find("nan") == std::string::npos;
}

// True when the path lies inside the folder once "." and ".." are taken out.
bool inside(const fs::path& path, const fs::path& folder) {
    const fs::path relative = path.lexically_normal().lexically_relative(folder.lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}

}  // namespace

TEST(HostileInput, RefusedOrLoadedNeverOutsideTheFolderNoInfinityDrawn) {
    for (const hostile_case& c : cases) {
        SCOPED_TRACE(c.name);
        sample_house house;
        const fs::path folder = house.folder.path() / "model";
        const fs::path outside = house.folder.path() / "outside";
        fs::create_directories(folder);
        fs::create_directories(outside);
        for (const auto& entry : fs::directory_iterator(house.folder.path()))
            if (entry.is_regular_file()) fs::rename(entry.path(), folder / entry.path().filename());
        put_text(outside / "list.mem", member_list);
        put_text(folder / "list.mem", "\n0\n");  // the fallback inside the folder lists nothing
        c.spoil(folder, outside);
        const auto base = minute_base();
        set_file_time(folder / "house.dat", base + std::chrono::seconds(10));
        set_file_time(folder / "house.plt", base + std::chrono::seconds(20));

        open_watch watch(outside);
        ASSERT_TRUE(watch.ready());
        fake_frame frame;
        CveskplotDoc doc;
        doc.m_frame = &frame;
        recording_prompts prompts;
        const bool loaded = open_model(doc, folder / c.model);
        if (!c.refusal.empty()) {
            EXPECT_FALSE(loaded);
            EXPECT_NE(prompts.all().find(c.refusal), std::string::npos) << prompts.all();
            EXPECT_EQ(doc.m_loaded, 0);
            continue;
        }
        ASSERT_TRUE(loaded) << prompts.all();
        for (int s = 1; s <= doc.m_member_sheet.count(); ++s) {
            const member_sheet& sheet = doc.m_member_sheet[s];
            const fs::path resolved = resolve_in_folder(doc.m_folder, sheet.list_file);
            EXPECT_TRUE(inside(resolved, folder) || resolved == folder)
                << sheet.list_file << " -> " << resolved;
            if (sheet.list_file == "house_path.mem") continue;
            const auto& members = doc.m_member_on_sheet[4][s];  // the outside list was not read
            EXPECT_EQ(std::count(members.begin(), members.end(), 1), 0) << sheet.list_file;
        }
        const int sheets = doc.m_xline.count() + doc.m_yline.count() + doc.m_floor.count() +
                           doc.m_member_sheet.count();
        int texts = 0;
        for (const std::string& text : drawn_texts(doc)) {
            ++texts;
            EXPECT_TRUE(shows_no_number(text)) << text;
        }
        EXPECT_EQ(texts > 0, sheets > 0);
        EXPECT_FALSE(watch.saw_open());
    }
}
