// The selector bar under the toolbar: the drop-down lists that choose the sheet, the display
// item, the load case and the zoom, the buttons beside them and the output-time texts; and
// the adapter that lets the document fill its lists as combo boxes.
#pragma once

#include <QWidget>

#include <map>
#include <memory>
#include <string>

#include "platform/ui.h"

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;

// A QComboBox as the document and the view reach it. Entries added to an empty list leave
// it with no selection, and nothing here emits a user-change signal.
class qt_combo_box : public combo_box {
public:
    explicit qt_combo_box(QComboBox* combo) : m_combo(combo) {}
    void reset_content() override;
    int add_string(const std::string& text) override;
    int count() const override;
    int current_selection() const override;
    void set_current_selection(int index) override;
    std::string text(int index) const override;

private:
    QComboBox* m_combo;
};

// Identifiers of the output-time texts: results file and the four workbooks.
constexpr int time_results = 1064;
constexpr int time_section_check = 1065;
constexpr int time_joint_check = 1066;
constexpr int time_eccentricity = 1067;
constexpr int time_wall_floor = 1078;

class selector_bar : public QWidget {
    Q_OBJECT

public:
    explicit selector_bar(QWidget* parent);

    // The control with that identifier; nullptr when the bar has none.
    QComboBox* combo(int id) const;
    combo_box* combo_control(int id) const;
    QPushButton* button(int id) const;

    // Output-time texts; a CR in the text breaks the line on screen.
    void set_output_time(int id, const std::string& text);
    std::string output_time(int id) const;

signals:
    // The user chose an entry of a list (never sent for changes made by the program).
    void selection_changed(int id);
    // A button of the bar was pressed.
    void command(int id);

private:
    class flow_layout;
    int dialog_x(int units) const;
    int dialog_y(int units) const;
    void add_label(QHBoxLayout* row, const char* text);
    void add_combo(QHBoxLayout* row, int id, int width, int height);
    QPushButton* make_button(int id, const char* text, int width, int height);
    void add_button(QHBoxLayout* row, int id, const char* text, int width, int height);
    void add_output_time(QGridLayout* grid, int column, int id, const char* caption);

    int m_base_x = 6;
    int m_base_y = 13;
    std::map<int, QComboBox*> m_combos;
    std::map<int, std::unique_ptr<qt_combo_box>> m_adapters;
    std::map<int, QPushButton*> m_buttons;
    std::map<int, QLabel*> m_times;
    std::map<int, std::string> m_time_texts;
};
