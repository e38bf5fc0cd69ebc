// The document's report commands that have no workbook or file of their own yet.
#include "model/document.h"

// filled in with the check reports
void CveskplotDoc::OnOpenFolder() {}
void CveskplotDoc::OnTrussSummary() {}
void CveskplotDoc::OnSectionVolumes() {}
