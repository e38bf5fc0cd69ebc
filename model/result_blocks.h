// What one result block leaves that is not its load case's alone (model/result_blocks.cpp):
// kept apart while the blocks run side by side, applied in the steps' order afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/document.h"

// The key of a qel member's end nodes i and j, in this order (CveskplotDoc::m_member_of_ends).
inline std::int64_t member_end_pair(int node_i, int node_j) {
    return (static_cast<std::int64_t>(static_cast<std::uint32_t>(node_i)) << 32) |
           static_cast<std::uint32_t>(node_j);
}

struct CveskplotDoc::result_block_output {
    // ---- given to the block
    // The gr and floor steps of a load case other than 1 wait until every block has run:
    // they read what load case 1 sets, and load case 1 runs in a task of its own.
    bool case_one_runs_apart = false;
    // Every wall's capacity as its first result line sets it (the walls' sizes are set when
    // the blocks have run).
    const std::vector<double>* wall_capacity = nullptr;
    // The node indexes of every member's ends i and j (find_node), at 2m and 2m + 1.
    const std::vector<int>* member_end_nodes = nullptr;

    // ---- left by the block, in the order the block made them
    struct event {
        std::string warning;     // a warning, or
        int unmatched_pair = 0;  // a qel member pair (1-based) that matched no member
    };
    std::vector<event> events;
    bool any_result = false;  // a result line reached a record
    struct drift {
        int member = 0, axis = 0, value = 0;
    };
    std::vector<drift> drifts;          // member_data::drift_inverse, in the order set
    std::vector<int> waiting_members;   // members whose gr or floor step waits for case 1
    std::vector<int> walls;             // walls reached, whose sizes are then set
};
