// The calculation and output settings dialog "文字サイズ": the text sizes and the moment
// scale of the sheets as seven edits; the other "_moji.txt" values pass through unchanged.
#pragma once

#include <QDialog>

#include <array>

class QLineEdit;

class moji_dialog : public QDialog {
    Q_OBJECT

public:
    using values_type = std::array<int, 19>;  // entry i - 1 is line i of "_moji.txt"
    explicit moji_dialog(const values_type& values, QWidget* parent = nullptr);

    // The values as the dialog ended with OK (the ones it was given before that).
    const values_type& values() const { return m_values; }
    // The edit of a "_moji.txt" line, nullptr for a line the dialog does not show.
    QLineEdit* edit_of_line(int line) const;

    // OK: every text size checked in line order, then the values taken and the dialog closed.
    void accept() override;

private:
    bool read_line(int line, int& value);
    values_type m_values;
    std::array<QLineEdit*, 20> m_edits{};  // by line; nullptr for the lines not shown
};
