// The QPainter canvas on an image (y up, turned text, arc direction) and the QPrinter print
// session writing a PDF with paper and orientation changing page by page.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <cmath>
#include <numbers>

#include "platform/qt/qt_canvas.h"
#include "platform/qt/qt_print_session.h"
#include "qt_app.h"

namespace {

constexpr int image_size = 800;

QString output_folder() {
    const QString folder = QStringLiteral(VESK_BINARY_DIR "/test-output");
    QDir().mkpath(folder);
    return folder;
}

// A white image at 254 dots per inch: one logical unit of the lometric mode is one pixel.
QImage blank_image() {
    QImage image(image_size, image_size, QImage::Format_RGB32);
    image.setDotsPerMeterX(10000);
    image.setDotsPerMeterY(10000);
    image.fill(Qt::white);
    return image;
}

// Logical (0, 0) at the image's lower-left corner, so the image shows y from 0 to 800.
void place_origin_low_left(canvas& dc) {
    dc.set_map_mode(map_mode::lometric);
    dc.set_viewport_origin({0, image_size});
}

bool inked(const QImage& image, int x, int y) { return qGray(image.pixel(x, y)) < 128; }

bool reddish(const QImage& image, int x, int y) {
    const QRgb value = image.pixel(x, y);
    return qRed(value) > 150 && qGreen(value) < 120;
}

bool any_near(const QImage& image, int x, int y, bool (*test)(const QImage&, int, int)) {
    for (int dy = -3; dy <= 3; ++dy)
        for (int dx = -3; dx <= 3; ++dx)
            if (test(image, x + dx, y + dy)) return true;
    return false;
}

// Ink bounds and centroid of a device box.
struct ink {
    QRect bounds;
    double centre_x = 0.0;
    double centre_y = 0.0;
    int count = 0;
};

ink ink_in(const QImage& image, const QRect& box) {
    ink found;
    for (int y = box.top(); y <= box.bottom(); ++y)
        for (int x = box.left(); x <= box.right(); ++x)
            if (inked(image, x, y)) {
                found.bounds |= QRect(x, y, 1, 1);
                found.centre_x += x;
                found.centre_y += y;
                ++found.count;
            }
    if (found.count > 0) {
        found.centre_x /= found.count;
        found.centre_y /= found.count;
    }
    return found;
}

font text_font(int height, int angle) {
    return font{"ＭＳ Ｐゴシック", height, 0, -10 * angle, 400, shiftjis_charset};
}

TEST(QtCanvas, LometricIsYUpTextTurnsCounterClockwiseAndArcsRunCounterClockwise) {
    ensure_qt_application();
    QImage image = blank_image();
    QPainter painter(&image);
    qt_canvas dc(painter);
    place_origin_low_left(dc);

    // A filled square high up on the sheet lands near the top of the image.
    dc.select_brush(brush::solid(rgb(0, 0, 0)));
    dc.rectangle(40, 760, 60, 740);

    // The heavy square leads the text, so the ink gathers where the text starts.
    dc.set_background_mode(background_mode::transparent);
    const std::string text = "■...";
    dc.select_font(text_font(80, 0));
    const text_size flat = dc.text_extent(text);
    dc.text_out(150, 700, text);
    dc.select_font(text_font(80, 90));
    const text_size turned = dc.text_extent(text);
    dc.text_out(650, 150, text);

    // Quarter circle from 3 o'clock to 12 o'clock.
    dc.select_pen(pen{pen_style::solid, 6, rgb(255, 0, 0)});
    dc.arc(250, 450, 550, 150, 550, 300, 400, 450);
    painter.end();
    image.save(output_folder() + "/qt_canvas_orientation.png");

    EXPECT_TRUE(inked(image, 50, 50));
    EXPECT_FALSE(inked(image, 50, image_size - 50));

    EXPECT_EQ(flat.height, 80);
    EXPECT_EQ(turned, flat);
    EXPECT_GT(flat.width, 80);
    // Flat text: box x 150..150+w, y 700 down to 620, i.e. device rows 100..180.
    const ink level = ink_in(image, QRect(100, 60, 500, 160));
    ASSERT_GT(level.count, 0);
    EXPECT_GE(level.bounds.left(), 150 - 2);
    EXPECT_LE(level.bounds.right(), 150 + flat.width + 2);
    EXPECT_GE(level.bounds.top(), 100 - 2);
    EXPECT_LE(level.bounds.bottom(), 180 + 2);
    EXPECT_LT(level.centre_x, 150 + flat.width / 2.0);  // starts on the left

    // Text at +90: its baseline runs up from (650, 150), its glyphs hang to the right:
    // box x 650..730, y 150..150+w, i.e. device columns 650..730, rows 650-w..650.
    const ink upright = ink_in(image, QRect(600, 100, 190, 600));
    ASSERT_GT(upright.count, 0);
    EXPECT_GE(upright.bounds.left(), 650 - 2);
    EXPECT_LE(upright.bounds.right(), 730 + 2);
    EXPECT_GE(upright.bounds.top(), 650 - turned.width - 2);
    EXPECT_LE(upright.bounds.bottom(), 650 + 2);
    EXPECT_GT(upright.centre_y, 650 - turned.width / 2.0);  // starts at the bottom: reads upwards
    // The dots sit on the baseline, which is the right-hand side of turned text.
    const ink dots = ink_in(image, QRect(650, 650 - turned.width, 81, turned.width / 3));
    ASSERT_GT(dots.count, 0);
    EXPECT_GT(dots.centre_x, 690);

    // Arc: centre (400, 300) is device (400, 500), radius 150.
    const auto device_on_circle = [](double degrees, int& x, int& y) {
        x = static_cast<int>(std::lround(400 + 150 * std::cos(degrees * std::numbers::pi / 180)));
        y = static_cast<int>(std::lround(500 - 150 * std::sin(degrees * std::numbers::pi / 180)));
    };
    int x = 0, y = 0;
    device_on_circle(45, x, y);
    EXPECT_TRUE(any_near(image, x, y, reddish)) << "upper right quarter drawn";
    for (const double degrees : {135.0, 225.0, 315.0}) {
        device_on_circle(degrees, x, y);
        EXPECT_FALSE(any_near(image, x, y, reddish)) << degrees;
    }
}

TEST(QtCanvas, MapsByTheDeviceResolutionWithoutZoom) {
    ensure_qt_application();
    QImage image(400, 400, QImage::Format_RGB32);
    image.setDotsPerMeterX(3780);  // 96 dots per inch
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter painter(&image);
    qt_canvas dc(painter);
    dc.set_map_mode(map_mode::lometric);
    dc.set_viewport_origin({10, 10});
    EXPECT_NEAR(dc.device_scale_x(), 96.0 / 254.0, 0.001);
    dc.fill_rectangle(0, 0, 254, -254, brush::solid(rgb(0, 0, 0)));  // one inch square
    painter.end();
    EXPECT_TRUE(inked(image, 12, 12));
    EXPECT_TRUE(inked(image, 10 + 94, 10 + 94));
    EXPECT_FALSE(inked(image, 10 + 98, 10 + 50));
    EXPECT_FALSE(inked(image, 10 + 50, 10 + 98));
    EXPECT_EQ(dc.device_to_logical({10 + 96, 10 + 96}), (point{254, -254}));
}

// Page sizes of a PDF as pdfinfo prints them, in points.
std::vector<QString> pdf_page_sizes(const QString& path) {
    QProcess pdfinfo;
    pdfinfo.start("pdfinfo", {"-f", "1", "-l", "9", path});
    pdfinfo.waitForFinished(30000);
    const QString output = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    std::vector<QString> sizes;
    const QRegularExpression page_line(R"(Page\s+\d+ size:\s+([\d.]+) x ([\d.]+) pts)");
    auto matches = page_line.globalMatch(output);
    while (matches.hasNext()) {
        const auto match = matches.next();
        sizes.push_back(QString::number(std::lround(match.captured(1).toDouble())) + "x" +
                        QString::number(std::lround(match.captured(2).toDouble())));
    }
    return sizes;
}

void draw_page_frame(print_session& session, const std::string& label) {
    canvas& dc = session.page_canvas();
    const page_metrics metrics = session.metrics();
    dc.set_map_mode(map_mode::lometric);
    dc.select_brush(brush::none());
    dc.rectangle(100, -100, metrics.printable_width - 100, -(metrics.printable_height - 100));
    dc.select_font(text_font(90, 0));
    dc.text_out(300, -600, label);
}

TEST(QtPrintSession, PaperAndOrientationChangePageByPage) {
    ensure_qt_application();
    const QString path = output_folder() + "/qt_print_three_pages.pdf";
    const QString second = output_folder() + "/qt_print_three_pages_2.pdf";
    QFile::remove(path);
    QFile::remove(second);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    {
        qt_print_session session(printer);
        EXPECT_EQ(session.active_setup(), (page_setup{paper_size::a4, page_orientation::portrait}));
        const std::vector<std::pair<page_setup, std::string>> pages = {
            {{paper_size::a4, page_orientation::portrait}, "A4 タテ"},
            {{paper_size::a3, page_orientation::landscape}, "A3 ヨコ"},
            {{paper_size::a4, page_orientation::landscape}, "A4 ヨコ"},
        };
        ASSERT_TRUE(session.start_document("三枚"));
        for (const auto& [setup, label] : pages) {
            session.set_page_setup(setup);
            ASSERT_TRUE(session.reset_device());
            ASSERT_TRUE(session.start_page());
            EXPECT_EQ(session.metrics().paper_width, paper_width(setup));
            EXPECT_EQ(session.metrics().printable_left, 0);
            draw_page_frame(session, label);
            ASSERT_TRUE(session.end_page());
        }
        ASSERT_TRUE(session.end_document());
        // A second document of the session goes to its own file.
        ASSERT_TRUE(session.start_document("二つ目"));
        ASSERT_TRUE(session.start_page());
        draw_page_frame(session, "second");
        ASSERT_TRUE(session.end_document());
        EXPECT_TRUE(session.refused_calls().empty());
    }
    EXPECT_EQ(pdf_page_sizes(path), (std::vector<QString>{"595x842", "1191x842", "842x595"}));
    EXPECT_EQ(pdf_page_sizes(second), (std::vector<QString>{"842x595"}));
}

}  // namespace
