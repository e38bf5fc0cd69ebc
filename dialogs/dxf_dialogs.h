// The two option dialogs of the DXF export "dxfアウトオプション": the section drawing's
// five check boxes and three whole numbers, and the joint drawing's two check boxes. Each
// has an OK button only; Escape and the close box cancel.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class dlg_dxf;
class dlg_dxf_ank;

class dxf_options_dialog : public QDialog {
    Q_OBJECT

public:
    // Shows the data's values (a box is ticked for 1); OK stores them back into it.
    explicit dxf_options_dialog(dlg_dxf& data, QWidget* parent = nullptr);
    // OK: each edit must hold a whole number, else the dialog stays open on that edit.
    void accept() override;

private:
    dlg_dxf& m_data;
    QCheckBox* m_checks[5] = {};
    QLineEdit* m_edits[3] = {};
};

class dxf_joint_options_dialog : public QDialog {
    Q_OBJECT

public:
    explicit dxf_joint_options_dialog(dlg_dxf_ank& data, QWidget* parent = nullptr);
    void accept() override;

private:
    dlg_dxf_ank& m_data;
    QCheckBox* m_checks[2] = {};
};
