// The beam stress summary's options "Dialog": the check boxes 軸力出力 and 弱軸出力.
#pragma once

#include <QDialog>

class dlg_MQmax;
class QCheckBox;

// Both boxes start unchecked; OK stores them into the data, キャンセル leaves it untouched.
class beam_summary_dialog : public QDialog {
    Q_OBJECT

public:
    explicit beam_summary_dialog(dlg_MQmax& data, QWidget* parent = nullptr);
    QCheckBox* axial_box() const { return m_axial; }
    QCheckBox* weak_axis_box() const { return m_weak_axis; }
    void accept() override;

private:
    dlg_MQmax& m_data;
    QCheckBox* m_axial;
    QCheckBox* m_weak_axis;
};
