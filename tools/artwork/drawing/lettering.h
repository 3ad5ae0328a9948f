#pragma once

#include "artwork/drawing/shape.h"

#include <string_view>
#include <vector>

namespace artwork {

struct Lettering {
    double capHeight, strokeWidth, spacing;
};

/// The strokes of a line of text centred on `centre`, in a geometric hand of straight lines and arcs.
/// It has only the characters that the panel and the logo use.
std::vector<Shape> letter(std::string_view text, Point centre, Lettering style);

} // namespace artwork
