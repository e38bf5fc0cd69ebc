// The calculation-conditions menu and the grid-line copy dialog.
#include "dialogs/condition_dialogs.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <functional>

#include "dialogs/dialog_units.h"
#include "model/dialog_data.h"
#include "platform/ui.h"

namespace {

QPushButton* add_button(QWidget* dialog, const char* text, int id, const QRect& at) {
    auto* button = new QPushButton(QString::fromUtf8(text), dialog);
    button->setObjectName(QString::number(id));
    button->setGeometry(at);
    return button;
}

}  // namespace

conditions_dialog::conditions_dialog(Ccont_dlg& data, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("算定条件の入力"));
    setFont(dialog_font());
    const dialog_units units(font());
    set_dialog_size(*this, units, 100, 87);
    const struct {
        const char* text;
        int id;
        int y;
        std::function<void()> run;
    } tables[] = {{"Lkの直接入力", 1001, 7, [&data]() { data.OnLkInput(); }},
                  {"基準強度の入力", 1003, 26, [&data]() { data.OnStrengthInput(); }},
                  {"座屈止めFL位置入力", 1005, 44, [&data]() { data.OnRestraintLevelInput(); }}};
    for (const auto& t : tables)
        connect(add_button(this, t.text, t.id, units.rect(7, t.y, 86, 14)), &QPushButton::clicked,
                this, t.run);
    QPushButton* ok = add_button(this, "OK", 1, units.rect(43, 66, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    QPushButton* cancel = add_button(this, "キャンセル", 2, units.rect(7, 66, 34, 14));
    cancel->hide();
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

copy_dialog::copy_dialog(Ccopy_dlg& data, QWidget* parent) : QDialog(parent), m_data(data) {
    setWindowTitle(QStringLiteral("アンカー通りコピー"));
    setFont(dialog_font());
    const dialog_units units(font());
    set_dialog_size(*this, units, 198, 58);
    m_from_box = new QComboBox(this);
    m_from_box->setObjectName(QStringLiteral("1000"));
    m_from_box->setGeometry(units.rect(9, 9, 40, 14));
    auto* from_text = new QLabel(QStringLiteral("通りを"), this);
    from_text->setGeometry(units.rect(53, 11, 36, 10));
    m_to_box = new QComboBox(this);
    m_to_box->setObjectName(QStringLiteral("1002"));
    m_to_box->setGeometry(units.rect(92, 9, 40, 14));
    auto* to_text = new QLabel(QStringLiteral("通りにコピー"), this);
    to_text->setGeometry(units.rect(136, 11, 58, 10));
    for (const std::string& name : data.from_names)
        m_from_box->addItem(QString::fromStdString(name));
    for (const std::string& name : data.to_names) m_to_box->addItem(QString::fromStdString(name));
    m_from_box->setCurrentIndex(-1);
    m_to_box->setCurrentIndex(-1);
    m_blank = new QRadioButton(QStringLiteral("空白コピー"), this);
    m_blank->setObjectName(QStringLiteral("1038"));
    m_blank->setGeometry(units.rect(13, 27, 70, 10));
    m_blank->setChecked(true);
    m_overwrite = new QRadioButton(QStringLiteral("上書きコピー"), this);
    m_overwrite->setObjectName(QStringLiteral("1039"));
    m_overwrite->setGeometry(units.rect(13, 37, 70, 10));
    QPushButton* ok = add_button(this, "OK", 1, units.rect(88, 38, 50, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &copy_dialog::accept);
    connect(add_button(this, "キャンセル", 2, units.rect(141, 38, 50, 14)), &QPushButton::clicked,
            this, &QDialog::reject);
}

void copy_dialog::accept() {
    const int from = m_from_box->currentIndex() + 1;
    const int to = m_to_box->currentIndex() + 1;
    if (from == to) {
        message_box("コピー元とコピー先が同じです", MB_OK);
        return;
    }
    if (from == 0 || to == 0) return;
    m_data.m_from = from;
    m_data.m_to = to;
    m_data.m_overwrite = m_overwrite->isChecked() ? 1 : 0;
    QDialog::accept();
}
