// Qt implementations of the prompt service, the clipboard and the key state.
#include "platform/qt/services.h"

#include <QApplication>
#include <QClipboard>
#include <QMessageBox>
#include <QPushButton>

#include <iostream>
#include <utility>
#include <vector>

namespace {

// Shows message boxes through QMessageBox, and reads the clipboard and the modifier keys through
// QGuiApplication. For a box, some bits of the type choose a list of buttons, each paired with the
// code to return, and others choose the icon; after the box closes, the clicked widget is looked
// up to find its code. When no button was clicked, or no QApplication exists to show a box,
// closed_answer picks the code from the same list.
struct button {
    int code;
    const char* text;
    QMessageBox::ButtonRole role;
};

// The order matters: message_box makes the first button the default one. An unlisted type gets OK
// alone, so the list is never empty.
std::vector<button> buttons_of(unsigned type) {
    const button ok{IDOK, "OK", QMessageBox::AcceptRole};
    const button cancel{IDCANCEL, "キャンセル", QMessageBox::RejectRole};
    const button yes{IDYES, "はい(&Y)", QMessageBox::YesRole};
    const button no{IDNO, "いいえ(&N)", QMessageBox::NoRole};
    const button abort{IDABORT, "中止(&A)", QMessageBox::RejectRole};
    const button retry{IDRETRY, "再試行(&R)", QMessageBox::AcceptRole};
    const button ignore{IDIGNORE, "無視(&I)", QMessageBox::AcceptRole};
    switch (type & MB_BUTTON_MASK) {
    case MB_OKCANCEL: return {ok, cancel};
    case MB_ABORTRETRYIGNORE: return {abort, retry, ignore};
    case MB_YESNOCANCEL: return {yes, no, cancel};
    case MB_YESNO: return {yes, no};
    case MB_RETRYCANCEL: return {retry, cancel};
    default: return {ok};
    }
}

QMessageBox::Icon icon_of(unsigned type) {
    // The mask drops the button bits, so a type that combines MB_YESNO with MB_ICONQUESTION still
    // matches the question case.
    switch (type & 0xF0) {
    case MB_ICONERROR: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONWARNING: return QMessageBox::Warning;
    case MB_ICONINFORMATION: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
    }
}

// The program's texts break lines with CR, LF or CR LF; the label knows only LF.
QString display_text(const std::string& text) {
    QString result = QString::fromStdString(text);
    // The pair has to go first; otherwise "a\r\nb" would end up with two line breaks.
    result.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    result.replace(QChar('\r'), QChar('\n'));
    return result;
}

// The answer when the box was closed without a button: Cancel if there is one.
int closed_answer(const std::vector<button>& buttons) {
    for (const button& b : buttons)
        if (b.code == IDCANCEL) return IDCANCEL;
    // A lone OK answers IDOK, a Yes/No box answers IDNO.
    return buttons.size() == 1 ? buttons.front().code : IDNO;
}

}  // namespace

int qt_prompt_service::message_box(const std::string& text, unsigned type) {
    // No box can be built before the Qt application exists (the start-up's own check).
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        std::cerr << text << '\n';
        return closed_answer(buttons_of(type));
    }
    QMessageBox box(QApplication::activeWindow());
    box.setWindowTitle(QStringLiteral("veskplot"));
    box.setText(display_text(text));
    // Without this Qt guesses the format, and text that looks like markup would be rendered
    // instead of shown as written.
    box.setTextFormat(Qt::PlainText);
    box.setIcon(icon_of(type));
    const std::vector<button> buttons = buttons_of(type);
    std::vector<std::pair<QAbstractButton*, int>> codes;
    for (const button& b : buttons) {
        QPushButton* pushed = box.addButton(QString::fromUtf8(b.text), b.role);
        codes.emplace_back(pushed, b.code);
        // Where no escape button is set, Qt looks for one by role, such as the single No of a
        // Yes/No box.
        if (b.code == IDCANCEL || buttons.size() == 1) box.setEscapeButton(pushed);
    }
    box.setDefaultButton(static_cast<QPushButton*>(codes.front().first));
    // The result of exec() is not used, because it is no meaningful code for buttons added with
    // their own text; clickedButton() identifies the answer.
    box.exec();
    for (const auto& [widget, code] : codes)
        if (box.clickedButton() == widget) return code;
    return closed_answer(buttons);
}

bool qt_clipboard::set_text(const std::string& text) {
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (!clipboard) return false;
    clipboard->setText(QString::fromStdString(text));
    return true;
}

std::string qt_clipboard::text() {
    // An empty result can mean no clipboard as well as a clipboard without text.
    QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text().toStdString() : std::string();
}

bool qt_key_state::is_down(modifier_key key) {
    // Asks the system for the present state, whereas keyboardModifiers() would give the state as
    // of the last events received.
    const Qt::KeyboardModifiers held = QGuiApplication::queryKeyboardModifiers();
    return held.testFlag(key == modifier_key::control ? Qt::ControlModifier : Qt::ShiftModifier);
}
