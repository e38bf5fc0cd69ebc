// The main window: its menu with the command ids, the status bar and the command routing.
#include "app/main_frame.h"

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>

#include <utility>

CMainFrame::CMainFrame(std::function<void(int)> application_command)
    : m_application_command(std::move(application_command)) {
    setWindowTitle(QStringLiteral("veskplot"));
    create_menu();
    create_status_bar();
    setCentralWidget(new QWidget(this));
}

QAction* CMainFrame::add_command(QMenu* menu, int id, const QString& text,
                                 const QKeySequence& shortcut) {
    QAction* action = menu->addAction(text);
    action->setData(id);
    if (!shortcut.isEmpty()) action->setShortcut(shortcut);
    connect(action, &QAction::triggered, this, [this, id]() { OnCommand(id); });
    m_commands[id] = action;
    return action;
}

void CMainFrame::create_menu() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    add_command(file, ID_FILE_NEW, QStringLiteral("新規作成"), QKeySequence(Qt::CTRL | Qt::Key_N));
    add_command(file, ID_FILE_OPEN, QStringLiteral("開く..."), QKeySequence(Qt::CTRL | Qt::Key_O));
    file->addSeparator();
    add_command(file, ID_FILE_PRINT_SETUP, QStringLiteral("プリンタの設定(&R)..."));
    file->addSeparator();
    add_command(file, ID_APP_EXIT, QStringLiteral("アプリケーションの終了(&X)"));
    QMenu* help = menuBar()->addMenu(QStringLiteral("ヘルプ(&H)"));
    add_command(help, ID_APP_ABOUT, QStringLiteral("バージョン情報 veskplot(&A)..."));
}

// The idle text sits in the status bar as a widget, so menu prompts hide it only while shown.
void CMainFrame::create_status_bar() {
    statusBar()->addWidget(new QLabel(QStringLiteral("レディ"), statusBar()), 1);
}

void CMainFrame::OnCommand(int id) {
    switch (id) {
        case ID_FILE_NEW:
            if (m_file_new_hook) m_file_new_hook();
            return;
        case ID_FILE_OPEN:
            if (m_file_open_hook) m_file_open_hook();
            return;
        case ID_APP_EXIT:
            close();
            return;
        default:
            if (m_application_command) m_application_command(id);
    }
}

QAction* CMainFrame::command_action(int id) const {
    const auto found = m_commands.find(id);
    return found == m_commands.end() ? nullptr : found->second;
}
