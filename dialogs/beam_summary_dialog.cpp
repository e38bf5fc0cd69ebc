// The beam stress summary's options dialog.
#include "dialogs/beam_summary_dialog.h"

#include <QCheckBox>
#include <QPushButton>

#include "dialogs/dialog_units.h"
#include "model/dialog_data.h"

beam_summary_dialog::beam_summary_dialog(dlg_MQmax& data, QWidget* parent)
    : QDialog(parent), m_data(data) {
    setWindowTitle(QStringLiteral("Dialog"));
    setFont(dialog_font());
    const dialog_units units(font());
    set_dialog_size(*this, units, 121, 53);
    m_axial = new QCheckBox(QStringLiteral("軸力出力"), this);
    m_axial->setObjectName(QStringLiteral("1098"));
    m_axial->setGeometry(units.rect(7, 9, 54, 10));
    m_weak_axis = new QCheckBox(QStringLiteral("弱軸出力"), this);
    m_weak_axis->setObjectName(QStringLiteral("1099"));
    m_weak_axis->setGeometry(units.rect(7, 27, 54, 10));
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("1"));
    ok->setGeometry(units.rect(64, 7, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &beam_summary_dialog::accept);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setObjectName(QStringLiteral("2"));
    cancel->setGeometry(units.rect(64, 25, 50, 14));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void beam_summary_dialog::accept() {
    m_data.m_axial = m_axial->isChecked() ? 1 : 0;
    m_data.m_weak_axis = m_weak_axis->isChecked() ? 1 : 0;
    QDialog::accept();
}
