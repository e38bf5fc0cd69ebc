// Start-up of the program: the Qt services, the settings, the main window and the command
// line; the application's own commands.
#include "app/application.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>

#include "app/about_dialog.h"
#include "app/main_frame.h"
#include "platform/qt/services.h"
#include "platform/ui.h"

namespace {

CveskplotApp* the_application = nullptr;

constexpr int recent_file_count = 4;

}  // namespace

std::optional<fs::path> command_line_model(const QStringList& arguments) {
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        if (arguments[i].isEmpty() || arguments[i].startsWith(QChar('-'))) continue;
        return utf8_to_path(arguments[i].toStdString());
    }
    return std::nullopt;
}

CveskplotApp::CveskplotApp() { the_application = this; }

CveskplotApp::~CveskplotApp() {
    m_main_frame.reset();
    install_prompt_service(nullptr);
    install_clipboard(nullptr);
    install_key_state(nullptr);
    if (the_application == this) the_application = nullptr;
}

CveskplotApp* CveskplotApp::instance() { return the_application; }

bool CveskplotApp::InitInstance() {
    // Common controls, the base start-up and the control container need nothing under Qt.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        message_box("OLE の初期化に失敗しました。OLE ライブラリのバージョンが正しいことを"
                    "確認してください。");
        return false;
    }
    install_services();
    QCoreApplication::setOrganizationName(
        QStringLiteral("アプリケーション ウィザードで生成されたローカル アプリケーション"));
    QCoreApplication::setApplicationName(QStringLiteral("veskplot"));
    load_profile_settings();

    // The single-document triple: document, frame, view. The frame alone exists so far.
    m_main_frame = std::make_unique<CMainFrame>([this](int id) { OnCommand(id); });

    m_command_line_model = command_line_model(QCoreApplication::arguments());
    open_command_line_model();

    m_main_frame->show();
    return true;
}

int CveskplotApp::exec() {
    if (!InitInstance()) return 1;
    return QApplication::exec();
}

void CveskplotApp::install_services() {
    m_prompt_service = std::make_unique<qt_prompt_service>();
    m_clipboard = std::make_unique<qt_clipboard>();
    m_key_state = std::make_unique<qt_key_state>();
    install_prompt_service(m_prompt_service.get());
    install_clipboard(m_clipboard.get());
    install_key_state(m_key_state.get());
}

// The recent-file list of four entries, as the settings keep it.
void CveskplotApp::load_profile_settings() {
    QSettings settings;
    settings.beginGroup(QStringLiteral("Recent File List"));
    m_recent_files.clear();
    for (int i = 1; i <= recent_file_count; ++i) {
        const QString entry = settings.value(QStringLiteral("File%1").arg(i)).toString();
        if (!entry.isEmpty()) m_recent_files.push_back(entry.toStdString());
    }
}

// A model named on the command line is to be opened through the document's own loader,
// with the checks and messages of File > Open. Until the document exists it is only kept.
void CveskplotApp::open_command_line_model() {
    if (!m_command_line_model) return;
    // Call site of the document's loader for m_command_line_model.
}

void CveskplotApp::OnCommand(int id) {
    switch (id) {
        case ID_FILE_PRINT_SETUP: OnFilePrintSetup(); return;
        case ID_APP_ABOUT: OnAppAbout(); return;
        default: return;
    }
}

void CveskplotApp::OnAppAbout() {
    CAboutDlg about(m_main_frame.get());
    about.exec();
}

QPrinter& CveskplotApp::printer() {
    if (!m_printer) m_printer = std::make_unique<QPrinter>();
    return *m_printer;
}

void CveskplotApp::OnFilePrintSetup() {
    QPrintDialog setup(&printer(), m_main_frame.get());
    setup.exec();
}
