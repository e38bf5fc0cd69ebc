// The beam stress summary ("_MQmax.CSV", document command 32792): every frame member's end
// and midspan forces per listed load case with their short-term combinations, the maxima
// per section symbol and, with neither option set, the reinforced-concrete beam check of
// every position and section; the members' largest ratios go to the view (item 151).
#pragma once

class CveskplotDoc;

// Runs the options dialog and writes the file; does nothing when no model is loaded.
void write_beam_summary(CveskplotDoc& doc);
