// Support symbols at the supported nodes of a sheet: the node's support in the current
// load case's calculation group, the symbol its restraint codes give on the plane, and the
// strokes of each symbol.
#include <algorithm>
#include <vector>

#include "model/document.h"
#include "model/table_rows.h"
#include "view/primitives.h"
#include "view/view.h"

// Finds the support of one node and draws its symbol around the node's sheet point. The stress
// state selects a calculation group, the group's support rows are searched for the node's number,
// and support_kind turns the six restraint codes and the plane into a symbol code.
// draw_support_symbol then composes that symbol from the strokes of symbol_pen. A node without a
// support row, or an index outside its table, draws nothing.
void CveskplotView::draw_support(canvas& dc, int plane, int x, int y, int node_index) {
    const CveskplotDoc& doc = *m_document;
    if (!doc.m_node.holds(node_index)) return;
    // A state above the case count shows the supports of load case 1: with 5 cases, state 6
    // becomes 1.
    const int state = m_stress_state > doc.m_case_count ? 1 : m_stress_state;
    if (state < 0 || state >= static_cast<int>(doc.m_case_group.size())) return;
    const int group = doc.m_case_group[state];
    if (!in_range(doc.m_support, group)) return;
    const one_based_table<support_data>& supports = doc.m_support[group];
    const int count = supports.rows();
    const int number = doc.m_node[node_index].number;
    for (int s = 1; s <= count; ++s) {
        // Rows refer to a node by its number, not by its index in m_node. The first match ends the
        // search, so a second row for the same node is not drawn.
        if (supports[s].node != number) continue;
        const int* c = supports[s].code;
        draw_support_symbol(dc, x, y, support_kind(plane, c[0], c[1], c[2], c[3], c[4], c[5]));
        return;
    }
}

int support_kind(int plane, int tx, int ty, int tz, int rx, int ry, int rz) {
    // Tested before the plane, so a fully fixed node gives 4 even where the plane is out of range.
    if (tx == 1 && ty == 1 && tz == 1 && rx == 1 && ry == 1 && rz == 1) return 4;
    if (plane < 1 || plane > 4) return 0;
    if (plane != 3) {
        // Plane 1 has y as its horizontal direction, planes 2 and 4 have x. o is the translation
        // out of the plane and r the rotation about that same axis.
        const int h = plane == 1 ? ty : tx;
        const int v = tz;
        const int o = plane == 1 ? tx : ty;
        const int r = plane == 1 ? rx : ry;
        if (r == 2) return 5;
        // Keeps both table indices within 0..2.
        if (h < 0 || h > 2 || v < 0 || v > 2) return 5;
        // Row h, column v: h 2 with v 0 gives 8. The 0 in the middle is not read, since the next
        // line returns for h 1 with v 1.
        static constexpr int by_h_v[3][3] = {{5, 2, 7}, {5, 0, 10}, {8, 11, 9}};
        if (h == 1 && v == 1) return o == 1 ? 1 : 3;
        return by_h_v[h][v];
    }
    if (rz == 2) return 5;
    if (tx < 0 || tx > 2 || ty < 0 || ty > 2 || tz < 0 || tz > 2) return 5;
    static constexpr int by_xy_z[9][3] = {
        {5, 6, 7}, {2, 2, 2},   {7, 5, 5},    // tx 0: ty 0, 1, 2
        {6, 3, 6}, {3, 1, 3},   {10, 10, 6},  // tx 1
        {8, 5, 5}, {11, 11, 2}, {9, 12, 9},   // tx 2
    };
    // Three rows per tx: tx 1, ty 2, tz 0 reads row 1 * 3 + 2 = 5, column 0, which is 10.
    return by_xy_z[tx * 3 + ty][tz];
}

namespace {

// Offsets of the symbol strokes; these two stand for half units below and left of the node.
constexpr int half_below = -17;  // y - 17.5
// Both are markers that at() compares with, so an ordinary dx of -18 or dy of -17 cannot be
// expressed.
constexpr int half_left = -18;   // x - 17.5

struct stroke_point {
    int dx, dy;
};

class symbol_pen {
public:
    symbol_pen(canvas& dc, int x, int y) : m_dc(dc), m_x(x), m_y(y) {}
    point at(stroke_point p) const {
        // The half is taken from the position before truncating, so the offset depends on the
        // sign: x 100 gives 82, x -100 gives -117.
        return {p.dx == half_left ? trunc_int(m_x - 17.5) : m_x + p.dx,
                p.dy == half_below ? trunc_int(m_y - 17.5) : m_y + p.dy};
    }
    void line(stroke_point from, stroke_point to) {
        const point a = at(from), b = at(to);
        draw_line(m_dc, a.x, a.y, b.x, b.y);
    }
    void polyline(std::initializer_list<stroke_point> points) {
        std::vector<point> drawn;
        for (const stroke_point& p : points) drawn.push_back(at(p));
        // The points go straight to the canvas here, so the mode they are measured in is set
        // first.
        m_dc.set_map_mode(map_mode::lometric);
        m_dc.polyline(drawn);
    }
    void circle() { fill_white_circle(m_dc, m_x, m_y, 7); }

    void pin() {
        line({0, 0}, {-12, half_below});
        line({0, 0}, {12, half_below});
        line({-12, half_below}, {12, half_below});
    }
    void roller_below() {
        pin();
        line({-12, -24}, {12, -24});
    }
    void roller_left() {
        line({0, 0}, {half_left, 12});
        line({0, 0}, {half_left, -12});
        line({half_left, 12}, {half_left, -12});
        line({-25, 12}, {-25, -12});
    }
    void spring_below() {
        line({-15, -50}, {15, -50});
        line({-15, -45}, {15, -45});
        // The zigzag starts on the upper ground line and ends at the node.
        polyline({{0, -45}, {0, -35}, {15, -32}, {-15, -26}, {0, -23}, {0, 0}});
    }
    void spring_left() {
        line({-50, -15}, {-50, 15});
        line({-45, -15}, {-45, 15});
        polyline({{-45, 0}, {-35, 0}, {-32, 15}, {-26, -15}, {-23, 0}, {0, 0}});
    }
    void fixed() {
        line({-25, 0}, {25, 0});
        // Five slanted hatches, starting at x -25, -16, -7, 2 and 11.
        for (int x = -25; x <= 11; x += 9) line({x, -12}, {x + 9, 0});
    }
    void box() {
        line({-12, -12}, {12, -12});
        line({12, -12}, {12, 12});
        line({12, 12}, {-12, 12});
        line({-12, 12}, {-12, -12});
        line({-12, -12}, {12, 12});
        line({-12, 12}, {12, -12});
    }

private:
    canvas& m_dc;
    int m_x, m_y;
};

}  // namespace

// Codes outside 1..12, among them the 0 of support_kind, draw nothing.
void draw_support_symbol(canvas& dc, int x, int y, int code) {
    symbol_pen s(dc, x, y);
    switch (code) {
    case 1: s.circle(), s.pin(); break;
    case 2: s.circle(), s.roller_below(); break;
    case 3: s.circle(), s.roller_below(), s.roller_left(); break;
    case 4: s.fixed(); break;
    case 5: s.circle(), s.box(); break;
    case 6: s.circle(), s.roller_left(); break;
    case 7: s.circle(), s.spring_below(); break;
    case 8: s.circle(), s.spring_left(); break;
    // Combined symbols repeat the circle between parts, so it covers the inner ends of the earlier
    // strokes before the next part is drawn over it.
    case 9: s.circle(), s.spring_below(), s.circle(), s.spring_left(); break;
    case 10: s.circle(), s.spring_below(), s.circle(), s.roller_left(); break;
    case 11: s.circle(), s.spring_left(), s.circle(), s.roller_below(); break;
    case 12:
        s.circle(), s.spring_below(), s.circle(), s.spring_left(), s.circle(), s.roller_below();
        break;
    default: break;
    }
}
