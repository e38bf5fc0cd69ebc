// The Qt modal driver: the file-open dialog, the advertisement window, the input dialog,
// the output-case dialog, the settings, batch-print, calculation-conditions and grid-line
// copy dialogs, the beam stress summary's options and the DXF option dialogs, filled from and
// back into their data.
#include "app/modal_driver.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QStringList>

#include "dialogs/advertisement_window.h"
#include "dialogs/beam_summary_dialog.h"
#include "dialogs/choice_dialog.h"
#include "dialogs/condition_dialogs.h"
#include "dialogs/dxf_dialogs.h"
#include "dialogs/edit_dialog.h"
#include "dialogs/moji_dialog.h"
#include "dialogs/output_case_dialog.h"
#include "dialogs/print_setup_dialog.h"
#include "dialogs/table_editor.h"
#include "model/dialog_data.h"

// The filter is cut at each bar and the pieces are taken in twos, a name and then its patterns.
// "vesk(*.dat) qel(*.w5e)|*.dat;*.w5e|" gives three pieces, the last one empty; the pair at 0
// becomes "vesk(*.dat) qel(*.w5e) (*.dat *.w5e)" and the loop ends at 2.
QString qt_file_filter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split(QChar('|'));
    QStringList filters;
    // The test on i + 1 drops a last piece without a partner, such as the empty one after a
    // closing bar. An empty filter splits into one empty piece and so yields no entry.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) continue;
        QString patterns = parts[i + 1];
        // Inside the parentheses Qt lists the patterns with spaces between them.
        patterns.replace(QChar(';'), QChar(' '));
        filters << parts[i] + QStringLiteral(" (") + patterns + QChar(')');
    }
    return filters.join(QStringLiteral(";;"));
}

namespace {

// The chosen path is written only on acceptance, so after IDCANCEL the data still holds what the
// caller put there.
int run_file_open(file_open_dialog& data, QWidget* parent) {
    QFileDialog dialog(parent);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(qt_file_filter(data.filter));
    dialog.setDefaultSuffix(QString::fromStdString(data.default_extension));
    // The test for an empty selection protects the call of front() below.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return IDCANCEL;
    data.chosen = utf8_to_path(dialog.selectedFiles().front().toStdString());
    return IDOK;
}

// The value fills the input field and is replaced only on OK; the text is taken over as typed,
// without a check here.
int run_edit(Cedit& data, QWidget* parent) {
    edit_dialog dialog(QString::fromStdString(data.m_value), parent);
    if (dialog.exec() != QDialog::Accepted) return IDCANCEL;
    data.m_value = dialog.value().toStdString();
    return IDOK;
}

// OK reports the entry shown; with no entry selected it counts as キャンセル.
int run_choice(Cedit_dlg2& data, QWidget* parent) {
    choice_dialog dialog(data.m_list_kind, data.m_initial, parent);
    if (dialog.exec() != QDialog::Accepted) return IDCANCEL;
    data.m_index = dialog.combo()->currentIndex();
    // The index is -1 when no entry is selected. It has been stored by then, while m_text keeps
    // its earlier value on this way out.
    if (data.m_index < 0) return IDCANCEL;
    data.m_text = dialog.combo()->currentText().toStdString();
    return IDOK;
}

// After OK the advertisement window is shown before the dialog's run returns.
int run_output_cases(Cveskout_dlg& data, QWidget* parent) {
    output_case_dialog dialog(data.case_names, parent);
    if (dialog.exec() != QDialog::Accepted) return IDCANCEL;
    data.checked = dialog.checks();
    // The ticked cases are already stored and the result of this window is ignored, so closing it
    // in whatever way still gives IDOK.
    waku advertisement;
    run_modal(advertisement);
    return IDOK;
}

// The same pattern as run_edit: the values go in through the constructor and come back only on OK.
int run_moji(Cmoji_dlg& data, QWidget* parent) {
    moji_dialog dialog(data.m_value, parent);
    if (dialog.exec() != QDialog::Accepted) return IDCANCEL;
    data.m_value = dialog.values();
    return IDOK;
}

// A dialog built over its data: the batch-print settings edit the data's copy of the print
// tables (the caller stores it on IDOK), the option dialogs store their values on OK.
template <typename Dialog, typename Data>
int run_over(Data& data, QWidget* parent) {
    Dialog dialog(data, parent);
    return dialog.exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

}  // namespace

int qt_modal_driver::run_modal(modal_dialog& dialog) {
    QWidget* parent = m_parent ? m_parent : QApplication::activeWindow();
    if (auto* open = dynamic_cast<file_open_dialog*>(&dialog)) return run_file_open(*open, parent);
    if (auto* edit = dynamic_cast<Cedit*>(&dialog)) return run_edit(*edit, parent);
    if (auto* cases = dynamic_cast<Cveskout_dlg*>(&dialog)) return run_output_cases(*cases, parent);
    if (auto* moji = dynamic_cast<Cmoji_dlg*>(&dialog)) return run_moji(*moji, parent);
    if (auto* print = dynamic_cast<Cprintsetup*>(&dialog))
        return run_over<print_setup_dialog>(*print, parent);
    if (auto* conditions = dynamic_cast<Ccont_dlg*>(&dialog))
        return run_over<conditions_dialog>(*conditions, parent);
    if (auto* copy = dynamic_cast<Ccopy_dlg*>(&dialog)) return run_over<copy_dialog>(*copy, parent);
    if (auto* choice = dynamic_cast<Cedit_dlg2*>(&dialog)) return run_choice(*choice, parent);
    if (auto* options = dynamic_cast<dlg_MQmax*>(&dialog))
        return run_over<beam_summary_dialog>(*options, parent);
    if (auto* dxf = dynamic_cast<dlg_dxf*>(&dialog))
        return run_over<dxf_options_dialog>(*dxf, parent);
    if (auto* dxf = dynamic_cast<dlg_dxf_ank*>(&dialog))
        return run_over<dxf_joint_options_dialog>(*dxf, parent);
    if (auto* editor = dynamic_cast<Cfgriddlg_run*>(&dialog)) {
        if (!editor->document) return IDCANCEL;
        Cfgriddlg table_editor(*editor->document, editor->mode, parent);
        return table_editor.DoModal();
    }
    if (dynamic_cast<waku*>(&dialog)) {
        // Built without a parent, as its callers do.
        waku_window window(advertisement_pages());
        return window.exec();
    }
    return IDCANCEL;
}
