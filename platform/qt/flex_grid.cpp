// The table editor's cell grid: cell storage in a table model (one small record per cell,
// so tables of tens of thousands of rows open fast), the selection kept as anchor and far
// corner, clip text, the generic sort and the key and mouse events.
#include "platform/qt/flex_grid.h"

#include <QAbstractTableModel>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>
#include <vector>

#include "platform/qt/virtual_keys.h"
#include "platform/text.h"
#include "platform/typed_numbers.h"

namespace {

constexpr int twips_per_pixel = 15;

struct flex_cell {
    std::string text;
    std::uint32_t color = 0;
};

using flex_row = std::vector<flex_cell>;

// A decimal number with optional sign, point and exponent, blanks around it allowed.
bool is_number_text(std::string_view text, double& value) {
    const std::string trimmed = trim(text);
    if (!is_decimal_number(trimmed)) return false;
    value = leading_number(trimmed);
    return true;
}

// Sort key of the generic order: empty cells first, then numbers by value, then other
// texts in the byte order of their CP932 text.
struct generic_key {
    int group = 0;
    double number = 0;
    std::string text;
};

generic_key key_of(const std::string& text) {
    generic_key key;
    if (text.empty()) return key;
    if (is_number_text(text, key.number)) {
        key.group = 1;
        return key;
    }
    key.group = 2;
    key.text = text;
    return key;
}

bool key_less(const generic_key& a, const generic_key& b) {
    if (a.group != b.group) return a.group < b.group;
    if (a.group == 1) return a.number < b.number;
    if (a.group == 2) return cp932_less(a.text, b.text);
    return false;
}

int virtual_key(const QKeyEvent* event) {
    return static_cast<int>(virtual_key_of_qt_key(event->key()));
}

}  // namespace

// The cells of the grid; rows[0] is the heading row. While notifications are off (Redraw
// false) changes are only marked and the views are reset once redrawing resumes.
class flex_grid_model : public QAbstractTableModel {
public:
    std::vector<flex_row> rows = std::vector<flex_row>(2, flex_row(2));
    int cols = 2;
    int fixed_cols = 0;
    bool notify = true;
    bool reset_pending = false;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(rows.size()) - 1;
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : cols;
    }

    const flex_cell* cell(int row, int col) const {
        if (row < 0 || row >= static_cast<int>(rows.size()) || col < 0 || col >= cols)
            return nullptr;
        return &rows[row][col];
    }
    flex_cell* cell(int row, int col) {
        return const_cast<flex_cell*>(std::as_const(*this).cell(row, col));
    }

    QVariant data(const QModelIndex& index, int role) const override {
        const flex_cell* c = cell(index.row() + 1, index.column());
        if (!c) return {};
        switch (role) {
        case Qt::DisplayRole: return QString::fromStdString(c->text);
        case Qt::BackgroundRole:
            if (c->color != 0) return QColor::fromRgb(c->color);
            if (index.column() < fixed_cols) return QColor(224, 224, 224);
            return {};
        case Qt::ForegroundRole: return QColor(Qt::black);
        default: return {};
        }
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        const flex_cell* c = cell(0, section);
        if (!c) return {};
        QString text = QString::fromStdString(c->text);
        text.replace(QStringLiteral("\r"), QStringLiteral("\n"));
        return text;
    }
    Qt::ItemFlags flags(const QModelIndex& index) const override {
        if (index.column() < fixed_cols) return Qt::NoItemFlags;
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    }

    void cells_changed(int row1, int col1, int row2, int col2) {
        if (!notify) return;
        if (row1 == 0) emit headerDataChanged(Qt::Horizontal, col1, col2);
        row1 = std::max(row1, 1);
        if (row2 >= row1) emit dataChanged(index(row1 - 1, col1), index(row2 - 1, col2));
    }
    // Any change of the shape: the views are reset now or when redrawing resumes.
    template <class F>
    void reshape(F&& change) {
        if (notify) beginResetModel();
        change();
        if (notify)
            endResetModel();
        else
            reset_pending = true;
    }
    void resume() {
        notify = true;
        if (reset_pending) {
            reset_pending = false;
            beginResetModel();
            endResetModel();
        } else {
            emit dataChanged(index(0, 0), index(rowCount() - 1, cols - 1));
            emit headerDataChanged(Qt::Horizontal, 0, cols - 1);
        }
    }
    flex_row empty_row() const { return flex_row(static_cast<std::size_t>(cols)); }
    void insert_row(int index, flex_row row) {
        if (notify) beginInsertRows({}, index - 1, index - 1);
        rows.insert(rows.begin() + index, std::move(row));
        if (notify)
            endInsertRows();
        else
            reset_pending = true;
    }
    void remove_row(int index) {
        if (notify) beginRemoveRows({}, index - 1, index - 1);
        rows.erase(rows.begin() + index);
        if (notify)
            endRemoveRows();
        else
            reset_pending = true;
    }
};

CMsflexgrid1::CMsflexgrid1(QWidget* parent) : QTableView(parent), m_model(new flex_grid_model) {
    m_model->setParent(this);
    setModel(m_model);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { selection_from_view(); });
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { selection_from_view(); });
    // The fixed columns stay in place when the grid scrolls sideways: a second view of the
    // same cells over the left of the viewport, scrolled up and down with the grid.
    m_fixed_view = new QTableView(this);
    m_fixed_view->setModel(m_model);
    m_fixed_view->setSelectionModel(selectionModel());
    m_fixed_view->setFocusPolicy(Qt::NoFocus);
    m_fixed_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_fixed_view->setWordWrap(false);
    m_fixed_view->verticalHeader()->hide();
    m_fixed_view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_fixed_view->horizontalHeader()->setHighlightSections(false);
    m_fixed_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fixed_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_fixed_view->setFrameShape(QFrame::NoFrame);
    m_fixed_view->hide();
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_fixed_view->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(m_fixed_view->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(m_fixed_view->horizontalHeader(), &QHeaderView::sectionClicked, this,
            [this](int section) {
                m_mouse_row = 0;
                m_mouse_col = section;
                if (on_click) on_click();
            });
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] { apply_column_widths(); });
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int section) {
        m_mouse_row = 0;
        m_mouse_col = section;
        if (on_click) on_click();
    });
}

CMsflexgrid1::~CMsflexgrid1() = default;

int CMsflexgrid1::Rows() const { return static_cast<int>(m_model->rows.size()); }

void CMsflexgrid1::SetRows(int rows) {
    rows = std::max(rows, 1);
    m_model->reshape(
        [&] { m_model->rows.resize(static_cast<std::size_t>(rows), m_model->empty_row()); });
    m_row = std::min(m_row, rows - 1);
    m_row_sel = std::min(m_row_sel, rows - 1);
    selection_to_view();
}

int CMsflexgrid1::Cols() const { return m_model->cols; }

void CMsflexgrid1::SetCols(int cols) {
    cols = std::max(cols, 1);
    m_model->reshape([&] {
        m_model->cols = cols;
        for (flex_row& row : m_model->rows) row.resize(static_cast<std::size_t>(cols));
    });
    m_col_twips.resize(static_cast<std::size_t>(cols), -1);
    apply_column_widths();
    m_col = std::clamp(m_col, std::min(m_fixed_cols, cols - 1), cols - 1);
    m_col_sel = std::min(m_col_sel, cols - 1);
    selection_to_view();
}

void CMsflexgrid1::SetFixedCols(int cols) {
    m_fixed_cols = std::clamp(cols, 0, Cols() - 1);
    m_model->reshape([&] { m_model->fixed_cols = m_fixed_cols; });
    if (m_col < m_fixed_cols) SetCol(m_fixed_cols);
    apply_column_widths();
}

int CMsflexgrid1::TopRow() const {
    const int row = rowAt(0);
    return row < 0 ? 1 : row + 1;
}

void CMsflexgrid1::SetTopRow(int row) {
    if (row < 1 || row >= Rows()) return;
    scrollTo(m_model->index(row - 1, std::max(m_col, 0)), QAbstractItemView::PositionAtTop);
}

void CMsflexgrid1::SetRow(int row) {
    if (row < 1 || row >= Rows()) return;
    m_row = m_row_sel = row;
    m_col_sel = m_col;
    selection_to_view();
}

void CMsflexgrid1::SetCol(int col) {
    if (col < 0 || col >= Cols()) return;
    m_col = m_col_sel = col;
    m_row_sel = m_row;
    selection_to_view();
}

void CMsflexgrid1::SetRowSel(int row) {
    if (row < 1 || row >= Rows()) return;
    m_row_sel = row;
    selection_to_view();
}

void CMsflexgrid1::SetColSel(int col) {
    if (col < 0 || col >= Cols()) return;
    m_col_sel = col;
    selection_to_view();
}

std::string CMsflexgrid1::TextMatrix(int row, int col) const {
    const flex_cell* c = m_model->cell(row, col);
    return c ? c->text : std::string();
}

void CMsflexgrid1::SetTextMatrix(int row, int col, const std::string& text) {
    flex_cell* c = m_model->cell(row, col);
    if (!c) return;
    c->text = text;
    m_model->cells_changed(row, col, row, col);
}

int CMsflexgrid1::ColWidth(int col) const {
    if (col < 0 || col >= Cols()) return 0;
    const int twips = m_col_twips[col];
    return twips >= 0 ? twips : horizontalHeader()->defaultSectionSize() * twips_per_pixel;
}

void CMsflexgrid1::SetColWidth(int col, int twips) {
    if (col < 0 || col >= Cols()) return;
    m_col_twips[col] = std::max(twips, 0);
    apply_column_widths();
}

// The widths are kept here and set again whenever the views' columns were reset.
void CMsflexgrid1::apply_column_widths() {
    for (int c = 0; c < Cols() && c < static_cast<int>(m_col_twips.size()); ++c) {
        const int twips = m_col_twips[c];
        const int pixels = twips > 0 ? std::max(1, twips / twips_per_pixel)
                                     : horizontalHeader()->defaultSectionSize();
        setColumnHidden(c, twips == 0);
        setColumnWidth(c, pixels);
        m_fixed_view->setColumnHidden(c, twips == 0 || c >= m_fixed_cols);
        m_fixed_view->setColumnWidth(c, pixels);
    }
    m_fixed_view->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    m_fixed_view->setVisible(fixed_width() > 0);
    place_fixed_view();
}

int CMsflexgrid1::fixed_width() const {
    int width = 0;
    for (int c = 0; c < m_fixed_cols && c < Cols(); ++c)
        if (!isColumnHidden(c)) width += columnWidth(c);
    return width;
}

void CMsflexgrid1::place_fixed_view() {
    const int width = fixed_width();
    if (width == 0) return;
    m_fixed_view->setGeometry(frameWidth(), frameWidth(), width,
                              viewport()->height() + horizontalHeader()->height());
}

void CMsflexgrid1::resizeEvent(QResizeEvent* event) {
    QTableView::resizeEvent(event);
    place_fixed_view();
}

void CMsflexgrid1::updateGeometries() {
    QTableView::updateGeometries();
    place_fixed_view();
}

// A cell that the keyboard reaches under the fixed columns is scrolled out from under them.
QModelIndex CMsflexgrid1::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const QModelIndex current = QTableView::moveCursor(action, modifiers);
    const int width = fixed_width();
    if (width > 0 && current.isValid() && current.column() >= m_fixed_cols && action == MoveLeft) {
        const int left = visualRect(current).left();
        if (left < width)
            horizontalScrollBar()->setValue(horizontalScrollBar()->value() + left - width);
    }
    return current;
}

// One rectangle is selected at a time: Ctrl neither adds cells to the selection nor moves
// the current cell without it, so a click or key with Ctrl selects as one without it (the
// Ctrl+double-click of a choice cell then edits the cell clicked).
QItemSelectionModel::SelectionFlags CMsflexgrid1::selectionCommand(const QModelIndex& index,
                                                                   const QEvent* event) const {
    if (const auto* mouse = dynamic_cast<const QMouseEvent*>(event);
        mouse && mouse->modifiers().testFlag(Qt::ControlModifier)) {
        const QMouseEvent plain(mouse->type(), mouse->position(), mouse->scenePosition(),
                                mouse->globalPosition(), mouse->button(), mouse->buttons(),
                                mouse->modifiers() & ~Qt::ControlModifier, mouse->pointingDevice());
        return QTableView::selectionCommand(index, &plain);
    }
    if (const auto* key = dynamic_cast<const QKeyEvent*>(event);
        key && key->modifiers().testFlag(Qt::ControlModifier)) {
        const QKeyEvent plain(key->type(), key->key(), key->modifiers() & ~Qt::ControlModifier,
                              key->text(), key->isAutoRepeat(), key->count());
        return QTableView::selectionCommand(index, &plain);
    }
    return QTableView::selectionCommand(index, event);
}

void CMsflexgrid1::scrollTo(const QModelIndex& index, ScrollHint hint) {
    if (index.isValid() && index.column() < m_fixed_cols) {
        // Only up or down: the fixed columns are always in view.
        QTableView::scrollTo(m_model->index(index.row(), std::min(m_fixed_cols, Cols() - 1)), hint);
        return;
    }
    QTableView::scrollTo(index, hint);
    const int width = fixed_width();
    const int left = visualRect(index).left();
    if (index.isValid() && width > 0 && left < width)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() + left - width);
}

void CMsflexgrid1::SetRowHeight(int row, int twips) {
    const int pixels = std::max(1, twips / twips_per_pixel);
    for (QTableView* view : {static_cast<QTableView*>(this), m_fixed_view}) {
        if (row == 0) {
            view->horizontalHeader()->setFixedHeight(pixels);
        } else {
            view->verticalHeader()->setDefaultSectionSize(pixels);
        }
    }
    place_fixed_view();
}

void CMsflexgrid1::fit_to_texts() {
    QHeaderView* header = horizontalHeader();
    for (int c = 0; c < Cols(); ++c) {
        if (m_col_twips[c] == 0) continue;  // hidden
        const int needed = std::max(header->sectionSizeHint(c), sizeHintForColumn(c));
        if (needed > columnWidth(c)) m_col_twips[c] = needed * twips_per_pixel;
    }
    apply_column_widths();
    const int heading = header->sizeHint().height();
    if (header->minimumHeight() == header->maximumHeight() && header->height() < heading)
        SetRowHeight(0, heading * twips_per_pixel);
}

std::uint32_t CMsflexgrid1::cell_back_color(int row, int col) const {
    const flex_cell* c = m_model->cell(row, col);
    return c ? c->color : 0;
}

void CMsflexgrid1::set_cell_back_color(int row, int col, std::uint32_t color) {
    flex_cell* c = m_model->cell(row, col);
    if (!c) return;
    c->color = color;
    m_model->cells_changed(row, col, row, col);
}

std::string CMsflexgrid1::Clip() const {
    const int r1 = std::min(m_row, m_row_sel), r2 = std::max(m_row, m_row_sel);
    const int c1 = std::min(m_col, m_col_sel), c2 = std::max(m_col, m_col_sel);
    std::string text;
    for (int r = r1; r <= r2; ++r) {
        if (r > r1) text += '\r';
        for (int c = c1; c <= c2; ++c) {
            if (c > c1) text += '\t';
            text += TextMatrix(r, c);
        }
    }
    return text;
}

void CMsflexgrid1::SetClip(const std::string& text) {
    const int r1 = std::min(m_row, m_row_sel), r2 = std::max(m_row, m_row_sel);
    const int c1 = std::min(m_col, m_col_sel), c2 = std::max(m_col, m_col_sel);
    std::size_t line_start = 0;
    for (int r = r1; r <= r2 && line_start <= text.size(); ++r) {
        std::size_t line_end = text.find('\r', line_start);
        if (line_end == std::string::npos) line_end = text.size();
        std::size_t field_start = line_start;
        for (int c = c1; c <= c2 && field_start <= line_end; ++c) {
            std::size_t field_end = text.find('\t', field_start);
            if (field_end == std::string::npos || field_end > line_end) field_end = line_end;
            if (flex_cell* cell = m_model->cell(r, c))
                cell->text = text.substr(field_start, field_end - field_start);
            field_start = field_end + 1;
        }
        line_start = line_end + 1;
    }
    m_model->cells_changed(r1, c1, r2, c2);
}

void CMsflexgrid1::Sort(int order) {
    if (order != flexSortGenericAscending || Rows() < 3) return;
    int first = std::min(m_row, m_row_sel), last = std::max(m_row, m_row_sel);
    if (first == last) {
        first = 1;
        last = Rows() - 1;
    }
    const int c1 = std::min(m_col, m_col_sel), c2 = std::max(m_col, m_col_sel);
    struct keyed_row {
        std::vector<generic_key> keys;
        flex_row row;
    };
    std::vector<keyed_row> keyed;
    keyed.reserve(static_cast<std::size_t>(last - first + 1));
    for (int r = first; r <= last; ++r) {
        keyed_row entry;
        for (int c = c1; c <= c2; ++c) entry.keys.push_back(key_of(m_model->rows[r][c].text));
        entry.row = std::move(m_model->rows[r]);
        keyed.push_back(std::move(entry));
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const keyed_row& a, const keyed_row& b) {
        for (std::size_t k = 0; k < a.keys.size(); ++k) {
            if (key_less(a.keys[k], b.keys[k])) return true;
            if (key_less(b.keys[k], a.keys[k])) return false;
        }
        return false;
    });
    m_model->reshape([&] {
        for (int r = first; r <= last; ++r) m_model->rows[r] = std::move(keyed[r - first].row);
    });
    selection_to_view();
}

void CMsflexgrid1::SetRedraw(bool redraw) {
    if (redraw == m_redraw) return;
    m_redraw = redraw;
    if (!redraw) {
        m_model->notify = false;
        setUpdatesEnabled(false);
        return;
    }
    m_model->resume();
    setUpdatesEnabled(true);
    selection_to_view();
}

void CMsflexgrid1::AddItem(const std::string& text, int index) {
    if (index < 0 || index > Rows()) index = Rows();
    flex_row row = m_model->empty_row();
    std::size_t start = 0;
    for (int c = 0; c < Cols() && start <= text.size(); ++c) {
        std::size_t end = text.find('\t', start);
        if (end == std::string::npos) end = text.size();
        row[c].text = text.substr(start, end - start);
        start = end + 1;
    }
    m_model->insert_row(index, std::move(row));
}

void CMsflexgrid1::RemoveItem(int index) {
    if (index < 1 || index >= Rows() || Rows() <= 2) return;
    m_model->remove_row(index);
    const int last = Rows() - 1;
    m_row = std::min(m_row, last);
    m_row_sel = std::min(m_row_sel, last);
}

void CMsflexgrid1::Clear() {
    m_model->reshape([&] {
        for (flex_row& row : m_model->rows)
            for (flex_cell& cell : row) cell = flex_cell{};
    });
}

void CMsflexgrid1::Refresh() { viewport()->update(); }

QRect CMsflexgrid1::cell_rect(int row, int col) const {
    return visualRect(m_model->index(row - 1, col));
}

void CMsflexgrid1::keyPressEvent(QKeyEvent* event) {
    int key = virtual_key(event);
    if (key != 0 && on_key_down) {
        int shift = 0;
        if (event->modifiers() & Qt::ShiftModifier) shift |= 1;
        if (event->modifiers() & Qt::ControlModifier) shift |= 2;
        if (event->modifiers() & Qt::AltModifier) shift |= 4;
        on_key_down(key, shift);
        if (key == 0) {
            event->accept();
            return;
        }
    }
    QTableView::keyPressEvent(event);
}

void CMsflexgrid1::set_mouse_cell(const QPoint& position) {
    const QModelIndex index = indexAt(position);
    m_mouse_row = index.isValid() ? index.row() + 1 : -1;
    m_mouse_col = index.isValid() ? index.column() : -1;
}

void CMsflexgrid1::mousePressEvent(QMouseEvent* event) {
    set_mouse_cell(event->position().toPoint());
    QTableView::mousePressEvent(event);
    if (on_click) on_click();
}

void CMsflexgrid1::mouseDoubleClickEvent(QMouseEvent* event) {
    set_mouse_cell(event->position().toPoint());
    QTableView::mouseDoubleClickEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    if (index.isValid() && (m_model->flags(index) & Qt::ItemIsEnabled) && on_dbl_click)
        on_dbl_click();
}

// The view's current index is the far corner; the anchor is the opposite corner of the
// selected rectangle.
void CMsflexgrid1::selection_from_view() {
    if (m_syncing) return;
    const QModelIndex current = selectionModel()->currentIndex();
    if (!current.isValid()) return;
    const int row = current.row() + 1, col = current.column();
    int top = row, bottom = row, left = col, right = col;
    for (const QItemSelectionRange& range : selectionModel()->selection()) {
        top = std::min(top, range.top() + 1);
        bottom = std::max(bottom, range.bottom() + 1);
        left = std::min(left, range.left());
        right = std::max(right, range.right());
    }
    m_row_sel = row;
    m_col_sel = col;
    m_row = row == top ? bottom : top;
    m_col = col == left ? right : left;
    if (m_col < m_fixed_cols) m_col = m_fixed_cols;
}

void CMsflexgrid1::selection_to_view() {
    if (!m_redraw || Rows() < 2 || Cols() < 1) return;
    m_syncing = true;
    const int r1 = std::min(m_row, m_row_sel) - 1, r2 = std::max(m_row, m_row_sel) - 1;
    const int c1 = std::min(m_col, m_col_sel), c2 = std::max(m_col, m_col_sel);
    selectionModel()->setCurrentIndex(m_model->index(m_row_sel - 1, m_col_sel),
                                      QItemSelectionModel::NoUpdate);
    selectionModel()->select(QItemSelection(m_model->index(r1, c1), m_model->index(r2, c2)),
                             QItemSelectionModel::ClearAndSelect);
    m_syncing = false;
}
