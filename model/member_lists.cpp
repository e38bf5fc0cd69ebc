// Member-list files written from picked nodes: a node-path file "<name>.mem" in the
// model's folder, or X or Y grid lines at the picked nodes. (The reader is the sheet
// membership builder.)
#include <algorithm>
#include <string>
#include <vector>

#include "model/document.h"
#include "platform/files.h"
#include "platform/text.h"
#include "platform/ui.h"

namespace {

int picked_node(const std::vector<int>& node_numbers, int d) {
    return d >= 0 && d < static_cast<int>(node_numbers.size()) ? node_numbers[d] : 0;
}

}  // namespace

bool CveskplotDoc::save_picked_nodes(int count, const std::vector<int>& node_numbers,
                                     std::string& text) {
    const int picked = std::max(count - 1, 0);
    const bool x_lines = text == "x" || text == "X";
    if (x_lines || text == "y" || text == "Y") {
        const int kind = x_lines ? 1 : 2;
        alloc_sheet_table(picked + 1, kind - 1);
        one_based_table<grid_line>& table = x_lines ? m_xline : m_yline;
        for (int d = 1; d <= picked; ++d) {
            table[d].name = (x_lines ? "X" : "Y") + std::to_string(d);
            table[d].coord = node_coordinate(kind, picked_node(node_numbers, d));
        }
        (x_lines ? m_xline : m_yline).set_count(picked);
        fill_selector_combo(kind);
        const bool written = write_side_file(kind);
        build_sheet_membership(kind);
        text = x_lines ? "X通り" : "Y通り";
        return written;
    }
    // a name typed by the user must be a plain file name inside the model's folder
    if (!is_plain_file_name(text)) {
        message_box("FilleOpenErr", MB_OK);
        return false;
    }
    const fs::path path = m_folder / utf8_to_path(text + ".mem");
    text = path_to_utf8(path);
    std::vector<std::string> lines{"", strprintf("%d", picked)};
    for (int d = 1; d <= picked; ++d)
        lines.push_back(strprintf("%d", picked_node(node_numbers, d)));
    if (!write_text_lines(path, lines)) {
        message_box("FilleOpenErr", MB_OK);
        return false;
    }
    return true;
}
