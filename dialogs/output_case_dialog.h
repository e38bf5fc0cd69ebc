// The output-case dialog "出力ケース" of the data dump: one check box per load case.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QListWidget;

class output_case_dialog : public QDialog {
    Q_OBJECT

public:
    // `case_names` holds the load cases 1..n at entries 1..n (entry 0 unused); all start checked.
    explicit output_case_dialog(const std::vector<std::string>& case_names,
                                QWidget* parent = nullptr);

    // 1 or 0 per load case, 1-based (entry 0 is 0).
    std::vector<int> checks() const;
    void set_all(bool checked);
    QListWidget* list() const { return m_cases; }

private:
    QListWidget* m_cases;
};
