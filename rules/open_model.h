// Opening a model with what the rules derive from it. Every open of a model goes through
// open_model: File > Open (CveskplotDoc::OnFileOpen), the command line, the tests, the
// fuzzers and the benchmarks; the document's own load_model reads the files alone.
#pragma once

#include "model/document.h"

// load_model with the rules' steps at its end, on the document just read: the tension and
// compression parts and end maxima the joint checks read, the joint data of "_ank.txt" with
// the judgement of the joints (read_ank_file), the member check, the storey forces and the
// joint labels, so that ratios, storey forces and labels show at once. On success the
// document holds the new model; on refusal a message is shown and the document is left
// exactly as it was.
bool open_model(CveskplotDoc& doc, const fs::path& model_path);

// What the settings' OK recomputes once the settings are stored: the joint judgement, the
// member check, the storey forces and the joint labels.
void recompute_after_settings(CveskplotDoc& doc);
