/*
 * Edits the character grid and records what rendering has to redo, without drawing anything
 * itself. Text passes from `print` through `putCell`, which clips it and applies the colours and
 * style of the top state, while `newline` scrolls the grid. Changes to cells, palette or options
 * only raise flags, which stay up here until rendering deals with them. The grid has no cells
 * before the first call of `size`.
 */
#include "textmode/console.h"

#include "zarvo/core/utf8.h"

#include <algorithm>
#include <cmath>

namespace textmode {

namespace {

constexpr TM_Cell blankCell{};

TM_RGBA unpack(std::uint32_t rrggbbaa) {
    return {std::uint8_t(rrggbbaa >> 24), std::uint8_t(rrggbbaa >> 16), std::uint8_t(rrggbbaa >> 8),
            std::uint8_t(rrggbbaa)};
}

// NaN compares unequal to itself, so a NaN option always counts as a change.
bool differs(float a, float b) {
    return !(a == b);
}

} // namespace

void TM_Console::size(int columns, int rows) {
    // Both counts start at -1, so a first call with 0 x 0 still counts as a change.
    if (columns != columns_ || rows != rows_) {
        columns_ = std::max(0, columns);
        rows_ = std::max(0, rows);
        const std::size_t count = std::size_t(columns_) * std::size_t(rows_);
        cells_.resize(count);
        renderedCells_.resize(count);
        redraw_.assign(count, 0);
        layoutChanged_ = true;
    }
    if (columns_ * 8 != backWidth_ || rows_ * 8 != backHeight_) {
        backWidth_ = columns_ * 8;
        backHeight_ = rows_ * 8;
        back_.resize(std::size_t(backWidth_) * std::size_t(backHeight_));
        backMask_.resize(back_.size());
        layoutChanged_ = true;
    }
    std::fill(cells_.begin(), cells_.end(), blankCell);
    top() = TM_State{};
    charsChanged_ = true;
    std::copy(cells_.begin(), cells_.end(), renderedCells_.begin());
    renderedPalette_ = palette_;
}

// Sorts the changed options by the stages they affect. The flags are merged with |=, so that a
// second call before the next render can't cancel what the first one asked for. `old` refers to
// `options_`, which is why the assignment comes last. `blinkTime` and `dirtyRectTracking` request
// no refresh.
void TM_Console::options(const TM_Options& o) {
    const TM_Options& old = options_;
    bool post = false, out = false, effects = false, glow = false;
    if (o.blendMode != old.blendMode)
        out = true;
    if (o.borderShiny != old.borderShiny || differs(o.blurAmount, old.blurAmount) ||
        differs(o.blurScale, old.blurScale) || o.blurForeground != old.blurForeground ||
        o.blurBackground != old.blurBackground)
        glow = post = out = true;
    if (o.halign != old.halign || o.valign != old.valign || o.borderColor != old.borderColor ||
        o.tonemapping != old.tonemapping || differs(o.tonemappingRatio, old.tonemappingRatio) ||
        o.lightNoise != old.lightNoise || differs(o.noiseAmount, old.noiseAmount))
        post = out = true;
    if (o.crtEmulation != old.crtEmulation)
        post = out = effects = true;
    if (o.vignetting != old.vignetting || differs(o.vignettingCenterX, old.vignettingCenterX) ||
        differs(o.vignettingCenterY, old.vignettingCenterY) ||
        differs(o.vignettingDistance, old.vignettingDistance) ||
        differs(o.vignettingOpacity, old.vignettingOpacity) || !(o.vignettingColor == old.vignettingColor))
        effects = out = true;

    if (glow) {
        if (blurResult_)
            std::fill_n(blurResult_, std::size_t(outWidth_) * std::size_t(outHeight_) * 4, 0.0f);
        glowFullRefresh_ = glowIncludesUnchanged_ = true;
        charsChanged_ = true;
    }
    postFullRefresh_ |= post;
    outFullRefresh_ |= out;
    effectsFullRefresh_ |= effects;
    options_ = o;
}

void TM_Console::palette(int p) {
    const auto& source = PALETTE_DATA[std::clamp(p, 0, paletteCount - 1)];
    for (int i = 0; i < 16; ++i)
        setPaletteEntry(i, unpack(source[i]));
}

// Indices wrap at 16, so 17 sets entry 1. Setting an equal colour costs no redraw.
void TM_Console::setPaletteEntry(int index, TM_RGBA color) {
    if (palette_[index & 15] == color)
        return;
    palette_[index & 15] = color;
    charsChanged_ = true;
}

void TM_Console::cls() {
    std::fill(cells_.begin(), cells_.end(), blankCell);
    top() = TM_State{};
    charsChanged_ = true;
}

void TM_Console::putCell(int column, int row, char32_t codePoint) {
    if (column < 0 || column >= columns_ || row < 0 || row >= rows_)
        return;
    const TM_State& state = top();
    // Background 1 and foreground 12 pack to 0x1C. The cast drops the bits of a background above
    // 15, as the mask does for the foreground.
    cell(column, row) = {codePoint, std::uint8_t(state.bg << 4 | (state.fg & 15)), state.style};
    charsChanged_ = true;
}

void TM_Console::print(std::string_view utf8) {
    while (!utf8.empty()) {
        const char32_t codePoint = zarvo::popCodePoint(utf8);
        TM_State& state = top();
        putCell(state.column, state.row, codePoint);
        // Wraps as soon as the last column is filled, so a character in the bottom right cell
        // scrolls at once. A cursor placed beyond the right edge never meets this test: it moves
        // on, and `putCell` drops the characters.
        if (++state.column == columns_)
            newline();
    }
}

void TM_Console::newline() {
    TM_State& state = top();
    state.column = 0;
    ++state.row;
    // Loops because `locate` may have put the cursor far below the grid: with 25 rows and the
    // cursor on row 26, three passes bring it to row 24. Without the test of `rows_`, an empty
    // grid would be copied from beyond its end.
    while (state.row >= rows_ && rows_ > 0) {
        std::copy(cells_.begin() + columns_, cells_.end(), cells_.begin());
        std::fill(cells_.end() - columns_, cells_.end(), blankCell);
        --state.row;
        charsChanged_ = true;
    }
}

void TM_Console::box(int x, int y, int w, int h, const std::array<char32_t, 8>& chars) {
    // Anything smaller would make corners coincide.
    if (w < 2 || h < 2)
        return;
    const int right = x + w - 1, bottom = y + h - 1;
    putCell(x, y, chars[0]);
    putCell(right, y, chars[2]);
    putCell(x, bottom, chars[5]);
    putCell(right, bottom, chars[7]);
    for (int column = x + 1; column < right; ++column) {
        putCell(column, y, chars[1]);
        putCell(column, bottom, chars[6]);
    }
    for (int row = y + 1; row < bottom; ++row) {
        putCell(x, row, chars[3]);
        putCell(right, row, chars[4]);
    }
}

void TM_Console::update(double dt) {
    const double period = options_.blinkTime * 0.001;
    const double t = blinkClock_ + std::min(period, dt);
    const bool on = t < period * 0.5;
    if (on != blinkOn_)
        charsChanged_ = true;
    blinkOn_ = on;
    // A blink time of 0 makes `fmod` return NaN. With 0.0 as its first argument `max` then yields
    // 0, so the clock recovers; it also stops a negative `dt` from taking the clock below 0.
    blinkClock_ = std::max(0.0, std::fmod(t, period));
}

void TM_Console::save() {
    // A full stack ignores the call, yet a matching `restore` still pops, so nesting must stay
    // within `maxStates`.
    if (depth_ < maxStates) {
        states_[depth_] = states_[depth_ - 1];
        ++depth_;
    }
}

void TM_Console::restore(bool keepCursor) {
    if (depth_ <= 1)
        return;
    const TM_State removed = states_[--depth_];
    if (keepCursor) {
        top().column = removed.column;
        top().row = removed.row;
    }
}

} // namespace textmode
