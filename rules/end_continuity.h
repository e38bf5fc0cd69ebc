// The member end continuity tests of the document (end_continues_in_line,
// end_is_free_on_sheet) for a caller that asks them of many members in turn, as the DXF
// section drawing does: the same answers, looking only at the members that end at the
// end's node (indexed once) instead of at every member each time.
#pragma once

#include <unordered_map>
#include <vector>

class CveskplotDoc;

class member_end_continuity {
public:
    // Indexes the members at each node; the model's members must not change while it lives.
    explicit member_end_continuity(const CveskplotDoc& doc);

    bool continues_in_line(int member_index, int end, int code, int sheet, int sheet_kind) const;
    bool is_free_on_sheet(int member_index, int end, int sheet, int sheet_kind) const;
    // The members ending at a node number, in member order.
    const std::vector<int>& members_at_node(int node_number) const;

private:
    const std::vector<int>& members_at_end(int member_index, int end) const;
    const CveskplotDoc& m_doc;
    std::unordered_map<int, std::vector<int>> m_members_at_node;
};
