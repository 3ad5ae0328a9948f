// The knobs, in units where the body has radius 1.

#include "artwork/editor/palette.h"
#include "artwork/editor/pictures.h"

namespace artwork {
namespace {

using namespace palette;

// The middle of the sheet: drawKnob scales by pixels * knobBodyShare / 2, which makes the sheet 2
// / knobBodyShare units wide.
constexpr Point centre{1 / knobBodyShare, 1 / knobBodyShare};
constexpr double footDepth = 30000;

/// A ribbed skirt that rises to a metal ring around a shallow dish.
struct KnobDesign {
    int pixels;
    int ribs;
    double capRadius, ringWidth;
    // Both are on the texel's scale of 0 to 65535. The ring stands 2500 above capDepth, so a
    // capDepth over 63035 would be clamped on export.
    double capDepth, dishDepth;
    double pointerWidth, pointerFrom;
    Colour ring;
};

// Overwrites the depth and colour of the whole sheet, so it has to run before the cap and the
// pointer.
void drawSkirt(Sheet& sheet, const KnobDesign& design) {
    sheet.shade(sheet.area(), [&](Point p, Texel& texel) {
        const double radius = (p - centre).length();
        // Climbs from 0 at radius 1.06 to 1 just inside the cap's edge. On the large knob, radius
        // 1 is 0.06 / 0.27 = 0.22 of the way, which eases to 0.13 and a depth of about 33800.
        const double rise = smoothStep(1.06, design.capRadius - 0.06, radius);
        // One period per rib, so a whole number of ribs makes the pattern meet itself at the
        // bottom. With 0 ribs the cosine stays 1 and the skirt is smooth.
        const double groove =
            0.5 - 0.5 * std::cos((p - centre).degrees() * design.ribs * std::numbers::pi / 180);
        // Fades the grooves out towards the cap, so that they don't run under the ring.
        const double cut = groove * smoothStep(design.capRadius, design.capRadius + 0.06, radius);
        texel.depth = std::lerp(footDepth, design.capDepth, rise) - 2200 * cut;
        texel.colour = mix(mix(blueDark, blue, 0.35 * rise), blueDarker, 0.45 * cut);
    });
}

void drawCap(Sheet& sheet, const KnobDesign& design) {
    const double dishRadius = design.capRadius - design.ringWidth;
    // The ring's colour fills the whole disc, and the dish painted over it leaves just a band.
    sheet.fill(circle(centre, design.capRadius), design.ring);
    sheet.emboss(circle(centre, design.capRadius + 0.02), design.capDepth + 2500, design.ringWidth);

    const Shape dish = circle(centre, dishRadius);
    sheet.fill(dish, mix(blueDark, blue, 0.25));
    sheet.shade(dish.bounds, [&](Point p, Texel& texel) {
        const double radius = (p - centre).length() / dishRadius;
        // Nothing is taken off at the dish's rim and the full dishDepth at its centre: 62500 -
        // 30000 = 32500 on the large knob. The maximum leaves the corners of the square bounds
        // alone.
        texel.depth -= design.dishDepth * std::max(1 - radius * radius, 0.0);
    });
}

void drawPointer(Sheet& sheet, const KnobDesign& design) {
    // The round end reaches half a width past the tip, which leaves 0.6 widths before the ring. On
    // the large knob it ends at 0.739 + 0.03 = 0.769, and the ring starts at 0.805.
    const double tip = design.capRadius - design.ringWidth - design.pointerWidth * 1.1;
    const Shape pointer =
        line(centre + polar(design.pointerFrom, 0), centre + polar(tip, 0), design.pointerWidth);
    sheet.haze(pointer, violetLight, 0.55, design.pointerWidth * 2.6);
    sheet.fill(pointer, Colour{255, 255, 255});
}

Sheet drawKnob(const KnobDesign& design) {
    Sheet sheet(design.pixels, design.pixels, design.pixels * knobBodyShare / 2, {.material = brightMetal});
    drawSkirt(sheet, design);
    drawCap(sheet, design);
    drawPointer(sheet, design);
    // The skirt is painted beyond radius 1, so the half-covered pixels on this edge already have
    // its colour.
    sheet.cover(circle(centre, 1));
    return sheet;
}

} // namespace

Sheet drawLargeKnob() {
    return drawKnob({.pixels = 300,
                     .ribs = 48,
                     .capRadius = 0.85,
                     .ringWidth = 0.045,
                     .capDepth = 60000,
                     .dishDepth = 30000,
                     .pointerWidth = 0.06,
                     .pointerFrom = 0.4,
                     .ring = mix(blue, blueLight, 0.6)});
}

Sheet drawMediumKnob() {
    return drawKnob({.pixels = 135,
                     .ribs = 24,
                     .capRadius = 0.8,
                     .ringWidth = 0.07,
                     .capDepth = 54000,
                     .dishDepth = 13000,
                     .pointerWidth = 0.105,
                     .pointerFrom = 0.25,
                     .ring = mix(blue, blueLight, 0.6)});
}

// It glows in its own colour under the mouse, so all but the pointer stays dark.
Sheet drawSmallKnob() {
    return drawKnob({.pixels = 86,
                     .ribs = 0,
                     .capRadius = 0.84,
                     .ringWidth = 0.08,
                     .capDepth = 44000,
                     .dishDepth = 5000,
                     .pointerWidth = 0.14,
                     .pointerFrom = 0.18,
                     .ring = blue});
}

} // namespace artwork
