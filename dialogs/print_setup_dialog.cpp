// The batch-print settings dialog: four lists side by side (項目, 通り, 応力状態, 通り印刷順番)
// with select-all and clear-all under the three check lists and up and down under the order.
// The sheet and load-case checks of an item are stored into the copy when the user moves to
// another item, and those of the item shown at OK.
#include "dialogs/print_setup_dialog.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>

#include <functional>

#include "dialogs/dialog_units.h"
#include "model/dialog_data.h"

namespace {

// All twelve print items, so that no item is switched off at OK for not being listed.
const char* const item_names[Cprintsetup::item_count] = {
    "節点番号", "部材番号", "断面記号",           "軸力せん断", "曲げ",       "反力(N)",
    "反力(M)",  "節点変位", "検定比(長期、短期)", "継手長",     "継手検定比", "Ｎ値計算結果"};

// Items 4 to 8 print per load case; item 4 also the short-term maximum.
bool per_load_case(int item) { return item >= 4 && item <= 8; }

void add_check_entry(QListWidget* list, const std::string& text, int flag) {
    auto* entry = new QListWidgetItem(QString::fromStdString(text), list);
    entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
    entry->setCheckState(flag == 1 ? Qt::Checked : Qt::Unchecked);
}

int check_of(const QListWidget* list, int entry) {
    return entry < list->count() && list->item(entry)->checkState() == Qt::Checked ? 1 : 0;
}

void set_all_checks(QListWidget* list, bool checked) {
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

print_row& row_of(std::vector<print_row>& table, int row) {
    if (static_cast<int>(table.size()) <= row) table.resize(row + 1);
    return table[row];
}

}  // namespace

print_setup_dialog::print_setup_dialog(Cprintsetup& data, QWidget* parent)
    : QDialog(parent), m_data(data) {
    setWindowTitle(QStringLiteral("連続印刷設定"));
    const QFont font = dialog_font();
    setFont(font);
    const dialog_units units(font);
    set_dialog_size(*this, units, 429, 186);

    const struct {
        const char* title;
        int id;
        int x;
        int select_all, clear_all;
    } lists[] = {{"項目", 1013, 7, 1001, 1003},
                 {"通り", 1070, 110, 1005, 1012},
                 {"応力状態", 1016, 214, 1018, 1019},
                 {"通り印刷順番", 1017, 318, 0, 0}};
    QListWidget* made[4] = {};
    for (int i = 0; i < 4; ++i) {
        auto* title = new QLabel(QString::fromUtf8(lists[i].title), this);
        title->setGeometry(units.rect(lists[i].x, 5, 96, 10));
        made[i] = new QListWidget(this);
        made[i]->setObjectName(QString::number(lists[i].id));
        made[i]->setGeometry(units.rect(lists[i].x, 16, 96, 124));
        if (lists[i].select_all == 0) continue;
        QListWidget* list = made[i];
        const struct {
            const char* text;
            int id;
            int x;
            bool checked;
        } buttons[] = {{"全選択", lists[i].select_all, lists[i].x, true},
                       {"全解除", lists[i].clear_all, lists[i].x + 50, false}};
        for (const auto& b : buttons) {
            auto* button = new QPushButton(QString::fromUtf8(b.text), this);
            button->setObjectName(QString::number(b.id));
            button->setGeometry(units.rect(b.x, 145, 46, 14));
            const bool checked = b.checked;
            connect(button, &QPushButton::clicked, this,
                    [list, checked]() { set_all_checks(list, checked); });
        }
    }
    m_items = made[0];
    m_lines = made[1];
    m_states = made[2];
    m_order = made[3];
    const struct {
        const char* text;
        int id;
        int x, y;
        std::function<void()> run;
    } buttons[] = {{"▲上へ", 1026, 318, 145, [this]() { OnMoveUp(); }},
                   {"▼下へ", 1027, 368, 145, [this]() { OnMoveDown(); }},
                   {"OK", 1, 318, 164, [this]() { accept(); }},
                   {"キャンセル", 2, 368, 164, [this]() { reject(); }}};
    for (const auto& b : buttons) {
        auto* button = new QPushButton(QString::fromUtf8(b.text), this);
        button->setObjectName(QString::number(b.id));
        button->setGeometry(units.rect(b.x, b.y, 46, 14));
        connect(button, &QPushButton::clicked, this, b.run);
        if (b.id == 1) button->setDefault(true);
    }

    for (int i = 1; i <= Cprintsetup::item_count; ++i)
        add_check_entry(m_items, item_names[i - 1], m_data.m_print_item[i].flag);
    m_items->setCurrentRow(0);
    for (int b = 1; b <= m_data.m_sheet_row_count; ++b) {
        add_check_entry(m_lines, row_of(m_data.m_sheet_select[0], b).text,
                        row_of(m_data.m_sheet_select[1], b).flag);
        m_order->addItem(QString::fromStdString(row_of(m_data.m_print_order, b).text));
    }
    m_cur_item = 1;
    connect(m_items, &QListWidget::currentRowChanged, this, [this]() { OnSelchangeItems(); });
}

// The checks of the sheet list into sheet table `item`.
void print_setup_dialog::store_lines(int item) {
    for (int b = 1; b <= m_data.m_sheet_row_count; ++b)
        row_of(m_data.m_sheet_select[item], b).flag = check_of(m_lines, b - 1);
}

// The checks of the load-case list into load-case table `item`, rows 1 to `last_row`; a row
// without an entry gets 0.
void print_setup_dialog::store_states(int item, int last_row) {
    for (int c = 1; c <= last_row; ++c)
        row_of(m_data.m_case_select[item], c).flag = check_of(m_states, c - 1);
}

// The sheet checks and the load-case list of `item`.
void print_setup_dialog::show_item(int item) {
    for (int b = 1; b <= m_data.m_sheet_row_count && b <= m_lines->count(); ++b)
        m_lines->item(b - 1)->setCheckState(
            row_of(m_data.m_sheet_select[item], b).flag == 1 ? Qt::Checked : Qt::Unchecked);
    m_states->clear();
    if (!per_load_case(item)) return;
    const int last = item == 4 ? m_data.m_case_count + 1 : m_data.m_case_count;
    for (int c = 1; c <= last; ++c) {
        const bool named =
            c <= m_data.m_case_count && c < static_cast<int>(m_data.m_case_name.size());
        const std::string name = c > m_data.m_case_count ? std::string("短期最大")
                                 : named                 ? m_data.m_case_name[c]
                                                         : std::string();
        add_check_entry(m_states, name, row_of(m_data.m_case_select[item], c).flag);
    }
}

void print_setup_dialog::OnSelchangeItems() {
    const int item = m_items->currentRow() + 1;
    if (item < 1) return;
    store_lines(m_cur_item);
    if (per_load_case(m_cur_item))
        store_states(m_cur_item, m_cur_item == 4 ? m_data.m_case_count + 1 : m_data.m_case_count);
    m_cur_item = item;
    show_item(item);
}

void print_setup_dialog::move_order_entry(int step) {
    const int row = m_order->currentRow();
    const int target = row + step;
    if (row < 0 || target < 0 || target >= m_order->count()) return;
    QListWidgetItem* entry = m_order->takeItem(row);
    m_order->insertItem(target, entry);
    m_order->setCurrentRow(target);
}

void print_setup_dialog::OnMoveUp() { move_order_entry(-1); }
void print_setup_dialog::OnMoveDown() { move_order_entry(1); }

void print_setup_dialog::accept() {
    for (int i = 1; i <= Cprintsetup::item_count; ++i)
        m_data.m_print_item[i].flag = check_of(m_items, i - 1);
    for (int b = 1; b <= m_data.m_sheet_row_count; ++b)
        row_of(m_data.m_print_order, b).text =
            b <= m_order->count() ? m_order->item(b - 1)->text().toStdString() : std::string();
    store_lines(m_cur_item);
    store_states(m_cur_item, m_data.m_case_count + 1);
    QDialog::accept();
}
