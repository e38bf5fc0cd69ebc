// The single-value input dialog: the text is returned exactly as the user leaves it.
#include "dialogs/edit_dialog.h"

#include <QLineEdit>
#include <QPushButton>

#include "dialogs/dialog_units.h"
#include "platform/qt/fonts.h"

edit_dialog::edit_dialog(const QString& value, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QStringLiteral("入力"));
    QFont dialog_font = qt_font_for_face("ＭＳ ゴシック");
    dialog_font.setPointSize(9);
    setFont(dialog_font);
    const dialog_units units(dialog_font);
    set_dialog_size(*this, units, 144, 35);
    m_edit = new QLineEdit(value, this);
    m_edit->setObjectName(QStringLiteral("1008"));
    m_edit->setGeometry(units.rect(7, 7, 130, 12));
    m_edit->selectAll();  // as the platform's edit boxes open: typing replaces the text
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setGeometry(units.rect(36, 21, 50, 12));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);
    cancel->setGeometry(units.rect(88, 21, 50, 12));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString edit_dialog::value() const { return m_edit->text(); }
