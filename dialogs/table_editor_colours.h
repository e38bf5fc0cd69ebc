// Colours and check mode shared by the table editor's filling and its joint row check.
#pragma once

#include <cstdint>

#include "platform/qt/flex_grid.h"

class CveskplotDoc;

constexpr std::uint32_t colour_red = flex_rgb(255, 60, 60);
constexpr std::uint32_t colour_grey = flex_rgb(190, 190, 190);
constexpr std::uint32_t colour_light = flex_rgb(230, 230, 230);
constexpr std::uint32_t colour_white = flex_rgb(255, 255, 255);

// The check mode of judge_member_joints: 2 when m_joint_check is 2 or 3, else 1.
int joint_check_mode(const CveskplotDoc& doc);
// Colour of a trial ratio: red at 1.0 or more, then orange, yellow and blue above 0.92,
// 0.85 and 0.8; `below` otherwise.
std::uint32_t trial_ratio_colour(double ratio, std::uint32_t below);
// Verdict of a joint ratio in the row check: "" for exactly 0, "NG" at 1.0 or more, else "OK".
const char* row_check_verdict(double ratio);
