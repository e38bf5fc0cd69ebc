// The nineteen calculation and output settings of "_moji.txt", lines 1..19 in this order
// (model/moji_settings.cpp).
#pragma once

#include <array>

struct moji_setting_fields {
    int m_size_node = 0;
    int m_size_member = 0;
    int m_size_force = 0;
    int m_size_reaction = 0;
    int m_size_ratio = 0;
    int m_moment_scale = 0;
    int m_size_section = 0;
    int m_size_displacement = 0;
    int m_size_anchor = 0;
    int m_joint_kind = 0;
    int m_abbreviated = 0;
    int m_joint_check = 0;
    int m_ecc_method = 0;
    int m_char_design = 0;
    int m_bend_compression = 0;
    int m_drift_limit = 0;
    int m_show_node_coords = 0;
    int m_short_display = 0;
    int m_hide_dc = 0;

    // The nineteen values as one array; entry i - 1 is line i.
    using moji_values = std::array<int, 19>;
    // The values a missing file stands for: lines 1 to 9 17, line 16 150, the others 0.
    static moji_values moji_defaults();
    moji_values moji_settings() const;
    void set_moji_settings(const moji_values& values);
};
