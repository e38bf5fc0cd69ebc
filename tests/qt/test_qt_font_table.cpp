// The Qt canvas's kept fonts and glyphs: texts drawn from the glyph runs a shared font table
// keeps over several paints give the pixels of a new canvas, and a painter handed back after
// a turned text has its own transform again.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "platform/qt/qt_canvas.h"
#include "qt_app.h"

namespace {

// Labels in two faces, at several turns and heights and in two colours, each text twice.
void draw_labels(canvas& dc) {
    dc.set_map_mode(map_mode::lometric);
    dc.set_background_mode(background_mode::transparent);
    const char* faces[] = {"ＭＳ Ｐゴシック", "ＭＳ 明朝"};
    const char* texts[] = {"1234", "c105(c2)", "X通り 応力", "-0.52"};
    int row = 0;
    for (const char* face : faces) {
        for (const int angle : {0, 90, 30, -45}) {
            for (int copy = 0; copy < 2; ++copy) {
                int x = 40;
                for (const char* text : texts) {
                    dc.select_font(
                        font{face, 40 + angle / 5, 0, -10 * angle, 400, shiftjis_charset});
                    dc.set_text_color(copy == 1 ? rgb(0, 0, 255) : rgb(0, 0, 0));
                    dc.text_out(x, -80 - 160 * row, text);
                    x += 600;
                }
                ++row;
            }
        }
    }
}

QImage blank(int dpi) {
    QImage image(1000, 1100, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    return image;
}

// The glyphs kept by a window's table over its paints draw what a new canvas draws.
TEST(QtFontTable, KeptGlyphsDrawWhatANewCanvasDraws) {
    ensure_qt_application();
    QImage fresh = blank(96);
    {
        QPainter painter(&fresh);
        qt_canvas dc(painter);
        draw_labels(dc);
    }
    ASSERT_NE(fresh, blank(96));
    qt_font_table fonts;
    for (int paint = 0; paint < 3; ++paint) {
        QImage kept = blank(96);
        {
            QPainter painter(&kept);
            qt_canvas dc(painter, fonts);
            draw_labels(dc);
        }
        EXPECT_EQ(kept, fresh) << "paint " << paint;
    }
}

TEST(QtFontTable, PainterGetsItsTransformBackAfterATurnedText) {
    ensure_qt_application();
    QImage image = blank(96);
    QPainter painter(&image);
    const QTransform own = QTransform::fromTranslate(30, 40);
    painter.setWorldTransform(own);
    qt_canvas dc(painter);
    dc.set_map_mode(map_mode::lometric);
    dc.select_font(font{"ＭＳ Ｐゴシック", 40, 0, -900, 400, shiftjis_charset});
    dc.text_out(100, -100, "12");
    dc.attach(nullptr);
    EXPECT_EQ(painter.worldTransform(), own);
    dc.attach(&painter);  // a next page starts from the same transform
    dc.text_out(100, -100, "12");
    dc.attach(nullptr);
    EXPECT_EQ(painter.worldTransform(), own);
}

}  // namespace
