// The N-value CSV ("_N.CSV", document command 32790): for every column with an N-value
// result, its formula, the hardware at the governing end, its capacity, the ratio and the
// verdict.
#pragma once

class CveskplotDoc;

// Asks, then writes the file and confirms it; does nothing when no model is loaded.
void write_n_value_csv(CveskplotDoc& doc);
