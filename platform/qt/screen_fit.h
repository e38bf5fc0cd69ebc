// Window sizes and places that fit the screen a window opens on.
#pragma once

#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

// Resizes a top-level window to `wanted`, cut so that the window with its frame fits in the
// available area (the screen less its panels and docks) of the screen it opens on. The frame
// is what the window system tells of the window, else that of the window it belongs to (a
// dialog gets the main window's).
void resize_within_screen(QWidget& window, QSize wanted);
// Gives a top-level window the geometry `wanted`, cut and moved so that the window with its
// frame lies in the available area of `screen`.
void place_within_screen(QWidget& window, QRect wanted, const QScreen& screen);
