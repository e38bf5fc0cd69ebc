// Document commands whose handlers belong to the check reports.
#include "model/document.h"

// filled in with the check reports
void CveskplotDoc::OnOpenFolder() {}
void CveskplotDoc::OnTrussSummary() {}
void CveskplotDoc::OnSectionVolumes() {}
void CveskplotDoc::OnNValueCsv() {}
void CveskplotDoc::OnBeamSummary() {}
void CveskplotDoc::OnAnchorBoltCheck() {}
