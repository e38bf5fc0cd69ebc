// Helpers of the GUI tests: acting on the next modal dialog once it shows, and finding its
// buttons by text or id.
#pragma once

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include <functional>

// Runs `act` on the next modal dialog once it is shown.
inline void on_next_modal(std::function<void(QWidget*)> act) {
    QTimer::singleShot(10, [act]() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) {
            on_next_modal(act);
            return;
        }
        act(modal);
    });
}

inline QPushButton* button_named(QWidget* dialog, const QString& name) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->text() == name || button->objectName() == name) return button;
    return nullptr;
}
