// The one list of identifiers shared by the menus, the toolbar, the selector bar, the
// document, the view and the application: command ids, the selector bar's control ids,
// the virtual-key codes the frame and the view read, and the wheel's key-state flags.
#pragma once

// Commands of the framework's own menus.
constexpr int ID_FILE_NEW = 57600;
constexpr int ID_FILE_OPEN = 57601;
constexpr int ID_FILE_PRINT_SETUP = 57606;
constexpr int ID_FILE_PRINT = 57607;
constexpr int ID_APP_ABOUT = 57664;
constexpr int ID_APP_EXIT = 57665;
constexpr int ID_VIEW_TOOLBAR = 59392;
constexpr int ID_VIEW_STATUS_BAR = 59393;

// The selector bar's lists (their ids are also the ids of their selection changes).
constexpr int selector_xline = 1000;
constexpr int selector_yline = 1002;
constexpr int selector_floor = 1004;
constexpr int selector_display_item = 1009;
constexpr int selector_stress_state = 1010;
constexpr int selector_member_file = 1011;
constexpr int selector_zoom = 1020;

// Commands of the frame: the table editors (the selector bar's 編集 buttons among them),
// the settings and the initialisations.
constexpr int ID_EDIT_XLINES = 1001;
constexpr int ID_EDIT_YLINES = 1003;
constexpr int ID_EDIT_FLOORS = 1005;
constexpr int ID_EDIT_MEMBER_FILES = 1012;
constexpr int ID_CALC_CONDITIONS = 1018;
constexpr int ID_CALC_SETTINGS = 1019;
constexpr int ID_EDIT_JOINTS = 1027;
constexpr int ID_DXF_OUTPUT = 1046;
constexpr int ID_ECCENTRICITY_REPORT = 1048;
constexpr int ID_EDIT_STOREY_HEIGHTS = 1050;
constexpr int ID_SECTION_CHECK = 1052;
constexpr int ID_ANCHOR_INIT = 1053;
constexpr int ID_JOINT_SHAPE_INIT = 1072;
constexpr int ID_BATCH_PRINT_SETTINGS = 32776;
constexpr int ID_EDIT_RC_BEAMS = 32794;
constexpr int ID_EDIT_WALLS = 32797;

// Commands routed to the document.
constexpr int ID_JOINT_CHECK = 1026;
constexpr int ID_COPY_ANK_X = 1044;
constexpr int ID_COPY_ANK_Y = 1045;
constexpr int ID_WALL_FLOOR_CHECK = 1077;
constexpr int ID_TRUSS_SUMMARY = 1089;
constexpr int ID_SECTION_VOLUMES = 1090;
constexpr int ID_OPEN_FOLDER = 32786;
constexpr int ID_NVALUE_CSV = 32790;
constexpr int ID_BEAM_SUMMARY = 32792;
constexpr int ID_ANCHOR_BOLT_CHECK = 32799;

// Commands of the view: printing and the tools.
constexpr int ID_BATCH_PRINT_ALL = 32782;
constexpr int ID_DATA_DUMP = 32783;
constexpr int ID_CONNECTION_INPUT = 1080;
constexpr int ID_DEFLECTION_400 = 1091;
constexpr int ID_DEFLECTION_600 = 1092;
constexpr int ID_DEFLECTION_INPUT = 1093;

// Commands of the view's display items.
constexpr int ID_NODE_NUMBERS = 1054;
constexpr int ID_MEMBER_NUMBERS = 1028;
constexpr int ID_SECTION_SYMBOLS = 1029;
constexpr int ID_AXIAL_SHEAR = 1055;
constexpr int ID_BENDING = 1056;
constexpr int ID_REACTION_FORCES = 1058;
constexpr int ID_REACTION_MOMENTS = 1059;
constexpr int ID_DISPLACEMENTS = 1060;
constexpr int ID_RATIO_LONG = 1062;
constexpr int ID_RATIO_SHORT = 1063;
constexpr int ID_JOINT_LENGTHS = 1030;
constexpr int ID_CONNECTION_STROKES = 1061;
constexpr int ID_JOINT_CHECK_RATIOS = 1087;
constexpr int ID_NODE_JOINT_VALUES = 1082;

// Virtual-key codes.
constexpr unsigned VK_ESCAPE = 0x1B;
constexpr unsigned VK_LEFT = 0x25;
constexpr unsigned VK_UP = 0x26;
constexpr unsigned VK_RIGHT = 0x27;
constexpr unsigned VK_DOWN = 0x28;
constexpr unsigned VK_F = 0x46;
constexpr unsigned VK_T = 0x54;

// Key-state flags of mouse and wheel messages.
constexpr unsigned MK_LBUTTON = 0x0001;
constexpr unsigned MK_RBUTTON = 0x0002;
constexpr unsigned MK_SHIFT = 0x0004;
constexpr unsigned MK_CONTROL = 0x0008;
constexpr unsigned MK_MBUTTON = 0x0010;
