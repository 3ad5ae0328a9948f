// The background, in the units and on the rectangles of the layout script.

#include "artwork/drawing/lettering.h"
#include "artwork/editor/palette.h"
#include "artwork/editor/pictures.h"

namespace artwork {
namespace {

using namespace palette;

// The sliders cut their grooves at 15728 and the damping bars at 20000, so the wells lie above both.
// A selected mode button drops by 40000 and must still stand clear of 0.
constexpr double skyDepth = 9000, trayDepth = 23500, wellDepth = 26000, deckDepth = 31000,
                 buttonDepth = 65000;

// Left, top, right, bottom in editor units. The window is 882 wide, so 52 units of sky stay free
// on either side.
constexpr Rect panelBox{52, 54, 830, 548};
constexpr Rect dampBox{72, 112, 288, 282}, screenBox{298, 94, 584, 282}, mixBox{594, 112, 810, 282};
// Only its bottom edge is used here: the screen's gradient ends at 261, which is 21 units above
// the bottom of the well.
constexpr Rect curveBox{306, 108, 576, 261};

struct Dial {
    Point centre;
    double radius; ///< half the side of the knob's square
    // At least 2, because drawDial divides by marks - 1. A multiple of 5 plus 1, such as 41, 21 or
    // 11, puts a long mark at both ends of the scale.
    int marks;
};
constexpr Dial decayDial{{441, 384}, 81, 41};
constexpr Dial mediumDials[] = {
    {{162, 360}, 36, 21}, {{270, 378}, 36, 21}, {{612, 378}, 36, 21}, {{720, 360}, 36, 21}};
constexpr double smallDialsX[] = {103.5, 175.5, 247.5, 319.5, 562.5, 634.5, 706.5, 778.5};
constexpr double smallDialY = 481.5, smallDialRadius = 22.5;
constexpr double dialSweepDegrees = 270;

Shape panel() {
    return roundedBox(panelBox, 20);
}

/// Everything above the arc that the five large knobs stand on, with a bay around the largest.
Shape aboveHorizon() {
    // The centre lies far above the window, at y = -2851, so the arc is almost flat: at x = 162,
    // which is 279 off the middle, it is only about 12 units higher than at its lowest point.
    constexpr double radius = 3300, lowestY = 449;
    // The decay knob reaches down to 384 + 81 = 465, below the arc's 449. The second circle is one
    // unit wider than the knob, so that the knob's whole square width stays above the horizon
    // there.
    return unite(circle({decayDial.centre.x, lowestY - radius}, radius), circle(decayDial.centre, 82), 14);
}

void drawPlate(Sheet& sheet) {
    // The haze comes before the fill, which covers its middle and leaves only the part around the
    // panel as a shadow.
    sheet.haze(panel(), black, 0.7, 30);
    sheet.fill(panel(), verticalGradient(panelBox.top, mix(blueDark, blueSat, 0.3), 480,
                                         mix(blueDark, blueDarker, 0.3)));
    // drawSky has already scattered glowing stars over the whole sheet. Without this they would
    // shine through the plate.
    sheet.emit(panel(), 0);
    sheet.fill(panel().grown(-0.6).outline(1.2),
               verticalGradient(panelBox.top, blue, panelBox.bottom, violetDark), 0.8);
    // This raises the whole panel, so it has to run before the tray and the wells are pressed back
    // to their lower depths.
    sheet.emboss(panel().grown(1), deckDepth, 7);
}

/// The sunken floor under the small knobs, lit from the horizon above it.
void drawTray(Sheet& sheet) {
    const Shape horizon = aboveHorizon();
    // What is left of the panel, 9 units in from its edge, once everything above the horizon is
    // taken away.
    const Shape tray = subtract(panel().grown(-9), horizon, 12);
    const auto litFloor = [&](Point p) {
        // Falls to about 0.37 at 17 units below the horizon. Distances inside the horizon are
        // negative, and the clamp keeps them from pushing the value above 1.
        const double dusk = std::exp(-std::max(horizon.distance(p), 0.0) / 17);
        return mix(mix(blueDarker, blueDarkest, 0.45), violetDark,
                   0.62 * dusk * smoothStep(470, 0, std::abs(p.x - 441)));
    };
    sheet.fill(tray, Paint(litFloor));
    sheet.emboss(tray.grown(1), trayDepth, 4);

    const Shape rim = horizon.outline(1.3);
    // The horizon's outline also runs far outside the panel, so only a strip is shaded. It is high
    // enough for the whole visible rim: the arc rises to about y = 426 at the panel's sides, and
    // the bay reaches down to 384 + 82 = 466.
    sheet.shade({panelBox.left, 420, panelBox.right, 480}, [&](Point p, Texel& texel) {
        // Full strength up to 60 units from the middle and nothing from 385 on, so the line fades
        // out just before the panel's sides, which are 389 away.
        const double strength =
            smoothStep(0.4, -0.4, rim.distance(p)) * smoothStep(385, 60, std::abs(p.x - 441));
        // The square root lets the colour fade more slowly than the glow: at strength 0.25 the
        // colour is already half mixed in, while the emission gains only about 64 of 255.
        texel.colour = mix(texel.colour, mix(violetLight, violetLighter, strength), std::sqrt(strength));
        texel.emissive += 255 * strength;
    });
}

void drawWell(Sheet& sheet, Rect box, const Paint& floor) {
    const Shape well = roundedBox(box, 9);
    // One unit larger than the floor, which is filled over it, so only a thin light border remains
    // visible.
    sheet.fill(well.grown(1), mix(blueDark, blue, 0.45));
    sheet.fill(well, floor);
    sheet.fill(well.grown(-0.6).outline(1.2), black, 0.45);
    sheet.emboss(well.grown(1), wellDepth, 3);
}

void drawDampSection(Sheet& sheet) {
    constexpr double left = 90, right = 270, top = 135, bottom = 234, middle = (top + bottom) / 2;
    drawWell(sheet, dampBox, mix(blueDarker, blueDark, 0.25));
    for (int step = -2; step <= 2; ++step) {
        // Five ticks, 22 units apart, from y = 140.5 to 228.5. The middle one is twice as long as
        // the others and marks the centre at 184.5.
        const double y = middle + step * 22, length = step == 0 ? 6 : 3;
        sheet.fill(line({left - 3 - length, y}, {left - 3, y}, 1), blue, 0.8);
        sheet.fill(line({right + 3, y}, {right + 3 + length, y}, 1), blue, 0.8);
    }
}

void drawScreen(Sheet& sheet) {
    drawWell(
        sheet, screenBox,
        verticalGradient(screenBox.top, blueDarkest, curveBox.bottom, mix(blueDarkest, blueDarker, 0.75)));
}

void drawMixSection(Sheet& sheet) {
    constexpr double firstX = 634.5, pitch = 45, highestY = 139.5, lowestY = 229.5;
    drawWell(sheet, mixBox, mix(blueDarker, blueDark, 0.25));
    for (int slider = 0; slider < 4; ++slider) {
        const double x = firstX + slider * pitch;
        for (const double db : {12, 6, 0, -6, -12, -24}) {
            // The travel halves about every 12 dB: 12 dB lies at the top, 139.5, 0 dB at about
            // 184.4 and -24 dB at about 218.2. No finite level quite reaches lowestY.
            const double y = std::lerp(lowestY, highestY, std::pow(10, (db - 12) / 40));
            const double reach = db == 0 ? 17 : 11;
            sheet.fill(line({x - reach, y}, {x + reach, y}, 1), db == 0 ? violetLighter : blue, 0.55);
        }
        sheet.fill(roundedBox(Rect::sized(x - 5.5, 260, 11, 11), 1.5), blueDarkest); // behind the bus meter
    }
}

/// A knob brings its own colour and depth but takes its material from the panel, so the two fans of
/// light that turned metal shows stay put while it rotates.
void spinMetal(Sheet& sheet, const Shape& disc) {
    constexpr double fanDegrees = -38;
    sheet.shade(disc.bounds, [&](Point p, Texel& texel) {
        const Point offset = p - disc.bounds.centre();
        // One component of a unit vector, so it runs from -1 to 1 around the disc.
        const double across = polar(1, offset.degrees() - fanDegrees).y;
        // Even powers make opposite directions equal, so each fan shows on both sides of the
        // centre. The sheen is 1 along the main axis, 0.3 at right angles to it and only about
        // 0.06 halfway between.
        const double sheen = std::pow(across, 8) + 0.3 * std::pow(1 - across * across, 8);
        // The shaded area is the disc's bounding box, so its corners have to be left out. Colour
        // and depth stay untouched.
        if (disc.distance(p) < 0)
            texel.material = mix(dullMetal, brightMetal, sheen);
    });
}

/// The socket that a knob turns in, and its scale.
void drawDial(Sheet& sheet, Dial dial) {
    const double body = dial.radius * knobBodyShare;
    // For the decay dial the body is 64.8, and the long marks run from about 69.4 to 74.3, inside
    // the knob's half side of 81.
    const double markLength = 1.2 + dial.radius * 0.045, markStart = body + 2.2 + dial.radius * 0.03;
    // Shifted downwards and drawn before the socket, so that it shows mostly as a shadow below the
    // knob.
    sheet.haze(circle(dial.centre + Point{0, body * 0.16}, body * 0.9), blueDarkest, 0.8, body * 0.55);
    sheet.fill(circle(dial.centre, body + 1.2), blueDarkest);
    spinMetal(sheet, circle(dial.centre, body));

    for (int mark = 0; mark < dial.marks; ++mark) {
        // The first mark stands at -135 degrees and the last at 135. The 1.0 matters: with an
        // integer divisor each mark but the last would get the fraction 0.
        const double degrees = dialSweepDegrees * (mark / (dial.marks - 1.0) - 0.5);
        const bool major = mark % 5 == 0;
        const Shape stroke =
            line(dial.centre + polar(markStart, degrees),
                 dial.centre + polar(markStart + markLength * (major ? 1 : 0.4), degrees), major ? 1.3 : 1);
        sheet.fill(stroke, major ? mix(blue, blueLight, 0.45) : blue);
    }
}

void drawButton(Sheet& sheet, Rect box) {
    // Each fill covers most of the one before it: a dark gap 1.5 units wide, then the face, then a
    // faint outline that lies inside the face's edge.
    sheet.fill(roundedBox(box.grown(1.5), 2.5), blueDarkest);
    sheet.fill(roundedBox(box, 0), mix(blueDarker, blueDark, 0.55));
    sheet.fill(roundedBox(box.grown(-0.5), 0).outline(1), blue, 0.35);
    sheet.emboss(roundedBox(box.grown(0.5), 0), buttonDepth, 0.5);
}

void drawModeButtons(Sheet& sheet) {
    double top = 313;
    for (const char* legend : {"+12", "+6", "-12", "-6"}) {
        const Rect box = Rect::sized(74.5, top, 29, 20);
        drawButton(sheet, box);
        for (const Shape& stroke :
             letter(legend, box.centre(), {.capHeight = 7.5, .strokeWidth = 1.4, .spacing = 2.6}))
            sheet.fill(stroke, mix(blueLight, violetLighter, 0.3));
        // The buttons are 20 units high, which leaves gaps of 2.5. The tops run from 313 to 380.5.
        top += 22.5;
    }
}

} // namespace

// The order is from back to front. The sky fills the whole sheet, the plate covers it, the tray
// and wells sink into the plate, and the dials and buttons come last because they are drawn on
// those surfaces.
Sheet drawBackground() {
    Sheet sheet(editorWidth * pixelsPerUnit, editorHeight * pixelsPerUnit, pixelsPerUnit,
                {.depth = skyDepth, .material = satin, .opacity = 1});
    drawSky(sheet);
    drawPlate(sheet);
    drawTray(sheet);
    drawDampSection(sheet);
    drawScreen(sheet);
    drawMixSection(sheet);

    drawDial(sheet, decayDial);
    for (const Dial& dial : mediumDials)
        drawDial(sheet, dial);
    for (const double x : smallDialsX)
        drawDial(sheet, {{x, smallDialY}, smallDialRadius, 11});
    // The bars are 10 wide, so their centres, 670.5 and 742.5, lie exactly midway between the last
    // three small knobs.
    for (const double x : {664, 736}) // behind the gate's and the ducker's meter
        sheet.fill(roundedBox(Rect::sized(x + 1.5, 458, 10, 47), 2), mix(blueDarkest, black, 0.4));

    drawModeButtons(sheet);
    drawButton(sheet, Rect::sized(777, 75, 31, 22)); // HQ
    return sheet;
}

Sheet drawOverlay() {
    Sheet sheet(editorWidth * pixelsPerUnit, editorHeight * pixelsPerUnit, pixelsPerUnit);
    const Shape glass = roundedBox(screenBox, 9), frame = panel();
    sheet.shade(sheet.area(), [&](Point p, Texel& texel) {
        if (glass.distance(p) < 0) {
            // Grows by half a unit per unit to the right and by one per unit downwards, so the
            // sheen runs diagonally from the top left corner. It is gone 150 units down the left
            // edge.
            const double slant = (p.x - screenBox.left) * 0.5 + (p.y - screenBox.top);
            texel.colour = blueLight;
            texel.opacity = 0.035 * smoothStep(150, 0, slant);
        } else {
            // Nothing darkens within 20 units of the panel. The window's top corners are only
            // about 83 units from it, so the full 0.3 is not reached there.
            texel.opacity = 0.3 * smoothStep(20, 110, frame.distance(p));
        }
    });
    return sheet;
}

} // namespace artwork
