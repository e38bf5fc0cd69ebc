// The joint check workbook ("継手検定.xlsx"): sheets "最大応力", "引張検定",
// "柱頭柱脚チェック" and "曲げ検定" from the joint check routines.
#include "reports/joint_check_workbook.h"

#include "model/document.h"

// Placeholder: the workbook is written once the workbook reports are built.
void write_joint_check_workbook(CveskplotDoc&) {}

void CveskplotDoc::OnJointCheck() { write_joint_check_workbook(*this); }
