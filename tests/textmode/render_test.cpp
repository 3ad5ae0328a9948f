#include "textmode/console.h"

#include <gtest/gtest.h>

#include <vector>

namespace textmode::test {
namespace {

/// An RGBA8 output image.
struct Output {
    Output(int w, int h) : width(w), height(h), pixels(std::size_t(w) * h) {}
    void attach(TM_Console& console) { console.outbuf(pixels.data(), width, height, width * 4); }
    TM_RGBA at(int x, int y) const { return pixels[std::size_t(y) * width + x]; }

    int width, height;
    std::vector<TM_RGBA> pixels;
};

/// Plain colours, so that a pixel shows a glyph's bit.
TM_Options plainOptions() {
    TM_Options options;
    options.blendMode = 1;
    options.blurAmount = 0;
    options.lightNoise = false;
    return options;
}

/// The look of the editor's console: glow, CRT, vignette and dirty rectangles.
TM_Options consoleLook() {
    TM_Options options;
    options.blendMode = 1;
    options.dirtyRectTracking = true;
    options.blinkTime = 1000;
    options.crtEmulation = true;
    options.vignetting = true;
    options.vignettingDistance = 1.05f;
    options.vignettingOpacity = 0.35f;
    options.vignettingColor = {0, 0, 20, 255};
    options.tonemapping = true;
    return options;
}

TEST(Layout, TakesTheLargestWholeScaleThatFitsAndPlacesTheGridByTheAlignment) {
    struct Case {
        int width, height, halign, valign;
        int scale, x, y;
    };
    for (const Case c : {Case{300, 200, 1, 1, 1, 22, 20},
                         {600, 400, 1, 1, 2, 44, 40},
                         {256, 160, 1, 1, 1, 0, 0},
                         {100, 50, 1, 1, 1, 0, 0},
                         {882, 585, 1, 1, 3, 57, 52},
                         {600, 400, 0, 2, 2, 0, 80},
                         {600, 400, 2, 0, 2, 88, 0}}) {
        TM_Console console;
        console.size(32, 20);
        TM_Options options = plainOptions();
        options.halign = c.halign, options.valign = c.valign;
        console.options(options);
        Output output(c.width, c.height);
        output.attach(console);
        EXPECT_EQ(console.scale(), -1);
        console.render();
        EXPECT_EQ(console.scale(), c.scale) << c.width << "x" << c.height;
        EXPECT_EQ(console.offsetX(), c.x) << c.width << "x" << c.height;
        EXPECT_EQ(console.offsetY(), c.y) << c.width << "x" << c.height;
    }
}

/// The bits of a glyph row as drawn: 1 where the pixel has the foreground colour.
int drawnRow(const Output& output, const TM_Console& console, int column, int row, int glyphRow, TM_RGBA fg) {
    const int s = console.scale();
    int bits = 0;
    for (int x = 0; x < 8; ++x) {
        const TM_RGBA p =
            output.at(console.offsetX() + (column * 8 + x) * s, console.offsetY() + (row * 8 + glyphRow) * s);
        bits = bits << 1 | (p == fg);
    }
    return bits;
}

TEST(Cells, DrawTheirGlyphWithTheirStyle) {
    TM_Console console;
    console.size(5, 1); // a fourth character in the last column would scroll the row away
    console.options(plainOptions());
    console.palette(0);
    Output output(80, 16);
    output.attach(console);
    console.fg(TM_white);
    console.print("#");
    console.style(TM_bold);
    console.print("#");
    console.style(TM_underline);
    console.print("#");
    console.style(TM_blink);
    console.print("#");
    console.render();
    const TM_RGBA white = console.paletteEntry(TM_white);
    EXPECT_EQ(console.scale(), 2);
    EXPECT_EQ(drawnRow(output, console, 0, 0, 0, white), 0x6C);
    EXPECT_EQ(drawnRow(output, console, 1, 0, 0, white), 0x6C | 0x36); // bold smears one pixel right
    EXPECT_EQ(drawnRow(output, console, 2, 0, 7, white), 0xFF);
    EXPECT_EQ(drawnRow(output, console, 3, 0, 0, white), 0x6C);

    TM_Options options = plainOptions();
    options.blinkTime = 1000;
    console.options(options);
    console.update(0.6);
    console.render();
    EXPECT_EQ(drawnRow(output, console, 3, 0, 0, white), 0);
    EXPECT_EQ(drawnRow(output, console, 0, 0, 0, white), 0x6C);
}

/// Prints the same things into a console, step by step.
void printStep(TM_Console& console, int step) {
    switch (step) {
    case 0:
        console.palette(8);
        console.fg(TM_yellow);
        console.print("Hello");
        console.locate(3, 4);
        console.cprint("<shiny><lcyan>glow</lcyan></shiny> and <blink>blink</blink>");
        break;
    case 1:
        console.locate(0, 10);
        console.cprint("<on_blue><white>selected</white></on_blue>");
        break;
    case 2:
        console.locate(3, 4);
        console.print("dull"); // the glow goes away
        console.locate(20, 15);
        console.cprint("<shiny><yellow>new glow</yellow></shiny>");
        break;
    case 3: console.setPaletteEntry(0, {0x0A, 0x07, 0x18, 200}); break;
    case 4: console.update(0.6); break;
    default: break;
    }
}

TEST(Rendering, AnIncrementalRenderMatchesAFullOne) {
    for (const int scale : {1, 3}) {
        const int width = 256 * scale + 30, height = 160 * scale + 17;
        TM_Console incremental;
        incremental.size(32, 20);
        incremental.options(consoleLook());
        Output steps(width, height);
        steps.attach(incremental);
        for (int step = 0; step < 5; ++step) {
            printStep(incremental, step);
            incremental.render();

            TM_Console fresh;
            fresh.size(32, 20);
            fresh.options(consoleLook());
            for (int s = 0; s <= step; ++s)
                printStep(fresh, s);
            Output whole(width, height);
            whole.attach(fresh);
            fresh.render();

            int differing = 0;
            for (std::size_t i = 0; i < whole.pixels.size(); ++i)
                differing += !(whole.pixels[i] == steps.pixels[i]);
            EXPECT_EQ(differing, 0) << "scale " << scale << ", step " << step;
        }
    }
}

TEST(Rendering, GlowsAroundShinyCharactersOnly) {
    TM_Console console;
    console.size(32, 20);
    TM_Options options = plainOptions();
    options.blurAmount = 1;
    console.options(options);
    Output output(256, 160);
    output.attach(console);
    console.palette(0);
    console.locate(10, 10);
    console.cprint("<white>dull</white>");
    console.render();
    const TM_RGBA beside = output.at(10 * 8 - 3, 10 * 8 + 4);
    console.locate(10, 10);
    console.cprint("<shiny><white>glow</white></shiny>");
    console.render();
    const TM_RGBA lit = output.at(10 * 8 - 3, 10 * 8 + 4);
    EXPECT_EQ(beside, console.paletteEntry(0));
    EXPECT_GT(lit.r, beside.r + 20);
    EXPECT_GT(lit.g, beside.g + 20);
}

TEST(UpdateRectangles, CoverTheChangedCellsGrownByTheGlow) {
    TM_Console console;
    console.size(32, 20);
    console.options(consoleLook());
    Output output(600, 400); // scale 2, grid at (44, 40), 41 taps reaching 20 pixels
    output.attach(console);
    console.palette(8);
    console.locate(5, 5);
    console.cprint("<yellow>Y</yellow>");
    const Box whole{0, 0, 600, 400};
    EXPECT_EQ(console.getUpdateRect(), whole);
    console.render();

    // Palette entry 11 is used by one cell only.
    console.setPaletteEntry(TM_yellow, {1, 2, 3, 255});
    const Box cell{44 + 5 * 16 - 20, 40 + 5 * 16 - 20, 44 + 6 * 16 + 20, 40 + 6 * 16 + 20};
    EXPECT_EQ(console.getUpdateRect(), cell);
    EXPECT_EQ(console.getUpdateRect(), cell) << "asked again before a render";
    console.render();

    console.setPaletteEntry(0, {9, 9, 9, 255}); // the margins' colour
    EXPECT_EQ(console.getUpdateRect(), whole);
    console.render();

    TM_Options untracked = consoleLook();
    untracked.dirtyRectTracking = false;
    console.options(untracked);
    EXPECT_EQ(console.getUpdateRect(), whole);
}

TEST(Blending, MixesOverTheOutputByTheAlpha) {
    TM_Console console;
    console.size(1, 1);
    TM_Options options = plainOptions();
    options.blendMode = 0;
    console.options(options);
    console.palette(0);
    console.setPaletteEntry(0, {200, 100, 0, 128});
    Output output(8, 8);
    for (TM_RGBA& p : output.pixels)
        p = {0, 0, 255, 255};
    output.attach(console);
    console.render();
    const auto mix = [](int over, int under) {
        return std::uint8_t((over * 128 + under * 127) * 32897 >> 23);
    };
    EXPECT_EQ(output.at(0, 0), (TM_RGBA{mix(200, 0), mix(100, 0), mix(0, 255), mix(128, 255)}));
}

} // namespace
} // namespace textmode::test
