// Member end continuity: free columns at an end, members carrying on in the same direction
// and plane, and free ends on a sheet.
#include <gtest/gtest.h>

#include "joint_model.h"
#include "rules/end_continuity.h"
#include "rules/open_model.h"
#include "support/sample_house.h"
#include "support/ui_script.h"

namespace {

// Level beams along X at z = 3: 1 from node 1 to 2, 2 from 2 to 3; nodes 4 below and 5
// above node 2 for columns; node 6 off the line along Y; node 7 above node 3.
struct frame_line : joint_model {
    frame_line() {
        node(1, 0, 0, 3);
        node(2, 4, 0, 3);
        node(3, 8, 0, 3);
        node(4, 4, 0, 0);
        node(5, 4, 0, 6);
        node(6, 4, 4, 3);
        node(7, 8, 0, 6);
        beam = member(1, 1, 2, "g120", {0, 1, 1, 0, 1, 1});
    }
    int beam = 0;
};

}  // namespace

TEST(EndContinuity, ContinuingBeamWithAnotherCode) {
    frame_line model;
    const int next = model.member(2, 2, 3, "g120", {1, 1, 1, 1, 1, 1});
    EXPECT_TRUE(model.doc.end_continues_in_line(model.beam, 1, 0, 0, 1));
    // the same code as c does not count
    model.at(next).end_code[0] = 0;
    EXPECT_FALSE(model.doc.end_continues_in_line(model.beam, 1, 0, 0, 1));
    // the compared code is the first one of the end, not the second
    model.at(next).end_code[1] = 0;
    model.at(next).end_code[0] = 1;
    EXPECT_TRUE(model.doc.end_continues_in_line(model.beam, 1, 0, 0, 1));
    // a reversed member meets the node with its end j
    model.at(next).node_i = 3;
    model.at(next).node_j = 2;
    model.at(next).end_code[3] = 0;
    EXPECT_FALSE(model.doc.end_continues_in_line(model.beam, 1, 0, 0, 1));
    EXPECT_TRUE(model.doc.end_continues_in_line(model.beam, 1, 1, 0, 1));
    // end i of the beam: nothing carries on there
    EXPECT_FALSE(model.doc.end_continues_in_line(model.beam, 0, 0, 0, 1));
}

TEST(EndContinuity, FreeColumnAtTheNodeStopsContinuity) {
    frame_line model;
    model.member(2, 2, 3, "g120", {1, 1, 1, 1, 1, 1});
    const int column = model.member(3, 4, 2, "c120", {1, 1, 1, 1, 1, 1});
    EXPECT_FALSE(model.doc.end_has_free_column(model.beam, 1));
    EXPECT_TRUE(model.doc.end_continues_in_line(model.beam, 1, 0, 0, 1));
    model.at(column).end_code[3] = 0;  // free at its end j, the node of the beam's end j
    EXPECT_TRUE(model.doc.end_has_free_column(model.beam, 1));
    EXPECT_FALSE(model.doc.end_continues_in_line(model.beam, 1, 0, 0, 1));
    EXPECT_FALSE(model.doc.end_has_free_column(model.beam, 0));
}

TEST(EndContinuity, SillsVerticalsOtherSlopesAndOtherPlanesDoNotContinue) {
    const struct {
        const char* what;
        int node_i, node_j;
        const char* symbol;
        bool continues;
    } cases[] = {
        {"sill dg", 2, 3, "dg300", false},
        {"sill dc", 2, 3, "dc300", false},
        {"dodai is no sill here", 2, 3, "dodai120", true},
        {"vertical", 2, 5, "c120", false},
        {"sloping", 2, 7, "br90", false},
        {"along Y", 2, 6, "g120", false},
    };
    for (const auto& c : cases) {
        frame_line model;
        model.member(2, c.node_i, c.node_j, c.symbol, {1, 1, 1, 1, 1, 1});
        EXPECT_EQ(model.doc.end_continues_in_line(model.beam, 1, 0, 0, 1), c.continues) << c.what;
        EXPECT_EQ(model.doc.end_is_free_on_sheet(model.beam, 1, 0, 1), !c.continues) << c.what;
    }
}

TEST(EndContinuity, VerticalMemberFindsLevelMembersOfItsPlaneKind) {
    frame_line model;
    const int column = model.member(2, 4, 2, "c120", {1, 1, 1, 1, 1, 1});
    // vertical and level members both have inclination 0, and both have y(i) = y(j)
    EXPECT_TRUE(model.doc.end_continues_in_line(column, 1, 1, 0, 1));
    EXPECT_FALSE(
        model.doc.end_continues_in_line(column, 1, 0, 0, 1));  // the beam's code there is 0
    EXPECT_FALSE(model.doc.end_is_free_on_sheet(column, 1, 0, 1));
}

TEST(EndContinuity, MemberFileSheetAddsItsMembersToThePlaneTest) {
    frame_line model;
    const int cross = model.member(2, 2, 6, "g120", {1, 1, 1, 1, 1, 1});  // along Y
    model.doc.m_member_on_sheet[4].assign(2, std::vector<unsigned char>(3, 0));
    model.doc.m_member_on_sheet[4][1][cross] = 1;
    EXPECT_FALSE(model.doc.end_continues_in_line(model.beam, 1, 0, 1, 1));  // kind 1 ignores s
    EXPECT_TRUE(model.doc.end_continues_in_line(model.beam, 1, 0, 1, 4));
    EXPECT_FALSE(model.doc.end_is_free_on_sheet(model.beam, 1, 1, 4));
    EXPECT_TRUE(model.doc.end_is_free_on_sheet(model.beam, 1, 0, 4));  // sheet 0 holds nothing
}

TEST(EndContinuity, BadIndexesAreFalse) {
    frame_line model;
    EXPECT_FALSE(model.doc.end_continues_in_line(0, 0, 0, 0, 1));
    EXPECT_FALSE(model.doc.end_continues_in_line(5, 0, 0, 0, 1));
    EXPECT_FALSE(model.doc.end_is_free_on_sheet(5, 0, 0, 1));
    EXPECT_FALSE(model.doc.end_has_free_column(-1, 0));
    EXPECT_TRUE(model.doc.end_is_free_on_sheet(model.beam, 0, 99, 4));
}

TEST(EndContinuity, IndexedTestsGiveTheDocumentsAnswers) {
    // Every member end of the sample house, each code and sheet kind, the member-file sheet
    // for kind 4: the tests over the members at each node answer as the document's, which
    // look at every member.
    sample_house house;
    CveskplotDoc doc;
    scripted_ui ui;
    ASSERT_TRUE(open_model(doc, house.model));
    const member_end_continuity indexed(doc);
    int continuing = 0, free = 0;
    for (int m = 0; m <= doc.m_member.count() + 1; ++m) {
        for (int end : {0, 1}) {
            for (int kind : {1, 2, 3, 4}) {
                for (int code : {0, 1, 2}) {
                    const bool expected = doc.end_continues_in_line(m, end, code, 1, kind);
                    EXPECT_EQ(indexed.continues_in_line(m, end, code, 1, kind), expected)
                        << m << " " << end << " " << kind << " " << code;
                    continuing += expected;
                }
                const bool expected = doc.end_is_free_on_sheet(m, end, 1, kind);
                EXPECT_EQ(indexed.is_free_on_sheet(m, end, 1, kind), expected)
                    << m << " " << end << " " << kind;
                free += expected;
            }
        }
    }
    EXPECT_GT(continuing, 0);  // both answers occur
    EXPECT_GT(free, 0);
}
