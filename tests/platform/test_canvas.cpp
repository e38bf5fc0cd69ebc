// The canvas state, its coordinate mapping, the recording canvas and the recording print session.
#include <gtest/gtest.h>

#include <string>

#include "platform/canvas.h"
#include "platform/print.h"

namespace {

// Checks drawing and printing through recorders that store calls as data, so results can be
// compared by value without a screen or printer. A canvas carries a drawing state, and each
// recorded operation takes a copy of it, so later selections leave earlier operations alone. The
// print session hands out one canvas and files what is drawn there under the open page, or in a
// stray list when no page is open. Pages have to be started inside a document; a call out of turn
// returns false and is logged by name.
const pen red_dash{pen_style::dash, 10, rgb(255, 74, 88)};
const font sheet_font{"ＭＳ Ｐゴシック", 30, 0, -900, 400, shiftjis_charset};

// Setters hand back the old value, so a caller can restore the state from the return value alone.
// The first calls also pin defaults: solid black pen, solid white brush, black text, opaque white
// background, text mapping and zero origins.
TEST(Canvas, EverySelectReturnsThePreviousObjectSoItCanBePutBack) {
    recording_canvas dc;
    const pen first_pen = dc.select_pen(red_dash);
    EXPECT_EQ(first_pen, (pen{pen_style::solid, 0, rgb(0, 0, 0)}));
    EXPECT_EQ(dc.select_pen(first_pen), red_dash);
    EXPECT_EQ(dc.current_pen(), first_pen);

    const brush first_brush = dc.select_brush(brush::none());
    EXPECT_EQ(first_brush, brush::solid(rgb(255, 255, 255)));
    EXPECT_EQ(dc.select_brush(first_brush), brush::none());

    const font first_font = dc.select_font(sheet_font);
    EXPECT_EQ(dc.select_font(first_font), sheet_font);
    EXPECT_EQ(dc.current_font(), first_font);

    EXPECT_EQ(dc.set_text_color(rgb(0, 0, 255)), rgb(0, 0, 0));
    EXPECT_EQ(dc.set_text_color(rgb(0, 0, 0)), rgb(0, 0, 255));
    EXPECT_EQ(dc.set_background_mode(background_mode::transparent), background_mode::opaque);
    EXPECT_EQ(dc.set_background_color(rgb(1, 2, 3)), rgb(255, 255, 255));
    EXPECT_EQ(dc.set_map_mode(map_mode::lometric), map_mode::text);
    EXPECT_EQ(dc.set_map_mode(map_mode::lometric), map_mode::lometric);
    EXPECT_EQ(dc.set_window_origin({5, 6}), (point{0, 0}));
    EXPECT_EQ(dc.set_viewport_origin({-7, -8}), (point{0, 0}));
    EXPECT_EQ(dc.window_origin(), (point{5, 6}));
    EXPECT_EQ(dc.viewport_origin(), (point{-7, -8}));
}

// Selections, set calls and move_to change state without adding an entry, so the indexes below
// count drawing calls only: nine in all.
TEST(Canvas, RecordsEachPrimitiveWithTheStateAtTheTime) {
    recording_canvas dc;
    dc.set_map_mode(map_mode::lometric);
    dc.move_to(0, 0);
    // A line runs from the current position to its end point, which becomes the new position; the
    // next line_to therefore starts at {100, -50}.
    dc.line_to(100, -50);
    const pen previous = dc.select_pen(red_dash);
    dc.line_to(200, -50);
    // Putting the pen back here is what makes drawn[2] show a solid pen while drawn[1] keeps the
    // dashed one.
    dc.select_pen(previous);
    dc.select_brush(brush::solid(rgb(200, 200, 200)));
    dc.polygon({{0, 0}, {10, 0}, {10, -10}, {0, -10}});
    dc.polyline({{0, -45}, {0, -35}, {15, -32}});
    dc.ellipse(-7, 7, 7, -7);
    dc.arc(-10, 10, 10, -10, 10, 0, -10, 0);
    dc.fill_rectangle(0, 0, 2970, -100, brush::solid(rgb(255, 255, 255)));
    dc.select_font(sheet_font);
    dc.set_text_color(rgb(0, 0, 255));
    dc.set_background_mode(background_mode::transparent);
    dc.text_out(300, -600, "節点番号");
    dc.rectangle(-4, -4, 4, 4);

    const std::vector<recorded_operation>& drawn = dc.operations();
    ASSERT_EQ(drawn.size(), 9u);
    EXPECT_EQ(drawn[0].kind, operation_kind::line);
    // Points are stored in logical units as passed, not mapped to pixels, even in lometric mode.
    EXPECT_EQ(drawn[0].points, (std::vector<point>{{0, 0}, {100, -50}}));
    EXPECT_EQ(drawn[0].selected_pen.style, pen_style::solid);
    EXPECT_EQ(drawn[0].mode, map_mode::lometric);
    EXPECT_EQ(drawn[1].points, (std::vector<point>{{100, -50}, {200, -50}}));
    EXPECT_EQ(drawn[1].selected_pen, red_dash);
    EXPECT_EQ(drawn[2].kind, operation_kind::polygon);
    EXPECT_EQ(drawn[2].selected_pen.style, pen_style::solid);
    EXPECT_EQ(drawn[2].selected_brush, brush::solid(rgb(200, 200, 200)));
    EXPECT_EQ(drawn[2].points.size(), 4u);
    EXPECT_EQ(drawn[3].kind, operation_kind::polyline);
    EXPECT_EQ(drawn[4].kind, operation_kind::ellipse);
    EXPECT_EQ(drawn[4].points, (std::vector<point>{{-7, 7}, {7, -7}}));
    EXPECT_EQ(drawn[5].kind, operation_kind::arc);
    EXPECT_EQ(drawn[5].points, (std::vector<point>{{-10, 10}, {10, -10}, {10, 0}, {-10, 0}}));
    EXPECT_EQ(drawn[6].kind, operation_kind::fill);
    EXPECT_EQ(drawn[6].selected_brush, brush::solid(rgb(255, 255, 255)));
    EXPECT_EQ(drawn[7].kind, operation_kind::text);
    EXPECT_EQ(drawn[7].text, "節点番号");
    EXPECT_EQ(drawn[7].points, (std::vector<point>{{300, -600}}));
    EXPECT_EQ(drawn[7].selected_font, sheet_font);
    EXPECT_EQ(drawn[7].text_color, rgb(0, 0, 255));
    EXPECT_EQ(drawn[7].background, background_mode::transparent);
    EXPECT_EQ(drawn[8].kind, operation_kind::rectangle);
    // The fill brush never became the current brush.
    EXPECT_EQ(drawn[8].selected_brush, brush::solid(rgb(200, 200, 200)));
    EXPECT_EQ(dc.texts(), std::vector<std::string>{"節点番号"});
}

TEST(Canvas, DegenerateCallsDrawNothing) {
    recording_canvas dc;
    // An empty text, a single-point polyline and a polygon without points leave no entry, so
    // operations can't be matched one to one with calls.
    dc.text_out(0, 0, "");
    dc.polyline({{1, 1}});
    dc.polygon({});
    EXPECT_TRUE(dc.operations().empty());
    dc.move_to(3, 4);
    EXPECT_EQ(dc.move_to(5, 6), (point{3, 4}));
    EXPECT_TRUE(dc.operations().empty());
}

// Width is the CP932 byte count times half the font height, or times the font's width when that is
// not zero. The texts here are UTF-8, so counting their own bytes would give 通り six instead of
// four, and 90 instead of 60.
TEST(Canvas, RecordingTextMetricCountsCp932Bytes) {
    struct extent_case {
        std::string text;
        int height;
        int width;
        text_size expected;
    };
    // Halving has to come after multiplying: 8 bytes at height 25 give 8 x 25 / 2 = 100, while
    // rounding 12.5 down first would give 96. An empty text has no width but keeps its height.
    const std::vector<extent_case> cases = {
        {"12.5", 30, 0, {60, 30}},        // 4 bytes x 15
        {"通り", 30, 0, {60, 30}},        // 2 double-byte characters
        {"X:-12.35", -25, 0, {100, 25}},  // negative height: |h|
        {"abc", 0, 0, {63, default_font_height}},
        {"ab通", 40, 7, {28, 40}},  // a given width makes each byte 7 wide
        {"", 30, 0, {0, 30}},
    };
    recording_canvas dc;
    for (const extent_case& entry : cases) {
        font selected = sheet_font;
        selected.height = entry.height;
        selected.width = entry.width;
        dc.select_font(selected);
        EXPECT_EQ(dc.text_extent(entry.text), entry.expected) << entry.text;
    }
}

// A canvas whose texts are as wide as their font's height times the map mode's number.
class measuring_canvas : public recording_canvas {
public:
    // Ignores the text and builds the width from font height and map mode, so the result reveals
    // which state was in force during the measurement.
    text_size text_extent(const std::string&) const override {
        const int mode = current_map_mode() == map_mode::lometric ? 2 : 1;
        return {current_font().height * mode, 7};
    }
};

TEST(Canvas, RecordingMeasuresOnItsTargetAndKeepsTheWholeState) {
    // Measuring has to lend the recorder's state to the target for the call: height 30 x 2 for
    // lometric = 60. The target's own state would give 5, and the recorder's font without its map
    // mode 30.
    measuring_canvas target;
    const font target_font{"target", 5};
    target.select_font(target_font);
    recording_canvas recorder;
    recorder.measure_on(&target);
    recorder.set_map_mode(map_mode::lometric);
    recorder.select_font(font{"label", 30});
    EXPECT_EQ(recorder.text_extent("abc"), (text_size{60, 7}));
    EXPECT_EQ(target.current_font(), target_font);  // the target's state is put back
    EXPECT_EQ(target.current_map_mode(), map_mode::text);
    // Without a target the recorder uses its own metric again: 3 bytes x 15 = 45.
    recorder.measure_on(nullptr);
    EXPECT_EQ(recorder.text_extent("abc"), (text_size{45, 30}));

    recorder.set_background_color(rgb(1, 2, 3));
    recorder.move_to(4, 5);
    recorder.text_out(0, 0, "x");
    EXPECT_EQ(recorder.operations().back().background_color, rgb(1, 2, 3));
    const drawing_state state = recorder.current_state();
    EXPECT_EQ(state.position, (point{4, 5}));
    measuring_canvas copy;
    copy.set_state(state);
    EXPECT_EQ(copy.current_state(), state);
    EXPECT_EQ(copy.background_color(), rgb(1, 2, 3));
    EXPECT_EQ(copy.current_font(), (font{"label", 30}));
}

// An inch is 254 tenths of a millimetre and 96 pixels at the resolution given here. Logical y
// falls towards the bottom while device y grows, hence -254 becomes +96.
TEST(Canvas, LometricMapsTenthsOfAMillimetreWithYUpAndOrigins) {
    recording_canvas dc(96.0, 96.0);
    EXPECT_EQ(dc.logical_to_device({10, 20}), (point{10, 20}));  // text mode: pixels
    dc.set_map_mode(map_mode::lometric);
    EXPECT_EQ(dc.logical_to_device({254, -254}), (point{96, 96}));  // one inch right and down
    EXPECT_EQ(dc.device_to_logical({96, 96}), (point{254, -254}));
    // A scrolled view: the viewport origin moves the sheet up and left on the window.
    dc.set_viewport_origin({-300, -200});
    EXPECT_EQ(dc.logical_to_device({0, 0}), (point{-300, -200}));
    // The viewport origin is taken off before scaling, and the result is rounded to the nearest
    // unit: 300 x 254 / 96 = 793.75 gives 794, and 200 x 254 / 96 = 529.17 gives -529.
    EXPECT_EQ(dc.device_to_logical({0, 0}), (point{794, -529}));
    dc.set_viewport_origin({0, 0});
    // The window origin is the logical point that lands on the viewport origin, reset to zero
    // above so that it acts alone. 48 pixels are half an inch or 127 units, hence {1127, -1127}.
    dc.set_window_origin({1000, -1000});
    EXPECT_EQ(dc.logical_to_device({1000, -1000}), (point{0, 0}));
    EXPECT_EQ(dc.device_to_logical({48, 48}), (point{1127, -1127}));
}

// A new set-up waits until reset_device accepts it and then holds for pages started later, so page
// two is still A4 portrait although A3 landscape was set before it.
TEST(PrintSession, PagesKeepTheSetupAppliedByTheLastReset) {
    recording_print_session session;
    canvas& dc = session.page_canvas();
    ASSERT_TRUE(session.start_document("節点番号"));
    ASSERT_TRUE(session.start_page());
    dc.text_out(300, -600, "節点番号");
    ASSERT_TRUE(session.end_page());

    // A set-up without a reset leaves the next page as it was.
    session.set_page_setup({paper_size::a3, page_orientation::landscape});
    ASSERT_TRUE(session.start_page());
    // The refusal leaves the page open and usable: the next line still lands on page two. It is
    // logged in refused_calls and not counted in device_resets.
    EXPECT_FALSE(session.reset_device());  // refused while the page is open
    dc.move_to(0, 0);
    dc.line_to(10, 10);
    ASSERT_TRUE(session.end_page());
    ASSERT_TRUE(session.reset_device());
    ASSERT_TRUE(session.start_page());
    EXPECT_EQ(session.metrics().paper_width, 4200);
    EXPECT_EQ(session.metrics().paper_height, 2970);
    ASSERT_TRUE(session.end_document());  // also ends the open page

    ASSERT_EQ(session.documents().size(), 1u);
    const recorded_document& document = session.documents()[0];
    EXPECT_EQ(document.name, "節点番号");
    EXPECT_TRUE(document.ended);
    ASSERT_EQ(document.pages.size(), 3u);
    EXPECT_EQ(document.pages[0].setup, (page_setup{paper_size::a4, page_orientation::portrait}));
    EXPECT_EQ(document.pages[1].setup, (page_setup{paper_size::a4, page_orientation::portrait}));
    EXPECT_EQ(document.pages[2].setup, (page_setup{paper_size::a3, page_orientation::landscape}));
    ASSERT_EQ(document.pages[0].operations.size(), 1u);
    EXPECT_EQ(document.pages[0].operations[0].text, "節点番号");
    EXPECT_EQ(document.pages[1].operations.size(), 1u);
    EXPECT_TRUE(document.pages[2].operations.empty());
    EXPECT_EQ(session.device_resets(), 1);
    EXPECT_EQ(session.refused_calls(), std::vector<std::string>{"reset_device"});
}

TEST(PrintSession, CallsOutOfOrderAreRefusedAndStrayDrawingIsKeptApart) {
    recording_print_session session({paper_size::a4, page_orientation::landscape}, 42, 50);
    EXPECT_FALSE(session.start_page());
    EXPECT_FALSE(session.end_page());
    EXPECT_FALSE(session.end_document());
    // With no page open the text goes to the stray list, and starting a document afterwards
    // neither moves nor clears it.
    session.page_canvas().text_out(0, 0, "stray");
    ASSERT_TRUE(session.start_document("one"));
    // A refused start leaves document "one" open and adds no second entry to documents().
    EXPECT_FALSE(session.start_document("two"));
    ASSERT_TRUE(session.start_page());
    EXPECT_FALSE(session.start_page());
    session.page_canvas().text_out(0, 0, "kept");
    // Aborting closes page and document together but keeps their record, marked aborted and not
    // ended, with the page's text intact.
    session.abort_document();
    EXPECT_FALSE(session.document_open());
    EXPECT_FALSE(session.page_open());

    EXPECT_EQ(session.refused_calls(),
              (std::vector<std::string>{"start_page", "end_page", "end_document", "start_document",
                                        "start_page"}));
    ASSERT_EQ(session.documents().size(), 1u);
    EXPECT_TRUE(session.documents()[0].aborted);
    EXPECT_FALSE(session.documents()[0].ended);
    ASSERT_EQ(session.documents()[0].pages.size(), 1u);
    EXPECT_EQ(session.documents()[0].pages[0].operations[0].text, "kept");
    ASSERT_EQ(session.stray_operations().size(), 1u);
    EXPECT_EQ(session.stray_operations()[0].text, "stray");

    const page_metrics metrics = session.metrics();
    EXPECT_EQ(metrics.paper_width, 2970);
    EXPECT_EQ(metrics.paper_height, 2100);
    EXPECT_EQ(metrics.printable_left, 42);
    EXPECT_EQ(metrics.printable_top, 50);
    // The margins count on both sides: 2970 - 2 x 42 = 2886 wide and 2100 - 2 x 50 = 2000 high.
    EXPECT_EQ(metrics.printable_width, 2970 - 84);
    EXPECT_EQ(metrics.printable_height, 2000);
}

// Mode and font are set once, before the first document. Starting pages and ending documents must
// not reset them, since the second document draws without selecting anything itself.
TEST(PrintSession, CanvasStateLastsAcrossPagesAndDocuments) {
    recording_print_session session;
    canvas& dc = session.page_canvas();
    dc.set_map_mode(map_mode::lometric);
    dc.select_font(sheet_font);
    session.start_document("入力");
    session.start_page();
    session.end_document();
    session.start_document("結果出力");
    session.start_page();
    dc.text_out(100, -114, "line");
    session.end_document();
    ASSERT_EQ(session.documents().size(), 2u);
    const recorded_operation& text = session.documents()[1].pages[0].operations.at(0);
    EXPECT_EQ(text.selected_font, sheet_font);
    EXPECT_EQ(text.mode, map_mode::lometric);
}

// Sizes are in tenths of a millimetre, so A4 portrait is 2100 by 2970; landscape swaps the two
// sides.
TEST(PrintSession, PaperSizesFollowTheOrientation) {
    struct paper_case {
        page_setup setup;
        int width;
        int height;
    };
    const std::vector<paper_case> cases = {
        {{paper_size::a4, page_orientation::portrait}, 2100, 2970},
        {{paper_size::a4, page_orientation::landscape}, 2970, 2100},
        {{paper_size::a3, page_orientation::portrait}, 2970, 4200},
        {{paper_size::a3, page_orientation::landscape}, 4200, 2970},
    };
    for (const paper_case& entry : cases) {
        EXPECT_EQ(paper_width(entry.setup), entry.width);
        EXPECT_EQ(paper_height(entry.setup), entry.height);
    }
}

}  // namespace
