// The joint tests' hand-built model with what the stress check, the N-value method and the
// joint initialisation also need: placed members, sections, materials, supports.
#pragma once

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "joint_model.h"
#include "rules/open_model.h"
#include "support/sample_house.h"
#include "support/ui_script.h"

struct stress_model : joint_model {
    using joint_model::joint_model;

    // A member between two nodes with its length and element geometry, as the loader gives.
    int placed(int number, int node_i, int node_j, const std::string& symbol,
               std::vector<int> codes = {1, 1, 1, 1, 1, 1}) {
        const int index = member(number, node_i, node_j, symbol, codes);
        const int a = doc.find_node(node_i), b = doc.find_node(node_j);
        double sum = 0.0;
        for (int axis = 0; axis < 3; ++axis) {
            const double d = doc.m_node[b].coord[axis] - doc.m_node[a].coord[axis];
            sum += d * d;
        }
        doc.m_member[index].length = std::sqrt(sum);
        doc.set_element_geometry(index, 1);
        return index;
    }

    // A section of two dimensions (shape 1), or of five values when both are 0.
    int section(const std::string& symbol, int material, double width, double depth,
                std::vector<double> values = {}) {
        if (doc.m_section.entries().empty()) doc.m_section.resize_held(0);
        section_data s;
        s.symbol = symbol;
        s.material = material;
        s.shape = width != 0.0 || depth != 0.0 ? 1 : 0;
        s.dim[0] = width;
        s.dim[1] = depth;
        for (std::size_t k = 0; k < values.size() && k < 5; ++k) s.value[k] = values[k];
        doc.m_section.push_back(s);
        doc.m_section.set_count(doc.m_section.held());
        doc.index_model();
        return doc.m_section.count();
    }

    void material(int key, double fc, double ft, double fb, double fs) {
        if (doc.m_material.entries().empty()) doc.m_material.resize_held(0);
        property_row row;
        row.key = key;
        row.strength[0] = fc, row.strength[1] = ft, row.strength[2] = fb, row.strength[3] = fs;
        doc.m_material.push_back(row);
        doc.m_material.set_count(doc.m_material.held());
        doc.index_model();
    }

    // Supported nodes of load case 1 (calculation group 1).
    void supports(const std::vector<int>& node_numbers) {
        doc.m_group_count = 1;
        doc.m_case_group.assign(doc.m_case_count + 1, 1);
        doc.m_support.assign(2, one_based_table<support_data>());  // counted, no rows held
        doc.m_support[1].set_count(static_cast<int>(node_numbers.size()));
        doc.m_reaction.assign(doc.m_case_count + 1, reaction_list(1));
        for (int number : node_numbers) {
            reaction_data r;
            r.node = number;
            doc.m_reaction[1].push_back(r);
        }
    }

    void restraint_heights(const std::vector<double>& heights) {
        doc.alloc_side_table(static_cast<int>(heights.size()) + 1, 2);
        for (std::size_t i = 0; i < heights.size(); ++i) doc.m_fl[i + 1].height = heights[i];
        doc.m_fl.set_count(static_cast<int>(heights.size()));
    }
};

// The sample house copied into a temporary folder (results after the model) and opened.
struct opened_house {
    sample_house sample;
    const temp_folder& folder = sample.folder;
    CveskplotDoc doc;
    bool loaded = false;
    opened_house() {
        scripted_ui ui;  // answers any message of the load
        loaded = open_model(doc, sample.model);
        doc.m_loaded = loaded ? 1 : 0;
    }
    std::filesystem::path ank() const { return folder.path() / "house_ank.txt"; }
    std::filesystem::path bak() const { return folder.path() / "house_ank.bak"; }
};
