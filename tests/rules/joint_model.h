// A small hand-built model for the joint rule tests: nodes, members with per-case end
// forces, walls, load cases by name, and a model path in a temporary folder.
#pragma once

#include <string>
#include <vector>

#include "model/document.h"
#include "support/temp_folder.h"

struct joint_model {
    temp_folder folder;
    CveskplotDoc doc;

    // Load case names 1..n (the pseudo-case "短期最大" is appended).
    explicit joint_model(std::vector<std::string> cases = {"長期", "中期", "地震EX"}) {
        doc.m_ext = "dat";
        doc.m_file_name = "house.dat";
        doc.m_folder = folder.path();
        doc.m_path = folder.path() / "house.dat";
        doc.m_node.resize_held(0);
        doc.m_member.resize_held(0);
        doc.m_case_name = {""};
        for (const std::string& name : cases) doc.m_case_name.push_back(name);
        doc.m_case_name.push_back("短期最大");
        doc.m_case_count = static_cast<int>(cases.size());
        doc.m_node[0].alloc_case_arrays(doc.m_case_count + 1);
        doc.m_member[0].alloc_case_arrays(doc.m_case_count + 1);
    }

    int node(int number, double x, double y, double z) {
        node_data n;
        n.number = number;
        n.coord[0] = x;
        n.coord[1] = y;
        n.coord[2] = z;
        n.alloc_case_arrays(doc.m_case_count + 1);
        doc.m_node.push_back(n);
        doc.m_node.set_count(doc.m_node.held());
        doc.index_model();
        return doc.m_node.count();
    }

    // A member with all six end codes 1 unless given.
    int member(int number, int node_i, int node_j, const std::string& symbol,
               std::vector<int> codes = {1, 1, 1, 1, 1, 1}) {
        member_data m;
        m.number = number;
        m.node_i = node_i;
        m.node_j = node_j;
        m.symbol = symbol;
        for (int k = 0; k < 6; ++k) m.end_code[k] = codes[k];
        m.alloc_case_arrays(doc.m_case_count + 1);
        doc.m_member.push_back(m);
        doc.m_member.set_count(doc.m_member.held());
        doc.index_model();
        return doc.m_member.count();
    }

    member_data& at(int index) { return doc.m_member[index]; }

    int wall(int number, std::vector<int> corners, const std::string& spec) {
        if (doc.m_wall.entries().empty()) doc.m_wall.resize_held(0);
        wall_data w;
        w.number = number;
        for (int c = 0; c < 4; ++c) w.corner[c] = corners[c];
        w.spec = spec;
        doc.m_wall.push_back(w);
        doc.m_wall.set_count(doc.m_wall.held());
        doc.index_model();
        return doc.m_wall.count();
    }

    // Sets one end force of a member in one case (case_force index from member_force).
    void force(int member_index, int load_case, int which, double value) {
        doc.m_member[member_index].case_force[which][load_case] = value;
    }

    // Tension part of the axial force at one end (0 = i, 1 = j) in one case.
    void tension(int member_index, int end, int load_case, double value) {
        doc.m_member[member_index].axial_part[2 + end][load_case] = value;
    }
    void compression(int member_index, int end, int load_case, double value) {
        doc.m_member[member_index].axial_part[end][load_case] = value;
    }
    void joint(int member_index, int end, const std::string& code, double length, double count,
               int angle = 0) {
        member_data& m = doc.m_member[member_index];
        m.joint_type[end] = code;
        m.joint_length[end] = length;
        m.joint_count[end] = count;
        m.joint_angle[end] = angle;
    }
};
