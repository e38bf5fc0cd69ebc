// The advertisement window. Pages are shown in a plain HTML view that runs no scripts and
// follows no links; only local pages are read, so the countdown never waits on a network.
#include "dialogs/advertisement_window.h"

#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QSettings>
#include <QTextBrowser>
#include <QTimerEvent>
#include <QUrl>

#include <ctime>

#include "dialogs/dialog_units.h"
#include "platform/ui.h"

namespace {

// Counted in timer ticks, so it means seconds only when the window is given a tick of 1000 ms.
constexpr int countdown_seconds = 10;

const char* const shipped_page =
    "<html><body style=\"background:#ffffff\">"
    "<h2 style=\"color:#204080\">veskplot</h2>"
    "<p>木造軸組の応力図・検定・帳票</p>"
    "</body></html>";

QString countdown_text(int seconds_left) {
    return QStringLiteral("広告は") + QString::number(seconds_left) +
           QStringLiteral("秒後に閉じます。");
}

}  // namespace

QStringList advertisement_pages() {
    // Uses the application's organization and application names, so these must be set before the
    // call.
    QSettings settings;
    QStringList pages;
    for (const QString& page : settings.value(QStringLiteral("advertisement_pages")).toStringList())
        if (!page.trimmed().isEmpty()) pages << page.trimmed();
    return pages;
}

waku_window::waku_window(const QStringList& pages, int tick_milliseconds, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint) {
    setModal(true);
    const QFont font = dialog_font(8);
    setFont(font);
    // The units are derived from the font, so the font has to be chosen before any size or
    // position is computed.
    const dialog_units units(font);
    setFixedSize(units.x(267), units.y(254));
    m_browser = new QTextBrowser(this);
    m_browser->setObjectName(QStringLiteral("1110"));
    m_browser->setGeometry(units.rect(0, 0, 267, 238));
    m_browser->setOpenLinks(false);
    m_browser->setOpenExternalLinks(false);
    m_browser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("1109"));
    m_text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Widened by 20 pixels to the left and 2 above and below; the text is right-aligned, so a
    // longer one grows into the space on the left.
    m_text->setGeometry(units.rect(177, 243, 86, 8).adjusted(-20, -2, 0, 2));
    show_page(pages);
    // The full 10 seconds are shown at once, since the first tick comes only after one interval.
    m_text->setText(countdown_text(countdown_seconds));
    m_count = 0;
    m_timer.start(tick_milliseconds, this);
}

// Each showing seeds the C random numbers with the time in seconds and draws one page.
void waku_window::show_page(const QStringList& pages) {
    // Also keeps the remainder below from dividing by zero.
    if (pages.isEmpty()) {
        m_browser->setHtml(QString::fromUtf8(shipped_page));
        return;
    }
    seed_random(static_cast<unsigned>(std::time(nullptr)));
    m_page = pages[random_number() % pages.size()];
    const QUrl address = QUrl::fromUserInput(m_page);
    // Anything but an existing local file leaves the view empty, though m_page still holds the
    // drawn entry.
    if (address.isLocalFile() && QFileInfo(address.toLocalFile()).isFile())
        m_browser->setSource(address);
}

QString waku_window::text() const { return m_text->text(); }

void waku_window::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    // QDialog would close on Escape and press a default button on Enter; taking the keys here
    // keeps them from cutting the countdown short.
    case Qt::Key_Escape: event->accept(); return;
    default: QDialog::keyPressEvent(event);
    }
}

void waku_window::timerEvent(QTimerEvent* event) {
    if (event->timerId() != m_timer.timerId()) {
        QDialog::timerEvent(event);
        return;
    }
    ++m_count;
    // The first tick shows 9 and the tenth shows 0, just before the window closes.
    m_text->setText(countdown_text(countdown_seconds - m_count));
    if (m_count >= countdown_seconds) {
        // Stopped before closing, so no further tick can count on or call done again.
        m_timer.stop();
        done(0);
    }
}
