// Drawing benchmark: loads the large model with a grid line on every grid coordinate, draws
// every X, Y and floor sheet through the view onto the recording canvas and onto a QImage
// (through the QPainter canvas), and prints the time per sheet, average and worst, per sheet
// kind and backend. Then shows every sheet in the view's window (the real paint path on the
// offscreen platform) and prints the first paint of each sheet, a repaint of it and a paint
// after a scroll step, once with a fresh drawing at every paint and once with the window's
// display list (the view's paint_window, as the application paints). The aims:
// the recording canvas under 16 ms a sheet; in the window the densest sheet repaints in
// under 8 ms and paints first in under 16 ms.
//   bench_sheet_drawing [folder] [repeats]
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/shared.h"
#include "bench/large_model.h"
#include "model/document.h"
#include "platform/canvas.h"
#include "platform/files.h"
#include "platform/qt/qt_canvas.h"
#include "platform/qt/view_host_widget.h"
#include "platform/text.h"
#include "platform/ui.h"
#include "rules/open_model.h"
#include "view/view.h"
#include "view/view_host.h"

using namespace large_model;

namespace {

constexpr double screen_dpi = 96.0;
// The view's window: smaller than a sheet, and big enough for a whole A3 sheet at 96 dpi.
constexpr int window_sizes[2][2] = {{1280, 800}, {1700, 1200}};

// The selector bar at 100 % with the nine display items; everything else does nothing.
class bench_host : public view_host {
public:
    bench_host() {
        zoom.add_string("100");
        zoom.set_current_selection(0);
        for (const char* text : {"無し", "節点番号", "部材番号", "断面記号", "軸力せん断", "曲げ",
                                 "反力(N)", "反力(M)", "節点変位"})
            items.add_string(text);
    }
    void invalidate() override {}
    void update_now() override {}
    void set_scroll_sizes(int, int) override {}
    void frame_key_down(unsigned, unsigned, unsigned) override {}
    combo_box* zoom_selector() override { return &zoom; }
    combo_box* display_item_selector() override { return &items; }

    memory_combo_box zoom;
    memory_combo_box items;
};

// Times of one sheet kind and backend, in ms per sheet.
struct kind_times {
    double total = 0;
    int sheets = 0;
    double worst = 0;
    std::string worst_sheet;
    std::size_t operations = 0;  // primitives of all its sheets

    void add(double ms, const std::string& sheet, std::size_t primitives) {
        total += ms;
        ++sheets;
        operations += primitives;
        if (ms > worst) {
            worst = ms;
            worst_sheet = sheet;
        }
    }
    double average() const { return sheets > 0 ? total / sheets : 0; }
};

struct densest_sheet {
    std::size_t operations = 0;
    std::string name;
    double recording_ms = 0;
    double image_ms = 0;
};

double ms_since(std::chrono::steady_clock::time_point start) { return seconds_since(start) * 1000; }

const grid_line& sheet_line(const CveskplotDoc& doc, int kind, int index) {
    return kind == 1 ? doc.m_xline[index] : kind == 2 ? doc.m_yline[index] : doc.m_floor[index];
}

// Draws every sheet of one kind with one display item on both backends, repeats times each,
// and adds the mean time of each sheet to the kind's figures.
void draw_kind(CveskplotView& view, const CveskplotDoc& doc, int kind, int item, int repeats,
               kind_times& recording, kind_times& image, densest_sheet& densest) {
    const int counts[4] = {0, doc.m_xline.count(), doc.m_yline.count(), doc.m_floor.count()};
    recording_canvas recorder;
    recorder.set_map_mode(map_mode::lometric);
    for (int index = 1; index <= counts[kind]; ++index) {
        view.m_sheet_kind = kind;
        view.m_sheet_index = index;
        view.m_item = item;
        view.OnInitialUpdate();
        const text_size size = view.scroll_size();
        QImage picture(static_cast<int>(size.width * screen_dpi / 254.0) + 1,
                       static_cast<int>(size.height * screen_dpi / 254.0) + 1,
                       QImage::Format_RGB32);
        const int dots_per_metre = static_cast<int>(screen_dpi / 0.0254 + 0.5);
        picture.setDotsPerMeterX(dots_per_metre);
        picture.setDotsPerMeterY(dots_per_metre);

        double recording_ms = 0, image_ms = 0;
        std::size_t operations = 0;
        for (int r = 0; r < repeats; ++r) {
            auto start = std::chrono::steady_clock::now();
            view.OnDraw(recorder);
            recording_ms += ms_since(start);
            operations = recorder.take_operations().size();

            picture.fill(Qt::white);
            QPainter painter(&picture);
            qt_canvas dc(painter);
            dc.set_map_mode(map_mode::lometric);
            start = std::chrono::steady_clock::now();
            view.OnDraw(dc);
            image_ms += ms_since(start);
        }
        const std::string name = sheet_line(doc, kind, index).name;
        recording.add(recording_ms / repeats, name, operations);
        image.add(image_ms / repeats, name, operations);
        if (operations > densest.operations)
            densest = {operations, name, recording_ms / repeats, image_ms / repeats};
    }
}

// The view in its window, bound as the application binds them (`listed`), or drawing afresh
// at every paint, with the bench's selector bar.
class window_binding : public view_client, public bench_host {
public:
    window_binding(CveskplotDoc& doc, int width, int height, bool listed)
        : view(&doc, this), m_listed(listed) {
        window.resize(width, height);
        window.set_client(this);
        window.show();
        // the window paints only once the platform has shown it
        for (int i = 0; i < 10; ++i) QApplication::processEvents();
    }
    void draw(canvas& dc) override {
        if (m_listed) {
            view.paint_window(dc);
        } else {
            view.OnDraw(dc);
        }
    }
    text_size scroll_size() const override { return view.scroll_size(); }
    void key_down(unsigned, unsigned, unsigned) override {}
    void mouse(mouse_action, unsigned, point) override {}
    void wheel(unsigned, int) override {}
    void invalidate() override { window.invalidate(); }
    void update_now() override { window.update_now(); }
    void set_scroll_sizes(int, int) override { window.update_scroll_sizes(); }
    point scroll_position() const override { return window.scroll_position(); }
    void scroll_to(point logical) override { window.scroll_to(logical); }

    // Chooses the sheet as the frame does and times its first paint.
    double show_sheet(int kind, int index, int item) {
        view.m_sheet_kind = kind;
        view.m_sheet_index = index;
        view.m_item = item;
        view.OnInitialUpdate();
        return repaint();
    }
    double repaint() {
        window.invalidate();
        const auto start = std::chrono::steady_clock::now();
        window.update_now();
        return ms_since(start);
    }
    // One step of the scroll bars' arrows down and right (back up and left at the end of
    // the range), and the paint it causes.
    double scroll_step() {
        for (QScrollBar* bar : {window.horizontalScrollBar(), window.verticalScrollBar()}) {
            const int next = bar->value() + bar->singleStep();
            bar->setValue(next <= bar->maximum() ? next : 0);
        }
        const auto start = std::chrono::steady_clock::now();
        window.update_now();
        return ms_since(start);
    }

    view_host_widget window;
    CveskplotView view;

private:
    bool m_listed;
};

// First paint, repaint and scroll steps of every sheet of every kind in the window, for one
// item.
void paint_in_window(CveskplotDoc& doc, int item, int repeats, int width, int height, bool listed) {
    window_binding binding(doc, width, height, listed);
    const int counts[4] = {0, doc.m_xline.count(), doc.m_yline.count(), doc.m_floor.count()};
    const char* kind_names[4] = {"", "X lines", "Y lines", "floors"};
    // the window's very first paint also prepares its fonts
    const double cold = binding.show_sheet(1, 1, item);
    std::printf("  first paint of a new window (X1): %.2f ms\n", cold);
    std::printf("  %-8s %6s | %-28s | %-28s | %-28s\n", "kind", "sheets",
                "first paint: avg / worst ms", "repaint: avg / worst ms",
                "scroll step: avg / worst ms");
    for (int kind = 1; kind <= 3; ++kind) {
        kind_times first, again, scrolled;
        for (int index = 1; index <= counts[kind]; ++index) {
            const std::string name = sheet_line(doc, kind, index).name;
            binding.window.scroll_to({0, 0});
            first.add(binding.show_sheet(kind, index, item), name, 0);
            double total = 0;
            for (int r = 0; r < repeats; ++r) total += binding.repaint();
            again.add(total / repeats, name, 0);
            total = 0;
            for (int r = 0; r < repeats; ++r) total += binding.scroll_step();
            scrolled.add(total / repeats, name, 0);
        }
        std::printf(
            "  %-8s %6d | %8.2f / %8.2f (%-6s) | %8.2f / %8.2f (%-6s) | %8.2f / %8.2f (%-6s)\n",
            kind_names[kind], first.sheets, first.average(), first.worst, first.worst_sheet.c_str(),
            again.average(), again.worst, again.worst_sheet.c_str(), scrolled.average(),
            scrolled.worst, scrolled.worst_sheet.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const std::filesystem::path folder =
        argc > 1 ? std::filesystem::path(argv[1])
                 : std::filesystem::temp_directory_path() / "vesk-bench-sheets";
    const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;

    const auto model = write_large_model(folder);
    if (model.empty() || !write_large_model_grid_lines(model)) {
        std::fprintf(stderr, "cannot write the model files in %s\n", folder.string().c_str());
        return 1;
    }
    silent_prompts prompts(false);
    install_prompt_service(&prompts);
    CveskplotDoc doc;
    auto start = std::chrono::steady_clock::now();
    if (!open_model(doc, model) || doc.m_member.count() != member_count) {
        std::fprintf(stderr, "the model did not load\n");
        return 1;
    }
    std::printf(
        "model: %d nodes, %d members, %d trusses, %d walls, %d load cases; loaded in %.3f s"
        " (%d messages answered)\n",
        node_count, member_count, truss_count, wall_count, case_count, seconds_since(start),
        prompts.count());
    std::printf(
        "sheets: %d X lines, %d Y lines, %d floor levels; zoom 100, QImage at %.0f dpi; "
        "mean of %d draws per sheet\n",
        doc.m_xline.count(), doc.m_yline.count(), doc.m_floor.count(), screen_dpi, repeats);

    bench_host host;
    CveskplotView view(&doc, &host);
    const char* kind_names[4] = {"", "X lines", "Y lines", "floors"};
    densest_sheet densest;
    std::string densest_item;
    for (int item : {2, 4}) {
        std::printf("\nitem %d %s\n", item, host.items.text(item).c_str());
        std::printf("  %-8s %6s %10s | %-30s | %-30s\n", "kind", "sheets", "primitives",
                    "recording: avg / worst ms", "QImage: avg / worst ms");
        for (int kind = 1; kind <= 3; ++kind) {
            kind_times recording, image;
            const std::size_t before = densest.operations;
            draw_kind(view, doc, kind, item, repeats, recording, image, densest);
            if (densest.operations != before) densest_item = host.items.text(item);
            std::printf("  %-8s %6d %10zu | %8.2f / %8.2f (%-6s)   | %8.2f / %8.2f (%-6s)\n",
                        kind_names[kind], recording.sheets,
                        recording.sheets > 0 ? recording.operations / recording.sheets : 0,
                        recording.average(), recording.worst, recording.worst_sheet.c_str(),
                        image.average(), image.worst, image.worst_sheet.c_str());
        }
    }
    std::printf("\ndensest sheet: %s with %s, %zu primitives: recording %.2f ms, QImage %.2f ms\n",
                densest.name.c_str(), densest_item.c_str(), densest.operations,
                densest.recording_ms, densest.image_ms);

    for (const bool listed : {false, true}) {
        for (const auto& size : window_sizes) {
            std::printf(
                "\nthe view's window, %dx%d, %s, mean of %d repaints and %d scroll steps per "
                "sheet\n",
                size[0], size[1],
                listed ? "display list (the application's paint)" : "fresh drawing at every paint",
                repeats, repeats);
            for (int item : {2, 4}) {
                std::printf("item %d %s\n", item, host.items.text(item).c_str());
                paint_in_window(doc, item, repeats, size[0], size[1], listed);
            }
        }
    }
    return 0;
}
