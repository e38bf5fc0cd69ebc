// The choice dialog "入力" (Cedit_dlg2): a drop-down list of one of the six fixed choice
// lists, OK and キャンセル. OK reports the entry shown, changed or not; OK with no entry
// selected acts as キャンセル.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

class QComboBox;

// The entries of choice_list `kind` 1 to 6 (print flag, sheet type, direction, timber
// grade, joint type, hook); empty for any other kind.
const std::vector<std::string>& choice_list_entries(int kind);

class choice_dialog : public QDialog {
    Q_OBJECT

public:
    choice_dialog(int list_kind, int initial, QWidget* parent = nullptr);
    QComboBox* combo() const { return m_combo; }

private:
    QComboBox* m_combo;
};
