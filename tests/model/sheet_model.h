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
        doc.m_node.resize(1);
        doc.m_member.resize(1);
        doc.m_truss.resize(1);
        doc.m_wall.resize(1);
        doc.m_section.resize(1);
        doc.m_material.resize(1);
        doc.m_case_name = {""};
    }

    void node(int number, double x, double y, double z) {
        node_data n;
        n.number = number;
        n.coord[0] = x;
        n.coord[1] = y;
        n.coord[2] = z;
        doc.m_node.push_back(n);
        doc.m_node_count = static_cast<int>(doc.m_node.size()) - 1;
    }
    void member(int number, int node_i, int node_j, const std::string& symbol = "g120") {
        member_data m;
        m.number = number;
        m.node_i = node_i;
        m.node_j = node_j;
        m.symbol = symbol;
        doc.m_member.push_back(m);
        doc.m_member_count = static_cast<int>(doc.m_member.size()) - 1;
    }
    void truss(int number, int node_i, int node_j) {
        truss_data t;
        t.number = number;
        t.node_i = node_i;
        t.node_j = node_j;
        doc.m_truss.push_back(t);
        doc.m_truss_count = static_cast<int>(doc.m_truss.size()) - 1;
    }
    void wall(int number, int c1, int c2, int c3, int c4) {
        wall_data w;
        w.number = number;
        w.corner[0] = c1;
        w.corner[1] = c2;
        w.corner[2] = c3;
        w.corner[3] = c4;
        doc.m_wall.push_back(w);
        doc.m_wall_count = static_cast<int>(doc.m_wall.size()) - 1;
    }
    void section(const std::string& symbol) {
        section_data s;
        s.symbol = symbol;
        doc.m_section.push_back(s);
        doc.m_section_count = static_cast<int>(doc.m_section.size()) - 1;
    }
    void material(int key) {
        property_row row;
        row.key = key;
        doc.m_material.push_back(row);
        doc.m_material_count = static_cast<int>(doc.m_material.size()) - 1;
    }
    void cases(const std::vector<std::string>& names) {
        doc.m_case_name = {""};
        doc.m_case_name.insert(doc.m_case_name.end(), names.begin(), names.end());
        doc.m_case_name.push_back("短期最大");
        doc.m_case_count = static_cast<int>(names.size());
    }
    void xline(const std::string& name, double coord, int print_flag = 0, int sheet_type = 0) {
        add_line(doc.m_xline, doc.m_xline_count, name, coord, coord, print_flag, sheet_type);
    }
    void yline(const std::string& name, double coord, int print_flag = 0, int sheet_type = 0) {
        add_line(doc.m_yline, doc.m_yline_count, name, coord, coord, print_flag, sheet_type);
    }
    void floor(const std::string& name, double low, double high, int print_flag = 0) {
        add_line(doc.m_floor, doc.m_floor_count, name, low, high, print_flag, 0);
    }
    void sheet(const std::string& name, const std::string& list_file, int direction,
               double angle = 0, int print_flag = 0, int path_family = 0) {
        if (doc.m_member_sheet.empty()) doc.m_member_sheet.resize(1);
        member_sheet s;
        s.name = name;
        s.list_file = list_file;
        s.direction = direction;
        s.angle = angle;
        s.print_flag = print_flag;
        s.path_family = path_family;
        doc.m_member_sheet.push_back(s);
        doc.m_member_sheet_count = static_cast<int>(doc.m_member_sheet.size()) - 1;
    }
    void done() { doc.index_model(); }

    std::filesystem::path side(const std::string& suffix) const {
        return folder.path() / ("house" + suffix);
    }
    // Writes a file in the model's folder from UTF-8 text with LF line ends (stored CP932, CR LF).
    void write(const std::string& name, const std::string& text) const {
        write_file_bytes(folder.path() / name, utf8_to_cp932(replace_all(text, "\n", "\r\n")));
    }
    // A file of the model's folder as UTF-8 text with LF line ends ("" when missing).
    std::string read(const std::string& name) const {
        const auto bytes = read_file_bytes(folder.path() / name);
        return replace_all(cp932_to_utf8(bytes.value_or("")), "\r\n", "\n");
    }

private:
    static void add_line(std::vector<grid_line>& table, int& count, const std::string& name,
                         double low, double high, int print_flag, int sheet_type) {
        if (table.empty()) table.resize(1);
        grid_line line;
        line.name = name;
        line.coord = low;
        line.coord_high = high;
        line.print_flag = print_flag;
        line.sheet_type = sheet_type;
        table.push_back(line);
        count = static_cast<int>(table.size()) - 1;
    }
};
