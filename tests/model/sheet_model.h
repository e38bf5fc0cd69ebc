// A small model built by hand in a temporary folder, for the side-file, sheet and
// print-table tests: nodes, members, trusses, walls, sections and materials are added
// one by one and indexed at the end.
#pragma once

#include <string>
#include <vector>

#include "model/document.h"
#include "model_fixture.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/temp_folder.h"

// Builds a document in memory, record by record, without loading a model file: the adders fill one
// plain record, append it to its one-based table in doc and raise that table's count to match. The
// constructor ties doc to the fake frame and to a file name in the temporary folder, but writes no
// file there. Tests call done() once their nodes and elements are in, and then exchange side files
// with the document's code through write(), read() and side().
struct sheet_model {
    temp_folder folder;
    CveskplotDoc doc;
    fake_frame frame;

    sheet_model() {
        doc.m_frame = &frame;
        doc.m_ext = "dat";
        doc.m_file_name = "house.dat";
        doc.m_folder = folder.path();
        doc.m_path = folder.path() / "house.dat";
        // Starts the table with no records, so that the first one pushed becomes record 1.
        doc.m_node.resize_held(0);
        doc.m_member.resize_held(0);
        doc.m_truss.resize_held(0);
        doc.m_wall.resize_held(0);
        doc.m_section.resize_held(0);
        doc.m_material.resize_held(0);
        // Index 0 is a placeholder, because cases are numbered from 1.
        doc.m_case_name = {""};
    }

    void node(int number, double x, double y, double z) {
        node_data n;
        n.number = number;
        n.coord[0] = x;
        n.coord[1] = y;
        n.coord[2] = z;
        doc.m_node.push_back(n);
        doc.m_node.set_count(doc.m_node.held());
    }
    // The ends are node numbers, not table indices: a node numbered 20 is given as 20 even if it
    // is record 2. The length is not worked out here; result_model::prepare does that.
    void member(int number, int node_i, int node_j, const std::string& symbol = "g120") {
        member_data m;
        m.number = number;
        m.node_i = node_i;
        m.node_j = node_j;
        m.symbol = symbol;
        doc.m_member.push_back(m);
        doc.m_member.set_count(doc.m_member.held());
    }
    void truss(int number, int node_i, int node_j) {
        truss_data t;
        t.number = number;
        t.node_i = node_i;
        t.node_j = node_j;
        doc.m_truss.push_back(t);
        doc.m_truss.set_count(doc.m_truss.held());
    }
    void wall(int number, int c1, int c2, int c3, int c4) {
        wall_data w;
        w.number = number;
        w.corner[0] = c1;
        w.corner[1] = c2;
        w.corner[2] = c3;
        w.corner[3] = c4;
        doc.m_wall.push_back(w);
        doc.m_wall.set_count(doc.m_wall.held());
    }
    void section(const std::string& symbol) {
        section_data s;
        s.symbol = symbol;
        doc.m_section.push_back(s);
        doc.m_section.set_count(doc.m_section.held());
    }
    void material(int key) {
        property_row row;
        row.key = key;
        doc.m_material.push_back(row);
        doc.m_material.set_count(doc.m_material.held());
    }
    // Names sit at 1 to m_case_count, and one extra name follows that the count leaves out. With
    // two names given, they are entries 1 and 2, "短期最大" is entry 3 and m_case_count is 2.
    void cases(const std::vector<std::string>& names) {
        doc.m_case_name = {""};
        doc.m_case_name.insert(doc.m_case_name.end(), names.begin(), names.end());
        doc.m_case_name.push_back("短期最大");
        doc.m_case_count = static_cast<int>(names.size());
    }
    void xline(const std::string& name, double coord, int print_flag = 0, int sheet_type = 0) {
        add_line(doc.m_xline, name, coord, coord, print_flag, sheet_type);
    }
    void yline(const std::string& name, double coord, int print_flag = 0, int sheet_type = 0) {
        add_line(doc.m_yline, name, coord, coord, print_flag, sheet_type);
    }
    // Unlike an X or Y line, which stores one coordinate as both bounds, a floor covers a range
    // from low to high.
    void floor(const std::string& name, double low, double high, int print_flag = 0) {
        add_line(doc.m_floor, name, low, high, print_flag, 0);
    }
    void sheet(const std::string& name, const std::string& list_file, int direction,
               double angle = 0, int print_flag = 0, int path_family = 0) {
        if (doc.m_member_sheet.entries().empty()) doc.m_member_sheet.resize_held(0);
        member_sheet s;
        s.name = name;
        s.list_file = list_file;
        s.direction = direction;
        s.angle = angle;
        s.print_flag = print_flag;
        s.path_family = path_family;
        doc.m_member_sheet.push_back(s);
        doc.m_member_sheet.set_count(doc.m_member_sheet.held());
    }
    // Nodes and elements belong before this call; grid lines and sheets may also be added after
    // it.
    void done() { doc.index_model(); }

    // The stem has to match the file name set in the constructor: "_moji.txt" gives house_moji.txt
    // in the model's folder.
    std::filesystem::path side(const std::string& suffix) const {
        return folder.path() / ("house" + suffix);
    }
    // Writes a file in the model's folder from UTF-8 text with LF line ends (stored CP932, CR LF).
    void write(const std::string& name, const std::string& text) const {
        // The text must come with bare LF, since an existing CR LF would turn into CR CR LF.
        write_file_bytes(folder.path() / name, utf8_to_cp932(replace_all(text, "\n", "\r\n")));
    }
    // A file of the model's folder as UTF-8 text with LF line ends ("" when missing).
    std::string read(const std::string& name) const {
        // An empty file also reads as "", so a test that has to tell it from a missing one checks
        // the path from side().
        const auto bytes = read_file_bytes(folder.path() / name);
        return replace_all(cp932_to_utf8(bytes.value_or("")), "\r\n", "\n");
    }

private:
    static void add_line(one_based_table<grid_line>& table, const std::string& name, double low,
                         double high, int print_flag, int sheet_type) {
        // The constructor does not set up the line tables, so the first line added to each one
        // does it here.
        if (table.entries().empty()) table.resize_held(0);
        grid_line line;
        line.name = name;
        line.coord = low;
        line.coord_high = high;
        line.print_flag = print_flag;
        line.sheet_type = sheet_type;
        table.push_back(line);
        table.set_count(table.held());
    }
};
