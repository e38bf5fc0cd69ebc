// The joint check workbook ("継手検定.xlsx").
#pragma once

class CveskplotDoc;

// Writes the joint check workbook of the document; does nothing when no model is loaded.
void write_joint_check_workbook(CveskplotDoc& doc);
