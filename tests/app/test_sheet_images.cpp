// Pictures of the drawing through the QPainter canvas: every sheet of the sample house with
// display items 0 to 4 as PNG files, Japanese texts in the IPA fonts, and the main window
// on the house's first X line. Files go to the build folder's test-output.
#include <gtest/gtest.h>

#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <cstdlib>
#include <string>

#include "app/application.h"
#include "app/main_frame.h"
#include "model/document.h"
#include "platform/qt/fonts.h"
#include "platform/qt/qt_canvas.h"
#include "qt/qt_app.h"
#include "rules/open_model.h"
#include "support/sample_house.h"
#include "support/scripted_ui_check.h"
#include "support/ui_script.h"
#include "view/view.h"

namespace {

constexpr int screen_dpi = 96;

QString output_folder() {
    const QString folder = QStringLiteral(VESK_BINARY_DIR "/test-output");
    QDir().mkpath(folder);
    return folder;
}

// A white image of `size` (0.1 mm) at the screen's resolution.
QImage blank_image(text_size size) {
    const int width = std::max(1, size.width * screen_dpi / 254);
    const int height = std::max(1, size.height * screen_dpi / 254);
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(screen_dpi / 0.0254));
    image.setDotsPerMeterY(qRound(screen_dpi / 0.0254));
    image.fill(Qt::white);
    return image;
}

int ink(const QImage& image, QRect area = {}) {
    if (area.isNull()) area = image.rect();
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) ++count;
    return count;
}

TEST(SheetImages, EverySheetOfTheHouseWithItemsZeroToFour) {
    ensure_qt_application();
    sample_house house;
    CveskplotDoc document;
    {
        scripted_ui ui;
        ASSERT_TRUE(open_model(document, house.model));
        expect_script_done(ui);
    }
    CveskplotView view(&document, nullptr);
    const int counts[5] = {0, document.m_xline.count(), document.m_yline.count(),
                           document.m_floor.count(), document.m_member_sheet.count()};
    ASSERT_EQ(counts[1] + counts[2] + counts[3] + counts[4], 11);
    const QString folder = output_folder();
    int written = 0;
    for (int kind = 1; kind <= 4; ++kind) {
        for (int index = 1; index <= counts[kind]; ++index) {
            for (int item = 0; item <= 4; ++item) {
                view.m_sheet_kind = kind;
                view.m_sheet_index = index;
                view.m_item = item;
                view.m_stress_state = 3;
                view.OnInitialUpdate();
                QImage image = blank_image(view.scroll_size());
                {
                    QPainter painter(&image);
                    qt_canvas dc(painter);
                    dc.set_map_mode(map_mode::lometric);
                    view.OnDraw(dc);
                }
                EXPECT_GT(ink(image), 1000)
                    << "kind " << kind << " sheet " << index << " item " << item;
                const QString name = QStringLiteral("%1/house_sheet%2_%3_item%4.png")
                                         .arg(folder)
                                         .arg(kind)
                                         .arg(index)
                                         .arg(item);
                EXPECT_TRUE(image.save(name)) << name.toStdString();
                ++written;
            }
        }
    }
    EXPECT_EQ(written, 55);
}

// The envelope (短期換算の最大値) of the first X line with the forces item, for a look at
// the brace and wall values.
TEST(SheetImages, EnvelopeOfTheFirstXLine) {
    ensure_qt_application();
    sample_house house;
    CveskplotDoc document;
    {
        scripted_ui ui;
        ASSERT_TRUE(open_model(document, house.model));
        expect_script_done(ui);
    }
    CveskplotView view(&document, nullptr);
    view.m_sheet_kind = 1;
    view.m_sheet_index = 1;
    view.m_item = 4;
    view.m_stress_state = document.m_case_count + 1;
    view.OnInitialUpdate();
    QImage image = blank_image(view.scroll_size());
    {
        QPainter painter(&image);
        qt_canvas dc(painter);
        dc.set_map_mode(map_mode::lometric);
        view.OnDraw(dc);
    }
    EXPECT_GT(ink(image), 1000);
    const QString name = output_folder() + QStringLiteral("/house_envelope_x1.png");
    EXPECT_TRUE(image.save(name)) << name.toStdString();
}

TEST(SheetImages, JapaneseTextsInTheIpaFonts) {
    ensure_qt_application();
    const QString text = QStringLiteral("X通り 応力状態 地震EX 節点変位");
    const struct {
        const char* face;
        const char* family;
    } faces[] = {{"ＭＳ Ｐゴシック", "IPAPGothic"},
                 {"ＭＳ ゴシック", "IPAGothic"},
                 {"ＭＳ 明朝", "IPAMincho"}};
    QImage image = blank_image({1500, 600});
    QPainter painter(&image);
    qt_canvas dc(painter);
    dc.set_map_mode(map_mode::lometric);
    int row = 0;
    for (const auto& f : faces) {
        const QFont qt_font = qt_font_for_face(f.face);
        EXPECT_EQ(QFontInfo(qt_font).family(), QString::fromUtf8(f.family)) << f.face;
        const QFontMetrics metrics(qt_font);
        for (const QChar c : text) EXPECT_TRUE(metrics.inFont(c)) << f.face << " lacks a glyph";
        font sheet_font;
        sheet_font.face = f.face;
        sheet_font.height = 120;
        sheet_font.charset = shiftjis_charset;
        dc.select_font(sheet_font);
        dc.text_out(50, -50 - 180 * row, text.toStdString());
        ++row;
    }
    painter.end();
    EXPECT_TRUE(image.save(output_folder() + QStringLiteral("/japanese_texts.png")));
    // Each line left ink along its whole length.
    for (int r = 0; r < row; ++r) {
        const int top = (50 + 180 * r) * screen_dpi / 254;
        const int height = 120 * screen_dpi / 254;
        for (int part = 0; part < 4; ++part) {
            const QRect quarter(20 + part * 60, top, 60, height);
            EXPECT_GT(ink(image, quarter), 20) << "row " << r << " part " << part;
        }
    }
}

// Also the screenshot of tools/screenshot: VESK_SCREENSHOT names the file to write.
TEST(SheetImages, MainWindowOnTheFirstXLine) {
    ensure_qt_application();
    sample_house house;
    scripted_ui ui;
    ui.allow_dialog("waku");
    CveskplotApp app{ui, ui};
    ASSERT_TRUE(app.InitInstance({"veskplot", QString::fromStdString(house.model.string())}));
    expect_script_done(ui);
    CMainFrame* frame = app.main_window();
    frame->resize(1280, 860);
    QApplication::processEvents();
    const QImage shot = frame->grab().toImage();
    EXPECT_GT(ink(shot), 10000);
    const char* target = std::getenv("VESK_SCREENSHOT");
    const QString file = target && *target ? QString::fromLocal8Bit(target)
                                           : output_folder() + QStringLiteral("/main_window.png");
    EXPECT_TRUE(shot.save(file)) << file.toStdString();
}

}  // namespace
