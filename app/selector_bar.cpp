// The selector bar: its controls in the template's two rows (sizes in dialog units of its
// font), the display-item buttons and the output-time texts to their right, each group
// moving to a further row when the window is too narrow for it; the combo-box adapter.
#include "app/selector_bar.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include <vector>

#include "dialogs/dialog_units.h"
#include "platform/command_ids.h"

void qt_combo_box::reset_content() { m_combo->clear(); }

int qt_combo_box::add_string(const std::string& text) {
    const int selected = m_combo->currentIndex();
    m_combo->addItem(QString::fromStdString(text));
    // QComboBox selects the first entry added to an empty list; a drop-down list does not.
    if (selected < 0) m_combo->setCurrentIndex(-1);
    return m_combo->count() - 1;
}

int qt_combo_box::count() const { return m_combo->count(); }

int qt_combo_box::current_selection() const { return m_combo->currentIndex(); }

void qt_combo_box::set_current_selection(int index) {
    m_combo->setCurrentIndex(index >= 0 && index < m_combo->count() ? index : -1);
}

std::string qt_combo_box::text(int index) const {
    if (index < 0 || index >= m_combo->count()) return {};
    return m_combo->itemText(index).toStdString();
}

// ---- flow of the bar's groups ------------------------------------------------------------

// Lays its items out left to right at their smallest sizes (the sizes of the bar's template),
// top-aligned, and starts a new row where the next item would not fit; the height follows
// from the width.
class selector_bar::flow_layout : public QLayout {
public:
    flow_layout(QWidget* parent, int spacing, int row_spacing)
        : QLayout(parent), m_spacing(spacing), m_row_spacing(row_spacing) {}
    ~flow_layout() override {
        while (QLayoutItem* item = takeAt(0)) delete item;
    }

    void addItem(QLayoutItem* item) override { m_items.push_back(item); }
    int count() const override { return static_cast<int>(m_items.size()); }
    QLayoutItem* itemAt(int index) const override {
        return index >= 0 && index < count() ? m_items[static_cast<std::size_t>(index)] : nullptr;
    }
    QLayoutItem* takeAt(int index) override {
        if (index < 0 || index >= count()) return nullptr;
        QLayoutItem* item = m_items[static_cast<std::size_t>(index)];
        m_items.erase(m_items.begin() + index);
        return item;
    }
    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    void setGeometry(const QRect& rect) override {
        QLayout::setGeometry(rect);
        arrange(rect, true);
    }
    // All groups on one row.
    QSize sizeHint() const override {
        int width = 0;
        int height = 0;
        for (QLayoutItem* item : m_items) {
            if (width > 0) width += m_spacing;
            width += item->minimumSize().width();
            height = std::max(height, item->minimumSize().height());
        }
        return grown(QSize(width, height));
    }
    // The widest group alone on its row.
    QSize minimumSize() const override {
        QSize size;
        for (QLayoutItem* item : m_items) size = size.expandedTo(item->minimumSize());
        return grown(size);
    }

private:
    QSize grown(QSize size) const {
        const QMargins m = contentsMargins();
        return size + QSize(m.left() + m.right(), m.top() + m.bottom());
    }
    // Places the items in `rect` (only measures when `place` is false); the height used.
    int arrange(const QRect& rect, bool place) const {
        const QRect area = rect.marginsRemoved(contentsMargins());
        int x = area.x();
        int y = area.y();
        int row_height = 0;
        for (QLayoutItem* item : m_items) {
            const QSize size = item->minimumSize();
            if (x > area.x() && x + size.width() > area.right() + 1) {
                x = area.x();
                y += row_height + m_row_spacing;
                row_height = 0;
            }
            if (place) item->setGeometry(QRect(QPoint(x, y), size));
            x += size.width() + m_spacing;
            row_height = std::max(row_height, size.height());
        }
        return y + row_height - rect.y() + contentsMargins().bottom();
    }

    std::vector<QLayoutItem*> m_items;
    int m_spacing;
    int m_row_spacing;
};

// ---- the bar ----------------------------------------------------------------------------

selector_bar::selector_bar(QWidget* parent) : QWidget(parent) {
    const QFont font = dialog_font();
    setFont(font);
    const QFontMetrics metrics(font);
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    m_base_x = std::max(1, (metrics.horizontalAdvance(alphabet) / 26 + 1) / 2);
    m_base_y = std::max(1, metrics.height());

    // Three groups: the two rows of lists, the display-item buttons, the output times.
    auto* bar = new flow_layout(this, dialog_x(10), dialog_y(4));
    bar->setContentsMargins(dialog_x(6), dialog_y(4), dialog_x(6), dialog_y(4));
    auto* list_group = new QWidget(this);
    auto* lists = new QVBoxLayout(list_group);
    lists->setContentsMargins(0, 0, 0, 0);
    auto* sheets = new QHBoxLayout;
    auto* state = new QHBoxLayout;
    lists->addLayout(sheets);
    lists->addLayout(state);
    bar->addWidget(list_group);

    // The sheet lists, each with its label and its 編集 button (widths and list heights in
    // dialog units).
    const struct {
        const char* label;
        int combo, combo_width, list_height;
        int button, button_width;
    } sheet_lists[] = {
        {"X通り", selector_xline, 49, 423, ID_EDIT_XLINES, 26},
        {"Y通り", selector_yline, 48, 424, ID_EDIT_YLINES, 26},
        {"FL", selector_floor, 49, 422, ID_EDIT_FLOORS, 25},
        {"部材ファイルから", selector_member_file, 49, 421, ID_EDIT_MEMBER_FILES, 25}};
    for (const auto& l : sheet_lists) {
        add_label(sheets, l.label);
        add_combo(sheets, l.combo, l.combo_width, l.list_height);
        add_button(sheets, l.button, "編集", l.button_width, 14);
    }

    add_label(state, "拡大率");
    add_combo(state, selector_zoom, 50, 118);
    add_label(state, "表示項目");
    add_combo(state, selector_display_item, 52, 219);
    add_label(state, "応力状態");
    add_combo(state, selector_stress_state, 49, 146);
    add_button(state, ID_CALC_SETTINGS, "計算、出力設定", 53, 15);
    state->addStretch(1);

    // The display-item buttons in two rows, as the bar's template places them.
    auto* item_group = new QWidget(this);
    auto* items = new QGridLayout(item_group);
    items->setContentsMargins(0, 0, 0, 0);
    items->setSpacing(0);
    const struct {
        int id;
        const char* text;
        int row, column, width;
    } item_buttons[] = {
        {ID_NODE_NUMBERS, "nNo", 0, 0, 18},    {ID_MEMBER_NUMBERS, "BNo", 0, 1, 18},
        {ID_SECTION_SYMBOLS, "DNo", 0, 2, 20}, {ID_REACTION_FORCES, "R(N)", 0, 3, 18},
        {ID_AXIAL_SHEAR, "A,S", 1, 0, 18},     {ID_BENDING, "M", 1, 1, 18},
        {ID_DISPLACEMENTS, "D", 1, 2, 20},     {ID_REACTION_MOMENTS, "R(M)", 1, 3, 18}};
    for (const auto& b : item_buttons) {
        QPushButton* button = make_button(b.id, b.text, b.width, 12);
        items->addWidget(button, b.row, b.column);
    }
    bar->addWidget(item_group);

    auto* time_group = new QWidget(this);
    auto* times = new QGridLayout(time_group);
    times->setContentsMargins(0, 0, 0, 0);
    times->setHorizontalSpacing(dialog_x(6));
    times->setVerticalSpacing(0);
    const struct {
        int id;
        const char* caption;
    } time_texts[] = {{time_results, "解析結果"},
                      {time_section_check, "断面検定.xlsx"},
                      {time_joint_check, "継手検定.xlsx"},
                      {time_eccentricity, "偏心.xlsx"},
                      {time_wall_floor, "在来.xlsx"}};
    int column = 0;
    for (const auto& t : time_texts) add_output_time(times, column++, t.id, t.caption);
    bar->addWidget(time_group);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
}

int selector_bar::dialog_x(int units) const { return (units * m_base_x + 2) / 4; }
int selector_bar::dialog_y(int units) const { return (units * m_base_y + 4) / 8; }

void selector_bar::add_label(QHBoxLayout* row, const char* text) {
    row->addSpacing(dialog_x(4));
    row->addWidget(new QLabel(QString::fromUtf8(text), this));
}

// `height` is that of the open list; the closed list is one line high.
void selector_bar::add_combo(QHBoxLayout* row, int id, int width, int height) {
    auto* combo = new QComboBox(this);
    combo->setObjectName(QString::number(id));
    combo->setMaxVisibleItems(std::max(1, (height - 12) / 8));
    combo->setMinimumWidth(dialog_x(width) + dialog_x(12));
    connect(combo, &QComboBox::activated, this, [this, id](int) { emit selection_changed(id); });
    row->addWidget(combo);
    m_combos[id] = combo;
    m_adapters[id] = std::make_unique<qt_combo_box>(combo);
}

QPushButton* selector_bar::make_button(int id, const char* text, int width, int height) {
    auto* button = new QPushButton(QString::fromUtf8(text), this);
    button->setObjectName(QString::number(id));
    button->setFocusPolicy(Qt::NoFocus);
    button->setMinimumSize(dialog_x(width), dialog_y(height));
    button->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    connect(button, &QPushButton::clicked, this, [this, id]() { emit command(id); });
    m_buttons[id] = button;
    return button;
}

void selector_bar::add_button(QHBoxLayout* row, int id, const char* text, int width, int height) {
    row->addWidget(make_button(id, text, width, height));
}

void selector_bar::add_output_time(QGridLayout* grid, int column, int id, const char* caption) {
    grid->addWidget(new QLabel(QString::fromUtf8(caption), this), 0, column);
    auto* time = new QLabel(this);
    time->setObjectName(QString::number(id));
    time->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    time->setMinimumHeight(dialog_y(18));
    grid->addWidget(time, 1, column);
    m_times[id] = time;
}

QComboBox* selector_bar::combo(int id) const {
    const auto found = m_combos.find(id);
    return found == m_combos.end() ? nullptr : found->second;
}

combo_box* selector_bar::combo_control(int id) const {
    const auto found = m_adapters.find(id);
    return found == m_adapters.end() ? nullptr : found->second.get();
}

QPushButton* selector_bar::button(int id) const {
    const auto found = m_buttons.find(id);
    return found == m_buttons.end() ? nullptr : found->second;
}

void selector_bar::set_output_time(int id, const std::string& text) {
    const auto found = m_times.find(id);
    if (found == m_times.end()) return;
    m_time_texts[id] = text;
    QString shown = QString::fromStdString(text);
    shown.replace(QChar('\r'), QChar('\n'));
    found->second->setText(shown);
}

std::string selector_bar::output_time(int id) const {
    const auto found = m_time_texts.find(id);
    return found == m_time_texts.end() ? std::string() : found->second;
}
