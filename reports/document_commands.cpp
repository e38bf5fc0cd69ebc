// The routing of the commands the document handles. Their handlers are defined in rules/
// (File > Open, the joint copies) and here in reports/, so the routing lives in the lowest
// layer that reaches them all; the frame calls it for every command it does not serve itself.
#include "model/document.h"
#include "platform/command_ids.h"

bool CveskplotDoc::OnCmdMsg(int command_id) {
    switch (command_id) {
    case ID_FILE_OPEN: OnFileOpen(); return true;
    case ID_JOINT_CHECK: OnJointCheck(); return true;
    case ID_COPY_ANK_X: OnCopyAnkX(); return true;
    case ID_COPY_ANK_Y: OnCopyAnkY(); return true;
    case ID_OPEN_FOLDER: OnOpenFolder(); return true;
    case ID_WALL_FLOOR_CHECK: OnWallFloorCheck(); return true;
    case ID_TRUSS_SUMMARY: OnTrussSummary(); return true;
    case ID_SECTION_VOLUMES: OnSectionVolumes(); return true;
    case ID_NVALUE_CSV: OnNValueCsv(); return true;
    case ID_BEAM_SUMMARY: OnBeamSummary(); return true;
    case ID_ANCHOR_BOLT_CHECK: OnAnchorBoltCheck(); return true;
    default: return false;
    }
}
