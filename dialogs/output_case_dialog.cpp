// The output-case dialog: every load case listed with its box checked; 全チェック and 全解除
// set all boxes.
#include "dialogs/output_case_dialog.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include "dialogs/dialog_units.h"

output_case_dialog::output_case_dialog(const std::vector<std::string>& case_names, QWidget* parent)
    : QDialog(parent) {
    setWindowTitle(QStringLiteral("出力ケース"));
    const QFont font = dialog_font();
    setFont(font);
    const dialog_units units(font);
    set_dialog_size(*this, units, 158, 154);
    m_cases = new QListWidget(this);
    m_cases->setObjectName(QStringLiteral("1013"));
    m_cases->setGeometry(units.rect(12, 11, 83, 120));
    for (std::size_t i = 1; i < case_names.size(); ++i) {
        auto* item = new QListWidgetItem(QString::fromStdString(case_names[i]), m_cases);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Checked);
    }
    auto* prompt = new QLabel(QStringLiteral("出力するケースを選んで下さい"), this);
    prompt->setGeometry(units.rect(12, 135, 140, 10));
    const struct {
        const char* text;
        int id;
        int top;
    } buttons[] = {
        {"OK", 1, 11}, {"キャンセル", 2, 29}, {"全チェック", 1001, 90}, {"全解除", 1003, 108}};
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.text), this);
        button->setObjectName(QString::number(b.id));
        button->setGeometry(units.rect(101, b.top, 50, 14));
        const int id = b.id;
        connect(button, &QPushButton::clicked, this, [this, id]() {
            if (id == 1) accept();
            if (id == 2) reject();
            if (id == 1001) set_all(true);
            if (id == 1003) set_all(false);
        });
        if (b.id == 1) button->setDefault(true);
    }
}

std::vector<int> output_case_dialog::checks() const {
    std::vector<int> result(static_cast<std::size_t>(m_cases->count()) + 1, 0);
    for (int i = 0; i < m_cases->count(); ++i)
        result[static_cast<std::size_t>(i) + 1] =
            m_cases->item(i)->checkState() == Qt::Checked ? 1 : 0;
    return result;
}

void output_case_dialog::set_all(bool checked) {
    for (int i = 0; i < m_cases->count(); ++i)
        m_cases->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}
