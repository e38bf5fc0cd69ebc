// The framework's virtual-key code of a Qt key, shared by the view's window and the grid.
#pragma once

// Letters, digits, F1 to F24 and the editing and moving keys; 0 for any other key
// (modifier keys among them).
unsigned virtual_key_of_qt_key(int qt_key);
