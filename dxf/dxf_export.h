// The DXF export commands (command 1046 of the main frame): the section or joint drawing of
// every printed sheet ("_dan.dxf", "_ank.dxf"), and with Shift the hardware drawing of the
// sheets chosen for it ("_ank_c.dxf"), each one file beside the model.
#pragma once

#include "dxf/dxf_options.h"
#include "platform/files.h"

class CveskplotDoc;
class dlg_dxf;

// Asks which drawing, takes its options (the section drawing's also from "dxf.ini") and
// writes it; nothing without a model.
void output_dxf(CveskplotDoc& doc);
// Asks, then writes the hardware drawing; nothing without a model.
void output_hardware_dxf(CveskplotDoc& doc);

// "dxf.ini" of the model's folder, section "settings": read into the dialog (only when its
// "m_c_bd" reads as a number other than 0), and written from the options, all eight keys.
fs::path dxf_ini_path(const CveskplotDoc& doc);
void read_dxf_ini(const fs::path& file, dlg_dxf& dialog);
bool write_dxf_ini(const fs::path& file, const dxf_options& options);
