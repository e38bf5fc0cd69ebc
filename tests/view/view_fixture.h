// Shared pieces of the view tests: a fake host with the selector bar's zoom and display-item
// lists, and a hand-built model with a view over it drawing into a recording canvas.
#pragma once

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <vector>

#include "model/sheet_model.h"
#include "platform/canvas.h"
#include "view/view.h"
#include "view/view_host.h"

class fake_view_host : public view_host {
public:
    memory_combo_box zoom;
    memory_combo_box items;
    int invalidations = 0;
    int updates = 0;
    int scroll_width = -1;
    int scroll_height = -1;
    std::vector<unsigned> frame_keys;

    fake_view_host() {
        for (const char* text : {"800", "700", "600", "500", "400", "350", "300", "250", "200",
                                 "150", "100", "90", "70", "50"})
            zoom.add_string(text);
        zoom.set_current_selection(10);
        for (const char* text : {"無し", "節点番号", "部材番号", "断面記号", "軸力せん断", "曲げ",
                                 "反力(N)", "反力(M)", "節点変位"})
            items.add_string(text);
    }
    void select_zoom(const std::string& text) {
        for (int i = 0; i < zoom.count(); ++i)
            if (zoom.text(i) == text) zoom.set_current_selection(i);
    }
    void invalidate() override { ++invalidations; }
    void update_now() override { ++updates; }
    void set_scroll_sizes(int width, int height) override {
        scroll_width = width;
        scroll_height = height;
    }
    void frame_key_down(unsigned key, unsigned, unsigned) override { frame_keys.push_back(key); }
    combo_box* zoom_selector() override { return &zoom; }
    combo_box* display_item_selector() override { return &items; }
};

struct view_model : sheet_model {
    fake_view_host host;
    CveskplotView view{&doc, &host};
    recording_canvas dc;

    view_model() { doc.m_case_group = {0}; }

    // Indexes the model, builds every sheet kind and marks the model loaded.
    void build() {
        done();
        for (int kind = 1; kind <= 4; ++kind) doc.build_sheet_membership(kind);
        doc.m_loaded = 1;
    }
    // Draws one sheet through OnDraw and returns what was drawn.
    std::vector<recorded_operation> draw(int kind, int index, int item = 0) {
        view.m_sheet_kind = kind;
        view.m_sheet_index = index;
        view.m_item = item;
        dc.take_operations();
        view.OnDraw(dc);
        return dc.take_operations();
    }
    // One support group with the given supported nodes (six codes each), used by every case.
    void supports(const std::vector<std::pair<int, std::array<int, 6>>>& entries) {
        doc.m_group_count = 1;
        doc.m_support.assign(2, one_based_table<support_data>());
        for (auto& group : doc.m_support) group.hold(0);
        for (const auto& [node, codes] : entries) {
            support_data s;
            s.node = node;
            std::copy(codes.begin(), codes.end(), s.code);
            doc.m_support[1].push_back(s);
        }
        doc.m_support[1].set_count(static_cast<int>(entries.size()));
        doc.m_case_group.assign(doc.m_case_count + 1, 1);
    }
};

inline std::vector<recorded_operation> of_kind(const std::vector<recorded_operation>& ops,
                                               operation_kind kind) {
    std::vector<recorded_operation> out;
    std::copy_if(ops.begin(), ops.end(), std::back_inserter(out),
                 [&](const recorded_operation& op) { return op.kind == kind; });
    return out;
}

inline const recorded_operation* find_text(const std::vector<recorded_operation>& ops,
                                           const std::string& text) {
    for (const recorded_operation& op : ops)
        if (op.kind == operation_kind::text && op.text == text) return &op;
    return nullptr;
}
