// The document's lifecycle: construction, new document and freeing the model (the routing
// of the commands the document handles is in reports/document_commands.cpp).
#include "model/document.h"

#include "model/dialog_data.h"
#include "platform/ui.h"

CveskplotDoc::CveskplotDoc() = default;
CveskplotDoc::~CveskplotDoc() = default;
CveskplotDoc::CveskplotDoc(CveskplotDoc&&) noexcept = default;
CveskplotDoc& CveskplotDoc::operator=(CveskplotDoc&&) noexcept = default;

bool CveskplotDoc::OnNewDocument() {
    DeleteContents();
    waku advertisement;
    run_modal(advertisement);
    for (int storey = 0; storey < 4; ++storey) {
        m_storey_height[storey] = 0.0;
        m_drift_height[storey] = 0.0;
        m_nvalue_height[storey] = 0.0;
    }
    for (int kind = 1; kind <= 4; ++kind) m_membership_count[kind] = 1;
    m_xline.set_count(0);
    m_yline.set_count(0);
    m_floor.set_count(0);
    m_member_sheet.set_count(0);
    m_sheet_row_count = 0;
    m_loaded = 0;
    m_sheet_kind = 0;
    m_sheet_index = 0;
    m_file_name.clear();
    return true;
}

void CveskplotDoc::DeleteContents() {
    free_model();
    free_side_data();
}

namespace {

template <class T>
void release(std::vector<T>& values) {
    std::vector<T>().swap(values);
}

}  // namespace

// Frees every model array; the counts are left as they are.
void CveskplotDoc::free_model() {
    for (auto& table : m_sheet_select) release(table);
    for (auto& table : m_case_select) release(table);
    release(m_print_order);
    m_member.free_rows();
    m_support_type.free_rows();
    m_truss.free_rows();
    m_wall.free_rows();
    m_node.free_rows();
    for (case_block* block : {&m_node_cases, &m_member_cases, &m_truss_cases, &m_wall_cases})
        *block = case_block();
    release(m_support);
    m_section.free_rows();
    m_lk.free_rows();
    m_material.free_rows();
    m_fl.free_rows();
    release(m_reaction);
    release(m_formula_terms);
    release(m_reaction_terms);
    m_sums_combined = false;
    release(m_case_name);
    release(m_case_group);
    release(m_case_output);
    m_xline.free_rows();
    m_yline.free_rows();
    m_floor.free_rows();
    for (int kind = 0; kind < 5; ++kind) {
        release(m_member_on_sheet[kind]);
        release(m_node_on_sheet[kind]);
        release(m_truss_on_sheet[kind]);
        release(m_wall_on_sheet[kind]);
    }
    release(m_node_path_position);
    for (auto& column : m_node_path_start) release(column);
    m_node_index.clear();
    m_member_index.clear();
    m_truss_index.clear();
    m_wall_index.clear();
    m_section_index.clear();
    m_material_index.clear();
}

void CveskplotDoc::free_side_data() {
    m_print_job.free_rows();
    m_member_sheet.free_rows();
    for (auto& kind : m_sheet_extent) {
        for (auto& column : kind) release(column);
    }
}
