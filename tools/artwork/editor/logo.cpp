/*
 * Draws a mark and two words on a sheet of one colour that starts out transparent, where only the
 * parts passed to cover become visible.
 */
#include "artwork/drawing/lettering.h"
#include "artwork/editor/palette.h"
#include "artwork/editor/pictures.h"

namespace artwork {

Sheet drawLogo() {
    using namespace palette;
    constexpr double middle = 104;
    Sheet sheet(1200, 208, 1, {.colour = blueLight});

    // The mark: a source and the two wave fronts that leave it.
    constexpr Point source{52, middle};
    for (const Shape& part :
         {circle(source, 17), arc(source, 43, 35, 145, 12), arc(source, 76, 42, 138, 12)}) {
        // The tint reaches 4 units past the part, so the part's soft edge pixels are fully tinted
        // too.
        sheet.fill(part.grown(4), violetLighter);
        sheet.cover(part);
    }

    for (const Shape& stroke :
         letter("KESTAL", {402, middle}, {.capHeight = 66, .strokeWidth = 13, .spacing = 33}))
        sheet.cover(stroke);
    for (const Shape& stroke :
         letter("SOUNDS", {912, middle}, {.capHeight = 68, .strokeWidth = 8, .spacing = 29}))
        sheet.cover(stroke);
    return sheet;
}

} // namespace artwork
