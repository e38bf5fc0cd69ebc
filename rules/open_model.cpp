// Opening a model and keeping what the rules derive from it up to date: the steps a load,
// a read of "_ank.txt" and the settings' OK run after the model's own reading.
#include "rules/open_model.h"

#include "model/dialog_data.h"
#include "platform/ui.h"

namespace {

// The member check, the storey forces and the joint labels, in that order.
void recompute_members_storeys_labels(CveskplotDoc& doc) {
    doc.recalc_members();
    doc.calc_storey_forces();
    doc.make_joint_labels();
}

// The steps open_model adds at the end of the load: those of the settings' OK, with the
// joint judgement made by read_ank_file (when "_ank.txt" was created or held records).
void derive_after_load(CveskplotDoc& doc) {
    doc.fill_joint_design_values();
    // The joint data are kept in memory and written back by the editors, so they are read at
    // every load.
    doc.read_ank_file();
    recompute_members_storeys_labels(doc);
}

}  // namespace

bool open_model(CveskplotDoc& doc, const fs::path& model_path) {
    return doc.load_model(model_path, derive_after_load);
}

void recompute_after_settings(CveskplotDoc& doc) {
    doc.judge_all_joints();
    recompute_members_storeys_labels(doc);
}

void CveskplotDoc::read_ank_file() {
    if (read_ank_records()) judge_all_joints();
}

void CveskplotDoc::OnFileOpen() {
    file_open_dialog dialog;
    dialog.default_extension = "dat";
    dialog.filter = "vesk(*.dat) qel(*.w5e)|*.dat;*.w5e|";
    dialog.hide_read_only = true;
    if (run_modal(dialog) != IDOK) return;
    open_model(*this, dialog.chosen);
}
