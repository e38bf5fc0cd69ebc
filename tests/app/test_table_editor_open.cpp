// Opening the table editor: headings, hidden and fixed columns, cell formats, row counts,
// the joint table's colours and order, the fixed rows of the storey heights, the tables that
// open with the grid hidden, and the saved window placement.
#include <QGuiApplication>
#include <QHeaderView>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QtTest/QTest>

#include "app/table_editor_fixture.h"
#include "platform/qt/flex_grid.h"

namespace {

// Fills the table of `mode` with n records named or numbered 1..n.
void fill_records(CveskplotDoc& doc, int mode, int n) {
    switch (mode) {
    case grid_x_lines:
    case grid_floors: {
        auto& table = mode == grid_x_lines ? doc.m_xline : doc.m_floor;
        table.hold(n);
        for (int i = 1; i <= n; ++i) table[i].name = "L" + std::to_string(i), table[i].coord = i;
        table.set_count(n);
        break;
    }
    case grid_member_files:
        doc.m_member_sheet.hold(n);
        for (int i = 1; i <= n; ++i) doc.m_member_sheet[i].name = "S" + std::to_string(i);
        doc.m_member_sheet.set_count(n);
        break;
    case grid_buckling_lengths:
        doc.m_lk.hold(n);
        for (int i = 1; i <= n; ++i) doc.m_lk[i].key = i;
        doc.m_lk.set_count(n);
        break;
    case grid_restraint_levels:
        doc.m_fl.hold(n);
        for (int i = 1; i <= n; ++i) doc.m_fl[i].height = i;
        doc.m_fl.set_count(n);
        break;
    default: break;
    }
}

}  // namespace

TEST_F(TableEditorTest, RecordCountsGiveTheRowsOfTheGrid) {
    struct count_case {
        int records, rows, filled;
    };
    for (int mode : {grid_x_lines, grid_floors, grid_member_files, grid_buckling_lengths,
                     grid_restraint_levels}) {
        for (const count_case& c :
             {count_case{3, 29, 3}, count_case{28, 29, 28}, count_case{30, 31, 30}}) {
            fill_records(doc, mode, c.records);
            Cfgriddlg editor(doc, mode);
            EXPECT_EQ(editor.OnInitDialog(), 1);
            EXPECT_EQ(editor.grid().Rows(), c.rows)
                << "mode " << mode << ", " << c.records << " records";
            EXPECT_EQ(filled_rows(editor.grid()), c.filled) << "mode " << mode;
            EXPECT_TRUE(editor.grid().isVisibleTo(&editor));
        }
    }
}

TEST_F(TableEditorTest, SheetTablesShowHeadingsAndFormats) {
    struct layout_case {
        int mode;
        std::vector<std::string> headings;
        std::vector<std::string> first_row;
    };
    const layout_case cases[] = {
        {grid_x_lines, {"通り", "座標", "印刷", "サイズ"}, {"X1", "0.000000", "0", "0"}},
        {grid_y_lines, {"通り", "座標", "印刷", "サイズ"}, {"Y1", "0.000000", "0", "0"}},
        {grid_floors,
         {"通り", "座標1", "座標2", "印刷", "サイズ"},
         {"FL1", "0.000000", "0.000000", "0", "0"}},
        {grid_member_files,
         {"通り", "部材ﾌｧｲﾙ", "方向", "角度", "印刷", "サイズ"},
         {"外周展開", "house_path.mem", "3", "0.000000", "0", "0"}},
        {grid_strengths, {"材料特性", "名称", "FC", "FT", "FB", "FS", "樹種"}, {}},
        {grid_rc_beams,
         {"記号", "b", "d", "主筋引張側", "主筋圧縮側", "STP", "フック", "コン種別"},
         {}},
        {0, {"通り", "座標", "印刷", "サイズ"}, {"", "", "", ""}},
    };
    for (const layout_case& c : cases) {
        Cfgriddlg editor(doc, c.mode);
        editor.OnInitDialog();
        EXPECT_EQ(row_texts(editor.grid(), 0), c.headings) << "mode " << c.mode;
        if (!c.first_row.empty()) {
            EXPECT_EQ(row_texts(editor.grid(), 1), c.first_row) << "mode " << c.mode;
        }
    }
    Cfgriddlg files(doc, grid_member_files);
    files.OnInitDialog();
    EXPECT_EQ(files.grid().ColWidth(1), 3000);
}

TEST_F(TableEditorTest, StoreyHeightsHaveThreeFixedRowsAndAGreyThirdHeight) {
    Cfgriddlg editor(doc, grid_storey_heights);
    ASSERT_EQ(editor.OnInitDialog(), 1);
    CMsflexgrid1& g = editor.grid();
    EXPECT_EQ(g.Rows(), 4);
    EXPECT_EQ(g.FixedCols(), 1);
    EXPECT_EQ(row_texts(g, 0),
              (std::vector<std::string>{"階", "階高", "変形角用\r階高軒高", "Ｎ値計算用\r階高"}));
    EXPECT_EQ(row_texts(g, 1), (std::vector<std::string>{"1", "2.900000", "2.900000", "2.900000"}));
    EXPECT_EQ(row_texts(g, 3)[0], "3");
    EXPECT_EQ(g.TextMatrix(3, 1), "---");
    EXPECT_EQ(g.cell_back_color(3, 1), flex_rgb(160, 160, 160));
}

TEST_F(TableEditorTest, MaterialsAndSectionsHaveOneRowEach) {
    Cfgriddlg materials(doc, grid_strengths);
    materials.OnInitDialog();
    EXPECT_EQ(materials.grid().Rows(), doc.m_material.count() + 1);
    EXPECT_EQ(materials.grid().FixedCols(), 2);
    EXPECT_EQ(materials.grid().TextMatrix(1, 6), "1");

    doc.m_section[1].dim[0] = 0.105;
    doc.m_section[1].dim[1] = 0.2995;
    Cfgriddlg sections(doc, grid_rc_beams);
    sections.OnInitDialog();
    CMsflexgrid1& g = sections.grid();
    EXPECT_EQ(g.Rows(), doc.m_section.count() + 1);
    EXPECT_EQ(g.TextMatrix(1, 1), "105");
    EXPECT_EQ(g.TextMatrix(1, 2), "299");
    EXPECT_EQ(g.TextMatrix(1, 3), "1-D13");
    EXPECT_EQ(g.TextMatrix(1, 7), "Fc21");
    EXPECT_EQ(g.ColWidth(5), 1200);
}

TEST_F(TableEditorTest, JointTableOfTheFirstXLine) {
    select_sheet(1, 1);
    Cfgriddlg editor(doc, grid_joints);
    ASSERT_EQ(editor.OnInitDialog(), 1);
    CMsflexgrid1& g = editor.grid();
    EXPECT_EQ(g.Cols(), 35);
    EXPECT_EQ(g.FixedCols(), 3);
    EXPECT_EQ(g.TextMatrix(0, 4), "i長さ\n引耐力");
    EXPECT_EQ(g.TextMatrix(0, 34), "j評検");
    for (int hidden : {0, 19, 20, 21}) EXPECT_EQ(g.ColWidth(hidden), 0) << hidden;
    EXPECT_EQ(g.ColWidth(4), 700);
    EXPECT_EQ(editor.m_col[0], 3);
    EXPECT_EQ(editor.m_col[32], 31);

    // One row per member of the sheet, no empty rows, sorted by the hidden key.
    int on_sheet = 0;
    for (int m = 1; m <= doc.m_member.count(); ++m) on_sheet += doc.m_member_on_sheet[1][1][m];
    ASSERT_GT(on_sheet, 2);
    EXPECT_EQ(g.Rows(), on_sheet + 1);
    EXPECT_EQ(filled_rows(g), on_sheet);
    for (int r = 2; r < g.Rows(); ++r) EXPECT_LE(g.TextMatrix(r - 1, 19), g.TextMatrix(r, 19)) << r;

    // Colours of the ends from their restraint codes, the supports and the symbol.
    const std::set<int> supported = doc.long_term_supported_nodes();
    for (int r = 1; r < g.Rows(); ++r) {
        const member_data& m = doc.m_member[to_int(g.TextMatrix(r, 0))];
        EXPECT_EQ(g.TextMatrix(r, 1), std::to_string(m.number));
        EXPECT_EQ(g.TextMatrix(r, 22), std::to_string(static_cast<int>(m.incline)));
        const bool no_joint_kind =
            starts_with_any(m.symbol, {"dodai", "dg", "dc"}) || contains(m.symbol, "sb");
        for (int end = 0; end < 2; ++end) {
            const int* code = m.end_code + 3 * end;
            const bool free_end = code[0] == 0 && code[1] == 0 && code[2] == 0 &&
                                  supported.count(end == 0 ? m.node_i : m.node_j) == 0;
            const std::uint32_t expected = free_end || no_joint_kind ? flex_rgb(190, 190, 190)
                                           : end == 0                ? flex_rgb(250, 240, 200)
                                                                     : flex_rgb(200, 255, 240);
            EXPECT_EQ(g.cell_back_color(r, 3 + 6 * end), expected) << m.symbol << " end " << end;
        }
        EXPECT_EQ(g.cell_back_color(r, 19), flex_rgb(215, 215, 215));
        EXPECT_EQ(g.cell_back_color(r, 24), flex_rgb(230, 230, 230));
        // The preview fields the view draws follow the table.
        EXPECT_EQ(m.joint_snapshot[0].angle, m.joint_angle[0]);
    }
    EXPECT_GE(frame.refresh_calls, 1);
}

TEST_F(TableEditorTest, ColumnsOnSupportsAndSillsTakeTheirColours) {
    // A column standing on a supported node with free codes at its foot is coloured as a
    // joint; the same column on a node without reaction is grey.
    select_sheet(1, 1);
    int column = 0;
    const std::set<int> supported = doc.long_term_supported_nodes();
    for (int m = 1; m <= doc.m_member.count() && column == 0; ++m) {
        const member_data& member = doc.m_member[m];
        if (doc.m_member_on_sheet[1][1][m] && starts_with(member.symbol, "c") &&
            supported.count(member.node_i))
            column = m;
    }
    ASSERT_NE(column, 0);
    for (int k = 0; k < 3; ++k) doc.m_member[column].end_code[k] = 0;
    {
        Cfgriddlg editor(doc, grid_joints);
        editor.OnInitDialog();
        const int row = row_of_member(editor.grid(), doc.m_member[column].number);
        EXPECT_EQ(editor.grid().cell_back_color(row, 3), flex_rgb(250, 240, 200));
    }
    doc.m_reaction[1].clear();
    Cfgriddlg editor(doc, grid_joints);
    editor.OnInitDialog();
    const int row = row_of_member(editor.grid(), doc.m_member[column].number);
    EXPECT_EQ(editor.grid().cell_back_color(row, 3), flex_rgb(190, 190, 190));
}

TEST_F(TableEditorTest, JointTableOpensSortedWhateverTheMemberOrder) {
    select_sheet(2, 1);
    std::vector<std::string> keys;
    {
        Cfgriddlg editor(doc, grid_joints);
        editor.OnInitDialog();
        for (int r = 1; r < editor.grid().Rows(); ++r)
            keys.push_back(editor.grid().TextMatrix(r, 1));
    }
    // Reverse the membership order by swapping two members of the sheet in the document.
    std::vector<int> members;
    for (int m = 1; m <= doc.m_member.count(); ++m)
        if (doc.m_member_on_sheet[2][1][m]) members.push_back(m);
    ASSERT_GE(members.size(), 2u);
    std::swap(doc.m_member[members.front()], doc.m_member[members.back()]);
    doc.index_model();
    Cfgriddlg editor(doc, grid_joints);
    editor.OnInitDialog();
    std::vector<std::string> again;
    for (int r = 1; r < editor.grid().Rows(); ++r) again.push_back(editor.grid().TextMatrix(r, 1));
    EXPECT_EQ(again, keys);
}

TEST_F(TableEditorTest, TablesThatOpenWithTheGridHidden) {
    struct hidden_case {
        int mode;
        int sheet_kind;
        int result;
    };
    const hidden_case cases[] = {
        {grid_joints, 0, 0},   // no current sheet
        {grid_n_value, 0, 1},  // headings over empty rows
        {grid_n_value_xy, 0, 1}, {grid_walls, 0, 1},
        {grid_n_value, 3, 0},  // a floor plan holds no column
    };
    for (const hidden_case& c : cases) {
        select_sheet(c.sheet_kind, c.sheet_kind == 0 ? 0 : 2);
        Cfgriddlg editor(doc, c.mode);
        EXPECT_EQ(editor.OnInitDialog(), c.result) << "mode " << c.mode;
        EXPECT_EQ(editor.grid().isVisibleTo(&editor), c.result == 1) << "mode " << c.mode;
    }
    // A sheet without members.
    select_sheet(1, 1);
    for (int m = 1; m <= doc.m_member.count(); ++m) doc.m_member_on_sheet[1][1][m] = 0;
    Cfgriddlg editor(doc, grid_joints);
    EXPECT_EQ(editor.OnInitDialog(), 0);
}

TEST_F(TableEditorTest, NValueTablesListTheColumnsSortedByStorey) {
    select_sheet(1, 1);
    for (int mode : {grid_n_value, grid_n_value_xy}) {
        Cfgriddlg editor(doc, mode);
        ASSERT_EQ(editor.OnInitDialog(), 1);
        CMsflexgrid1& g = editor.grid();
        const int storey_col = mode == grid_n_value ? 12 : 15;
        EXPECT_EQ(g.TextMatrix(0, storey_col), "階");
        EXPECT_EQ(g.ColWidth(mode == grid_n_value ? 13 : 19), 0);
        for (int r = 1; r < g.Rows(); ++r) {
            EXPECT_TRUE(contains(g.TextMatrix(r, 2), "c")) << g.TextMatrix(r, 2);
            EXPECT_EQ(g.TextMatrix(r, 3), "0.0000");
            EXPECT_EQ(g.cell_back_color(r, 3), flex_rgb(250, 240, 200));
            EXPECT_EQ(g.cell_back_color(r, storey_col), flex_rgb(200, 255, 240));
        }
    }
}

// Every shown column is as wide as its heading (each line of it, in the heading's font, with
// the style's margin on both sides) and as its cell texts (in the grid's font, with the
// focus frame's margin on both sides): no heading or cell text is cut.
TEST_F(TableEditorTest, EveryHeadingAndCellTextFitsItsColumn) {
    select_sheet(1, 1);
    for (int mode = grid_x_lines; mode <= grid_n_value_xy; ++mode) {
        Cfgriddlg editor(doc, mode);
        if (editor.OnInitDialog() == 0) continue;
        editor.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
        CMsflexgrid1& g = editor.grid();
        QHeaderView* header = g.horizontalHeader();
        const int heading_margin = g.style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        const int cell_margin =
            g.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &g) + 1;
        for (int c = 0; c < g.Cols(); ++c) {
            if (g.isColumnHidden(c)) continue;
            const QString heading = QString::fromStdString(g.TextMatrix(0, c));
            for (const QString& line : heading.split(QRegularExpression(QStringLiteral("[\r\n]"))))
                EXPECT_LE(header->fontMetrics().horizontalAdvance(line) + 2 * heading_margin,
                          g.columnWidth(c))
                    << "mode " << mode << " heading " << line.toStdString();
            for (int r = 1; r < g.Rows(); ++r) {
                const QString text = QString::fromStdString(g.TextMatrix(r, c));
                EXPECT_LE(g.fontMetrics().horizontalAdvance(text) + 2 * cell_margin,
                          g.columnWidth(c))
                    << "mode " << mode << " cell " << text.toStdString();
            }
        }
        const int lines = mode == grid_storey_heights || mode == grid_joints ? 2 : 1;
        EXPECT_GE(header->height(), lines * header->fontMetrics().height()) << "mode " << mode;
    }
}

TEST_F(TableEditorTest, WallTableListsTheWallsOfTheSheet) {
    select_sheet(1, 1);
    // w falls as the index rises: the table still opens in index order (by hidden column 0).
    for (int w = 1; w <= doc.m_wall.count(); ++w) doc.m_wall[w].table_value[0] = 100.0 - w;
    Cfgriddlg editor(doc, grid_walls);
    ASSERT_EQ(editor.OnInitDialog(), 1);
    CMsflexgrid1& g = editor.grid();
    int walls = 0;
    for (int w = 1; w <= doc.m_wall.count(); ++w) walls += doc.m_wall_on_sheet[1][1][w];
    ASSERT_GT(walls, 0);
    EXPECT_EQ(filled_rows(g), walls);
    for (int r = 2; r <= walls; ++r)
        EXPECT_LT(to_int(g.TextMatrix(r - 1, 0)), to_int(g.TextMatrix(r, 0)));
    EXPECT_EQ(g.TextMatrix(1, 3), strprintf("%f", 100.0 - to_int(g.TextMatrix(1, 0))));
    EXPECT_GE(g.Col(), g.FixedCols());  // the sort key was a fixed column, the current one is not
}

TEST_F(TableEditorTest, PlacementSavedOnCloseIsRestoredOnAScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    {
        Cfgriddlg editor(doc, grid_x_lines);
        editor.OnInitDialog();
        editor.setGeometry(screen.x() + 20, screen.y() + 30, 700, 500);
        editor.OnCancel();
    }
    Cfgriddlg editor(doc, grid_y_lines);
    editor.OnInitDialog();
    EXPECT_EQ(editor.geometry(), QRect(screen.x() + 20, screen.y() + 30, 700, 500));

    // A placement off every screen is not used.
    QSettings().setValue(QStringLiteral("table_editor/placement"), QRect(-20000, -20000, 700, 500));
    Cfgriddlg off(doc, grid_y_lines);
    off.OnInitDialog();
    EXPECT_NE(off.geometry().topLeft(), QPoint(-20000, -20000));
}
