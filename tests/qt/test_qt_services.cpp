// Tests of the Qt backends: message-box buttons and answers, clipboard, font mapping.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontInfo>
#include <QMessageBox>
#include <QTimer>

#include <functional>

#include "platform/qt/fonts.h"
#include "platform/qt/services.h"
#include "qt_app.h"

namespace {

// Filled in by the timer callback while `message_box` is still blocking, and read by the test once
// that call has returned.
struct seen_box {
    QString title;
    QString text;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Waits for the modal message box, records it and clicks the button with `click` text
// (or closes it with Escape when `click` is empty).
void answer_next_box(seen_box& seen, const QString& click) {
    // `message_box` does not return until the box closes, so the answer has to be scheduled
    // beforehand and runs from the box's own event loop. `click` is captured by copy because this
    // function has returned by then; `seen` is a reference and must outlive the callback.
    QTimer::singleShot(10, [&seen, click]() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // The box may not be up yet when the timer fires; try again every 10 ms until it is.
        if (!box) {
            answer_next_box(seen, click);
            return;
        }
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        // All labels are collected before any click, since the click ends the box.
        for (QAbstractButton* b : box->buttons()) seen.buttons << b->text();
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == click) {
                b->click();
                return;
            }
        }
        // Reached when no button carries the wanted text. The box must still be closed, or
        // `message_box` would keep blocking.
        box->reject();
    });
}

TEST(QtPrompt, ButtonsTextsAndAnswers) {
    ensure_qt_application();
    // `type` joins a button set with an optional icon flag. `click` must equal the whole label,
    // including the mnemonic part such as "(&Y)".
    const struct {
        unsigned type;
        QStringList buttons;
        QString click;
        int answer;
    } cases[] = {
        {MB_OK, {"OK"}, "OK", IDOK},
        {MB_OKCANCEL | MB_ICONQUESTION, {"OK", "キャンセル"}, "キャンセル", IDCANCEL},
        {MB_YESNO | MB_ICONWARNING, {"はい(&Y)", "いいえ(&N)"}, "はい(&Y)", IDYES},
        {MB_YESNOCANCEL, {"はい(&Y)", "いいえ(&N)", "キャンセル"}, "いいえ(&N)", IDNO},
        {MB_ABORTRETRYIGNORE | MB_ICONERROR,
         {"中止(&A)", "再試行(&R)", "無視(&I)"},
         "無視(&I)",
         IDIGNORE},
        {MB_RETRYCANCEL, {"再試行(&R)", "キャンセル"}, "再試行(&R)", IDRETRY},
        {MB_OKCANCEL, {"OK", "キャンセル"}, "", IDCANCEL},  // closed without a button
    };
    qt_prompt_service prompts;
    for (const auto& c : cases) {
        seen_box seen;
        answer_next_box(seen, c.click);
        EXPECT_EQ(prompts.message_box("完了", c.type), c.answer) << c.type;
        EXPECT_EQ(seen.title, "veskplot");
        EXPECT_EQ(seen.text, "完了");
        // Sorted copies are compared, so the test checks which buttons appear but not their order.
        QStringList sorted = seen.buttons, expected = c.buttons;
        sorted.sort();
        expected.sort();
        EXPECT_EQ(sorted, expected) << c.type;
    }
}

TEST(QtPrompt, IconsAndLineBreaks) {
    ensure_qt_application();
    const struct {
        unsigned type;
        QMessageBox::Icon icon;
    } cases[] = {
        {MB_OK, QMessageBox::NoIcon},
        {MB_ICONERROR, QMessageBox::Critical},
        {MB_ICONQUESTION, QMessageBox::Question},
        {MB_ICONWARNING, QMessageBox::Warning},
        {MB_ICONINFORMATION, QMessageBox::Information},
    };
    qt_prompt_service prompts;
    for (const auto& c : cases) {
        seen_box seen;
        // The icon flags leave the button bits at zero, which is `MB_OK`, so each case has an "OK"
        // button to click.
        answer_next_box(seen, "OK");
        // A lone \r and a \r\n pair must each become a single \n; the pair must not turn into two
        // line breaks.
        prompts.message_box("DXF出力をしますか？\r※ファイルは上書きされます！\r\n終", c.type);
        EXPECT_EQ(seen.icon, c.icon) << c.type;
        EXPECT_EQ(seen.text, "DXF出力をしますか？\n※ファイルは上書きされます！\n終");
    }
}

TEST(QtClipboard, PlainTextRoundTrip) {
    ensure_qt_application();
    qt_clipboard clipboard;
    install_clipboard(&clipboard);
    ASSERT_TRUE(clipboard_set_text("S1\t0.706858\n梁\t1.0\n"));
    // The system clipboard holds \r\n line ends, while reading through `clipboard_text` gives back
    // the plain \n that was set.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "S1\t0.706858\r\n梁\t1.0\r\n");
    EXPECT_EQ(clipboard_text(), "S1\t0.706858\n梁\t1.0\n");
    // The installed object is a local of this test, so the pointer is cleared before it goes out
    // of scope.
    install_clipboard(nullptr);
}

TEST(QtKeyState, NoModifierHeldOffscreen) {
    ensure_qt_application();
    qt_key_state keys;
    EXPECT_FALSE(keys.is_down(modifier_key::control));
    EXPECT_FALSE(keys.is_down(modifier_key::shift));
}

TEST(QtFonts, FacesResolveToInstalledIpaFamilies) {
    ensure_qt_application();
    const struct {
        const char* face;
        const char* family;
    } cases[] = {
        {"ＭＳ Ｐゴシック", "IPAPGothic"},
        {"ＭＳ ゴシック", "IPAGothic"},
        {"ＭＳ 明朝", "IPAMincho"},
    };
    for (const auto& c : cases) {
        const QFont font = qt_font_for_face(c.face);
        EXPECT_EQ(font.family(), c.family) << c.face;
        // `family()` only repeats the requested name; `QFontInfo` reports the font Qt really
        // matched, so this fails if the family is not installed.
        EXPECT_EQ(QFontInfo(font).family(), c.family) << c.face;
    }
}

TEST(QtFonts, UnknownFaceFallsBackToAJapaneseFont) {
    ensure_qt_application();
    const QFont font = qt_font_for_face("ＭＳ 存在しない書体");
    EXPECT_TRUE(QFontDatabase::families(QFontDatabase::Japanese).contains(font.family()))
        << font.family().toStdString();
}

}  // namespace
