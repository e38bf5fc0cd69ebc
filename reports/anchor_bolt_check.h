// The anchor-bolt check ("_Abolt.CSV", document command 32799): per Y line, X line and
// member-file sheet with bolt counts, the shear of the walls resting on the foundation
// against the shear capacity of the M12 and M16 bolts.
#pragma once

class CveskplotDoc;

// Writes the file and confirms it; does nothing when no model is loaded.
void write_anchor_bolt_check(CveskplotDoc& doc);
