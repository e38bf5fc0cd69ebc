// The options of one DXF export, as the export's dialogs and "dxf.ini" give them. A drawing
// reads the options of its own dialog; the others stay off and 0.
#pragma once

struct dxf_options {
    // section drawing (dlg_dxf, "dxf.ini")
    bool m_dan = false;    // 同一断面まとめ: equal section labels written once per run
    bool m_toori = false;  // 通り柱位置のみ: bubbles only at the collected column positions
    bool m_dodai = false;  // 土台在来: sills hang below the node line
    bool m_cdraw = false;  // 伏柱断面記入: column sizes written on plans
    bool m_dans = false;   // 軸伏断面省略: the usual column size and beam depth left out
    int m_c_bd = 0;        // 柱省略断面 (mm)
    int m_g_bd = 0;        // 梁せい省略断面 (mm)
    int m_dim = 0;         // 寸法小数点桁数: decimals of the dimension figures
    // joint drawing (dlg_dxf_ank)
    bool m_joint_plan_only = false;  // 継手記号伏図のみ: floor plans and member-file sheets only
    bool m_old_joint = false;        // 旧継手表現: the old label placement, no end ticks
};
