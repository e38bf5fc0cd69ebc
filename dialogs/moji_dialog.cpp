// The settings dialog: seven edits for the text sizes and the moment scale, each checked for
// a whole number from 1 to 1000 on OK, with the focus put back on the first that fails. The
// check-ratio and anchor-length sizes (lines 5 and 9) are not shown; one outside the range
// is named in a question that offers its default instead of blocking OK.
#include "dialogs/moji_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>

#include "dialogs/dialog_units.h"
#include "platform/text.h"
#include "platform/typed_numbers.h"
#include "platform/ui.h"

namespace {

constexpr int lowest = 1;
constexpr int highest = 1000;
constexpr int default_size = 17;

struct shown_edit {
    int line;
    int id;
    const char* label;
    int x, y;
};

// In the order of the dialog, top to bottom.
constexpr shown_edit shown_edits[] = {
    {1, 1008, "節点番号", 49, 8}, {2, 1021, "部材番号", 49, 26}, {7, 1031, "断面記号", 49, 44},
    {3, 1022, "応力", 49, 62},    {4, 1023, "反力", 49, 80},     {8, 1033, "変位量", 49, 98},
    {6, 1025, nullptr, 50, 177},
};

// The sizes that have no edit: checked all the same, so that OK can always go through.
const char* hidden_label(int line) {
    if (line == 5) return "検定比";
    if (line == 9) return "アンカー長";
    return nullptr;
}

}  // namespace

moji_dialog::moji_dialog(const values_type& values, QWidget* parent)
    : QDialog(parent), m_values(values) {
    setWindowTitle(QStringLiteral("文字サイズ"));
    const QFont font = dialog_font();
    setFont(font);
    const dialog_units units(font);
    set_dialog_size(*this, units, 261, 245);
    for (const shown_edit& e : shown_edits) {
        if (e.label) {
            auto* label = new QLabel(QString::fromUtf8(e.label), this);
            label->setGeometry(units.rect(7, e.y + 2, 40, 10));
        }
        auto* edit = new QLineEdit(QString::number(m_values[e.line - 1]), this);
        edit->setObjectName(QString::number(e.id));
        edit->setGeometry(units.rect(e.x, e.y, 40, 14));
        m_edits[e.line] = edit;
    }
    m_edits[shown_edits[0].line]->selectAll();  // the edit that has the focus at opening
    auto* note = new QLabel(QStringLiteral("単位0.1mm　1～1000まで"), this);
    note->setGeometry(units.rect(7, 148, 120, 10));
    auto* scale = new QLabel(QStringLiteral("モーメント寸法(kN/0.1mm)"), this);
    scale->setGeometry(units.rect(7, 162, 120, 10));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setGeometry(units.rect(204, 7, 50, 14));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setGeometry(units.rect(204, 24, 50, 14));
    connect(ok, &QPushButton::clicked, this, &moji_dialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QLineEdit* moji_dialog::edit_of_line(int line) const {
    return line >= 1 && line <= 19 ? m_edits[line] : nullptr;
}

// One text size: its edit's whole number, or the hidden value; false keeps the dialog open.
bool moji_dialog::read_line(int line, int& value) {
    if (QLineEdit* edit = m_edits[line]) {
        const typed_number typed = read_typed_integer(edit->text().toStdString());
        const bool is_number = typed.fault != typed_fault::not_an_integer;
        value = static_cast<int>(typed.fault == typed_fault::none ? typed.value : 0);
        if (!is_number || value < lowest || value > highest) {
            message_box(is_number ? "1 から 1000 までの整数を入力してください。"
                                  : "整数を入力してください。",
                        MB_OK | MB_ICONWARNING);
            edit->setFocus();
            edit->selectAll();
            return false;
        }
        return true;
    }
    value = m_values[line - 1];
    if (value >= lowest && value <= highest) return true;
    const std::string question =
        strprintf("%s の値 %d は 1～1000 の範囲外です。\r既定値 %d にしますか？",
                  hidden_label(line), value, default_size);
    if (message_box(question, MB_OKCANCEL | MB_ICONWARNING) != IDOK) return false;
    value = default_size;
    m_values[line - 1] = value;  // asked once
    return true;
}

void moji_dialog::accept() {
    values_type result = m_values;
    for (int line = 1; line <= 9; ++line) {
        if (!read_line(line, result[line - 1])) return;
    }
    m_values = result;
    QDialog::accept();
}
