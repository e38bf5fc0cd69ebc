// Model lookups and element geometry on small hand-built models.
#include <gtest/gtest.h>

#include <cmath>

#include "model/document.h"

namespace {

// Checks the document's lookups and element geometry on models put together in each test. Lookups
// return a one-based record index, or 0 when nothing matches, and the tests fix which of several
// equal records wins and what out-of-range arguments give. set_element_geometry takes a record
// index and an element type: 1 for members, 2 for trusses, 3 for walls. add_member calls it at
// once, so the end nodes must have been added before the member.
void add_node(CveskplotDoc& doc, int number, double x, double y, double z) {
    if (doc.m_node.entries().empty()) doc.m_node.resize_held(0);
    node_data node;
    node.number = number;
    node.coord[0] = x;
    node.coord[1] = y;
    node.coord[2] = z;
    doc.m_node.push_back(node);
    doc.m_node.set_count(doc.m_node.held());
}

int add_member(CveskplotDoc& doc, int number, int node_i, int node_j, const std::string& symbol) {
    if (doc.m_member.entries().empty()) doc.m_member.resize_held(0);
    member_data member;
    member.number = number;
    member.node_i = node_i;
    member.node_j = node_j;
    member.symbol = symbol;
    doc.m_member.push_back(member);
    doc.m_member.set_count(doc.m_member.held());
    doc.set_element_geometry(doc.m_member.count(), 1);
    return doc.m_member.count();
}

}  // namespace

// Node number 10 is used by records 1 and 3, and the first has to win both by plain search and
// through the index. The pass without an index comes first, as the second one builds it for good.
TEST(Lookups, FirstMatchWithAndWithoutIndex) {
    CveskplotDoc doc;
    add_node(doc, 10, 1, 0, 0);
    add_node(doc, 20, 2, 0, 0);
    add_node(doc, 10, 3, 0, 0);
    for (bool indexed : {false, true}) {
        if (indexed) doc.index_model();
        EXPECT_EQ(doc.find_node(10), 1);
        EXPECT_EQ(doc.find_node(20), 2);
        EXPECT_EQ(doc.find_node(99), 0);
        EXPECT_EQ(doc.node_coordinate(1, 10), 1.0);
        // Axes run from 1 to 3. Another axis or an unknown node gives 0, so a missing node cannot
        // be told from one at the origin by its coordinates.
        EXPECT_EQ(doc.node_coordinate(4, 10), 0.0);
        EXPECT_EQ(doc.node_coordinate(1, 99), 0.0);
    }
    // A stale index never gives a wrong record.
    doc.m_node[1].number = 11;
    // The index was built while record 1 still held number 10. That entry no longer fits, and the
    // answer has to be the other record numbered 10, not 0.
    EXPECT_EQ(doc.find_node(10), 3);
}

// Duplicates are resolved differently: the first of two equal section symbols wins, but the last
// of two equal support type names. Symbols are case-sensitive, and a material is found by its key,
// here 4, not by its position.
TEST(Lookups, SectionsMaterialsAndSupportTypes) {
    CveskplotDoc doc;
    doc.m_section.resize_held(2);
    doc.m_section[1].symbol = "c105";
    doc.m_section[2].symbol = "c105";
    doc.m_section.set_count(2);
    doc.m_material.resize_held(1);
    doc.m_material[1].key = 4;
    doc.m_material.set_count(1);
    doc.m_support_type.resize_held(2);
    doc.m_support_type[1].name = "pin";
    doc.m_support_type[2].name = "pin";
    doc.m_support_type.set_count(2);
    doc.index_model();
    EXPECT_EQ(doc.find_section("c105"), 1);
    EXPECT_EQ(doc.find_section("C105"), 0);
    EXPECT_EQ(doc.find_material(4), 1);
    EXPECT_EQ(doc.find_support_type("pin"), 2);
    EXPECT_EQ(doc.find_support_type(""), 0);
}

TEST(Lookups, SupportsReactionsAndDisplacements) {
    CveskplotDoc doc;
    doc.m_case_count = 1;
    doc.alloc_case_tables(2, 4);
    // Links case 1 to group 1, whose support count limits the search for reactions.
    doc.m_case_group[1] = 1;
    doc.m_support.resize(2);
    doc.m_support[0].hold(0);
    doc.m_support[1].hold(1);
    doc.m_support[1].set_count(1);
    doc.m_support[1][1].node = 7;
    doc.m_reaction[1][1].node = 7;
    doc.m_reaction[1][2].node = 8;  // beyond the group's supported nodes
    EXPECT_EQ(doc.find_support(1, 7), 1);
    EXPECT_EQ(doc.find_support(5, 7), 0);
    EXPECT_EQ(doc.find_reaction(1, 7), 1);
    // Group 1 has one supported node, so only reaction 1 is searched, although entry 2 does hold
    // node 8.
    EXPECT_EQ(doc.find_reaction(1, 8), 0);
    EXPECT_EQ(doc.find_reaction(9, 7), 0);

    add_node(doc, 1, 0, 0, 0);
    add_node(doc, 2, 0, 0, 0);
    for (int i = 1; i <= 2; ++i) doc.m_node[i].alloc_case_arrays(2);
    // Displacements are found by the number stored for the case, not by the node's own number:
    // record 2 is node 2, yet 5 finds it. Case 3 lies past the single case and gives 0.
    doc.m_node[2].result_number[1] = 5;
    EXPECT_EQ(doc.find_displacement(1, 5), 2);
    EXPECT_EQ(doc.find_displacement(3, 5), 0);
}

TEST(Lookups, FindCase) {
    CveskplotDoc doc;
    doc.m_case_count = 2;
    // Allocate before naming: result_model::prepare has to save and restore the names around this
    // same call.
    doc.alloc_case_tables(3, 1);
    doc.m_case_name[1] = "L";
    doc.m_case_name[2] = "EX";
    EXPECT_EQ(doc.find_case("応力[EX]ケース"), 2);
    // The name is taken from between brackets inside a longer text. The bracketed name on its own
    // is not accepted.
    EXPECT_EQ(doc.find_case("[EX]"), 0);
    EXPECT_EQ(doc.find_case("no brackets"), 0);
}

TEST(Lookups, NearlyEqual) {
    EXPECT_TRUE(nearly_equal(1.0, 1.0005, 0.001));
    EXPECT_FALSE(nearly_equal(1.0, 1.002, 0.001));
    EXPECT_TRUE(nearly_equal(5.0, 5.0, 0.0));
    // The decimal difference equals the tolerance and must not pass. In binary 1.001 - 1.0 comes
    // out slightly below 0.001, so a plain "difference < tolerance" test would accept it.
    EXPECT_FALSE(nearly_equal(1.0, 1.001, 0.001));
}

TEST(Lookups, NodesConnectedAndParallelMembers) {
    CveskplotDoc doc;
    add_node(doc, 1, 0, 0, 3);  // A
    add_node(doc, 2, 0, 0, 0);  // B
    add_node(doc, 3, 0, 0, 1.5);
    add_node(doc, 4, 4, 0, 3);
    add_member(doc, 1, 1, 4, "g120");
    const int column = add_member(doc, 2, 1, 3, "c105");
    // No member ends at node 2 yet. The column from node 1 at height 3 stops at node 3 at height
    // 1.5, but it points straight at node 2, and that is enough. The result is the member's record
    // index.
    EXPECT_EQ(doc.nodes_connected(1, 2), column);
    EXPECT_EQ(doc.nodes_connected(4, 1), 1);
    EXPECT_EQ(doc.nodes_connected(2, 4), 0);

    add_member(doc, 3, 3, 2, "c105");
    // Member 3 carries the column on below node 3, so a parallel partner exists there. At node 4
    // the beam meets no other member, and it does not count itself.
    EXPECT_TRUE(doc.has_parallel_member(column, 3));
    EXPECT_FALSE(doc.has_parallel_member(1, 4));
}

TEST(ElementGeometry, Table) {
    struct row {
        const char* symbol;
        double b[3];
        double incline, plan_kind, angle_to_x, plan_angle, slope, slope_signed;
    };
    // Node 1 is the origin, so b is the vector from end i to end j. For {3, 4, 2} the plan length
    // is 5, the slope atan2(2, 5) or about 21.8 degrees, and the plan angle about 53.13. The
    // symbol matters too: "sbr90" is level, yet its incline is the plan angle of about 36.87. The
    // falling "g120" has a slope of about 14.04 and a signed slope of 360 - 14.04 = 345.96.
    const row rows[] = {
        // nearly vertical: x and y differ by less than 0.01
        {"c105", {0.005, 0.008, 3}, 90, 0, 0, 0, 90, 90},
        {"br90",
         {3, 4, 2},
         std::atan2(2, 5) * 180 / M_PI,
         3,
         std::atan2(4, 3) * 180 / M_PI,
         std::atan2(4, 3) * 180 / M_PI,
         std::atan2(2, 5) * 180 / M_PI,
         std::atan2(2, 5) * 180 / M_PI},
        {"br90",
         {4, 0, 3},
         std::atan2(3, 4) * 180 / M_PI,
         1,
         0,
         0,
         std::atan2(3, 4) * 180 / M_PI,
         std::atan2(3, 4) * 180 / M_PI},
        {"sbr90",
         {4, 3, 0},
         std::atan2(3, 4) * 180 / M_PI,
         0,
         0,
         std::atan2(3, 4) * 180 / M_PI,
         0,
         0},
        {"g120",
         {4, 0, -1},
         std::atan2(1, 4) * 180 / M_PI,
         0,
         0,
         0,
         std::atan2(1, 4) * 180 / M_PI,
         360 - std::atan2(1, 4) * 180 / M_PI},
    };
    for (const row& r : rows) {
        CveskplotDoc doc;
        add_node(doc, 1, 0, 0, 0);
        add_node(doc, 2, r.b[0], r.b[1], r.b[2]);
        const member_data& m = doc.m_member[add_member(doc, 1, 1, 2, r.symbol)];
        EXPECT_NEAR(m.incline, r.incline, 1e-9) << r.symbol;
        EXPECT_EQ(m.plan_kind, r.plan_kind) << r.symbol;
        EXPECT_NEAR(m.angle_to_x, r.angle_to_x, 1e-9) << r.symbol;
        EXPECT_NEAR(m.plan_angle, r.plan_angle, 1e-9) << r.symbol;
        EXPECT_NEAR(m.slope, r.slope, 1e-9) << r.symbol;
        EXPECT_NEAR(m.slope_signed, r.slope_signed, 1e-9) << r.symbol;
    }
}

TEST(ElementGeometry, TrussesAndWalls) {
    CveskplotDoc doc;
    add_node(doc, 1, 0, 0, 0);
    add_node(doc, 2, 3, 4, 2);
    doc.m_truss.resize_held(1);
    doc.m_truss[1].node_i = 1;
    doc.m_truss[1].node_j = 2;
    doc.m_truss[1].symbol = "br1";
    doc.m_truss.set_count(1);
    doc.set_element_geometry(1, 2);
    EXPECT_EQ(doc.m_truss[1].plan_kind, 3);
    // The plan offsets 3 and 4 give atan2(4, 3), and the angle to y is the rest up to 90 degrees.
    EXPECT_NEAR(doc.m_truss[1].angle_to_x, 53.130102, 1e-6);
    EXPECT_NEAR(doc.m_truss[1].angle_to_y, 36.869898, 1e-6);

    doc.m_wall.resize_held(1);
    doc.m_wall[1].corner[0] = 1;
    doc.m_wall[1].corner[1] = 99;  // missing node counts as the origin
    doc.m_wall.set_count(1);
    doc.set_element_geometry(1, 3);
    EXPECT_EQ(doc.m_wall[1].plan_kind, 1);
    doc.set_element_geometry(5, 3);  // out of range: nothing happens
}
