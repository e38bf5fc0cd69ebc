// The choice dialog and its six lists.
#include "dialogs/choice_dialog.h"

#include <QComboBox>
#include <QPushButton>

#include "dialogs/dialog_units.h"
#include "platform/qt/fonts.h"

const std::vector<std::string>& choice_list_entries(int kind) {
    static const std::vector<std::string> lists[7] = {
        {},
        {"0:印刷する", "1:印刷しない", "2:金物出力"},
        {"0:A4ヨコ", "1:A4タテ", "2:A3ヨコ", "3:A3タテ", "4:A4横×2枚(横)", "5:A4横×2枚(縦)",
         "6:A3横×2枚(横)", "7:A4縦÷2枚(縦)", "8:A4縦×2枚(横)", "9:A4縦×4枚", "10:A4横×4枚",
         "11:A4横×3横一列", "12:A4横×4横一列", "13:A4縦×2枚(縦)"},
        {"0:X", "1:Y", "2:Z", "3:指定節点"},
        {"0:直接入力", "1:杉無等級", "2:杉E50", "3:杉E70", "4:桧無等級", "5:桧E50", "6:桧E70",
         "7:HB_E120F330"},
        {"'(1)", "'(2)", "'(3)", "'(4)", "'(5)", "'(6)", "(い)", "(ろ)", "(は)", "(に)", "(ほ)",
         "(へ)", "(と)", "(ち)", "(り)", "(ぬ)"},
        {"0:フックなし", "1:フック有り"},
    };
    return kind >= 1 && kind <= 6 ? lists[kind] : lists[0];
}

choice_dialog::choice_dialog(int list_kind, int initial, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("入力"));
    QFont dialog_font = qt_font_for_face("ＭＳ ゴシック");
    dialog_font.setPointSize(9);
    setFont(dialog_font);
    const dialog_units units(dialog_font);
    set_dialog_size(*this, units, 143, 45);
    m_combo = new QComboBox(this);
    m_combo->setObjectName(QStringLiteral("1009"));
    m_combo->setGeometry(units.rect(7, 7, 129, 12));
    for (const std::string& entry : choice_list_entries(list_kind))
        m_combo->addItem(QString::fromStdString(entry));
    m_combo->setCurrentIndex(initial >= 0 && initial < m_combo->count() ? initial : -1);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(units.rect(33, 26, 50, 12));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setGeometry(units.rect(86, 26, 50, 12));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}
