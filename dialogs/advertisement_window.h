// The advertisement window: one page for ten seconds, the seconds counted down under it;
// it closes by itself, and neither Enter nor Esc closes it.
#pragma once

#include <QBasicTimer>
#include <QDialog>
#include <QStringList>

class QLabel;
class QTextBrowser;

// The configured page addresses (setting "advertisement_pages"; empty by default).
QStringList advertisement_pages();

class waku_window : public QDialog {
    Q_OBJECT

public:
    // `pages`: the addresses to choose from; none shows the page shipped with the program.
    // `tick_milliseconds`: the period of one countdown step.
    explicit waku_window(const QStringList& pages, int tick_milliseconds = 1000,
                         QWidget* parent = nullptr);

    QTextBrowser* browser() const { return m_browser; }
    QString text() const;
    // The address shown; empty for the shipped page.
    const QString& page() const { return m_page; }
    int m_count = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    void show_page(const QStringList& pages);

    QTextBrowser* m_browser;
    QLabel* m_text;
    QBasicTimer m_timer;
    QString m_page;
};
