// Start-up of the program: the Qt services, the settings, the main window and the command
// line; the application's own commands.
#include "app/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPrintDialog>
#include <QPrinter>
#include <QSettings>
#include <QTranslator>

#include <iostream>

#include "app/about_dialog.h"
#include "app/frame_link.h"
#include "app/main_frame.h"
#include "app/modal_driver.h"
#include "app/progress_display.h"
#include "app/view_binding.h"
#include "model/document.h"
#include "platform/qt/services.h"
#include "platform/ui.h"
#include "rules/open_model.h"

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

CveskplotApp::CveskplotApp()
    : m_prompt_service(std::make_unique<qt_prompt_service>()),
      m_modal_driver(std::make_unique<qt_modal_driver>()) {
    the_application = this;
    install_services(*m_prompt_service, *m_modal_driver);
}

CveskplotApp::CveskplotApp(prompt_service& prompts, modal_driver& dialogs) {
    the_application = this;
    install_services(prompts, dialogs);
}

// The frame goes first (it owns the view's window, which lets go of the view before), then
// the view, then the document.
CveskplotApp::~CveskplotApp() {
    if (m_view) m_view->window()->set_client(nullptr);
    install_progress_service(nullptr);
    m_progress.reset();
    m_main_frame.reset();
    m_view.reset();
    if (m_document) m_document->m_frame = nullptr;
    m_frame_link.reset();
    m_document.reset();
    remove_services();
    if (m_qt_translations) QCoreApplication::removeTranslator(m_qt_translations.get());
    if (the_application == this) the_application = nullptr;
}

CveskplotApp* CveskplotApp::instance() { return the_application; }

bool CveskplotApp::InitInstance() { return InitInstance(QCoreApplication::arguments()); }

bool CveskplotApp::InitInstance(const QStringList& arguments) {
    // Common controls, the base start-up and the control container need nothing under Qt.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        message_box(
            "OLE の初期化に失敗しました。OLE ライブラリのバージョンが正しいことを"
            "確認してください。");
        return false;
    }
    load_qt_translations();
    QCoreApplication::setOrganizationName(
        QStringLiteral("アプリケーション ウィザードで生成されたローカル アプリケーション"));
    QCoreApplication::setApplicationName(QStringLiteral("veskplot"));
    load_profile_settings();

    create_document_frame_view();
    m_document->OnNewDocument();
    m_main_frame->refresh_view();

    m_command_line_model = command_line_model(arguments);
    open_command_line_model();

    m_main_frame->show();
    return true;
}

// The single-document triple, in the framework's order: document, frame, view. The document
// reaches the frame and the view through the frame link.
void CveskplotApp::create_document_frame_view() {
    m_document = std::make_unique<CveskplotDoc>();
    m_main_frame = std::make_unique<CMainFrame>([this](int id) { return OnCommand(id); });
    m_main_frame->set_document(m_document.get());
    m_main_frame->m_file_new_hook = [this]() { OnFileNew(); };
    m_main_frame->m_file_open_hook = [this]() { m_document->OnFileOpen(); };
    m_frame_link = std::make_unique<frame_link>(*m_main_frame);
    m_document->m_frame = m_frame_link.get();
    m_view = std::make_unique<view_binding>(*m_document, *m_main_frame);
    if (m_modal_driver) m_modal_driver->set_parent(m_main_frame.get());
    m_progress = std::make_unique<progress_display>(*m_main_frame);
    install_progress_service(m_progress.get());
}

int CveskplotApp::exec() {
    if (!InitInstance()) return 1;
    return QApplication::exec();
}

// The prompt service and modal driver chosen at construction, the Qt clipboard and key
// state; what was installed before comes back when the application ends.
void CveskplotApp::install_services(prompt_service& prompts, modal_driver& dialogs) {
    m_previous_prompts = installed_prompt_service();
    m_previous_dialogs = installed_modal_driver();
    install_prompt_service(&prompts);
    install_modal_driver(&dialogs);
    m_clipboard = std::make_unique<qt_clipboard>();
    m_key_state = std::make_unique<qt_key_state>();
    install_clipboard(m_clipboard.get());
    install_key_state(m_key_state.get());
}

void CveskplotApp::remove_services() {
    install_prompt_service(m_previous_prompts);
    install_modal_driver(m_previous_dialogs);
    install_clipboard(nullptr);
    install_key_state(nullptr);
}

// Qt's own texts (file and print dialogs, the buttons Qt draws) in Japanese, as the rest of
// the program; without the translation files they stay in English.
void CveskplotApp::load_qt_translations() {
    auto translator = std::make_unique<QTranslator>();
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"),
                          QStringLiteral("_"), folder)) {
        std::cerr << "veskplot: no Japanese Qt translations in " << folder.toStdString() << '\n';
        return;
    }
    QCoreApplication::installTranslator(translator.get());
    m_qt_translations = std::move(translator);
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

// A model named on the command line is opened as File > Open opens it (open_model), with its
// checks and messages.
// Once it is loaded, the first X grid line is shown, as the Right key would choose it.
void CveskplotApp::open_command_line_model() {
    if (!m_command_line_model) return;
    if (!open_model(*m_document, *m_command_line_model)) return;
    m_main_frame->OnKeyDown(VK_RIGHT, 0, 0);
}

// A new document: the document resets itself (showing the advertisement window first).
void CveskplotApp::OnFileNew() {
    m_document->OnNewDocument();
    m_frame_link->set_window_title(m_document->m_file_name);
    m_main_frame->refresh_view();
}

bool CveskplotApp::OnCommand(int id) {
    switch (id) {
    case ID_FILE_NEW: OnFileNew(); return true;
    case ID_FILE_PRINT_SETUP: OnFilePrintSetup(); return true;
    case ID_APP_ABOUT: OnAppAbout(); return true;
    default: return false;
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
