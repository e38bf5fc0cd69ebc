// The font faces the drawings name, mapped to installed metric-compatible fonts.
#pragma once

#include <QFont>
#include <string>

// "ＭＳ Ｐゴシック" gives IPAPGothic, "ＭＳ ゴシック" IPAGothic, "ＭＳ 明朝" IPAMincho; a face
// that is neither mapped nor installed, or whose mapped font is missing, gives an installed
// font with Japanese glyphs.
// The face is resolved once per process.
QFont qt_font_for_face(const std::string& face);
