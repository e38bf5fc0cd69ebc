// The frame's settings, batch-print, calculation-conditions and grid-line copy dialogs with
// real widgets and real key and mouse events, on their own and through the frame's commands
// on the sample house.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QtTest/QTest>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/about_dialog.h"
#include "app/application.h"
#include "app/main_frame.h"
#include "app/modal_driver.h"
#include "app/program_fixture.h"
#include "app/selector_bar.h"
#include "app/view_binding.h"
#include "dialogs/advertisement_window.h"
#include "dialogs/beam_summary_dialog.h"
#include "dialogs/choice_dialog.h"
#include "dialogs/condition_dialogs.h"
#include "dialogs/dxf_dialogs.h"
#include "dialogs/edit_dialog.h"
#include "dialogs/moji_dialog.h"
#include "dialogs/output_case_dialog.h"
#include "dialogs/print_setup_dialog.h"
#include "model/dialog_data.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/test_services.h"
#include "support/ui_script.h"
#include "qt/modal_helpers.h"
#include "qt/qt_app.h"
#include "support/sample_house.h"
#include "support/scripted_ui_check.h"

namespace {

std::string file_text(const fs::path& path) { return read_file_bytes(path).value_or("<missing>"); }

std::string lines_text(const std::vector<int>& values) {
    std::string text;
    for (int v : values) text += std::to_string(v) + "\r\n";
    return text;
}

void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

// Picks an entry of a list with the mouse, on its text.
void click_entry(QListWidget* list, int row) {
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(row)).center());
}

// Toggles the check of an entry as the user does: picks it, then Space.
void toggle_entry(QListWidget* list, int row) {
    click_entry(list, row);
    QTest::keyClick(list, Qt::Key_Space);
}

std::vector<std::string> texts_of(const QListWidget* list) {
    std::vector<std::string> texts;
    for (int i = 0; i < list->count(); ++i) texts.push_back(list->item(i)->text().toStdString());
    return texts;
}

std::vector<int> checks_of(const QListWidget* list) {
    std::vector<int> checks;
    for (int i = 0; i < list->count(); ++i)
        checks.push_back(list->item(i)->checkState() == Qt::Checked ? 1 : 0);
    return checks;
}

// Every label shows its whole text.
void expect_labels_whole(QWidget* dialog) {
    for (QLabel* label : dialog->findChildren<QLabel*>()) {
        EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
    }
}

// Every button shows its whole text.
void expect_buttons_whole(QWidget* dialog) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (!button->isVisibleTo(dialog)) continue;
        const int text_width = button->fontMetrics().horizontalAdvance(button->text());
        EXPECT_LT(text_width, button->width()) << button->text().toStdString();
    }
}

// The outputs of the four recomputations of the settings, wiped so that a rerun shows; every
// member end i gets a joint class, so that the joint judgement gives verdicts.
void wipe_recomputed_values(CveskplotDoc& doc) {
    for (member_data& m : doc.m_member.entries()) {
        m.section_width = 0;
        m.joint_type[0] = "(ほ)";
        m.joint_verdict[0].clear();
        m.member_label.clear();
    }
    for (node_data& n : doc.m_node.entries()) n.storey_mark = 0;
}

struct recomputed {
    bool members = false, joints = false, labels = false, storeys = false;
};

recomputed recomputed_values(const CveskplotDoc& doc) {
    recomputed r;
    for (const member_data& m : doc.m_member.entries()) {
        r.members |= m.section_width > 0;
        r.joints |= !m.joint_verdict[0].empty();
        r.labels |= !m.member_label.empty();
    }
    for (const node_data& n : doc.m_node.entries()) r.storeys |= n.storey_mark > 0;
    return r;
}

// The program on the sample house; the scripted user answers every prompt, and a dialog
// may be passed on to the real Qt dialog.
class FrameDialogs : public HouseInProgramTest {
protected:
    fs::path side(const char* suffix) const { return side_file_path(house.model, suffix); }
    // X1 with the node numbers, drawn in the view's window.
    void show_node_numbers_on_x1() {
        QComboBox* xline = frame->dialog_bar()->combo(selector_xline);
        xline->setCurrentIndex(0);
        emit xline->activated(0);
        QComboBox* items = frame->dialog_bar()->combo(selector_display_item);
        items->setCurrentIndex(1);
        emit items->activated(1);
    }
};

// ---- calculation and output settings -----------------------------------------------------

TEST_F(FrameDialogs, SettingsShowTheFileAndOkWritesNineteenLinesAndRedraws) {
    write_file_bytes(side("_moji.txt"), "20\r\n21\r\n22\r\n23\r\n24\r\n5\r\n");
    show_node_numbers_on_x1();
    const int ink_before = drawn_pixels(app.view()->window());
    wipe_recomputed_values(*doc);

    expect_real_dialog("Cmoji_dlg");
    QString caption;
    std::vector<std::pair<int, std::string>> shown;  // y and id:text, in the dialog's order
    on_next_modal([&](QWidget* modal) {
        caption = modal->windowTitle();
        for (QLineEdit* edit : modal->findChildren<QLineEdit*>())
            shown.emplace_back(edit->y(), (edit->objectName() + ":" + edit->text()).toStdString());
        expect_labels_whole(modal);
        expect_buttons_whole(modal);
        auto* node = modal->findChild<QLineEdit*>(QStringLiteral("1008"));
        click(node);
        QTest::keyClick(node, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(node, QStringLiteral("60"));
        click(button_named(modal, QStringLiteral("OK")));
    });
    frame->dialog_bar()->findChild<QPushButton*>(QStringLiteral("1019"))->click();
    expect_script_done(ui);

    EXPECT_EQ(caption, QStringLiteral("文字サイズ"));
    std::sort(shown.begin(), shown.end());
    std::vector<std::string> in_order;
    for (const auto& s : shown) in_order.push_back(s.second);
    EXPECT_EQ(in_order, (std::vector<std::string>{"1008:20", "1021:21", "1031:17", "1022:22",
                                                  "1023:23", "1033:17", "1025:5"}));
    EXPECT_EQ(file_text(side("_moji.txt")),
              lines_text({60, 21, 22, 23, 24, 5, 17, 17, 17, 0, 0, 0, 0, 0, 0, 150, 0, 0, 0}));
    EXPECT_EQ(doc->m_size_node, 60);
    EXPECT_EQ(doc->m_size_section, 17);
    EXPECT_EQ(doc->m_drift_limit, 150);
    const recomputed r = recomputed_values(*doc);
    EXPECT_TRUE(r.members);
    EXPECT_TRUE(r.joints);
    EXPECT_TRUE(r.labels);
    EXPECT_TRUE(r.storeys);
    EXPECT_GT(drawn_pixels(app.view()->window()), ink_before) << "node numbers drawn larger at once";
}

TEST_F(FrameDialogs, SettingsCancelChangesNothingAndCreatesNoFile) {
    fs::remove(side("_moji.txt"));
    const CveskplotDoc::moji_values before = doc->moji_settings();
    wipe_recomputed_values(*doc);
    expect_real_dialog("Cmoji_dlg");
    QString moment_scale;
    on_next_modal([&](QWidget* modal) {
        moment_scale = modal->findChild<QLineEdit*>(QStringLiteral("1025"))->text();
        auto* node = modal->findChild<QLineEdit*>(QStringLiteral("1008"));
        QTest::keyClicks(node, QStringLiteral("5"));
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    frame->OnCommand(1019);
    expect_script_done(ui);
    EXPECT_EQ(moment_scale, QStringLiteral("17"));  // the loader's default
    EXPECT_FALSE(file_exists(side("_moji.txt")));
    EXPECT_EQ(doc->moji_settings(), before);
    EXPECT_FALSE(recomputed_values(*doc).members);
}

TEST_F(FrameDialogs, SettingsThatCannotBeWrittenChangeNothing) {
    write_file_bytes(side("_moji.txt"), "20\r\n21\r\n");
    const CveskplotDoc::moji_values before = doc->moji_settings();
    struct failing_sink : byte_sink {
        bool write(const char*, std::size_t) override { return false; }
        bool finish() override { return false; }
    };
    set_sink_factory_for_tests([](const fs::path&) { return std::make_unique<failing_sink>(); });
    ui.expect_dialog("Cmoji_dlg", [](modal_dialog& dialog) {
          dynamic_cast<Cmoji_dlg&>(dialog).m_value[0] = 40;
          return IDOK;
      }).expect_prompt("FilleOpenErr:moji");
    frame->OnCommand(1019);
    set_sink_factory_for_tests(nullptr);
    expect_script_done(ui);
    EXPECT_EQ(file_text(side("_moji.txt")), "20\r\n21\r\n");
    EXPECT_EQ(doc->moji_settings(), before);
}

// Every dialog is wide enough for its caption in the title bar: the caption in the title-bar
// font in bold, and 100 pixels for the icon, the three buttons and the margins that a window
// manager draws beside it (openbox at this size: 18 + 3 x 13 + gaps, about 70; a margin more).
TEST(DialogCaptions, EveryCaptionFitsItsTitleBar) {
    ensure_qt_application();
    Ccont_dlg conditions;
    Ccopy_dlg copy;
    Cprintsetup print;
    dlg_MQmax beam_summary;
    dlg_dxf dxf;
    dlg_dxf_ank dxf_joints;
    std::vector<std::unique_ptr<QWidget>> dialogs;
    dialogs.push_back(std::make_unique<conditions_dialog>(conditions));
    dialogs.push_back(std::make_unique<copy_dialog>(copy));
    dialogs.push_back(std::make_unique<CAboutDlg>());
    dialogs.push_back(std::make_unique<edit_dialog>(QStringLiteral("0")));
    dialogs.push_back(std::make_unique<choice_dialog>(1, 0));
    dialogs.push_back(std::make_unique<moji_dialog>(moji_dialog::values_type{}));
    dialogs.push_back(std::make_unique<output_case_dialog>(std::vector<std::string>{"", "長期"}));
    dialogs.push_back(std::make_unique<print_setup_dialog>(print));
    dialogs.push_back(std::make_unique<beam_summary_dialog>(beam_summary));
    dialogs.push_back(std::make_unique<dxf_options_dialog>(dxf));
    dialogs.push_back(std::make_unique<dxf_joint_options_dialog>(dxf_joints));
    QFont title = QApplication::font("QMdiSubWindowTitleBar");
    title.setBold(true);
    for (auto& dialog : dialogs) {
        dialog->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
        const int caption = QFontMetrics(title).horizontalAdvance(dialog->windowTitle());
        EXPECT_LE(caption + 100, dialog->width()) << dialog->windowTitle().toStdString();
    }
}

TEST(MojiDialog, ABadSizeKeepsTheDialogOpenOnThatField) {
    ensure_qt_application();
    const moji_dialog::values_type values = {17, 17, 17, 17, 17, 1,   17, 17, 17, 0,
                                             0,  0,  0,  0,  0,  150, 0,  0,  0};
    const struct {
        const char* id;
        const char* text;
        const char* message;
    } cases[] = {
        {"1021", "0", "1 から 1000 までの整数を入力してください。"},
        {"1033", "1001", "1 から 1000 までの整数を入力してください。"},
        {"1025", "1.5", "整数を入力してください。"},
        {"1031", "", "整数を入力してください。"},
        {"1008", "abc", "整数を入力してください。"},
        {"1008", "１．５", "整数を入力してください。"},
        {"1008", "1e400", "1 から 1000 までの整数を入力してください。"},
    };
    for (const auto& c : cases) {
        scripted_ui ui;
        ui.expect_prompt(c.message);
        moji_dialog dialog(values);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        auto* edit = dialog.findChild<QLineEdit*>(QString::fromUtf8(c.id));
        click(edit);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QInputMethodEvent typed;  // full-width texts come as an input method commits them
        typed.setCommitString(QString::fromUtf8(c.text));
        QApplication::sendEvent(edit, &typed);
        click(button_named(&dialog, QStringLiteral("1")));
        expect_script_done(ui);
        EXPECT_TRUE(dialog.isVisible()) << c.id;
        EXPECT_EQ(QApplication::focusWidget(), edit) << c.id;
        EXPECT_EQ(dialog.values(), values) << c.id;
    }
}

// The sizes without an edit never block OK: one outside the range is named and offered its
// default; radio values outside their groups and the drift limit pass through as read.
TEST(MojiDialog, HiddenValuesPassThroughAndAreNeverABlock) {
    ensure_qt_application();
    const moji_dialog::values_type values = {17, 17, 17, 17, 0, 1, 17, 17, 2000, 7,
                                             1,  9,  1,  3,  1, 0, 5,  1,  1};
    scripted_ui ui;
    ui.expect_prompt("検定比 の値 0 は 1～1000 の範囲外です。\r既定値 17 にしますか？", IDCANCEL);
    moji_dialog dialog(values);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(dialog.edit_of_line(1), Qt::Key_Return);
    EXPECT_TRUE(dialog.isVisible());
    expect_script_done(ui);

    ui.expect_prompt("検定比 の値 0 は 1～1000 の範囲外です。\r既定値 17 にしますか？", IDOK)
        .expect_prompt("アンカー長 の値 2000 は 1～1000 の範囲外です。\r既定値 17 にしますか？",
                       IDOK);
    QTest::keyClick(dialog.edit_of_line(1), Qt::Key_Return);
    expect_script_done(ui);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.values(), (moji_dialog::values_type{17, 17, 17, 17, 17, 1, 17, 17, 17, 7, 1, 9,
                                                         1, 3, 1, 0, 5, 1, 1}));
}

// ---- batch-print settings ----------------------------------------------------------------

TEST_F(FrameDialogs, BatchPrintListsEveryItemAndKeepsChecksPerItem) {
    Cprintsetup data;
    doc->m_case_select[4][doc->m_case_count + 1].flag = 0;
    data.load(*doc);
    print_setup_dialog dialog(data);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    expect_labels_whole(&dialog);
    expect_buttons_whole(&dialog);

    EXPECT_EQ(texts_of(dialog.items()),
              (std::vector<std::string>{"節点番号", "部材番号", "断面記号", "軸力せん断", "曲げ",
                                        "反力(N)", "反力(M)", "節点変位", "検定比(長期、短期)",
                                        "継手長", "継手検定比", "Ｎ値計算結果"}));
    std::vector<std::string> sheets;
    for (int b = 1; b <= doc->m_sheet_row_count; ++b)
        sheets.push_back(doc->m_sheet_select[0][b].text);
    EXPECT_EQ(texts_of(dialog.lines()), sheets);
    EXPECT_EQ(dialog.order()->count(), doc->m_sheet_row_count);
    EXPECT_EQ(dialog.states()->count(), 0);

    // Item 4 lists the load cases and "短期最大" last; its check survives a visit to item 5.
    click_entry(dialog.items(), 3);
    ASSERT_EQ(dialog.states()->count(), doc->m_case_count + 1);
    EXPECT_EQ(dialog.states()->item(0)->text().toStdString(), doc->m_case_name[1]);
    EXPECT_EQ(dialog.states()->item(doc->m_case_count)->text(), QStringLiteral("短期最大"));
    EXPECT_EQ(checks_of(dialog.states()).back(), 0);
    toggle_entry(dialog.states(), doc->m_case_count);
    EXPECT_EQ(checks_of(dialog.states()).back(), 1);
    click_entry(dialog.items(), 4);
    EXPECT_EQ(dialog.current_item(), 5);
    EXPECT_EQ(dialog.states()->count(), doc->m_case_count);
    click_entry(dialog.items(), 3);
    EXPECT_EQ(checks_of(dialog.states()).back(), 1);
    click_entry(dialog.items(), 0);
    EXPECT_EQ(dialog.states()->count(), 0);

    // Select-all and clear-all of each list.
    const struct {
        const char* clear_all;
        const char* select_all;
        QListWidget* list;
    } pairs[] = {{"1003", "1001", dialog.items()}, {"1012", "1005", dialog.lines()}};
    for (const auto& p : pairs) {
        click(button_named(&dialog, QString::fromUtf8(p.clear_all)));
        EXPECT_EQ(checks_of(p.list), std::vector<int>(p.list->count(), 0));
        click(button_named(&dialog, QString::fromUtf8(p.select_all)));
        EXPECT_EQ(checks_of(p.list), std::vector<int>(p.list->count(), 1));
    }
    click_entry(dialog.items(), 5);
    click(button_named(&dialog, QStringLiteral("1019")));
    EXPECT_EQ(checks_of(dialog.states()), std::vector<int>(doc->m_case_count, 0));
    click(button_named(&dialog, QStringLiteral("1018")));
    EXPECT_EQ(checks_of(dialog.states()), std::vector<int>(doc->m_case_count, 1));

    // The print order: nothing without a selection or past the ends.
    const std::vector<std::string> order = texts_of(dialog.order());
    ASSERT_GE(order.size(), 3u);
    QPushButton* up = button_named(&dialog, QStringLiteral("▲上へ"));
    QPushButton* down = button_named(&dialog, QStringLiteral("▼下へ"));
    click(up);
    click(down);
    EXPECT_EQ(texts_of(dialog.order()), order);
    click_entry(dialog.order(), 0);
    click(up);
    EXPECT_EQ(texts_of(dialog.order()), order);
    click_entry(dialog.order(), static_cast<int>(order.size()) - 1);
    click(down);
    EXPECT_EQ(texts_of(dialog.order()), order);
    click(up);
    std::vector<std::string> moved = order;
    std::swap(moved[moved.size() - 1], moved[moved.size() - 2]);
    EXPECT_EQ(texts_of(dialog.order()), moved);
    EXPECT_EQ(dialog.order()->currentRow(), static_cast<int>(order.size()) - 2);
    click_entry(dialog.order(), 0);
    click(down);
    std::swap(moved[0], moved[1]);
    EXPECT_EQ(texts_of(dialog.order()), moved);
}

TEST_F(FrameDialogs, BatchPrintOkStoresTheChoiceAndWritesPtThatReadsBack) {
    const int rows = doc->m_sheet_row_count;
    ASSERT_GE(rows, 3);
    const std::string first = doc->m_print_order[1].text;
    const std::string second = doc->m_print_order[2].text;
    expect_real_dialog("Cprintsetup");
    on_next_modal([&](QWidget* modal) {
        auto* dialog = qobject_cast<print_setup_dialog*>(modal);
        // Only item 2 ("部材番号"), on the second sheet only; the second sheet first.
        click(button_named(dialog, QStringLiteral("全解除")));
        toggle_entry(dialog->items(), 1);
        click(button_named(dialog, QStringLiteral("1012")));
        toggle_entry(dialog->lines(), 1);
        click_entry(dialog->order(), 1);
        click(button_named(dialog, QStringLiteral("▲上へ")));
        click(button_named(dialog, QStringLiteral("OK")));
    });
    frame->command_action(ID_BATCH_PRINT_SETTINGS)->trigger();
    expect_script_done(ui);

    for (int i = 1; i <= 12; ++i) EXPECT_EQ(doc->m_print_item[i].flag, i == 2 ? 1 : 0) << i;
    for (int b = 1; b <= rows; ++b) EXPECT_EQ(doc->m_sheet_select[2][b].flag, b == 2 ? 1 : 0) << b;
    EXPECT_EQ(doc->m_print_order[1].text, second);
    EXPECT_EQ(doc->m_print_order[2].text, first);
    for (int c = 1; c <= doc->m_case_count + 1; ++c) EXPECT_EQ(doc->m_case_select[2][c].flag, 0);

    // "_pt.txt" reads back into the same tables.
    ASSERT_TRUE(file_exists(side("_pt.txt")));
    Cprintsetup stored;
    stored.load(*doc);
    for (auto& table : doc->m_sheet_select) table.clear();
    doc->m_print_order.clear();
    for (auto& row : doc->m_print_item) row.flag = 7;
    doc->read_side_file(10);
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(doc->m_print_item[i].flag, stored.m_print_item[i].flag) << i;
    for (int b = 1; b <= rows; ++b) {
        EXPECT_EQ(doc->m_print_order[b].text, stored.m_print_order[b].text) << b;
        for (int k = 0; k <= 12; ++k) {
            EXPECT_EQ(doc->m_sheet_select[k][b].flag, stored.m_sheet_select[k][b].flag)
                << k << " " << b;
            EXPECT_EQ(doc->m_sheet_select[k][b].text, stored.m_sheet_select[k][b].text)
                << k << " " << b;
        }
    }

    // The batch print follows: the title of item 2, then its one sheet.
    doc->build_print_jobs();
    ASSERT_EQ(doc->m_print_job.count(), 2);
    EXPECT_EQ(doc->m_print_job[1].sheet_kind, 0);
    EXPECT_EQ(doc->m_print_job[1].display_item, 2);
    print_job expected;
    doc->find_sheet(doc->m_sheet_select[0][2].text, expected);
    EXPECT_EQ(doc->m_print_job[2].sheet_kind, expected.sheet_kind);
    EXPECT_EQ(doc->m_print_job[2].sheet_index, expected.sheet_index);
    EXPECT_EQ(doc->m_print_job[2].display_item, 2);
}

// Cancel and the close box leave the document as it was, also the checks stored on the way
// from one item to another, and write nothing.
TEST_F(FrameDialogs, BatchPrintCancelAndCloseBoxLeaveTheDocument) {
    ASSERT_TRUE(doc->write_side_file(10));
    const std::string file_before = file_text(side("_pt.txt"));
    Cprintsetup before;
    before.load(*doc);
    auto same_tables = [&]() {
        Cprintsetup now;
        now.load(*doc);
        for (int i = 1; i <= 12; ++i)
            if (now.m_print_item[i].flag != before.m_print_item[i].flag) return false;
        for (int k = 0; k <= 12; ++k) {
            for (int b = 1; b <= now.m_sheet_row_count; ++b)
                if (now.m_sheet_select[k][b].flag != before.m_sheet_select[k][b].flag) return false;
            for (int c = 1; c <= now.m_case_count + 1; ++c)
                if (now.m_case_select[k][c].flag != before.m_case_select[k][c].flag) return false;
        }
        for (int b = 1; b <= now.m_sheet_row_count; ++b)
            if (now.m_print_order[b].text != before.m_print_order[b].text) return false;
        return true;
    };
    auto change_everything = [](print_setup_dialog* dialog) {
        click_entry(dialog->items(), 3);
        click(button_named(dialog, QStringLiteral("1012")));
        click(button_named(dialog, QStringLiteral("1019")));
        click_entry(dialog->items(), 4);  // stores item 4's checks into the dialog's copy
        click(button_named(dialog, QStringLiteral("1003")));
        click_entry(dialog->order(), 0);
        click(button_named(dialog, QStringLiteral("▼下へ")));
    };
    expect_real_dialog("Cprintsetup");
    on_next_modal([&](QWidget* modal) {
        change_everything(qobject_cast<print_setup_dialog*>(modal));
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    frame->OnCommand(ID_BATCH_PRINT_SETTINGS);
    expect_script_done(ui);
    EXPECT_TRUE(same_tables());

    expect_real_dialog("Cprintsetup");
    on_next_modal([&](QWidget* modal) {
        change_everything(qobject_cast<print_setup_dialog*>(modal));
        modal->close();  // what the close box does
    });
    frame->OnCommand(ID_BATCH_PRINT_SETTINGS);
    expect_script_done(ui);
    EXPECT_TRUE(same_tables());
    EXPECT_EQ(file_text(side("_pt.txt")), file_before);
}

// ---- calculation conditions -------------------------------------------------------------

TEST(ConditionsDialog, ButtonsRunTheirTablesAndRecomputeAfterOk) {
    ensure_qt_application();
    std::vector<int> modes;
    int recalcs = 0;
    Ccont_dlg data;
    data.run_table_editor = [&](int mode) {
        modes.push_back(mode);
        return mode == 8 ? IDOK : IDCANCEL;
    };
    data.recalc_members = [&]() { ++recalcs; };
    conditions_dialog dialog(data);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("算定条件の入力"));
    expect_buttons_whole(&dialog);
    std::vector<std::string> in_order;
    std::vector<QPushButton*> shown;
    for (QPushButton* b : dialog.findChildren<QPushButton*>())
        if (b->isVisible()) shown.push_back(b);
    std::sort(shown.begin(), shown.end(),
              [](QPushButton* a, QPushButton* b) { return a->y() < b->y(); });
    for (QPushButton* b : shown) in_order.push_back(b->text().toStdString());
    EXPECT_EQ(in_order, (std::vector<std::string>{"Lkの直接入力", "基準強度の入力",
                                                  "座屈止めFL位置入力", "OK"}));
    EXPECT_FALSE(button_named(&dialog, QStringLiteral("キャンセル"))->isVisible());

    for (const char* id : {"1001", "1003", "1005"})
        click(button_named(&dialog, QString::fromUtf8(id)));
    EXPECT_EQ(modes, (std::vector<int>{7, 8, 9}));
    EXPECT_EQ(recalcs, 1);  // only the strengths were stored
    EXPECT_TRUE(dialog.isVisible());
    click(button_named(&dialog, QStringLiteral("OK")));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);

    conditions_dialog escaped(data);
    escaped.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&escaped));
    QTest::keyClick(&escaped, Qt::Key_Escape);
    EXPECT_FALSE(escaped.isVisible());
    EXPECT_EQ(escaped.result(), QDialog::Rejected);
}

// Command 1018: the buttons reach the frame's table editor in their modes; the members are
// recomputed only when it stored its table; the view is refreshed however the menu closes.
TEST_F(FrameDialogs, CalcConditionsRunTheEditorAndRecomputeOnlyAfterOk) {
    show_node_numbers_on_x1();
    for (const int end : {IDOK, IDCANCEL}) {
        wipe_recomputed_values(*doc);
        int stored_modes = 0;
        ui.expect_dialog("Ccont_dlg", [&](modal_dialog& dialog) {
            auto& menu = dynamic_cast<Ccont_dlg&>(dialog);
            // the frame's editor opens on each button and is cancelled
            for (int i = 0; i < 3; ++i)
                ui.expect_dialog("Cfgriddlg", [](modal_dialog&) { return IDCANCEL; });
            menu.OnRestraintLevelInput();
            EXPECT_EQ(frame->m_grid_mode, 9);
            EXPECT_FALSE(recomputed_values(*doc).members);
            menu.OnStrengthInput();
            EXPECT_EQ(frame->m_grid_mode, 8);
            EXPECT_FALSE(recomputed_values(*doc).members);
            // an editor that stored its table
            auto frame_editor = menu.run_table_editor;
            menu.run_table_editor = [&](int mode) {
                frame_editor(mode);
                ++stored_modes;
                return IDOK;
            };
            menu.OnLkInput();
            EXPECT_EQ(frame->m_grid_mode, 7);
            EXPECT_TRUE(recomputed_values(*doc).members);
            // a zoom chosen without a refresh shows only when the view is refreshed
            frame->selector_combo(selector_zoom)->set_current_selection(9);
            return end;
        });
        const text_size before = app.view()->view().scroll_size();
        frame->OnCommand(1018);
        expect_script_done(ui);
        EXPECT_EQ(stored_modes, 1);
        EXPECT_EQ(app.view()->view().scroll_size().width, before.width * 3 / 2) << end;
        frame->selector_combo(selector_zoom)->set_current_selection(10);
        frame->refresh_view();
    }
}

// ---- grid-line copy ----------------------------------------------------------------------

// Picks an entry of a drop-down list with the keyboard, from no selection.
void choose(QComboBox* box, int index) {
    box->setFocus();
    for (int i = 0; i <= index; ++i) QTest::keyClick(box, Qt::Key_Down);
}

TEST(CopyDialog, BothLinesChosenAndDifferentOrTheDialogStaysOpen) {
    ensure_qt_application();
    const struct {
        int from, to;  // entries chosen, -1 none
        bool overwrite;
        const char* message;
        bool accepted;
        int m_from, m_to, m_overwrite;
    } cases[] = {
        {1, 5, false, nullptr, true, 2, 6, 0},  // line 2 to "全"
        {0, 3, true, nullptr, true, 1, 4, 1},   // X1 to X4, overwriting
        {2, 2, false, "コピー元とコピー先が同じです", false, 0, 0, 0},
        {-1, -1, false, "コピー元とコピー先が同じです", false, 0, 0, 0},
        {1, -1, false, nullptr, false, 0, 0, 0},
        {-1, 1, false, nullptr, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        scripted_ui ui;
        if (c.message) ui.expect_prompt(c.message);
        Ccopy_dlg data;
        data.m_direction = 1;
        data.from_names = {"X1", "X2", "X3", "X4", "X5"};
        data.to_names = {"X1", "X2", "X3", "X4", "X5", "全"};
        data.m_overwrite = 1;  // the dialog starts with "空白コピー" whatever it is given
        copy_dialog dialog(data);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        EXPECT_EQ(dialog.from_box()->currentIndex(), -1);
        EXPECT_EQ(dialog.to_box()->count(), 6);
        EXPECT_EQ(dialog.to_box()->itemText(5), QStringLiteral("全"));
        EXPECT_TRUE(dialog.findChild<QRadioButton*>(QStringLiteral("1038"))->isChecked());
        if (c.from >= 0) choose(dialog.from_box(), c.from);
        if (c.to >= 0) choose(dialog.to_box(), c.to);
        if (c.overwrite) click(dialog.findChild<QRadioButton*>(QStringLiteral("1039")));
        data.m_overwrite = 0;
        click(button_named(&dialog, QStringLiteral("OK")));
        expect_script_done(ui);
        EXPECT_EQ(!dialog.isVisible(), c.accepted) << c.from << " " << c.to;
        EXPECT_EQ(data.m_from, c.m_from);
        EXPECT_EQ(data.m_to, c.m_to);
        EXPECT_EQ(data.m_overwrite, c.m_overwrite);
        if (!c.accepted) {
            EXPECT_EQ(dialog.from_box()->currentIndex(), c.from);  // the choices are kept
            EXPECT_EQ(dialog.to_box()->currentIndex(), c.to);
            click(button_named(&dialog, QStringLiteral("キャンセル")));
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
            EXPECT_EQ(data.m_from, 0);
        }
    }
}

// Command 1044 with the real dialog: the X lines of the house, "全" last, then the question.
TEST_F(FrameDialogs, CopyCommandShowsTheGridLinesOfTheHouse) {
    ASSERT_GE(doc->m_xline.count(), 2);
    expect_real_dialog("Ccopy_dlg");
    ui.expect_prompt("コピー実行しますか？", IDCANCEL);
    QStringList sources, targets;
    QString caption;
    on_next_modal([&](QWidget* modal) {
        auto* dialog = qobject_cast<copy_dialog*>(modal);
        caption = dialog->windowTitle();
        expect_labels_whole(dialog);
        for (int i = 0; i < dialog->from_box()->count(); ++i)
            sources << dialog->from_box()->itemText(i);
        for (int i = 0; i < dialog->to_box()->count(); ++i)
            targets << dialog->to_box()->itemText(i);
        choose(dialog->from_box(), 0);
        choose(dialog->to_box(), dialog->to_box()->count() - 1);
        click(button_named(dialog, QStringLiteral("OK")));
    });
    frame->OnCommand(1044);
    expect_script_done(ui);
    EXPECT_EQ(caption, QStringLiteral("アンカー通りコピー"));
    QStringList lines;
    for (int i = 1; i <= doc->m_xline.count(); ++i)
        lines << QString::fromStdString(doc->m_xline[i].name);
    EXPECT_EQ(sources, lines);
    lines << QStringLiteral("全");
    EXPECT_EQ(targets, lines);
}

}  // namespace

namespace {

// Without a model the three commands open nothing.
TEST(FrameDialogsWithoutModel, CommandsOpenNothing) {
    ensure_qt_application();
    scripted_ui ui;  // any dialog but the advertisement window is a failure
    ui.allow_dialog("waku");
    CveskplotApp app{ui, ui};
    ASSERT_TRUE(app.InitInstance({"veskplot"}));
    for (const int id : {1018, 1019, ID_BATCH_PRINT_SETTINGS}) app.main_window()->OnCommand(id);
    expect_script_done(ui);
}

// The program itself installs the Qt message boxes and dialogs when no test answers them:
// its advertisement window is shown and ended here, as its countdown would end it.
TEST(ProgramServices, TheProgramShowsItsOwnDialogs) {
    ensure_qt_application();
    ASSERT_EQ(installed_modal_driver(), nullptr);
    ASSERT_EQ(installed_prompt_service(), nullptr);
    bool advertisement_shown = false;
    on_next_modal([&](QWidget* modal) {
        advertisement_shown = qobject_cast<waku_window*>(modal) != nullptr;
        qobject_cast<QDialog*>(modal)->done(0);
    });
    {
        CveskplotApp app;
        ASSERT_TRUE(app.InitInstance({"veskplot"}));
        EXPECT_TRUE(advertisement_shown);
        EXPECT_NE(dynamic_cast<qt_modal_driver*>(installed_modal_driver()), nullptr);
        EXPECT_NE(installed_prompt_service(), nullptr);
    }
    EXPECT_EQ(installed_modal_driver(), nullptr);
    EXPECT_EQ(installed_prompt_service(), nullptr);
}

}  // namespace
