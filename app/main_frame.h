// The program's main window: menu, status bar and (for now) an empty central area.
#pragma once

#include <QMainWindow>

#include <functional>
#include <map>

class QAction;
class QMenu;

// Command ids of the menu.
constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_PRINT_SETUP = 57606;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;

class CMainFrame : public QMainWindow {
    Q_OBJECT

public:
    // Commands the frame does not serve go to `application_command` (the application's handlers).
    explicit CMainFrame(std::function<void(int)> application_command);

    // Runs a menu command as its menu entry does.
    void OnCommand(int id);
    // The menu entry of a command, nullptr when the menu has none.
    QAction* command_action(int id) const;

    // New document and File > Open; the document serves them before the application.
    std::function<void()> m_file_new_hook;
    std::function<void()> m_file_open_hook;

private:
    QAction* add_command(QMenu* menu, int id, const QString& text,
                         const QKeySequence& shortcut = {});
    void create_menu();
    void create_status_bar();

    std::function<void(int)> m_application_command;
    std::map<int, QAction*> m_commands;
};
