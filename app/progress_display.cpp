// The long-work display over Qt: override cursor, status-bar text and progress bar, the
// view's held picture, and an application-wide filter that drops input while work runs.
#include "app/progress_display.h"

#include <QApplication>
#include <QEvent>
#include <QProgressBar>
#include <QStatusBar>

#include <cmath>

#include "app/main_frame.h"
#include "platform/qt/view_host_widget.h"
#include "platform/text.h"

namespace {

// The events a person sends: dropped while work runs, with the main window's close.
bool is_input(const QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease: return true;
    default: return false;
    }
}

constexpr int drawn_every_ms = 50;

}  // namespace

progress_display::progress_display(CMainFrame& frame, int shown_after_ms)
    : m_frame(frame), m_bar(new QProgressBar(frame.statusBar())), m_shown_after_ms(shown_after_ms) {
    m_bar->setRange(0, 100);
    m_bar->setMaximumWidth(240);
    m_bar->hide();
    frame.statusBar()->addPermanentWidget(m_bar);
}

progress_display::~progress_display() {
    if (m_holding) qApp->removeEventFilter(this);
}

void progress_display::begin(const std::string& work) {
    m_work = work;
    m_running = true;
    m_shown = false;
    m_idle_text = m_frame.status_text();
    m_started.start();
    m_drawn.start();
    if (view_host_widget* view = m_frame.view_window()) view->hold_picture(true);
    hold(true);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);  // the cursor shows
}

void progress_display::step(const std::string& step, double fraction) {
    if (!m_running) return;
    if (!m_shown && m_started.elapsed() >= m_shown_after_ms) {
        m_shown = true;
        m_bar->show();
    }
    if (m_shown) {
        const int percent = int(std::lround(fraction * 100));
        m_frame.set_status_text(m_work + ": " + step + strprintf(" (%d%%)", percent));
        m_bar->setValue(percent);
    }
    keep_drawn();
}

void progress_display::end() {
    if (!m_running) return;
    m_running = false;
    hold(false);
    m_bar->hide();
    m_frame.set_status_text(m_idle_text);
    if (view_host_widget* view = m_frame.view_window()) view->hold_picture(false);
}

void progress_display::pause() { hold(false); }

void progress_display::resume() {
    if (m_running) hold(true);
}

bool progress_display::eventFilter(QObject* watched, QEvent* event) {
    // Input anywhere, and the main window's close (other windows may close themselves).
    const bool closing_frame = event->type() == QEvent::Close && watched == &m_frame;
    if (m_holding && (is_input(event) || closing_frame)) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// The busy cursor and the input filter, on or off.
void progress_display::hold(bool holding) {
    if (holding == m_holding) return;
    m_holding = holding;
    if (holding) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        qApp->installEventFilter(this);
    } else {
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
    }
}

// Paints what waits to be painted, at most every few hundredths of a second; the input that
// comes in meanwhile is dropped by the filter.
void progress_display::keep_drawn() {
    if (m_drawn.elapsed() < drawn_every_ms) return;
    m_drawn.restart();
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}
