// The single-value input dialog "入力": one line of text, OK and キャンセル.
#pragma once

#include <QDialog>

class QLineEdit;

class edit_dialog : public QDialog {
    Q_OBJECT

public:
    explicit edit_dialog(const QString& value, QWidget* parent = nullptr);
    QString value() const;
    QLineEdit* edit() const { return m_edit; }

private:
    QLineEdit* m_edit;
};
