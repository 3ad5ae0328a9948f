/*
 * Turns a line of text into stroke shapes by looking up each character in a table of polylines and
 * arcs, drawn on a grid whose capitals are ten units high. A first pass over the text measures it
 * for centring, and a second moves a pen along and emits the scaled strokes. Both passes add the
 * same widths and spacing, so they must change together or the text drifts off centre.
 */
#include "artwork/drawing/lettering.h"

#include <map>

namespace artwork {
namespace {

// An arc can join a polyline by ending on its first point: the 2's arc ends at 130 degrees, at 3 +
// 3 sin 130 = 5.3 across and 3 - 3 cos 130 = 4.93 down.
struct Arc {
    Point centre;
    double radius, fromDegrees, toDegrees;
};

/// On a grid where the capitals run from y = 0 down to y = 10.
struct Glyph {
    double width;
    std::vector<std::vector<Point>> polylines;
    std::vector<Arc> arcs = {};
};

// The table is built once, on the first call. A character without an entry makes at() throw
// std::out_of_range.
const Glyph& glyphOf(char character) {
    static const std::map<char, Glyph> glyphs = {
        {' ', {2, {}}},
        {'+', {6, {{{0, 5}, {6, 5}}, {{3, 2}, {3, 8}}}}},
        {'-', {6, {{{0.5, 5}, {5.5, 5}}}}},
        {'1', {2.5, {{{0, 1.8}, {2.5, 0}, {2.5, 10}}}}},
        {'2', {6, {{{5.3, 4.93}, {0, 10}, {6, 10}}}, {{{3, 3}, 3, -80, 130}}}},
        {'6', {6.4, {{{4.4, 0}, {0.55, 5}}}, {{{3.2, 6.8}, 3.2, 0, 360}}}},
        {'A', {8.6, {{{0, 10}, {4.3, 0}, {8.6, 10}}, {{1.4, 6.8}, {7.2, 6.8}}}}},
        {'D', {8, {{{3, 0}, {0, 0}, {0, 10}, {3, 10}}}, {{{3, 5}, 5, 0, 180}}}},
        {'E', {6, {{{6, 0}, {0, 0}, {0, 10}, {6, 10}}, {{0, 5}, {5, 5}}}}},
        {'K', {6.8, {{{0, 0}, {0, 10}}, {{6.4, 0}, {0, 6.2}}, {{2.4, 3.9}, {6.8, 10}}}}},
        {'L', {5.6, {{{0, 0}, {0, 10}, {5.6, 10}}}}},
        {'N', {7.4, {{{0, 10}, {0, 0}, {7.4, 10}, {7.4, 0}}}}},
        {'O', {10, {}, {{{5, 5}, 5, 0, 360}}}},
        {'S',
         {6.6,
          {{{6, 0}, {2.5, 0}}, {{2.5, 5}, {4.1, 5}}, {{4.1, 10}, {0.3, 10}}},
          {{{2.5, 2.5}, 2.5, 180, 360}, {{4.1, 7.5}, 2.5, 0, 180}}}},
        {'T', {7, {{{0, 0}, {7.4, 0}}, {{3.7, 0}, {3.7, 10}}}}},
        {'U', {7.4, {{{0, 0}, {0, 6.3}}, {{7.4, 0}, {7.4, 6.3}}}, {{{3.7, 6.3}, 3.7, 90, 270}}}},
    };
    return glyphs.at(character);
}

} // namespace

std::vector<Shape> letter(std::string_view text, Point centre, Lettering style) {
    const double scale = style.capHeight / 10;
    // Starting one spacing short leaves gaps only between characters, so six letters get five.
    double width = -style.spacing;
    for (const char character : text)
        width += glyphOf(character).width * scale + style.spacing;

    std::vector<Shape> strokes;
    Point pen = centre - Point{width, style.capHeight} * 0.5;
    for (const char character : text) {
        const Glyph& glyph = glyphOf(character);
        for (const auto& points : glyph.polylines)
            for (std::size_t i = 1; i < points.size(); ++i)
                strokes.push_back(
                    line(pen + points[i - 1] * scale, pen + points[i] * scale, style.strokeWidth));
        for (const Arc& a : glyph.arcs)
            strokes.push_back(
                arc(pen + a.centre * scale, a.radius * scale, a.fromDegrees, a.toDegrees, style.strokeWidth));
        pen.x += glyph.width * scale + style.spacing;
    }
    return strokes;
}

} // namespace artwork
