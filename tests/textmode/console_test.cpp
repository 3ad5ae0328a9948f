#include "textmode/console.h"
#include "textmode/drawnglyphs.h"
#include "textmode/grid.h"

#include <gtest/gtest.h>

namespace textmode::test {
namespace {

class Printing : public testing::Test {
protected:
    Printing() { console.size(4, 3); }
    TM_Console console;
};

TEST_F(Printing, WrapsAtTheRightEdgeAndScrollsBlankRowsInAtTheBottom) {
    console.fg(TM_yellow);
    console.bg(TM_blue);
    console.print("abcdefghijklmn");
    EXPECT_EQ(rowText(console, 0), "efgh");
    EXPECT_EQ(rowText(console, 1), "ijkl");
    EXPECT_EQ(rowText(console, 2), "mn  ");
    EXPECT_EQ(console.cell(0, 2).color, TM_blue << 4 | TM_yellow);
    // The row scrolled in is blank, not in the current colours.
    EXPECT_EQ(console.cell(3, 2), TM_Cell{});
    EXPECT_EQ(console.top().column, 2);
    EXPECT_EQ(console.top().row, 2);
}

TEST_F(Printing, OutsideTheGridWritesNothingButMovesTheCursor) {
    console.locate(-2, 1);
    console.print("xyz");
    EXPECT_EQ(rowText(console, 1), "z   ");
    console.locate(1, 7);
    console.print("q");
    EXPECT_EQ(console.top().column, 2);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(rowText(console, row).find('q'), std::string::npos);
}

TEST_F(Printing, StoresControlCharactersAndMarksInvalidUtf8) {
    console.print("a\nb\xC3(");
    EXPECT_EQ(rowText(console, 0), "a\nb\xEF\xBF\xBD");
    EXPECT_EQ(rowText(console, 1), "(   ");
}

TEST_F(Printing, BoxesDrawOnlyTheirFrameAndNothingBelowTwoCells) {
    const std::array<char32_t, 8> chars{U'1', U'-', U'2', U'[', U']', U'3', U'_', U'4'};
    console.box(0, 0, 1, 3, chars);
    console.box(0, 0, 4, 1, chars);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(rowText(console, row), "    ");

    console.locate(2, 2);
    console.box(0, 0, 4, 3, chars);
    EXPECT_EQ(rowText(console, 0), "1--2");
    EXPECT_EQ(rowText(console, 1), "[  ]");
    EXPECT_EQ(rowText(console, 2), "3__4");
    EXPECT_EQ(console.top().column, 2); // the cursor stays

    console.cls();
    console.box(2, 1, 2, 2, chars);
    EXPECT_EQ(rowText(console, 1), "  12");
    EXPECT_EQ(rowText(console, 2), "  34");

    console.cls();
    console.box(-1, -1, 3, 3, chars); // only what lies inside is drawn
    EXPECT_EQ(rowText(console, 0), " ]  ");
    EXPECT_EQ(rowText(console, 1), "_4  ");
}

TEST(Blinking, IsOnInTheFirstHalfOfEachPeriodAndAdvancesAtMostOnePeriod) {
    TM_Console console;
    TM_Options options;
    options.blinkTime = 1000;
    console.options(options);
    struct Step {
        double dt;
        bool on;
    };
    // The state is taken before the clock wraps, so the period's end shows one step late.
    for (const Step step : {Step{0.3, true},
                            {0.3, false},
                            {0.39, false},
                            {0.02, false},
                            {0.01, true},
                            {5.3, false},
                            {0.2, true},
                            {0.3, false}})
        EXPECT_EQ((console.update(step.dt), console.blinkOn()), step.on) << step.dt;
}

TEST(Glyphs, TheFixedOnesAreExactAndMissingOnesAreAQuestionMark) {
    EXPECT_EQ(glyphOf(U'A'), (Glyph{0x30, 0x78, 0xCC, 0xCC, 0xFC, 0xCC, 0xCC, 0x00}));
    EXPECT_EQ(glyphOf(U'#'), (Glyph{0x6C, 0x6C, 0xFE, 0x6C, 0xFE, 0x6C, 0x6C, 0x00}));
    EXPECT_EQ(glyphOf(0x2500), (Glyph{0, 0, 0, 0, 0xFF, 0, 0, 0}));
    EXPECT_EQ(glyphOf(0x2588), (Glyph{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}));
    const Glyph questionMark{0x78, 0xCC, 0x0C, 0x18, 0x30, 0x00, 0x30, 0x00};
    EXPECT_EQ(glyphOf(0x4E00), questionMark);
    EXPECT_EQ(glyphOf(0x10FFFF), questionMark);
    for (const char32_t blank : {0x00, 0x0A, 0x1F, 0x85, 0x3000})
        EXPECT_EQ(glyphOf(blank), Glyph{}) << std::hex << unsigned(blank);
}

TEST(Glyphs, EveryCharacterOfCodePage437AndOfTheScenesIsDrawn) {
    // These three lie outside the font's ranges, and show as the question mark.
    constexpr char32_t outsideTheRanges[] = {0x20A7, 0x0192, 0x207F};
    int drawn = 0;
    for (int code = 0x21; code < 256; ++code) {
        const char32_t c = CP437_TO_UNICODE[code];
        if (c == U'?' || c == 0x00A0 || std::ranges::find(outsideTheRanges, c) != std::end(outsideTheRanges))
            continue;
        EXPECT_NE(glyphOf(c), glyphs::notDefined) << "code " << code;
        EXPECT_NE(glyphOf(c), Glyph{}) << "code " << code << " is blank";
        drawn += glyphOf(c) != glyphs::notDefined;
    }
    EXPECT_EQ(drawn, 256 - 0x21 - 2 - 3);
    for (const char32_t c : {0x259B, 0x2580, 0x259C, 0x258C, 0x2590, 0x2599, 0x2584, 0x259F, 0x2500, 0x25B2,
                             0x25BC, 0x2591, 0x25A0, 0x2192, 0x2191, 0x2193, 0x23CE})
        EXPECT_NE(glyphOf(c), glyphs::notDefined) << std::hex << unsigned(c);
    // The quadrant frame's corners join its edges.
    EXPECT_EQ(glyphOf(0x259B)[0], 0xFF);
    EXPECT_EQ(glyphOf(0x259B)[7], 0xF0);
    EXPECT_EQ(glyphOf(0x259F)[7], 0xFF);
    EXPECT_EQ(glyphOf(0x259F)[0], 0x0F);
}

TEST(Palettes, LoadByteByByteWithATransparentFirstEntry) {
    TM_Console console;
    console.palette(8);
    EXPECT_EQ(console.paletteEntry(0), (TM_RGBA{0x0A, 0x07, 0x18, 0}));
    EXPECT_EQ(console.paletteEntry(11), (TM_RGBA{0xE6, 0xCD, 0x6B, 255}));
    console.palette(4);
    EXPECT_EQ(console.paletteEntry(8), (TM_RGBA{0x55, 0x55, 0x55, 255}));
}

TEST(StateStack, HoldsAtMostThirtyTwoAndNeverEmpties) {
    TM_Console console;
    console.size(8, 2);
    for (int i = 0; i < 40; ++i)
        console.save();
    EXPECT_EQ(console.stateDepth(), TM_Console::maxStates);
    for (int i = 0; i < 40; ++i)
        console.restore(false);
    EXPECT_EQ(console.stateDepth(), 1);
}

} // namespace
} // namespace textmode::test
