// The truss stress summary ("_truss.CSV", document command 1089) and the section volumes
// (command 1090): the two clipboard reports.
#pragma once

class CveskplotDoc;

// Every truss's axial force per listed case and the maxima per truss symbol into the file,
// then the governing truss of every case shown and put on the clipboard. Nothing without a
// model.
void write_truss_summary(CveskplotDoc& doc);
// The volume of the frame members of every section, shown and put on the clipboard.
// Nothing without a model.
void report_section_volumes(CveskplotDoc& doc);
