// The console's pictures: a night sky over a dark horizon, in the colours of the editor's console palette.
// The boot screens reveal their layers one after another (sky, stars, moon, mountains, lights, a shooting
// star); the menu screens are one layer, and leave room for the menu's text.

#include "artwork/console/rexpaint.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace artwork::console {
namespace {

constexpr int W = XPLayer::width, H = XPLayer::height;

// Entries of the console palette, which the console maps each colour to.
constexpr Rgb night{0x0A, 0x07, 0x18};
constexpr Rgb slate{0x2A, 0x2E, 0x33};
constexpr Rgb navy{0x23, 0x26, 0x3E};
constexpr Rgb violet{0x73, 0x29, 0xA2};
constexpr Rgb lavender{0xBD, 0xBB, 0xEE};
constexpr Rgb silver{0x9A, 0xA2, 0xA9};
constexpr Rgb grey{0x56, 0x5B, 0x69};
constexpr Rgb gold{0xE6, 0xCD, 0x6B};
constexpr Rgb indigo{0x3A, 0x3A, 0x85};
constexpr Rgb purple{0x9D, 0x2B, 0xE9};
constexpr Rgb white{0xEF, 0xEE, 0xF1};

// Code page 437.
constexpr std::uint8_t space = ' ', dot = 0xFA, bullet = 0xF9, star = '*', plus = '+', wave = 0xF7;
constexpr std::uint8_t lightShade = 0xB0, mediumShade = 0xB1, fullBlock = 0xDB, lowerHalf = 0xDC;
constexpr std::uint8_t upperHalf = 0xDF;

/// Where the sky meets the land, and how the sky's colour runs down to it.
struct Sky {
    int horizon;  ///< the first row of land
    int duskRows; ///< rows of blue above the horizon; the sky above them is night

    Rgb colourOf(int row) const {
        const int fromHorizon = horizon - row;
        if (row >= horizon)
            return night;
        if (fromHorizon == 1)
            return violet;
        if (fromHorizon <= duskRows / 2 + 1)
            return indigo;
        if (fromHorizon <= duskRows)
            return navy;
        return night;
    }
};

/// A fixed sequence, so that the tool draws the same pictures on every machine.
class Dice {
public:
    explicit Dice(std::uint32_t seed) : state_(seed) {}
    int below(int n) {
        state_ = state_ * 1664525u + 1013904223u;
        return int((state_ >> 16) % std::uint32_t(n));
    }

private:
    std::uint32_t state_;
};

void paintSky(XPLayer& layer, const Sky& sky) {
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y) {
            const Rgb here = sky.colourOf(y), below = sky.colourOf(y + 1);
            const bool edge =
                y + 1 < sky.horizon && !(here.r == below.r && here.g == below.g && here.b == below.b);
            // A dither at each band's lower edge softens the steps of the gradient.
            layer.at(x, y) = edge ? XPCell{(x + y) % 2 ? lightShade : mediumShade, below, here}
                                  : XPCell{space, here, here};
        }
}

/// Sets a cell over the sky, keeping the sky's colour behind it.
void put(XPLayer& layer, const Sky& sky, int x, int y, std::uint8_t code, Rgb fg) {
    if (layer.inside(x, y))
        layer.at(x, y) = {code, fg, sky.colourOf(y)};
}

/// Ends the layer on an opaque night cell. The console's colours stay those of the last cell drawn, and the
/// banner printed after the picture should stand on the night whatever layers are shown.
void endOnNight(XPLayer& layer) {
    layer.at(W - 1, H - 1) = {space, night, night};
}

bool isClear(int x, int y, bool menu) {
    if (!menu)
        return y == 14 && x >= 9;
    const bool border = x == 0 || y == 0 || x == W - 1 || y == H - 1;
    const bool textRows = y == 2 || y == 3 || y == 17 || y == 18;
    return border || textRows || (y >= 8 && y <= 13 && x >= 7);
}

void scatterStars(XPLayer& layer, const Sky& sky, std::uint32_t seed, int count, int lastRow, bool menu) {
    Dice dice(seed);
    constexpr std::uint8_t kinds[] = {dot, dot, dot, bullet, bullet, plus, star};
    constexpr Rgb tints[] = {grey, silver, lavender, white};
    for (int placed = 0, tries = 0; placed < count && tries < 1000; ++tries) {
        const int x = dice.below(W), y = dice.below(lastRow + 1);
        if (isClear(x, y, menu) || layer.at(x, y).code != space)
            continue;
        const std::uint8_t kind = kinds[dice.below(int(std::size(kinds)))];
        put(layer, sky, x, y, kind, tints[dice.below(int(std::size(tints)))]);
        ++placed;
    }
}

/// A full moon two cells high, rounded by half blocks at its sides.
void drawMoon(XPLayer& layer, const Sky& sky, int x, int y) {
    put(layer, sky, x, y, lowerHalf, gold);
    put(layer, sky, x + 1, y, fullBlock, gold);
    put(layer, sky, x + 2, y, lowerHalf, gold);
    put(layer, sky, x, y + 1, upperHalf, gold);
    put(layer, sky, x + 1, y + 1, fullBlock, gold);
    put(layer, sky, x + 2, y + 1, upperHalf, gold);
    put(layer, sky, x + 1, y - 1, dot, lavender); // a glint above it
}

/// Peaks in half cells above the horizon, from a sum of two slopes.
int ridgeHeight(int x, int phase) {
    const int a = 6 - std::abs((x + phase) % 14 - 7);
    const int b = 4 - std::abs((x + 2 * phase + 5) % 9 - 4);
    return std::max(1, std::max(a, b) + 1);
}

void drawMountains(XPLayer& layer, const Sky& sky, int phase, bool menu) {
    // Under the menu's text there is room only for low hills.
    const int tallest = menu ? 3 : 8;
    for (int x = 0; x < W; ++x) {
        const int halves = std::min(tallest, ridgeHeight(x, phase));
        for (int k = 0; k * 2 < halves; ++k) {
            const int y = sky.horizon - 1 - k;
            if (isClear(x, y, menu))
                continue;
            const bool half = k * 2 + 1 == halves;
            put(layer, sky, x, y, half ? lowerHalf : fullBlock, slate);
        }
    }
}

/// The lake's ripples below the horizon, brightest near the shore.
void drawLand(XPLayer& layer, const Sky& sky, std::uint32_t seed, bool menu) {
    Dice dice(seed);
    for (int y = sky.horizon + 1; y < H - 1; ++y)
        for (int x = 1 + dice.below(4); x < W - 1; x += 2 + dice.below(5))
            if (!isClear(x, y, menu))
                layer.at(x, y) = {wave, y == sky.horizon + 1 ? purple : indigo, night};
}

void drawShootingStar(XPLayer& layer, const Sky& sky, int x, int y) {
    constexpr std::uint8_t trail[] = {dot, dot, bullet, bullet, star};
    constexpr Rgb fade[] = {grey, grey, silver, lavender, white};
    for (int i = 0; i < 5; ++i)
        put(layer, sky, x + i, y + i / 2, trail[i], fade[i]);
}

std::vector<XPLayer> drawBootScreen(const Sky& sky, std::uint32_t seed, int moonX, int phase) {
    std::vector<XPLayer> layers(6);
    paintSky(layers[0], sky);
    scatterStars(layers[1], sky, seed, 34, sky.horizon - 3, false);
    drawMoon(layers[2], sky, moonX, 2);
    drawMountains(layers[3], sky, phase, false);
    drawLand(layers[4], sky, seed + 1, false);
    drawShootingStar(layers[5], sky, moonX < W / 2 ? 20 : 5, 3);
    for (std::size_t k = 1; k < layers.size(); ++k)
        endOnNight(layers[k]);
    return layers;
}

std::vector<XPLayer> drawMenuScreen(const Sky& sky, std::uint32_t seed, bool moon) {
    std::vector<XPLayer> layers(1);
    XPLayer& layer = layers[0];
    paintSky(layer, sky);
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y)
            if (isClear(x, y, true))
                layer.at(x, y) = {space, night, night};
    scatterStars(layer, sky, seed, 26, sky.horizon - 3, true);
    if (moon)
        drawMoon(layer, sky, 25, 5);
    drawMountains(layer, sky, int(seed % 7), true);
    drawLand(layer, sky, seed + 1, true);
    return layers;
}

} // namespace

std::vector<XPLayer> drawBootScreenA() {
    return drawBootScreen({.horizon = 14, .duskRows = 4}, 7, 4, 3);
}

std::vector<XPLayer> drawBootScreenB() {
    return drawBootScreen({.horizon = 14, .duskRows = 7}, 1997, 24, 0);
}

std::vector<XPLayer> drawMenuScreenA() {
    return drawMenuScreen({.horizon = 16, .duskRows = 2}, 11, false);
}

std::vector<XPLayer> drawMenuScreenB() {
    return drawMenuScreen({.horizon = 16, .duskRows = 2}, 42, true);
}

} // namespace artwork::console
