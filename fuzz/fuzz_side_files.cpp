// libFuzzer target: arbitrary bytes as one side file (or a member-list file) of a small
// model, read through the document's readers, then every sheet kind built and drawn and
// every side file written. The first byte picks the file.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

#include "fuzz/fuzz_support.h"

namespace {

// Twelve side files, then "_moji.txt" and the member-list file of a node path and of a list.
constexpr const char* file_names[15] = {
    "m_x.txt",  "m_y.txt",    "m_z.txt",    "m_xyz.txt", "m_ank.txt",
    "m_hi.txt", "m_Lk.txt",   "m_ff.txt",   "m_fl.txt",  "m_pt.txt",
    "m_At.txt", "m_wall.txt", "m_moji.txt", "path.mem",  "list.mem",
};

void small_model(CveskplotDoc& doc, const std::filesystem::path& folder) {
    doc.m_path = folder / "m.dat";
    doc.m_folder = folder;
    doc.m_ext = "dat";
    doc.m_file_name = "m.dat";
    doc.m_node.resize_held(0);
    for (int n = 1; n <= 4; ++n) {
        node_data node;
        node.number = n;
        node.coord[0] = n % 2;
        node.coord[2] = n / 2;
        doc.m_node.push_back(node);
    }
    doc.m_node.set_count(4);
    doc.m_member.resize_held(1);
    doc.m_member[1].number = 1;
    doc.m_member[1].node_i = 1;
    doc.m_member[1].node_j = 2;
    doc.m_member.set_count(1);
    doc.m_wall.resize_held(1);
    doc.m_wall[1].number = 1;
    for (int k = 0; k < 4; ++k) doc.m_wall[1].corner[k] = k + 1;
    doc.m_wall.set_count(1);
    doc.m_truss.resize_held(0);
    doc.m_section.resize_held(1);
    doc.m_section[1].symbol = "c105";
    doc.m_section.set_count(1);
    doc.m_material.resize_held(1);
    doc.m_material[1].key = 1;
    doc.m_material.set_count(1);
    doc.m_case_name = {"", "長期", "短期最大"};
    doc.m_case_count = 1;
    doc.m_member_sheet.resize_held(2);
    doc.m_member_sheet[1].list_file = "path.mem";
    doc.m_member_sheet[1].direction = 3;
    doc.m_member_sheet[1].path_family = 1;
    doc.m_member_sheet[2].list_file = "list.mem";
    doc.m_member_sheet.set_count(2);
    doc.index_model();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    install_silent_prompts();
    if (size == 0) return 0;
    const int pick = data[0] % 15;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);

    const auto& folder = fresh_work_folder("vesk-fuzz-side-");
    write_file_bytes(folder / file_names[pick], bytes);

    CveskplotDoc doc;
    small_model(doc, folder);
    if (pick == 4) {
        doc.read_ank_file();
    } else if (pick == 12) {
        doc.read_moji_file();
    } else if (pick < 12 && pick != 9) {
        doc.read_side_file(pick + 1);
    }
    // every stored list path resolves inside the model folder
    for (int s = 1; s <= doc.m_member_sheet.held(); ++s) {
        const auto resolved =
            resolve_in_folder(folder, doc.m_member_sheet[s].list_file).lexically_normal();
        const auto relative = resolved.lexically_relative(folder.lexically_normal());
        if (resolved != folder.lexically_normal() &&
            (relative.empty() || *relative.begin() == ".."))
            __builtin_trap();
    }
    for (int kind = 1; kind <= 4; ++kind) doc.build_sheet_membership(kind);
    doc.count_printable_sheets();
    doc.read_side_file(10);  // the fuzzed "_pt.txt" when pick is 9, else the rebuilt tables
    doc.build_print_jobs();
    doc.build_sheet_jobs();
    doc.m_loaded = 1;
    draw_every_sheet(doc, {0, 1, 2, 3, 4, 5, 6, 7, 8}, !names_infinity(bytes));
    for (int kind = 1; kind <= 12; ++kind) doc.write_side_file(kind);
    return 0;
}
