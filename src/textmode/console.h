#pragma once

// A text-mode console: a grid of character cells in a 16-colour palette, drawn with an 8 x 8 font and
// rendered into an RGBA8 image at a whole-number scale, with a glow on shiny characters and a CRT look.
// Rendering redraws only the cells that changed since the last render.
//
// The console has no lock: its owner serialises every call.

#include "zarvo/core/vec.h"
#include "zarvo/math/box.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace textmode {

using zarvo::Box;

struct TM_RGBA {
    std::uint8_t r, g, b, a;
    bool operator==(const TM_RGBA&) const = default;
};

inline constexpr std::uint8_t TM_shiny = 1; ///< The character glows.
inline constexpr std::uint8_t TM_bold = 2;
inline constexpr std::uint8_t TM_underline = 4;
inline constexpr std::uint8_t TM_blink = 8;

struct TM_Cell {
    char32_t codePoint = U' ';
    std::uint8_t color = 0x08; ///< background index in the high nibble, foreground in the low one
    std::uint8_t style = 0;
    bool operator==(const TM_Cell&) const = default;
};

/// What printing writes with, and where.
struct TM_State {
    std::uint8_t bg = 0, fg = 8;
    std::int32_t column = 0, row = 0;
    std::uint8_t style = 0;
};

enum TM_Color : int {
    TM_black,
    TM_red,
    TM_green,
    TM_orange,
    TM_blue,
    TM_magenta,
    TM_cyan,
    TM_lgrey,
    TM_grey,
    TM_lred,
    TM_lgreen,
    TM_yellow,
    TM_lblue,
    TM_lmagenta,
    TM_lcyan,
    TM_white,
};

struct TM_Options {
    int blendMode = 0;              ///< 0 blends over the output with the alpha, 1 copies
    int halign = 1;                 ///< 0 left, 1 centre, 2 right
    int valign = 1;                 ///< 0 top, 1 middle, 2 bottom
    bool dirtyRectTracking = false; ///< false rewrites the whole output at every render
    std::uint8_t borderColor = 0;   ///< palette index of the margins
    bool borderShiny = false;
    double blinkTime = 1200; ///< milliseconds
    float blurAmount = 1.0f;
    float blurScale = 1.0f;
    bool blurForeground = true;
    bool blurBackground = false;
    bool lightNoise = true;
    float noiseAmount = 1.0f;
    bool tonemapping = false; ///< light above 255 spills into the other channels
    float tonemappingRatio = 0.3f;
    bool crtEmulation = false;
    bool vignetting = false;
    float vignettingCenterX = 0.5f;
    float vignettingCenterY = 0.5f;
    float vignettingDistance = 1.0f; ///< relative to half the output's diagonal
    float vignettingOpacity = 0.3f;
    TM_RGBA vignettingColor{0, 0, 32, 255};
};

inline constexpr int paletteCount = 9;

/// Each colour as 0xRRGGBBAA. Entry 0 of each palette is transparent.
extern const std::array<std::array<std::uint32_t, 16>, paletteCount> PALETTE_DATA;

/// The 8 rows of a glyph, top first, bit 7 leftmost.
using Glyph = std::array<std::uint8_t, 8>;

/// The built-in font's glyph of any code point; a question mark for those it lacks.
const Glyph& glyphOf(char32_t codePoint);

/// Code page 437 as on the IBM PC, with the graphic symbols below 0x20.
extern const std::array<std::uint16_t, 256> CP437_TO_UNICODE;

class TM_Console {
public:
    TM_Console();
    TM_Console(const TM_Console&) = delete;
    TM_Console& operator=(const TM_Console&) = delete;
    ~TM_Console();

    // The grid and what is printed into it.

    /// Sets the grid's size and clears it.
    void size(int columns, int rows);
    int columns() const { return columns_; }
    int rows() const { return rows_; }

    void options(const TM_Options& options);
    const TM_Options& options() const { return options_; }

    /// Loads palette `p` (0..8) of `PALETTE_DATA`.
    void palette(int p);
    /// Sets one entry of the current palette; the scenes use it for the transparency of the background.
    void setPaletteEntry(int index, TM_RGBA color);
    TM_RGBA paletteEntry(int index) const { return palette_[index & 15]; }

    /// Blanks every cell, and resets the current state.
    void cls();
    void fg(int c) { top().fg = std::uint8_t(c); }
    void bg(int c) { top().bg = std::uint8_t(c); }
    void style(int s) { top().style = std::uint8_t(s); }
    void locate(int column, int row) { top().column = column, top().row = row; }

    /// Prints UTF-8 at the cursor, wrapping at the right edge and scrolling at the bottom.
    void print(std::string_view utf8);
    void newline();

    /// A frame of chars: the corners and edges in the order top-left, top, top-right, left, right,
    /// bottom-left, bottom, bottom-right.
    void box(int x, int y, int w, int h, const std::array<char32_t, 8>& chars);

    /// Prints markup: tags named after colours (on_ for the background) and styles, and the entities
    /// lt, gt and amp. Faulty markup ends the printing where it is.
    void cprint(std::string_view markup);

    /// Draws a gzip-compressed REXPaint image at the cursor. Bit k of `layerMask` draws layer k.
    void drawXP(std::span<const std::uint8_t> data, int layerMask = -1);

    /// Advances the blink clock by `dt` seconds, at most one period.
    void update(double dt);

    // The state stack, of at most `maxStates` entries.

    static constexpr int maxStates = 32;
    TM_State& top() { return states_[depth_ - 1]; }
    const TM_State& top() const { return states_[depth_ - 1]; }
    int stateDepth() const { return depth_; }
    /// A copy of the top state, unless the stack is full.
    void save();
    /// Back to the state below, unless it is the last; `keepCursor` carries the cursor down.
    void restore(bool keepCursor);

    const TM_Cell& cell(int column, int row) const { return cells_[row * columns_ + column]; }
    TM_Cell& cell(int column, int row) { return cells_[row * columns_ + column]; }
    /// Marks the grid changed after its cells were written directly.
    void charsWereChanged() { charsChanged_ = true; }
    bool blinkOn() const { return blinkOn_; }

    // Rendering into an RGBA8 image.

    /// The image that `render` writes. The console keeps working buffers of its size.
    void outbuf(void* pixels, int width, int height, std::ptrdiff_t pitchBytes);

    /// The part of the output that the next `render` will write, in output pixels.
    Box getUpdateRect();

    void render();

    /// The whole-number scale and the grid's place in the output; all -1 before the first layout.
    int scale() const { return layoutScale_; }
    int offsetX() const { return offsetX_; }
    int offsetY() const { return offsetY_; }

private:
    struct Inflater;

    void putCell(int column, int row, char32_t codePoint);
    void recomputeLayout();
    void computeChangedColors();
    void invalidateChars();
    void drawCharToBack(int column, int row);
    void backToPost();
    void applyBlur();
    void convertToYCbCr(Box area);
    void applyEffects();
    void effectsOver(Box area);
    void postToOut();
    void makeGaussianKernel(int taps, double sigma);
    Box cellsToPixels(Box cells) const;
    Box outputBox() const { return {0, 0, outWidth_, outHeight_}; }

    int columns_ = -1, rows_ = -1;
    zarvo::Vec<TM_Cell> cells_, renderedCells_;
    zarvo::Vec<std::uint8_t> redraw_;
    TM_Options options_;

    std::array<TM_RGBA, 16> palette_{}, renderedPalette_{};
    std::array<bool, 16> paletteChanged_{};
    TM_RGBA renderedBorder_{};

    double blinkClock_ = 0;
    bool blinkOn_ = true, blinkOnInvalidated_ = true;

    bool layoutChanged_ = true;
    bool charsChanged_ = true;
    bool postFullRefresh_ = true;
    bool outFullRefresh_ = true;
    bool glowFullRefresh_ = true;
    bool glowIncludesUnchanged_ = true;
    bool effectsFullRefresh_ = true;
    Box changedCells_, glowCells_;

    int backWidth_ = 0, backHeight_ = 0;
    zarvo::Vec<TM_RGBA> back_;
    zarvo::Vec<std::uint8_t> backMask_;

    std::uint8_t* out_ = nullptr;
    int outWidth_ = 0, outHeight_ = 0;
    std::ptrdiff_t outPitch_ = 0;

    int layoutScale_ = -1, offsetX_ = -1, offsetY_ = -1;

    zarvo::Vec<std::uint8_t> workBlock_;
    TM_RGBA* post_ = nullptr;
    std::uint16_t* emissive_ = nullptr;
    std::uint16_t* blurTemp_ = nullptr;
    float* blurResult_ = nullptr;
    TM_RGBA* effects_ = nullptr;
    std::uint8_t* ycbcr_ = nullptr;
    Box lastPostRect_, lastEmissiveRect_;
    bool postWasFull_ = true;
    zarvo::Vec<std::uint8_t> columnNoise_;
    zarvo::Vec<float> columnDistance_;

    int kernelSize_ = 0;
    std::array<float, 63> kernel_{};

    std::array<TM_State, maxStates> states_{};
    int depth_ = 1;

    zarvo::Vec<std::uint8_t> xpScratch_;
    zarvo::Owned<Inflater> inflater_; ///< made at the first image, and kept
};

} // namespace textmode
