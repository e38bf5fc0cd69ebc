// What a sheet_type means, in one table: the size of the whole sheet, the paper it is
// printed on, how many paper pages it spans (across and down), the size of one paper page
// (where a multi-page sheet puts its frame when printed), its left and top margins and
// whether its margins are masked when printed. Type 77 is the lower half of a type-7 pair.
#pragma once

#include "platform/print.h"

struct sheet_type_info {
    int type = -1;
    int width = 0;  // the whole sheet at zoom 1 (0.1 mm)
    int height = 0;
    bool has_paper = false;  // false: batch printing keeps the paper it had
    page_setup paper{};
    int across = 1;  // paper pages across and down; pages = across x down
    int down = 1;
    int page_width = 0;  // one paper page at zoom 1
    int page_height = 0;
    int margin_left = 150;
    int margin_top = 200;
    bool masked = false;  // margins masked when printed

    int pages() const { return across * down; }
};

// The row of a sheet_type; an unknown type gets a row of zero size on one page.
const sheet_type_info& sheet_type_of(int sheet_type);
