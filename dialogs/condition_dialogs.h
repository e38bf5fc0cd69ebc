// The calculation-conditions menu "算定条件の入力" and the grid-line copy dialog
// "アンカー通りコピー".
#pragma once

#include <QDialog>

class Ccont_dlg;
class Ccopy_dlg;
class QComboBox;
class QRadioButton;

// Three buttons that open the table editor over the buckling lengths, the reference
// strengths and the buckling-restraint levels; OK closes (the キャンセル button is hidden).
class conditions_dialog : public QDialog {
    Q_OBJECT

public:
    explicit conditions_dialog(Ccont_dlg& data, QWidget* parent = nullptr);
};

// Source line, destination line (or "全") and the copy mode. OK needs both lines chosen and
// different; the choices go into the data only then.
class copy_dialog : public QDialog {
    Q_OBJECT

public:
    explicit copy_dialog(Ccopy_dlg& data, QWidget* parent = nullptr);
    QComboBox* from_box() const { return m_from_box; }
    QComboBox* to_box() const { return m_to_box; }
    void accept() override;

private:
    Ccopy_dlg& m_data;
    QComboBox* m_from_box;
    QComboBox* m_to_box;
    QRadioButton* m_blank;
    QRadioButton* m_overwrite;
};
