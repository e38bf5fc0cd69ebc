// The table of sheet types.
#include "view/sheet_types.h"

namespace {

// The four paper settings the rows share. A row's paper orientation can differ from its sheet's
// shape: type 5 is an upright 2970 x 4200 sheet made of two landscape a4 pages, one above the
// other, 2 x 2100 = 4200 high.
constexpr page_setup a4_landscape{paper_size::a4, page_orientation::landscape};
constexpr page_setup a4_portrait{paper_size::a4, page_orientation::portrait};
constexpr page_setup a3_landscape{paper_size::a3, page_orientation::landscape};
constexpr page_setup a3_portrait{paper_size::a3, page_orientation::portrait};

// type, sheet width and height, paper, pages across and down, page width and height,
// left and top margins, masked
const sheet_type_info sheet_types[] = {
    {0, 2970, 2100, true, a4_landscape, 1, 1, 2970, 2100, 150, 200, false},
    {1, 2100, 2970, true, a4_portrait, 1, 1, 2100, 2970, 250, 200, false},
    {2, 4200, 2970, true, a3_landscape, 1, 1, 4200, 2970, 250, 200, false},
    {3, 2970, 4200, true, a3_portrait, 1, 1, 2970, 4200, 150, 200, false},
    {4, 5940, 2100, true, a4_landscape, 2, 1, 2970, 2100, 250, 200, true},
    {5, 2970, 4200, true, a4_landscape, 1, 2, 2970, 2100, 250, 200, true},
    {6, 8400, 2970, true, a3_landscape, 2, 1, 4200, 2970, 250, 200, true},
    {7, 2100, 1485, true, a4_portrait, 1, 1, 2100, 1485, 250, 200, false},
    {8, 4200, 2970, true, a4_portrait, 2, 1, 2100, 2970, 250, 200, true},
    {9, 4200, 5940, true, a4_portrait, 2, 2, 2100, 2970, 250, 200, true},
    {10, 5940, 4200, true, a4_landscape, 2, 2, 2970, 2100, 150, 200, true},
    {11, 8910, 2100, true, a4_landscape, 3, 1, 2970, 2100, 150, 200, false},
    {12, 11880, 2100, true, a4_landscape, 4, 1, 2970, 2100, 150, 200, false},
    {13, 2100, 5940, true, a4_portrait, 1, 2, 2100, 2970, 150, 200, true},
    {77, 2100, 2970, false, a4_portrait, 1, 1, 2100, 2970, 150, 1685, false},
};

// Holds the member defaults: type -1, which no row uses, zero width and height, one page and no
// paper.
const sheet_type_info unknown_type{};

}  // namespace

// The result refers to a constant with static lifetime, so callers may keep the reference.
const sheet_type_info& sheet_type_of(int sheet_type) {
    // Searched by value because a type is not a position: 77 sits in the fifteenth row.
    for (const sheet_type_info& row : sheet_types)
        if (row.type == sheet_type) return row;
    // Sizes computed from this row come out as 0 at any zoom.
    return unknown_type;
}
