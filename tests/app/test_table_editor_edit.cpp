// Editing in the table editor, driven by key and mouse events on the grid: the value and
// choice dialogs, Delete, copy and paste through the system clipboard, Ctrl+F, 行追加,
// sorting by a heading click, and when the table counts as modified.
#include <QComboBox>
#include <QGuiApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QPushButton>
#include <QTimer>
#include <QtTest/QTest>

#include "app/modal_driver.h"
#include "app/table_editor_fixture.h"
#include "model/dialog_data.h"
#include "platform/qt/services.h"
#include "reports/section_check_workbook.h"
#include "rules/open_model.h"
#include "support/xlsx_reader.h"
#include "support/test_services.h"

namespace {

// The editor shown on the screen with its grid.
struct shown_editor {
    Cfgriddlg editor;
    shown_editor(CveskplotDoc& doc, int mode) : editor(doc, mode) {
        editor.OnInitDialog();
        editor.show();
        (void)QTest::qWaitForWindowExposed(&editor);
    }
    CMsflexgrid1& grid() { return editor.grid(); }
    void select(int row, int col, int far_row, int far_col) {
        grid().SetRow(row);
        grid().SetCol(col);
        grid().SetRowSel(far_row);
        grid().SetColSel(far_col);
    }
    void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(&grid(), key, modifiers);
    }
    void double_click(int row, int col) {
        grid().scrollTo(grid().model()->index(row - 1, col));
        const QPoint at = grid().cell_rect(row, col).center();
        QTest::mouseClick(grid().viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(grid().viewport(), Qt::LeftButton, Qt::NoModifier, at);
    }
};

// Answers the choice dialog with entry `index` of its list.
std::function<int(modal_dialog&)> choose(int index, int* kind = nullptr, int* initial = nullptr,
                                         std::string text = {}) {
    return [=](modal_dialog& dialog) {
        auto& choice = dynamic_cast<Cedit_dlg2&>(dialog);
        if (kind) *kind = choice.m_list_kind;
        if (initial) *initial = choice.m_initial;
        choice.m_index = index;
        choice.m_text = text;
        return IDOK;
    };
}

std::function<int(modal_dialog&)> type_text(std::string text) {
    return [=](modal_dialog& dialog) {
        dynamic_cast<Cedit&>(dialog).m_value = text;
        return IDOK;
    };
}

// The system clipboard for the length of a test.
struct system_clipboard {
    qt_clipboard clipboard;
    system_clipboard() { install_clipboard(&clipboard); }
    ~system_clipboard() { install_clipboard(nullptr); }
};

}  // namespace

TEST_F(TableEditorTest, JointTypeChoiceFillsTheCapacityCellsAndRecomputesTheRow) {
    select_sheet(1, 1);
    shown_editor shown(doc, grid_joints);
    CMsflexgrid1& g = shown.grid();
    struct type_case {
        const char* type;
        int index;
        const char* length;
        const char* count;
    };
    const type_case cases[] = {
        {"(は)", 8, "5.07", "0"},
        {"'(1)", 0, "10.10", "0"},
        {"(い)", 6, "12.50", "3.00"},  // capacity 0: the cells stay as they were
    };
    for (const type_case& c : cases) {
        g.SetTextMatrix(1, 4, "12.50");
        g.SetTextMatrix(1, 5, "3.00");
        g.SetTextMatrix(1, 27, "stale");
        int kind = 0, initial = -1;
        ui.expect_dialog("Cedit_dlg2", choose(c.index, &kind, &initial, c.type));
        shown.double_click(1, 3);
        EXPECT_EQ(kind, 5);
        EXPECT_EQ(initial, 0);
        EXPECT_EQ(g.TextMatrix(1, 3), c.type);
        EXPECT_EQ(g.TextMatrix(1, 4), c.length) << c.type;
        EXPECT_EQ(g.TextMatrix(1, 5), c.count) << c.type;
        EXPECT_NE(g.TextMatrix(1, 27), "stale");
    }
    EXPECT_EQ(shown.editor.m_modified, 1);
}

// The section-loss ratio and label typed into the joint table, saved in "_ank.txt" (fields
// 24 and 25), read again with the model and shown on the section-check sheet (AK, AL).
TEST_F(TableEditorTest, SectionLossTypedInTheJointTableReachesTheSectionCheckSheet) {
    select_sheet(1, 1);
    int member = 0, number = 0;
    {
        shown_editor shown(doc, grid_joints);
        CMsflexgrid1& g = shown.grid();
        int row = 1;
        while (row < g.Rows() && !starts_with(g.TextMatrix(row, 2), "g")) ++row;
        ASSERT_LT(row, g.Rows()) << "no beam on the sheet";
        member = to_int(g.TextMatrix(row, 0));
        number = to_int(g.TextMatrix(row, 1));
        ui.expect_dialog("Cedit", type_text("0.8"));
        shown.double_click(row, 15);
        ui.expect_dialog("Cedit", type_text("特記"));
        shown.double_click(row, 16);
        QTest::mouseClick(shown.editor.findChild<QPushButton*>(QStringLiteral("IDOK")),
                          Qt::LeftButton);
    }
    std::string fields[37];
    const std::string ank = cp932_to_utf8(side_bytes("_ank.txt"));
    const std::size_t at = ank.find("\n" + std::to_string(number) + ",");
    ASSERT_NE(at, std::string::npos) << ank;
    split_fields(ank.substr(at + 1, ank.find('\r', at + 1) - at - 1), fields, 36);
    EXPECT_EQ(fields[24], "0.800000");
    EXPECT_EQ(fields[25], "特記");

    CveskplotDoc reloaded;
    ASSERT_TRUE(open_model(reloaded, house.model));
    EXPECT_EQ(reloaded.m_member[member].ank_text, "特記");
    const fs::path path = house.folder.path() / "house断面検定.xlsx";
    ui.expect_prompt("complete!\rファイルは" + path_to_utf8(path) + "に保存されました");
    write_section_check_workbook(reloaded);
    const xlsx_contents book(path);
    ASSERT_TRUE(book.read());
    int rows = 0;
    for (int r = 7; book.cell("断面検定", r, 1) != ""; ++r) {
        if (book.cell("断面検定", r, 39) != strprintf("n:%d.0", number)) continue;
        ++rows;
        EXPECT_EQ(book.cell("断面検定", r, 37), "s:特記") << r;
        EXPECT_EQ(book.cell("断面検定", r, 38), "n:0.8") << r;
    }
    EXPECT_EQ(rows, 2);  // the long-term and the short-term row
}

TEST_F(TableEditorTest, ChoiceColumnsOfEveryKindStoreTheChosenIndex) {
    struct choice_case {
        int mode, col, kind;
        const char* cell;
        int initial;
        int chosen;
    };
    const choice_case cases[] = {
        {grid_x_lines, 2, 1, "1", 1, 2},      {grid_x_lines, 3, 2, "13", 13, 7},
        {grid_floors, 3, 1, "-4", 0, 1},      {grid_floors, 4, 2, "x", 0, 3},
        {grid_member_files, 2, 3, "3", 3, 1}, {grid_member_files, 4, 1, "0", 0, 1},
        {grid_member_files, 5, 2, "2", 2, 0}, {grid_rc_beams, 6, 6, "1", 1, 0},
    };
    for (const choice_case& c : cases) {
        shown_editor shown(doc, c.mode);
        shown.grid().SetTextMatrix(1, c.col, c.cell);
        shown.select(1, c.col, 1, c.col);
        int kind = 0, initial = -1;
        ui.expect_dialog("Cedit_dlg2", choose(c.chosen, &kind, &initial));
        shown.key(Qt::Key_F2);
        EXPECT_EQ(kind, c.kind) << "mode " << c.mode << " col " << c.col;
        EXPECT_EQ(initial, c.initial) << "mode " << c.mode << " col " << c.col;
        EXPECT_EQ(shown.grid().TextMatrix(1, c.col), std::to_string(c.chosen));
    }
    // Ctrl held: the choice cell is typed as free text.
    shown_editor shown(doc, grid_x_lines);
    shown.select(2, 2, 2, 2);
    set_key_down_for_tests(modifier_key::control, true);
    ui.expect_dialog("Cedit", type_text("9"));
    shown.key(Qt::Key_F2);
    set_key_down_for_tests(modifier_key::control, false);
    EXPECT_EQ(shown.grid().TextMatrix(2, 2), "9");
}

// Ctrl+double-click on a choice cell edits that cell as free text, wherever the current
// cell was before the click.
TEST_F(TableEditorTest, CtrlDoubleClickEditsTheClickedCell) {
    select_sheet(1, 1);
    shown_editor shown(doc, grid_joints);
    CMsflexgrid1& g = shown.grid();
    shown.select(1, 4, 1, 4);
    const std::string length = g.TextMatrix(1, 4);
    g.SetTextMatrix(3, 9, "I");
    std::string shown_text;
    ui.expect_dialog("Cedit", [&](modal_dialog& dialog) {
        auto& edit = dynamic_cast<Cedit&>(dialog);
        shown_text = edit.m_value;
        edit.m_value = "(自由)";
        return IDOK;
    });
    set_key_down_for_tests(modifier_key::control, true);
    g.scrollTo(g.model()->index(2, 9));
    const QPoint at = g.cell_rect(3, 9).center();
    QTest::mouseClick(g.viewport(), Qt::LeftButton, Qt::ControlModifier, at);
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, Qt::ControlModifier, at);
    set_key_down_for_tests(modifier_key::control, false);
    EXPECT_EQ(shown_text, "I");
    EXPECT_EQ(g.TextMatrix(3, 9), "(自由)");
    EXPECT_EQ(g.TextMatrix(1, 4), length);
    EXPECT_EQ(g.Row(), 3);
    EXPECT_EQ(g.Col(), 9);

    // Ctrl+Up moves the current cell as Up does; F2 then edits the cell it reached.
    shown.select(2, 4, 2, 4);
    shown.key(Qt::Key_Up, Qt::ControlModifier);
    ui.expect_dialog("Cedit", type_text("7.5"));
    shown.key(Qt::Key_F2);
    EXPECT_EQ(g.TextMatrix(1, 4), "7.5");
    EXPECT_NE(g.TextMatrix(2, 4), "7.5");
}

TEST_F(TableEditorTest, ChoiceDialogReportsTheEntryShown) {
    qt_modal_driver driver;
    struct shown_case {
        int kind, initial, result, index;
        std::string text;
    };
    const shown_case cases[] = {
        {5, 0, IDOK, 0, "'(1)"},  // an untouched joint type is reported, never ""
        {4, 3, IDOK, 3, "3:杉E70"},
        {2, 13, IDOK, 13, "13:A4縦×2枚(縦)"},
        {1, 7, IDCANCEL, -1, ""},  // no entry selected: OK acts as キャンセル
    };
    for (const shown_case& c : cases) {
        QString caption;
        QTimer::singleShot(0, [&] {
            QWidget* modal = QApplication::activeModalWidget();
            ASSERT_NE(modal, nullptr);
            caption = modal->windowTitle();
            for (QPushButton* button : modal->findChildren<QPushButton*>())
                if (button->text() == QStringLiteral("OK")) button->click();
        });
        Cedit_dlg2 data;
        data.m_list_kind = c.kind;
        data.m_initial = c.initial;
        EXPECT_EQ(driver.run_modal(data), c.result) << c.kind;
        EXPECT_EQ(caption, QStringLiteral("入力"));
        if (c.result == IDOK) {
            EXPECT_EQ(data.m_index, c.index);
            EXPECT_EQ(data.m_text, c.text);
        }
    }
}

TEST_F(TableEditorTest, GradeFillsTheReferenceStrengthsAndRefusesTypedOnes) {
    shown_editor shown(doc, grid_strengths);
    CMsflexgrid1& g = shown.grid();
    shown.select(4, 6, 4, 6);
    ui.expect_dialog("Cedit_dlg2", choose(3));
    shown.key(Qt::Key_F2);
    EXPECT_EQ(row_texts(g, 4), (std::vector<std::string>{g.TextMatrix(4, 0), g.TextMatrix(4, 1),
                                                         "23.4", "17.4", "29.4", "1.8", "3"}));
    // The strengths belong to the grade: no dialog opens.
    shown.double_click(4, 2);
    EXPECT_EQ(g.TextMatrix(4, 2), "23.4");
    // Grade 0 leaves them, and they can be typed again.
    shown.select(4, 6, 4, 6);
    ui.expect_dialog("Cedit_dlg2", choose(0));
    shown.key(Qt::Key_F2);
    EXPECT_EQ(g.TextMatrix(4, 2), "23.4");
    ui.expect_dialog("Cedit", type_text(" 11.5 "));
    shown.double_click(4, 2);
    EXPECT_EQ(g.TextMatrix(4, 2), "11.5");

    std::string strength[4];
    for (int grade : {8, -1, 0}) {
        get_reference_strength(grade, strength[0], strength[1], strength[2], strength[3]);
        EXPECT_EQ(strength[0] + strength[1] + strength[2] + strength[3], "0000") << grade;
    }
    get_reference_strength(7, strength[0], strength[1], strength[2], strength[3]);
    EXPECT_EQ(strength[0] + "," + strength[1] + "," + strength[2] + "," + strength[3],
              "25.9,22.4,33.0,2.7");
}

TEST_F(TableEditorTest, DeleteClearsTheSelectionAndStopsAtTheJointColumnsEnd) {
    select_sheet(1, 1);
    {
        shown_editor shown(doc, grid_joints);
        CMsflexgrid1& g = shown.grid();
        const std::string member = g.TextMatrix(2, 0), required = g.TextMatrix(2, 23);
        shown.select(2, 3, 2, 30);
        shown.key(Qt::Key_Delete);
        for (int c = 3; c <= 19; ++c) EXPECT_EQ(g.TextMatrix(2, c), "") << c;
        EXPECT_EQ(g.TextMatrix(2, 0), member);
        EXPECT_EQ(g.TextMatrix(2, 23), required);
        EXPECT_EQ(g.TextMatrix(2, 27), "0.00");  // the row was recomputed from its empty cells
        EXPECT_EQ(g.TextMatrix(2, 28), "");
        EXPECT_EQ(shown.editor.m_modified, 1);
        // Beyond column 19 nothing is cleared.
        shown.select(3, 22, 3, 22);
        const std::string angle = g.TextMatrix(3, 22);
        shown.key(Qt::Key_Delete);
        EXPECT_EQ(g.TextMatrix(3, 22), angle);
    }
    // A selection dragged up and left is the same rectangle.
    shown_editor shown(doc, grid_x_lines);
    shown.select(3, 2, 1, 0);
    shown.key(Qt::Key_Delete);
    for (int r = 1; r <= 3; ++r)
        for (int c = 0; c <= 2; ++c) EXPECT_EQ(shown.grid().TextMatrix(r, c), "") << r << "," << c;
    EXPECT_EQ(shown.grid().TextMatrix(1, 3), "0");
    EXPECT_EQ(shown.grid().TextMatrix(4, 0), "X4");
}

TEST_F(TableEditorTest, CopyAndPasteRoundTripThroughTheSystemClipboard) {
    system_clipboard clipboard;
    shown_editor shown(doc, grid_x_lines);
    CMsflexgrid1& g = shown.grid();
    shown.select(1, 0, 2, 3);
    shown.key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(shown.editor.m_clip, "X1\t0.000000\t0\t0\rX2\t3.640000\t0\t0");
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("X1\t0.000000\t0\t0\r\nX2\t3.640000\t0\t0"));
    EXPECT_EQ(shown.editor.m_modified, 0);
    shown.select(6, 0, 6, 0);
    shown.key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(row_texts(g, 6), row_texts(g, 1));
    EXPECT_EQ(row_texts(g, 7), row_texts(g, 2));
    EXPECT_EQ(g.TextMatrix(8, 0), "");
    EXPECT_EQ(shown.editor.m_modified, 1);
}

TEST_F(TableEditorTest, PasteCases) {
    system_clipboard clipboard;
    struct paste_case {
        const char* name;
        const char* text;
        int row, col, far_row, far_col;
        std::vector<std::string>
            expected;  // rows 5..8, columns 1..4 after the paste, "." as it was
    };
    const paste_case cases[] = {
        {"one field over a selection",
         "12",
         5,
         1,
         7,
         2,
         {"12", "12", ".", ".", "12", "12", ".", ".", "12", "12", ".", ".", ".", ".", ".", "."}},
        {"one line per row",
         "1\t2\t3",
         5,
         2,
         7,
         2,
         {".", "1", "2", "3", ".", "1", "2", "3", ".", "1", "2", "3", ".", ".", ".", "."}},
        {"spreadsheet copy with LF and a trailing line end",
         "1\t2\n3\t4\n",
         6,
         1,
         6,
         1,
         {".", ".", ".", ".", "1", "2", ".", ".", "3", "4", ".", ".", ".", ".", ".", "."}},
        {"CR LF line ends",
         "1\t2\r\n3\t4\r\n",
         6,
         1,
         6,
         1,
         {".", ".", ".", ".", "1", "2", ".", ".", "3", "4", ".", ".", ".", ".", ".", "."}},
        {"several lines into a larger selection",
         "1\t2\n3\t4",
         5,
         1,
         7,
         3,
         {"1", "2", ".", ".", "3", "4", ".", ".", ".", ".", ".", ".", ".", ".", ".", "."}},
        {"one field over a selection dragged up and left",
         "9",
         8,
         4,
         7,
         3,
         {".", ".", ".", ".", ".", ".", ".", ".", ".", ".", "9", "9", ".", ".", "9", "9"}},
    };
    for (const paste_case& c : cases) {
        shown_editor shown(doc, grid_floors);
        CMsflexgrid1& g = shown.grid();
        for (int r = 5; r <= 8; ++r)
            for (int col = 1; col <= 4; ++col) g.SetTextMatrix(r, col, ".");
        ASSERT_TRUE(clipboard_set_text(c.text));
        QGuiApplication::clipboard()->setText(QString::fromUtf8(c.text));
        shown.select(c.row, c.col, c.far_row, c.far_col);
        shown.key(Qt::Key_V, Qt::ControlModifier);
        std::vector<std::string> cells;
        for (int r = 5; r <= 8; ++r)
            for (int col = 1; col <= 4; ++col) cells.push_back(g.TextMatrix(r, col));
        EXPECT_EQ(cells, c.expected) << c.name;
    }
    // Several lines into one cell near the bottom fill only the rows there are.
    shown_editor shown(doc, grid_floors);
    CMsflexgrid1& g = shown.grid();
    const int rows = g.Rows();
    QGuiApplication::clipboard()->setText(QStringLiteral("p\nq\nr"));
    shown.select(rows - 2, 0, rows - 2, 0);
    shown.key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(g.Rows(), rows);
    EXPECT_EQ(g.TextMatrix(rows - 2, 0), "p");
    EXPECT_EQ(g.TextMatrix(rows - 1, 0), "q");

    int fields = -1, lines = -1;
    count_text_cells(fields, lines, "a\tb\tc\rd");
    EXPECT_EQ(fields, 3);
    EXPECT_EQ(lines, 2);
}

// Numbers typed into a number cell: the full-width forms of an input method read as the
// characters they stand for; no number, an empty text or a value out of range is refused
// with a message naming the column, and the cell keeps its value.
TEST_F(TableEditorTest, TypedNumbersAreReadOrRefusedNamingTheColumn) {
    const struct {
        int mode, col;
        const char* typed;
        const char* stored;   // nullptr: refused, the cell keeps "7.5" (or "1")
        const char* message;  // the refusal
    } cases[] = {
        {grid_x_lines, 1, "８．５", "8.5", nullptr},
        {grid_x_lines, 1, "　－３．６４　", "-3.64", nullptr},
        {grid_x_lines, 1, " 1e12 ", "1e12", nullptr},
        {grid_x_lines, 1, "abc", nullptr, "「座標」には数値を入力して下さい。"},
        {grid_x_lines, 1, "", nullptr, "「座標」には数値を入力して下さい。"},
        {grid_x_lines, 1, "3.64m", nullptr, "「座標」には数値を入力して下さい。"},
        {grid_x_lines, 1, "1e400", nullptr, "「座標」の値が範囲外です。"},
        {grid_x_lines, 1, "-2e12", nullptr, "「座標」の値が範囲外です。"},
        {grid_walls, 3, "２", "2", nullptr},
        {grid_storey_heights, 2, "x", nullptr, "「変形角用 階高軒高」には数値を入力して下さい。"},
        {grid_buckling_lengths, 0, "１２", "12", nullptr},
        {grid_buckling_lengths, 0, "abc", nullptr, "「部材番号」には整数を入力して下さい。"},
        {grid_buckling_lengths, 0, "1.5", nullptr, "「部材番号」には整数を入力して下さい。"},
        {grid_buckling_lengths, 0, "2147483648", nullptr, "「部材番号」の値が範囲外です。"},
        {grid_joints, 4, "５", "5", nullptr},
        {grid_joints, 16, "特記", "特記", nullptr},  // a text column takes any text
        {grid_joints, 5, "ａｂ", nullptr, "「i本数 Q耐力」には数値を入力して下さい。"},
    };
    select_sheet(1, 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " in mode " + std::to_string(c.mode));
        shown_editor shown(doc, c.mode);
        CMsflexgrid1& g = shown.grid();
        const int row = c.mode == grid_storey_heights ? 2 : 1;
        g.SetTextMatrix(row, c.col, "7.5");
        ui.expect_dialog("Cedit", type_text(c.typed));
        if (c.message) ui.expect_prompt(c.message);
        shown.double_click(row, c.col);
        expect_script_done(ui);
        EXPECT_EQ(g.TextMatrix(row, c.col), c.stored ? c.stored : "7.5");
        EXPECT_EQ(shown.editor.m_modified, c.stored ? 1 : 0);
    }
    // A choice column typed as free text (Ctrl held) is a number column too.
    shown_editor shown(doc, grid_x_lines);
    shown.grid().SetTextMatrix(1, 2, "1");
    shown.select(1, 2, 1, 2);
    set_key_down_for_tests(modifier_key::control, true);
    ui.expect_dialog("Cedit", type_text("x")).expect_prompt("「印刷」には整数を入力して下さい。");
    shown.key(Qt::Key_F2);
    ui.expect_dialog("Cedit", type_text("２"));
    shown.key(Qt::Key_F2);
    set_key_down_for_tests(modifier_key::control, false);
    EXPECT_EQ(shown.grid().TextMatrix(1, 2), "2");
}

// "1e400" typed into a coordinate once became a 309-digit number in "_x.txt": refused, the
// side file written on OK holds the old coordinate.
TEST_F(TableEditorTest, ARefusedCoordinateNeverReachesTheSideFile) {
    shown_editor shown(doc, grid_x_lines);
    CMsflexgrid1& g = shown.grid();
    const std::string coordinate = g.TextMatrix(2, 1);
    ui.expect_dialog("Cedit", type_text("1e400")).expect_prompt("「座標」の値が範囲外です。");
    shown.double_click(2, 1);
    shown.editor.OnOK();
    const std::string x = side_bytes("_x.txt");
    EXPECT_NE(x.find("," + coordinate + ","), std::string::npos) << x;
    for (const std::string& line : split_at(x, '\n')) EXPECT_LT(line.size(), 60u) << line;
}

// A paste that would put no number into a number column changes no cell; full-width
// numbers are pasted as their ASCII forms, and empty fields empty their cells.
TEST_F(TableEditorTest, PasteRefusesTextInNumberColumnsAndReadsFullWidthNumbers) {
    system_clipboard clipboard;
    shown_editor shown(doc, grid_floors);
    CMsflexgrid1& g = shown.grid();
    const std::vector<std::string> before = row_texts(g, 1);
    QGuiApplication::clipboard()->setText(QStringLiteral("FL9\t1.5\tabc\t0"));
    shown.select(1, 0, 1, 0);
    ui.expect_prompt("「座標2」には数値を入力して下さい。");
    shown.key(Qt::Key_V, Qt::ControlModifier);
    expect_script_done(ui);
    EXPECT_EQ(row_texts(g, 1), before);
    EXPECT_EQ(shown.editor.m_modified, 0);

    QGuiApplication::clipboard()->setText(QStringLiteral("FL9\t１．５\t\t０"));
    shown.key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(row_texts(g, 1), (std::vector<std::string>{"FL9", "1.5", "", "0", before[4]}));
    EXPECT_EQ(shown.editor.m_modified, 1);
}

TEST_F(TableEditorTest, FindAddRowsAndHeadingSortLeaveTheTableUnmodified) {
    select_sheet(1, 1);
    shown_editor shown(doc, grid_joints);
    CMsflexgrid1& g = shown.grid();
    const int last = g.Rows() - 1;
    const std::string number = g.TextMatrix(last, 1);
    ui.expect_dialog("Cedit", type_text("  " + number + " "));
    shown.key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(g.Row(), last);
    std::string wide;  // the number in full-width digits, as an input method types it
    for (char digit : g.TextMatrix(1, 1))
        wide += std::string("\xEF\xBC") + char(0x90 + digit - '0');
    ui.expect_dialog("Cedit", type_text(wide));
    shown.key(Qt::Key_F, Qt::ControlModifier);
    EXPECT_EQ(g.Row(), 1);

    // 行追加 appends ten rows.
    shown.editor.findChild<QPushButton*>(QStringLiteral("1007"))->click();
    EXPECT_EQ(g.Rows(), last + 11);

    // A heading click on i検比 sorts the rows by it as numbers.
    const double ratios[] = {10, 9, 100, 0.5};
    for (int r = 1; r <= 4; ++r) g.SetTextMatrix(r, 27, strprintf("%.2f", ratios[r - 1]));
    g.scrollTo(g.model()->index(0, 27));
    QHeaderView* header = g.horizontalHeader();
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(header->sectionViewportPosition(27) + header->sectionSize(27) / 2, 5));
    EXPECT_EQ(g.Rows(), last + 1);  // the empty rows went first
    std::vector<double> sorted;
    for (int r = 1; r < g.Rows(); ++r) sorted.push_back(to_double(g.TextMatrix(r, 27)));
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end()));
    EXPECT_EQ(g.TextMatrix(g.Rows() - 1, 27), "100.00");
    EXPECT_EQ(shown.editor.m_modified, 0);

    // A cancelled dialog changes nothing either.
    shown.select(1, 4, 1, 4);
    ui.expect_dialog("Cedit", [](modal_dialog&) { return IDCANCEL; });
    shown.key(Qt::Key_F2);
    EXPECT_EQ(shown.editor.m_modified, 0);
}

// 部材番号 and 断面記号 are fixed columns: a click on their headings (in the view of the fixed
// columns) sorts by them all the same, and leaves no fixed cell current.
TEST_F(TableEditorTest, HeadingClicksSortByTheFixedColumnsToo) {
    select_sheet(1, 1);
    for (int mode : {grid_joints, grid_n_value_xy}) {
        shown_editor shown(doc, mode);
        CMsflexgrid1& g = shown.grid();
        ASSERT_GT(filled_rows(g), 3);
        QTableView* fixed = nullptr;
        for (QTableView* view : g.findChildren<QTableView*>())
            if (view->isVisible()) fixed = view;
        ASSERT_NE(fixed, nullptr);
        QHeaderView* header = fixed->horizontalHeader();
        auto click_heading = [&](int col) {
            QTest::mouseClick(
                header->viewport(), Qt::LeftButton, Qt::NoModifier,
                QPoint(header->sectionViewportPosition(col) + header->sectionSize(col) / 2, 5));
        };
        // First by a column of the grid's own: the rows by falling member number.
        const int own = mode == grid_joints ? 27 : 16;
        for (int r = 1; r < g.Rows(); ++r)
            g.SetTextMatrix(r, own, strprintf("%d", 100000 - to_int(g.TextMatrix(r, 1))));
        g.scrollTo(g.model()->index(0, own));
        QHeaderView* own_header = g.horizontalHeader();
        QTest::mouseClick(
            own_header->viewport(), Qt::LeftButton, Qt::NoModifier,
            QPoint(own_header->sectionViewportPosition(own) + own_header->sectionSize(own) / 2, 5));
        ASSERT_GT(to_int(g.TextMatrix(1, 1)), to_int(g.TextMatrix(2, 1)));
        click_heading(2);
        for (int r = 2; r < g.Rows(); ++r)
            EXPECT_FALSE(cp932_less(g.TextMatrix(r, 2), g.TextMatrix(r - 1, 2)))
                << mode << " row " << r;
        click_heading(1);
        for (int r = 2; r < g.Rows(); ++r)
            EXPECT_LT(to_int(g.TextMatrix(r - 1, 1)), to_int(g.TextMatrix(r, 1)))
                << mode << " row " << r;
        // No fixed cell is current or selected afterwards: Delete clears none of them.
        EXPECT_GE(std::min(g.Col(), g.ColSel()), g.FixedCols()) << mode;
        const std::vector<std::string> before = row_texts(g, g.Row());
        shown.key(Qt::Key_Delete);
        for (int c = 0; c < g.FixedCols(); ++c)
            EXPECT_EQ(g.TextMatrix(g.Row(), c), before[c]) << mode << " col " << c;
    }
}

TEST_F(TableEditorTest, SortingKeepsOneOfTwoEmptyRows) {
    shown_editor shown(doc, grid_n_value_xy);
    CMsflexgrid1& g = shown.grid();
    g.SetRows(3);
    shown.editor.sort_by_column(1);
    EXPECT_EQ(g.Rows(), 2);
}

TEST_F(TableEditorTest, MemberFileCellTakesTheChosenFile) {
    shown_editor shown(doc, grid_member_files);
    CMsflexgrid1& g = shown.grid();
    const fs::path chosen = house.folder.path() / "plan b.mem";
    ui.expect_dialog("CFileDialog", [&](modal_dialog& dialog) {
        auto& open = dynamic_cast<file_open_dialog&>(dialog);
        EXPECT_EQ(open.default_extension, "mem");
        open.chosen = chosen;
        return IDOK;
    });
    shown.double_click(3, 1);
    EXPECT_EQ(g.TextMatrix(3, 1), path_to_utf8(chosen));
    EXPECT_EQ(g.TextMatrix(3, 0), "plan b");
    EXPECT_EQ(shown.editor.m_modified, 1);
    // A named row keeps its name; a cancelled dialog changes nothing.
    ui.expect_dialog("CFileDialog", [](modal_dialog&) { return IDCANCEL; });
    shown.double_click(1, 1);
    EXPECT_EQ(g.TextMatrix(1, 1), "house_path.mem");

    // A list outside the model's folder would give an empty sheet: refused, the cell kept.
    temp_folder elsewhere;
    const fs::path outside = elsewhere.path() / "list.mem";
    write_file_bytes(outside, "\r\n1\r\n1,1\r\n");
    shown.editor.m_modified = 0;
    for (const fs::path& path : {outside, house.folder.path() / "sub" / "list.mem",
                                 house.folder.path() / ".." / "list.mem"}) {
        ui.expect_dialog("CFileDialog",
                         [&](modal_dialog& dialog) {
                             dynamic_cast<file_open_dialog&>(dialog).chosen = path;
                             return IDOK;
                         })
            .expect_prompt("部材ファイルはモデルと同じフォルダー（" +
                           path_to_utf8(house.folder.path()) + "）にあるものを選んで下さい。");
        shown.double_click(4, 1);
        expect_script_done(ui);
        EXPECT_EQ(g.TextMatrix(4, 1), "") << path;
        EXPECT_EQ(g.TextMatrix(4, 0), "") << path;
    }
    EXPECT_EQ(shown.editor.m_modified, 0);
}

TEST_F(TableEditorTest, ClipboardThatCannotBeOpened) {
    struct closed_clipboard : clipboard_service {
        bool set_text(const std::string&) override { return false; }
        std::string text() override { return {}; }
    } closed;
    install_clipboard(&closed);
    shown_editor shown(doc, grid_x_lines);
    shown.select(1, 0, 2, 1);
    ui.expect_prompt("クリップボードが開けません");
    shown.key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(shown.grid().TextMatrix(1, 0), "X1");
    // Pasting runs with an empty text: the selected cells are emptied.
    shown.key(Qt::Key_V, Qt::ControlModifier);
    install_clipboard(nullptr);
    EXPECT_EQ(shown.grid().TextMatrix(1, 0), "");
    EXPECT_EQ(shown.grid().TextMatrix(2, 1), "");
    EXPECT_EQ(shown.grid().TextMatrix(3, 0), "X3");
}
