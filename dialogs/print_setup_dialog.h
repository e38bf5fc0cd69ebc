// The batch-print settings dialog "連続印刷設定": which print items print, for each item on
// which sheets and for which load cases, and the order of the sheets. It edits the copy of
// the print tables that it is given (Cprintsetup); the caller stores that copy on OK.
#pragma once

#include <QDialog>

class Cprintsetup;
class QListWidget;

class print_setup_dialog : public QDialog {
    Q_OBJECT

public:
    explicit print_setup_dialog(Cprintsetup& data, QWidget* parent = nullptr);

    QListWidget* items() const { return m_items; }
    QListWidget* lines() const { return m_lines; }
    QListWidget* states() const { return m_states; }
    QListWidget* order() const { return m_order; }
    int current_item() const { return m_cur_item; }

    void OnSelchangeItems();
    void OnMoveUp();
    void OnMoveDown();
    // OK: item flags, print order and the checks of the item shown into the copy.
    void accept() override;

private:
    void store_lines(int item);
    void store_states(int item, int last_row);
    void show_item(int item);
    void move_order_entry(int step);

    Cprintsetup& m_data;
    QListWidget* m_items;
    QListWidget* m_lines;
    QListWidget* m_states;
    QListWidget* m_order;
    int m_cur_item = 1;
};
