// The main window's display of long work (the progress service): a busy cursor while the
// work runs, and once it has lasted about a second the work, its step and a progress bar in
// the status bar. Meanwhile the window is drawn (the view shows the picture it had, as the
// work may be changing what it draws) and takes no input: keys, clicks, the wheel and the
// window's close are dropped, so no second command can start.
#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <string>

#include "platform/ui.h"

class CMainFrame;
class QProgressBar;

class progress_display : public QObject, public progress_service {
public:
    // The status bar shows the work after `shown_after_ms` (tests give 0).
    explicit progress_display(CMainFrame& frame, int shown_after_ms = 1000);
    ~progress_display() override;

    void begin(const std::string& work) override;
    void step(const std::string& step, double fraction) override;
    void end() override;
    void pause() override;
    void resume() override;

    QProgressBar* bar() const { return m_bar; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void hold(bool holding);
    void keep_drawn();

    CMainFrame& m_frame;
    QProgressBar* m_bar;
    int m_shown_after_ms;
    std::string m_work, m_idle_text;
    QElapsedTimer m_started, m_drawn;
    bool m_running = false, m_shown = false, m_holding = false;
};
