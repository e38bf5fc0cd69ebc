// CveskplotDoc: the one document. Its data comes by topic, each topic a base with its own
// header beside its sources and the functions that read that topic alone:
//   model_tables.h       the model and its load cases, the lookups, plane coordinates
//   side_tables.h        grid lines, floor levels, member-file sheets, buckling tables
//   moji_settings.h      the nineteen settings of "_moji.txt"
//   sheet_membership.h   which elements lie on which sheet
//   print_tables.h       the batch-print selections and jobs
//   output_times.h       the results file's and the workbooks' times
// This header adds the files and the load state, and lists the work that reads several
// topics, in the order a load runs it: loading, side files and settings, sheets, member
// properties and storey forces, batch printing, the rules, and the commands.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/frame_services.h"
#include "model/model_tables.h"
#include "model/moji_settings.h"
#include "model/number_index.h"
#include "model/output_times.h"
#include "model/print_tables.h"
#include "model/records.h"
#include "model/sheet_membership.h"
#include "model/side_tables.h"
#include "platform/command_ids.h"
#include "platform/files.h"

class CveskplotDoc : public model_tables,
                     public side_tables,
                     public moji_setting_fields,
                     public sheet_membership_tables,
                     public print_tables,
                     public output_times {
public:
    CveskplotDoc();
    ~CveskplotDoc();
    CveskplotDoc(CveskplotDoc&&) noexcept;
    CveskplotDoc& operator=(CveskplotDoc&&) noexcept;
    CveskplotDoc(const CveskplotDoc&) = delete;
    CveskplotDoc& operator=(const CveskplotDoc&) = delete;

    // ---- frame (set by the application; tests install a fake) -------------------------
    frame_services* m_frame = nullptr;

    // ---- files ------------------------------------------------------------------------
    std::string m_ext;        // extension of the model file without the dot
    fs::path m_path;          // full path of the model file
    fs::path m_result_path;   // full path of the results file
    fs::path m_folder;        // folder of the model file
    std::string m_file_name;  // file name with extension; also the window title
    std::unique_ptr<text_file_reader> m_result_file;  // open only while a model is read
    std::string m_unit_system;

    // ---- state --------------------------------------------------------------------------
    int m_loaded = 0;
    int m_sheet_kind = 0;
    int m_sheet_index = 0;

    // ---- working --------------------------------------------------------------------------
    std::string m_field[20];

    // ======================================================================================
    // 1. Lifecycle and loading
    // ======================================================================================
    // document.cpp
    bool OnNewDocument();
    void DeleteContents();
    void free_model();  // frees every table's rows; the counts stay
    void free_side_data();
    // The routing of the commands the document handles, to the handlers of section 7 and
    // OnFileOpen; false when the document does not handle the command. Defined in
    // reports/document_commands.cpp, the lowest layer that reaches every handler.
    bool OnCmdMsg(int command_id);

    // File > Open asks for the model file, then opens it through open_model
    // (rules/open_model.cpp, as every open of a model does).
    void OnFileOpen();
    // vesk_loader.cpp: load_model runs every check of File > Open: on success the document
    // holds the new model and true is returned; on refusal a message is shown and the
    // document is left exactly as it was. Once the model, its results and its side files
    // ("_ank.txt" aside) are read into the new document, `derive` runs on it before it
    // takes the place of this one: what the rules derive from a model comes from above,
    // and open_model (rules/open_model.h) passes it.
    bool load_model(const fs::path& model_path,
                    const std::function<void(CveskplotDoc&)>& derive);

    // vesk_results.cpp: the results of the vesk analysis
    void alloc_case_tables(int cases_plus_one, int nodes_plus_one);
    // Plan length and height of a wall from its corners, before its result line is parsed.
    void set_wall_dimensions(int wall_index);

    // qel_loader.cpp: the qel model file and its results (the steps after the checks, before
    // the shared end of the load); false when the model cannot be read. Then the record pass
    // and the support reactions after the node resultants.
    bool load_qel_model(text_file_reader& model_file);
    void read_qel_records(text_file_reader& model_file);
    void read_qel_reactions();

    // result_passes.cpp: run after each result line of the load case is parsed into the record
    void member_result_pass(int member_index, int load_case);
    void truss_result_pass(int truss_index, int load_case);
    void wall_result_pass(int wall_index, int load_case);
    void reaction_result_pass(int load_case, int reaction_index);

    // output_times.cpp
    void update_output_times();

    // ======================================================================================
    // 2. Side files and settings
    // ======================================================================================
    // side_files.cpp
    // Reads side file `kind` 1..12 (kind 5 and others change nothing); never shows a message.
    void read_side_file(int kind);
    // Writes side file `kind` 1..12 from the tables; a table of 0 records deletes its file.
    // False (after "FilleOpenErr") when the file could not be written or deleted.
    bool write_side_file(int kind);
    // "_ank.txt" into the members (created empty when missing); true when the joints are to
    // be judged again: the file was created, or it was read and held records.
    bool read_ank_records();
    // read_ank_records, then judge_all_joints when it says so (rules/open_model.cpp).
    void read_ank_file();
    // "_moji.txt" into the nineteen moji_settings (created with defaults when missing).
    void read_moji_file();
    // Code 0 m_lk, 2 m_fl (size rows), 3 print order and sheet rows, 4 case rows.
    void alloc_side_table(int size, int code);

    // moji_settings.cpp: "_moji.txt" with the files (the values in moji_settings.h)
    // The file's nineteen lines, read leniently (missing lines 0, a line 16 of 0 is 150),
    // without changing the document or the file; false when it cannot be read.
    bool read_moji_values(moji_values& values) const;
    // The values the settings dialog opens with: the file's, with a 0 in lines 7 to 9 as 17,
    // or the defaults when there is no readable file.
    moji_values moji_dialog_values() const;
    // The settings dialog's OK: writes the nineteen lines, then copies them into the
    // document; the frame then reruns what they change (recompute_after_settings,
    // rules/open_model.h). A failed write shows "FilleOpenErr:moji", changes nothing and
    // returns false.
    bool store_moji_settings(const moji_values& values);

    // ======================================================================================
    // 3. Sheets
    // ======================================================================================
    // sheet_tables.cpp: the selector lists and the generated grid lines
    void fill_selector_combo(int selector);
    void grid_lines_from_walls();
    void grid_lines_from_columns();

    // member_lists.cpp: picked nodes 1..count - 1 become X or Y grid lines ("x", "y") or a
    // node-path file text + ".mem" in the model's folder; false when nothing could be saved.
    bool save_picked_nodes(int count, const std::vector<int>& node_numbers, std::string& text);

    // sheet_membership.cpp
    void build_sheet_membership(int sheet_kind);
    void extend_sheet_extents(int sheet, int node, int sheet_kind, bool& first);

    // sheet_geometry.cpp: coordinates on a sheet (on a plane: model_tables.h)
    // As get_member_plane_coords; plane 3 gives h = the node-path positions on member-file
    // sheet `sheet`, v = z, d = 0.
    void get_member_sheet_coords(double& h_i, double& h_j, double& v_i, double& v_j, double& d_i,
                                 double& d_j, int member_index, int sheet, int plane) const;
    // By sheet kind 1..4 (kind 4 on member-file sheet `sheet`); any other kind writes nothing.
    void get_truss_sheet_coords(double& h_i, double& h_j, double& v_i, double& v_j, double& d_i,
                                double& d_j, int truss_index, int sheet_kind, int sheet) const;
    // h, v and d of corners 1..4 by sheet kind 1..4.
    void get_wall_sheet_coords(double h[4], double v[4], double d[4], int wall_index,
                               int sheet_kind, int sheet) const;
    // Largest sizes of the members ending at the node that are not on member-file sheet `sheet`,
    // and their fixity (1 a rigid end, 2 only released ends, 0 none).
    void node_cut_sections(int sheet, int node_index, double& width, double& depth, int& fixity);
    // Column size (mm) of every node from the vertical members of member-file sheet `sheet`.
    void set_node_column_sizes(int sheet);
    // Largest on-sheet direction angle of the inclined members ending at the node on a support.
    double node_brace_angle(int sheet, int node_index) const;

    // ======================================================================================
    // 4. Member properties and storey forces
    // ======================================================================================
    // member_properties.cpp; recalc_members in rules/member_check_pass.cpp
    void recalc_members();
    void mark_restrained_nodes();
    void calc_buckling_lengths();

    // storey_forces.cpp
    // Storeys of the eccentricity check, 1 to 3: one more for each of the first two drift
    // heights that is not 0 (the level of the storey above).
    int storey_count() const;
    void calc_storey_forces();
    void collect_node_sizes();

    // ======================================================================================
    // 5. Batch printing (print_tables.cpp)
    // ======================================================================================
    void count_printable_sheets();
    void restore_print_order(int count, const std::vector<print_row>& saved_rows);
    // old_table: 13 columns of old rows 1..old_rows (nullptr copies nothing).
    void rebuild_sheet_rows(int old_rows, int columns, const std::vector<print_row>* old_table);
    void rebuild_case_rows(int old_rows, int columns, const std::vector<print_row>* old_table);
    // Every printable sheet of a kind (1..3 grid lines, 4 member-file sheets) has a saved row.
    bool print_rows_cover_lines(int sheet_kind, const std::vector<print_row>& saved_rows) const;
    bool print_rows_cover_files(const std::vector<print_row>& saved_rows) const;
    // Kind, index and sheet type of the first sheet with that name; zeros when none.
    void find_sheet(const std::string& name, print_job& job) const;
    void build_sheet_jobs();
    // The batch print's jobs; the batch print recomputes the members first (view/printing.cpp).
    void build_print_jobs();

    // ======================================================================================
    // 6. The rules (rules/): joints, stress check, N-values, section loss, initial joint data
    // ======================================================================================
    // Tension and compression parts of the end axial forces, the long-term tensions, the
    // anchor forces and the per-end maxima (rules/design_forces.cpp). Run once the results
    // are read, before the joints are judged or labelled.
    void fill_joint_design_values();

    // joint labels (rules/joint_labels.cpp)
    void make_joint_labels();
    std::string make_member_joint_label(int member_index) const;
    std::string make_end_joint_label(int member_index, int ladder, double force) const;

    // joint capacities (rules/joint_capacity.cpp), kN; lengths in mm, angles in degrees
    double joint_tension_capacity(const std::string& code, double length, double count) const;
    double joint_unit_capacity(int length, int type, double count) const;
    double joint_tension_axis_capacity(const std::string& code, double angle, double length,
                                       double count) const;
    double trial_tension_axis_capacity(const std::string& code, int trial_kind, double count,
                                       double angle, double length) const;
    double joint_shear_capacity(int type, double count, double length) const;
    double joint_direction_angle(int member_index, double angle_code) const;

    // joint check (rules/joint_check.cpp)
    void judge_all_joints();
    void judge_member_joints(int member_index, int mode);
    double max_joint_ratio_i(joint_check_args args);
    double max_joint_ratio_j(joint_check_args args);
    double column_head_foot_ratio_i(joint_check_args args);
    double column_head_foot_ratio_j(joint_check_args args);
    double trial_joint_ratio_i(joint_check_args args) const;
    double trial_joint_ratio_j(joint_check_args args) const;
    double joint_axial_shear_ratio(const std::string& code, int mode, int square, double tension,
                                   double shear, double compression, double length, double count,
                                   double angle) const;
    double trial_axial_shear_ratio(const std::string& code, int mode, int square, int trial_kind,
                                   double tension, double shear, double compression, double length,
                                   double count, double angle) const;
    double joint_bending_ratio(const std::string& code, double moment, double length, double count,
                               double angle, double bend_capacity, double bend_height,
                               double tension, double compression) const;
    double trial_bending_ratio(const std::string& code, int trial_kind, double compression,
                               double moment, double length, double count, double angle,
                               double bend_capacity, double bend_height, double tension) const;

    // copy of joint data between grid lines (rules/joint_copy.cpp)
    void copy_ank_line(int kind, int source, int target, int overwrite);
    void copy_member_ank(int source_member, int target_member, int match);

    // member end continuity (rules/end_continuity.cpp); end 0 = end i, else end j
    bool end_has_free_column(int member_index, int end) const;
    bool end_continues_in_line(int member_index, int end, int code, int sheet,
                               int sheet_kind) const;
    bool end_is_free_on_sheet(int member_index, int end, int sheet, int sheet_kind) const;

    // The stress check's design forces of every member and load case, their short-term
    // entry 0 with its case, and the truss and wall envelopes (rules/design_forces_stress.cpp);
    // run by recalc_members.
    void fill_stress_design_forces();

    // N-value method (rules/n_value.cpp)
    void compute_wall_differences();
    void compute_n_values();

    // beam-end section loss (rules/section_loss.cpp); member is the 1-based index
    int defect_category_i(int member) const;
    int defect_category_j(int member) const;
    std::string defect_label_i(int member) const;
    std::string defect_label_j(int member) const;
    double defect_coefficient(int member, double depth_mm) const;
    int find_required_depth(int member) const;

    // automatic initial joint data (rules/initial_joint_data.cpp); true when "_ank.txt" was
    // saved (a failure has been reported by the side-file writer)
    bool set_initial_joint_shapes();
    bool set_initial_anchor_data();
    // Copies "_ank.txt" over "_ank.bak" (the outcome is not examined) and returns the path of
    // "_ank.bak".
    fs::path backup_ank_file() const;
    // The document side of the frame's commands 1053 (anchor data) and 1072 (joint shapes):
    // the two questions, the backup, the initialisation and the completion message.
    void run_initial_joint_data(int command_id);

    // ======================================================================================
    // 7. Commands of the reports and the joint copies (reports/, rules/joint_copy.cpp)
    // ======================================================================================
    void OnJointCheck();
    void OnCopyAnkX();
    void OnCopyAnkY();
    void OnOpenFolder();
    void OnWallFloorCheck();
    void OnTrussSummary();
    void OnSectionVolumes();
    void OnNValueCsv();
    void OnBeamSummary();
    void OnAnchorBoltCheck();

private:
    // ---- vesk loader working state and steps (model/vesk_loader.cpp) ------------------------
    struct vesk_block_positions {
        std::int64_t node = 0, material = 0, section = 0, member = 0, truss = 0, wall = 0;
        bool has_truss = false, has_wall = false;
        std::vector<std::int64_t> group;  // per calculation group
    };
    bool read_vesk_header();
    bool read_vesk_model(text_file_reader& model_file);

public:
    // ---- the result blocks (model/result_blocks.cpp) -----------------------------------
    // A results file is read in steps, in the order a one-thread load takes them: a warning,
    // or a block of result lines of one load case. The scans find the steps; the blocks then
    // run side by side, one load case per task, each keeping apart what is not its load
    // case's alone, which is applied in the steps' order afterwards.
    enum class result_block_kind {
        warning,
        displacements,
        member_forces,
        truss_forces,
        wall_forces,
        reactions,
        qel_displacements,
        qel_member_forces,
        qel_reactions
    };
    struct result_step {
        result_block_kind kind = result_block_kind::warning;
        int load_case = 0;
        std::int64_t start = 0;  // the block's first result line
        int lines = 0;           // its result lines (a qel member block: two per member)
        std::string text;        // the warning, or the block's name in its warnings
    };
    struct result_block_output;

private:
    // The vesk result blocks and reaction blocks (model/vesk_results.cpp).
    std::vector<result_step> scan_result_blocks();
    std::vector<result_step> scan_vesk_reactions();
    // Each block from its start in `starts`, its block line split into fields[1..2]; `block`
    // returns how many result lines follow, which are passed over (a start among them is no
    // block).
    void scan_block_starts(const std::vector<std::int64_t>& starts,
                           const std::function<int(const std::string fields[])>& block);
    // The blocks of one part of S.csv (1 displacements, 2 member forces, 3 reactions), added
    // to `steps` (model/qel_loader.cpp).
    void scan_qel_part(int part, std::vector<result_step>& steps);
    // Runs the steps; a long work is told the fraction done, from progress_from to
    // progress_to as the tasks finish (nothing when both are equal).
    void run_result_steps(const std::vector<result_step>& steps, double progress_from = 0,
                          double progress_to = 0);
    void read_result_block(const result_step& step, text_file_reader* file,
                           result_block_output& out);
    void read_member_forces(const result_step& step, text_file_reader& file,
                            result_block_output& out);
    void read_qel_member_forces(const result_step& step, text_file_reader& file,
                                result_block_output& out);
    void read_truss_forces(const result_step& step, text_file_reader& file,
                           result_block_output& out);
    void read_wall_forces(const result_step& step, text_file_reader& file,
                          result_block_output& out);
    void read_reactions(const result_step& step, text_file_reader& file,
                        result_block_output& out);
    void read_displacements(const result_step& step, text_file_reader& file,
                            result_block_output& out);
    void apply_result_output(const result_step& step, const result_block_output& out);
    // The member pass (model/result_passes.cpp), keeping what is shared in `out` when given.
    void member_case_pass(int member_index, int load_case, result_block_output* out);
    void member_case_one_steps(int member_index, int load_case);
    void wall_case_pass(int wall_index, int load_case, double capacity);
    // The plan length and height set_wall_dimensions sets.
    std::pair<double, double> wall_dimensions(int wall_index) const;
    // Texts of the results file's warnings: a block cut short by the end of the file, a
    // block whose load case is out of range.
    std::string results_truncated_text(const std::string& block) const;
    std::string case_out_of_range_text(const std::string& block) const;
    bool case_in_range(int load_case) const { return load_case >= 1 && load_case <= m_case_count; }
    // False (with the refusal message) when elements x (cases + 1) exceed what the results
    // file can hold; both loaders check before they allocate.
    bool result_counts_fit(std::int64_t elements, std::int64_t cases);
    bool result_counts_within(std::int64_t elements, std::int64_t cases) const;
    // The note the results pass of the vesk road makes of every line it reads, also of those
    // a block reads (model/vesk_loader.cpp); true for a line that opens a result block.
    bool note_results_line(std::string_view line, std::int64_t start, std::string fields[]);
    void finish_load();
    void read_vesk_reactions();
    void warn_once(const std::string& text);
    // One warning naming a file whose reading met `count` numbers out of the accepted range
    // (read as 0); nothing when the count is 0.
    void warn_out_of_range(const fs::path& file, long long count);
    std::vector<std::string> m_load_warnings;  // one per kind of fault, shown after a load
    // Load cases that got at least one result line; those that got none are named in one
    // warning (model/vesk_results.cpp).
    void note_case_result(int load_case);
    void warn_cases_without_results();
    std::vector<bool> m_case_has_results;
    // qel member pairs that matched no member: the first ones are listed, the rest counted.
    void note_unmatched_pair(int load_case, int pair);
    int m_unmatched_pairs = 0;
    // Where the lines that open each part of S.csv start (parts 1..3 at 0..2), noted by the
    // displacement pass over every line, so that the other parts are read from their own
    // starts; and the first member of each end-node pair, built once for the member part.
    std::vector<std::int64_t> m_qel_part_openings[3];
    bool m_qel_part_openings_known = false;
    std::unordered_map<std::int64_t, int> m_member_of_ends;
    static constexpr int listed_load_faults = 20;  // listed one by one in the load warning
    // Where the result blocks and the reaction blocks of the results file begin, found by
    // the header pass, so that the later passes seek instead of reading every line again.
    std::vector<std::int64_t> m_result_block_starts;
    std::vector<std::int64_t> m_reaction_block_starts;
    // The header pass stops at the first block, where the results pass starts reading; it
    // reads the whole file instead when asked to, or when the header so far is refused.
    std::int64_t m_results_start = -1;
    bool m_whole_file_header = false;
    bool m_header_after_blocks = false;  // a header key after the first block
};
