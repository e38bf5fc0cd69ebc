// The DXF export's option dialogs, laid out as their templates (resources 141 and 142).
#include "dialogs/dxf_dialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "dialogs/dialog_units.h"
#include "model/dialog_data.h"
#include "platform/ui.h"

namespace {

struct box_place {
    int id;
    const char* text;
    int x, y, width, height;
};

// The fields of the check boxes and of the whole-number edits, in the templates' order.
constexpr int dlg_dxf::*section_checks[5] = {&dlg_dxf::m_dan, &dlg_dxf::m_toori, &dlg_dxf::m_dodai,
                                             &dlg_dxf::m_cdraw, &dlg_dxf::m_dans};
constexpr int dlg_dxf::*section_numbers[3] = {&dlg_dxf::m_c_bd, &dlg_dxf::m_g_bd, &dlg_dxf::m_dim};
constexpr int dlg_dxf_ank::*joint_checks[2] = {&dlg_dxf_ank::m_check1, &dlg_dxf_ank::m_check2};

QCheckBox* add_check(QDialog* dialog, const dialog_units& units, const box_place& p, int value) {
    auto* box = new QCheckBox(QString::fromUtf8(p.text), dialog);
    box->setObjectName(QString::number(p.id));
    box->setGeometry(units.rect(p.x, p.y, p.width, p.height));
    box->setChecked(value == 1);
    return box;
}

void add_ok(QDialog* dialog, const dialog_units& units, int x, int y) {
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QStringLiteral("1"));
    ok->setGeometry(units.rect(x, y, 50, 14));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, dialog, &QDialog::accept);
}

void set_up(QDialog* dialog, int width, int height) {
    dialog->setWindowTitle(QStringLiteral("dxfアウトオプション"));
    dialog->setFont(dialog_font());
    const dialog_units units(dialog->font());
    set_dialog_size(*dialog, units, width, height);
}

}  // namespace

dxf_options_dialog::dxf_options_dialog(dlg_dxf& data, QWidget* parent)
    : QDialog(parent), m_data(data) {
    set_up(this, 155, 137);
    const dialog_units units(font());
    const box_place checks[5] = {
        {1098, "同一断面まとめ", 14, 10, 64, 10}, {1099, "通り柱位置のみ", 14, 20, 64, 11},
        {1100, "土台在来", 14, 32, 54, 10},       {1101, "伏柱断面記入", 14, 43, 60, 10},
        {1102, "軸伏断面省略", 14, 54, 62, 9},
    };
    for (int k = 0; k < 5; ++k)
        m_checks[k] = add_check(this, units, checks[k], data.*section_checks[k]);
    const struct {
        int id;
        int x, y;
        const char* label;
        int label_x, label_y, label_width, label_height;
    } edits[3] = {
        {1008, 58, 66, "柱省略断面", 13, 68, 42, 10},
        {1021, 72, 80, "梁せい省略断面", 13, 83, 56, 10},
        {1022, 73, 94, "寸法小数点桁数", 14, 96, 58, 11},
    };
    for (int k = 0; k < 3; ++k) {
        auto* label = new QLabel(QString::fromUtf8(edits[k].label), this);
        label->setGeometry(units.rect(edits[k].label_x, edits[k].label_y, edits[k].label_width,
                                      edits[k].label_height));
        m_edits[k] = new QLineEdit(QString::number(data.*section_numbers[k]), this);
        m_edits[k]->setObjectName(QString::number(edits[k].id));
        m_edits[k]->setGeometry(units.rect(edits[k].x, edits[k].y, 41, 12));
    }
    add_ok(this, units, 98, 19);
}

void dxf_options_dialog::accept() {
    int numbers[3] = {};
    for (int k = 0; k < 3; ++k) {
        bool is_number = false;
        numbers[k] = m_edits[k]->text().trimmed().toInt(&is_number);
        if (!is_number) {
            message_box("整数を入力してください。", MB_OK | MB_ICONWARNING);
            m_edits[k]->setFocus();
            m_edits[k]->selectAll();
            return;
        }
    }
    for (int k = 0; k < 5; ++k) m_data.*section_checks[k] = m_checks[k]->isChecked() ? 1 : 0;
    for (int k = 0; k < 3; ++k) m_data.*section_numbers[k] = numbers[k];
    QDialog::accept();
}

dxf_joint_options_dialog::dxf_joint_options_dialog(dlg_dxf_ank& data, QWidget* parent)
    : QDialog(parent), m_data(data) {
    set_up(this, 151, 52);
    const dialog_units units(font());
    const box_place checks[2] = {{1098, "継手記号伏図のみ", 8, 9, 75, 11},
                                 {1099, "旧継手表現", 7, 22, 79, 11}};
    for (int k = 0; k < 2; ++k)
        m_checks[k] = add_check(this, units, checks[k], data.*joint_checks[k]);
    add_ok(this, units, 91, 7);
}

void dxf_joint_options_dialog::accept() {
    for (int k = 0; k < 2; ++k) m_data.*joint_checks[k] = m_checks[k]->isChecked() ? 1 : 0;
    QDialog::accept();
}
