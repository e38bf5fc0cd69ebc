// The data of the modal dialogs the document and the view run through the modal driver.
// Qt-free: the application's modal driver shows the matching widget and fills the fields.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "model/records.h"
#include "platform/files.h"
#include "platform/ui.h"

class CveskplotDoc;

// The framework's file-open dialog.
class file_open_dialog : public modal_dialog {
public:
    std::string_view dialog_name() const override { return "CFileDialog"; }
    std::string default_extension;  // "dat"
    std::string filter;             // "vesk(*.dat) qel(*.w5e)|*.dat;*.w5e|"
    bool hide_read_only = true;
    fs::path chosen;  // filled on IDOK
};

// The advertisement window; nothing is passed in or read back.
class waku : public modal_dialog {
public:
    std::string_view dialog_name() const override { return "waku"; }
};

// The single-value input dialog.
class Cedit : public modal_dialog {
public:
    std::string_view dialog_name() const override { return "Cedit"; }
    std::string m_value;
};

// The copy of joint data between grid lines.
class Ccopy_dlg : public modal_dialog {
public:
    std::string_view dialog_name() const override { return "Ccopy_dlg"; }
    int m_direction = 0;  // 1 X grid lines, 2 Y grid lines
    int m_from = 0;       // 1-based index chosen in combo 1000
    int m_to = 0;         // 1-based index chosen in combo 1002; one past the last is "全"
    int m_overwrite = 0;  // 0 blank ends only, 1 overwrite
    std::vector<std::string> from_names;  // entries of combo 1000
    std::vector<std::string> to_names;    // entries of combo 1002
};

// The calculation and output settings "文字サイズ": the nineteen "_moji.txt" values,
// entry i - 1 for line i. The dialog edits what it shows; the others pass through.
class Cmoji_dlg : public modal_dialog {
public:
    std::string_view dialog_name() const override { return "Cmoji_dlg"; }
    std::array<int, 19> m_value{};
};

// The batch-print settings: copies of the document's print tables, which the dialog edits
// and the caller stores back on IDOK only (model/print_setup.cpp).
class Cprintsetup : public modal_dialog {
public:
    std::string_view dialog_name() const override { return "Cprintsetup"; }
    static constexpr int item_count = 12;
    // Copies the tables of the document; `store` puts them back.
    void load(const CveskplotDoc& document);
    void store(CveskplotDoc& document) const;

    std::array<print_row, 14> m_print_item;     // rows 1..12: item printed
    std::vector<print_row> m_sheet_select[13];  // table 0 the sheet names, table k item k
    std::vector<print_row> m_case_select[13];   // rows 1..count + 1 ("短期最大" last)
    std::vector<print_row> m_print_order;       // rows 1..m_sheet_row_count
    int m_sheet_row_count = 0;
    int m_case_count = 0;
    std::vector<std::string> m_case_name;  // 1..count + 1
};

// The calculation-conditions menu "算定条件の入力": each button runs the table editor in its
// mode and recomputes the members when the editor stored its table.
class Ccont_dlg : public modal_dialog {
public:
    std::string_view dialog_name() const override { return "Ccont_dlg"; }
    std::function<int(int mode)> run_table_editor;  // IDOK when the table was stored
    std::function<void()> recalc_members;
    void OnLkInput() { edit_table(7); }
    void OnStrengthInput() { edit_table(8); }
    void OnRestraintLevelInput() { edit_table(9); }

private:
    void edit_table(int mode) {
        if (run_table_editor && run_table_editor(mode) == IDOK && recalc_members) recalc_members();
    }
};

// The output-case dialog of the data dump: one check box per load case.
class Cveskout_dlg : public modal_dialog {
public:
    std::string_view dialog_name() const override { return "Cveskout_dlg"; }
    std::vector<std::string> case_names;  // 1-based, entry 0 unused
    std::vector<int> checked;             // 1-based, 1 checked
};

// The choice dialog "入力": one of the six fixed lists (choice_list kinds 1 to 6).
class Cedit_dlg2 : public modal_dialog {
public:
    std::string_view dialog_name() const override { return "Cedit_dlg2"; }
    int m_list_kind = 0;  // set by the caller
    int m_initial = 0;    // index of the entry selected at opening
    int m_index = -1;     // on IDOK: index of the entry shown
    std::string m_text;   // on IDOK: its text
};

// The DXF export's options of the section drawing "dxfアウトオプション" (resource 141): five
// check boxes (1 ticked) and three integer edits.
class dlg_dxf : public modal_dialog {
public:
    std::string_view dialog_name() const override { return "dlg_dxf"; }
    int m_dan = 1;     // 1098 同一断面まとめ
    int m_toori = 1;   // 1099 通り柱位置のみ
    int m_dodai = 1;   // 1100 土台在来
    int m_cdraw = 1;   // 1101 伏柱断面記入
    int m_dans = 1;    // 1102 軸伏断面省略
    int m_c_bd = 105;  // 1008 柱省略断面
    int m_g_bd = 150;  // 1021 梁せい省略断面
    int m_dim = 1;     // 1022 寸法小数点桁数
};

// The DXF export's options of the joint drawing (resource 142, the same caption).
class dlg_dxf_ank : public modal_dialog {
public:
    std::string_view dialog_name() const override { return "dlg_dxf_ank"; }
    int m_check1 = 1;  // 1098 継手記号伏図のみ
    int m_check2 = 0;  // 1099 旧継手表現
};

class CveskplotDoc;

// The table editor over one table of the document (grid_mode 1 to 13).
class Cfgriddlg_run : public modal_dialog {
public:
    std::string_view dialog_name() const override { return "Cfgriddlg"; }
    CveskplotDoc* document = nullptr;
    int mode = 0;
};

// The beam stress summary's options: check boxes 1098 "軸力出力" (the axial forces N+ and
// N-) and 1099 "弱軸出力" (the weak-axis shears and moments too); both unchecked at opening.
class dlg_MQmax : public modal_dialog {
public:
    std::string_view dialog_name() const override { return "dlg_MQmax"; }
    int m_axial = 0;
    int m_weak_axis = 0;
};
