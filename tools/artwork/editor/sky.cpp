/*
 * Paints the night sky over the whole of a given sheet, and builds a separate small sheet of soft
 * lights on a gradient. In the sky the base fill comes first because it covers everything, then
 * the nebulae, then the stars, which the hazes would otherwise dim. The stars' random numbers come
 * from a fixed seed, so each run draws the same sky.
 */
#include "artwork/editor/palette.h"
#include "artwork/editor/pictures.h"

#include <random>

namespace artwork {
namespace {

using namespace palette;

constexpr int starCount = 2600;

void drawNebulae(Sheet& sheet) {
    sheet.haze(line({90, 640}, {620, 660}, 60), violetDark, 0.8, 330);
    sheet.haze(circle({-30, 420}, 20), violetDarker, 0.7, 330);
    sheet.haze(line({620, -70}, {960, 150}, 60), blueSat, 0.75, 320);
}

void drawStars(Sheet& sheet) {
    // The engine's sequence is the same everywhere; the library's distributions are not.
    std::mt19937 engine(1997);
    const auto random = [&] { return engine() / 4294967296.0; };
    for (int i = 0; i < starCount; ++i) {
        // The draws happen in a fixed order, x before y and then brightness and tint, so adding or
        // moving one changes all stars after it.
        const Point place{random() * editorWidth, random() * editorHeight};
        // The fifth power keeps bright stars rare: a draw of 0.5 gives only about 0.03.
        const double brightness = std::pow(random(), 5);
        const Colour tint = mix(blueLight, violetLighter, std::pow(random(), 3));
        const Shape star = circle(place, 0.35 + 0.6 * brightness);
        sheet.haze(star, tint, 0.25 * brightness, 5);
        sheet.fill(star, tint, 0.3 + 0.7 * brightness);
        sheet.emit(star, 255 * brightness);
    }
}

} // namespace

void drawSky(Sheet& sheet) {
    sheet.fill(roundedBox(sheet.area().grown(1), 0), mix(blueDarkest, black, 0.1));
    drawNebulae(sheet);
    drawStars(sheet);
}

Sheet drawSkybox() {
    Sheet sheet(1066, 600, 1, {.opacity = 1});
    sheet.fill(roundedBox(sheet.area().grown(1), 0),
               verticalGradient(0, {96, 86, 130}, 440, {226, 230, 250}));
    sheet.haze(roundedBox({600, 430, 860, 520}, 40), white, 1, 260);       // the key light
    sheet.haze(line({150, 120}, {420, 60}, 50), violetLighter, 0.85, 240); // the nebula below
    return sheet;
}

} // namespace artwork
