// Shared pieces of the DXF tests: a small hand-built model (nodes, members, sections,
// materials, supports), a writer whose file lies in a temporary folder, and the file read
// back as group-code pairs grouped into entities.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dxf/joint_drawing.h"
#include "dxf/section_drawing.h"
#include "model/document.h"
#include "platform/files.h"
#include "platform/text.h"
#include "rules/joint_model.h"
#include "support/temp_folder.h"

// A model with sections and materials besides the joint model's nodes and members.
struct dxf_model : joint_model {
    dxf_model() {
        doc.m_section.resize_held(0);
        doc.m_material.resize_held(0);
        doc.m_support.resize(2);
        doc.m_support[1].resize_held(0);
        doc.m_group_count = 1;
    }

    int section(const std::string& symbol, double width, double depth, int material = 0) {
        section_data s;
        s.symbol = symbol;
        s.dim[0] = width;
        s.dim[1] = depth;
        s.shape = 1;
        s.material = material;
        doc.m_section.push_back(s);
        doc.m_section.set_count(doc.m_section.held());
        doc.index_model();
        return doc.m_section.count();
    }

    void material(int number, const std::string& name) {
        property_row row;
        row.key = number;
        row.name = name;
        doc.m_material.push_back(row);
        doc.m_material.set_count(doc.m_material.held());
        doc.index_model();
    }

    // A supported node of calculation group 1, with its reaction under load case 1.
    void support(int node_number) {
        support_data s;
        s.node = node_number;
        doc.m_support[1].push_back(s);
        doc.m_support[1].set_count(doc.m_support[1].held());
        if (doc.m_case_group.size() < 2) doc.m_case_group.assign(doc.m_case_count + 1, 1);
        if (doc.m_reaction.size() < 2)
            doc.m_reaction.assign(doc.m_case_count + 1, reaction_list(1));
        reaction_data r;
        r.node = node_number;
        doc.m_reaction[1].push_back(r);
    }

    // A member with its plan and slope angles computed from its nodes.
    int frame_member(int number, int node_i, int node_j, const std::string& symbol,
                     std::vector<int> codes = {1, 1, 1, 1, 1, 1}) {
        const int index = member(number, node_i, node_j, symbol, codes);
        doc.set_element_geometry(index, 1);
        return index;
    }

    node_data& node_at(int number) { return doc.m_node[doc.find_node(number)]; }

    // A grid line of kind 1 (X), 2 (Y) or 3 (a floor level at one height).
    void grid(int kind, const std::string& name, double coord, int print_flag = 0) {
        auto& table = kind == 1 ? doc.m_xline : kind == 2 ? doc.m_yline : doc.m_floor;
        if (table.entries().empty()) table.resize_held(0);
        grid_line line;
        line.name = name;
        line.coord = line.coord_high = coord;
        line.print_flag = print_flag;
        table.push_back(line);
        table.set_count(table.held());
    }

    // A member-file sheet whose list file (in the model's folder) holds `entries`: "1,n"
    // for member n, or node numbers on a node path (direction 3).
    void member_file_sheet(const std::string& name, int direction, double angle, int family,
                           const std::vector<std::string>& entries) {
        if (doc.m_member_sheet.entries().empty()) doc.m_member_sheet.resize_held(0);
        const std::string file = name + ".mem";
        std::vector<std::string> lines = {"list", std::to_string(entries.size())};
        lines.insert(lines.end(), entries.begin(), entries.end());
        EXPECT_TRUE(write_text_lines(folder.path() / file, lines));
        member_sheet sheet;
        sheet.name = name;
        sheet.list_file = file;
        sheet.direction = direction;
        sheet.angle = angle;
        sheet.path_family = family;
        doc.m_member_sheet.push_back(sheet);
        doc.m_member_sheet.set_count(doc.m_member_sheet.held());
    }

    // The sheet membership of every kind, as after a load.
    void build_sheets() {
        for (int kind = 1; kind <= 4; ++kind) doc.build_sheet_membership(kind);
    }
};

// One entity (or other item starting with group 0) of a DXF file: its pairs in order.
struct dxf_item {
    std::vector<std::pair<std::string, std::string>> pairs;  // code line as written, value

    const std::string& type() const { return pairs.front().second; }
    // The value of the first group with that code (trimmed code text), "" when absent.
    std::string value(int code) const {
        for (const auto& [c, v] : pairs) {
            if (trim(c) == std::to_string(code)) return v;
        }
        return "";
    }
    double number(int code) const { return to_double(value(code)); }
    bool has(int code) const {
        for (const auto& [c, v] : pairs) {
            if (trim(c) == std::to_string(code)) return true;
        }
        return false;
    }
};

// A LINE entity as numbers.
struct dxf_line {
    int layer = 0, colour = 0;
    std::string line_type;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// A writer whose file is read back when the test asks for it, with a section drawing that
// writes to it.
struct written_dxf {
    temp_folder folder;
    Cdxf_writer writer;
    dxf_section_drawing section;  // the drawing routines, writing to the file
    fs::path path;
    bool closed = false;
    bool committed = false;

    explicit written_dxf(CveskplotDoc& doc)
        : section(writer, doc, dxf_options{}), path(folder.path() / "drawing.dxf") {
        EXPECT_TRUE(writer.open(path));
    }

    // The bytes of the file once closed.
    std::string bytes() {
        if (!closed) {
            committed = writer.close();
            closed = true;
        }
        return read_file_bytes(path).value_or("");
    }

    // The lines of the file (CP932 decoded); every line must end in CR LF.
    std::vector<std::string> lines() {
        const std::string all = bytes();
        std::vector<std::string> result;
        std::size_t start = 0;
        while (start < all.size()) {
            const std::size_t end = all.find("\r\n", start);
            if (end == std::string::npos) {
                ADD_FAILURE() << "line without CR LF at byte " << start;
                break;
            }
            const std::string line = all.substr(start, end - start);
            EXPECT_EQ(line.find('\n'), std::string::npos);
            result.push_back(cp932_to_utf8(line));
            start = end + 2;
        }
        return result;
    }

    std::vector<dxf_item> items() {
        const std::vector<std::string> all = lines();
        std::vector<dxf_item> result;
        EXPECT_EQ(all.size() % 2, 0u);
        for (std::size_t k = 0; k + 1 < all.size(); k += 2) {
            if (trim(all[k]) == "0") result.emplace_back();
            if (result.empty()) {
                ADD_FAILURE() << "pair before the first group 0";
                return result;
            }
            result.back().pairs.emplace_back(all[k], all[k + 1]);
        }
        return result;
    }

    std::vector<dxf_line> line_entities() {
        std::vector<dxf_line> result;
        for (const dxf_item& item : items()) {
            if (item.type() != "LINE") continue;
            result.push_back({to_int(item.value(8)), to_int(item.value(62)), item.value(6),
                              item.number(10), item.number(20), item.number(11), item.number(21)});
        }
        return result;
    }
};

// A section drawing whose writer has no file, for the routines that compute rather than write.
struct section_routines {
    Cdxf_writer writer;
    dxf_section_drawing section;
    explicit section_routines(CveskplotDoc& doc) : section(writer, doc, dxf_options{}) {}
};

// The pairs of an item as "code|value" texts, for whole-record comparisons.
inline std::vector<std::string> pair_texts(const dxf_item& item) {
    std::vector<std::string> result;
    for (const auto& [c, v] : item.pairs) result.push_back(c + "|" + v);
    return result;
}

inline std::string describe(const dxf_line& l) {
    return strprintf("layer %d %s colour %d (%.3f, %.3f)-(%.3f, %.3f)", l.layer,
                     l.line_type.c_str(), l.colour, l.x1, l.y1, l.x2, l.y2);
}

// The line matches the expected style and ends (within 0.001 mm, in the given direction).
inline bool same_line(const dxf_line& l, int layer, const char* type, int colour, double x1,
                      double y1, double x2, double y2) {
    auto near = [](double a, double b) { return std::fabs(a - b) < 1e-3; };
    return l.layer == layer && l.line_type == type && l.colour == colour && near(l.x1, x1) &&
           near(l.y1, y1) && near(l.x2, x2) && near(l.y2, y2);
}
