// Rendering of the grid: cells to an 8 x 8 back buffer, upscaled into the post and emissive buffers, the
// glow blurred from the emissive buffer, the CRT look and the vignette applied, and the result written out.
// Each stage works only over what changed, in rectangles grown by the blur's reach.

#include "textmode/console.h"
#include "textmode/noise.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace textmode {
namespace {

constexpr int glyphSize = 8;
// Odd, like every size that recomputeLayout asks for, so that the smaller of the two is odd as
// well and the kernel reaches equally far to both sides. It also bounds the weights array in
// makeGaussianKernel.
constexpr int maxKernelTaps = 63;

// How wide the glow spreads, in back-buffer pixels, at blurScale 1.
constexpr double glowReachPixels = 2.5;

// Eight bytes a pixel, laid over the 16-bit emissive buffer, which applyBlur reads as four plain
// channels.
struct Emissive {
    std::uint16_t r, g, b, a;
};

// Squared and weighted by alpha, so that blurred glows add up like light.
Emissive emissiveOf(TM_RGBA c) {
    // The largest product still fits 16 bits: 255 * 255 * 255 >> 8 is 64770. An opaque 128 becomes
    // 16320, and the square root in applyBlur brings it back to about 127.7.
    return {std::uint16_t(c.r * c.r * c.a >> 8), std::uint16_t(c.g * c.g * c.a >> 8),
            std::uint16_t(c.b * c.b * c.a >> 8), std::uint16_t(c.a * c.a * c.a >> 8)};
}

// Abramowitz and Stegun, formula 7.1.26.
double erfApprox(double x) {
    // The polynomial holds for x of zero and above; erf is odd, so the sign is taken off here and
    // put back at the end.
    const double sign = x < 0 ? -1 : 1;
    x = std::fabs(x);
    const double t = 1.0 / (1.0 + 0.3275911 * x);
    const double poly =
        t * (0.254829592 + t * (-0.284496736 + t * (1.421413741 + t * (-1.453152027 + t * 1.061405429))));
    return sign * (1.0 - poly * std::exp(-x * x));
}

} // namespace

// Boxes are half open, in cells and in pixels alike. At scale 2 a cell is 16 pixels wide, so
// column 3 covers offsetX_ + 48 up to, but not including, offsetX_ + 64. Clipping matters when the
// grid is larger than the output.
Box TM_Console::cellsToPixels(Box cells) const {
    if (cells.empty() || layoutScale_ < 1)
        return {};
    const int step = glyphSize * layoutScale_;
    const Box pixels{offsetX_ + cells.x1 * step, offsetY_ + cells.y1 * step, offsetX_ + cells.x2 * step,
                     offsetY_ + cells.y2 * step};
    return pixels.intersection(outputBox());
}

// Keeps the caller's pointer without copying, so the pixels must stay valid until render has
// written them. Another address, size or pitch means the target's contents are unknown, and the
// next output covers everything. The working buffers are laid out anew only when the size changes.
void TM_Console::outbuf(void* pixels, int width, int height, std::ptrdiff_t pitchBytes) {
    const bool resized = width != outWidth_ || height != outHeight_;
    if (pixels != out_ || resized || pitchBytes != outPitch_)
        outFullRefresh_ = true;
    out_ = static_cast<std::uint8_t*>(pixels);
    outPitch_ = pitchBytes;
    if (!resized)
        return;
    outWidth_ = std::max(0, width);
    outHeight_ = std::max(0, height);
    const std::size_t count = std::size_t(outWidth_) * std::size_t(outHeight_);
    // The extra rows below the picture give convertToYCbCr room to repeat the last one, which the
    // chroma blocks of an odd height read.
    const std::size_t ycbcrBytes = std::size_t(outWidth_) * std::size_t(outHeight_ + 2) * 4;
    // One block holds all the working buffers: 8 + 8 + 16 + 4 + 4 = 40 bytes a pixel, plus the
    // YCbCr rows. Resizing may move it, so every pointer below is taken again, and a change to one
    // buffer's size must be matched in this sum.
    workBlock_.resize(count * 40 + ycbcrBytes);
    std::uint8_t* at = workBlock_.data();
    const auto take = [&](std::size_t bytes) { return std::exchange(at, at + bytes); };
    emissive_ = reinterpret_cast<std::uint16_t*>(take(count * 8));
    blurTemp_ = reinterpret_cast<std::uint16_t*>(take(count * 8));
    blurResult_ = reinterpret_cast<float*>(take(count * 16));
    post_ = reinterpret_cast<TM_RGBA*>(take(count * 4));
    effects_ = reinterpret_cast<TM_RGBA*>(take(count * 4));
    ycbcr_ = take(ycbcrBytes);
    // The glow is added to every pixel, including those no blur has reached, so it must start at
    // zero. The blur's second pass likewise reads rows of blurTemp_ that its first pass may not
    // have written yet.
    std::fill_n(blurResult_, count * 4, 0.0f);
    std::fill_n(blurTemp_, count * 4, std::uint16_t(0));
    postFullRefresh_ = glowFullRefresh_ = charsChanged_ = true;
}

void TM_Console::recomputeLayout() {
    const int gridWidth = columns_ * glyphSize, gridHeight = rows_ * glyphSize;
    if (gridWidth <= 0 || gridHeight <= 0)
        return;
    // The largest whole scale at which the grid fits. An 80 x 25 grid is 640 x 200 pixels, so an
    // output of 1300 x 450 gives scale 2 with 20 and 50 pixels free, and centring puts the grid at
    // 10, 25. An output smaller than the grid still gets scale 1 and is clipped.
    const int scale = std::max(1, std::min(outWidth_ / gridWidth, outHeight_ / gridHeight));
    const int freeWidth = std::max(0, outWidth_ - gridWidth * scale);
    const int freeHeight = std::max(0, outHeight_ - gridHeight * scale);
    const auto place = [](int align, int free) { return align == 0 ? 0 : align == 1 ? free / 2 : free; };
    const int x = place(options_.halign, freeWidth), y = place(options_.valign, freeHeight);
    if (scale == layoutScale_ && x == offsetX_ && y == offsetY_)
        return;
    layoutScale_ = scale, offsetX_ = x, offsetY_ = y;
    postFullRefresh_ = outFullRefresh_ = true;
    // The glow of the old place would stay behind.
    if (blurResult_)
        std::fill_n(blurResult_, std::size_t(outWidth_) * std::size_t(outHeight_) * 4, 0.0f);
    glowFullRefresh_ = charsChanged_ = true;

    // At blurScale 1, scale 1 gives 20.5, cut to 20 and made odd: 21 taps with a sigma of 2.5
    // pixels. Scale 2 gives 41 taps and a sigma of 5, and scale 4 would give 81 but is held at 63.
    // The kernel thus ends four sigmas from its centre tap.
    const int taps =
        std::min(maxKernelTaps, int(glyphSize * scale * options_.blurScale * glowReachPixels + 0.5) | 1);
    if (taps != kernelSize_) {
        makeGaussianKernel(taps, (taps - 1) * 0.125);
        // A new kernel changes how far the glow reaches, so the rectangle grown by the new reach
        // need not cover what the old one touched.
        effectsFullRefresh_ = true;
    }
}

// Each weight is the area under the Gaussian between two neighbouring whole numbers, taken as a
// difference of two erf values.
void TM_Console::makeGaussianKernel(int taps, double sigma) {
    kernelSize_ = taps;
    const int c0 = -(taps / 2);
    const double norm = 1.0 / (sigma * std::sqrt(2.0));
    double weights[maxKernelTaps];
    double sum = 0;
    for (int k = 0; k < taps; ++k) {
        weights[k] = 0.5 * (erfApprox((c0 + k + 1) * norm) - erfApprox((c0 + k) * norm));
        sum += weights[k];
    }
    // The tails beyond the last tap are cut off; dividing by the sum makes the weights add up to
    // 1, so an evenly lit area keeps its brightness.
    for (int k = 0; k < taps; ++k)
        kernel_[k] = float(weights[k] / sum);
}

// Compares with the palette of the last render, which render stores only after drawing, so several
// palette changes between two frames count as one.
void TM_Console::computeChangedColors() {
    for (int i = 0; i < 16; ++i)
        paletteChanged_[i] = !(palette_[i] == renderedPalette_[i]);
    const TM_RGBA border = palette_[options_.borderColor & 15];
    if (!(border == renderedBorder_)) {
        postFullRefresh_ = outFullRefresh_ = true; // the margins are outside every changed cell
        renderedBorder_ = border;
    }
}

// Decides which cells need drawing and leaves the answer in redraw_, changedCells_ and glowCells_
// for the later stages. getUpdateRect may run this before render does; the flag is then clear, and
// render goes on with the same answer.
void TM_Console::invalidateChars() {
    if (!charsChanged_)
        return;
    charsChanged_ = false;
    computeChangedColors();
    const bool blinkChanged = blinkOn_ != blinkOnInvalidated_;
    blinkOnInvalidated_ = blinkOn_;

    // These are bounding boxes: changes at columns 2 and 9 of a row give columns 2 to 10, half
    // open. The stages consult redraw_ to pass over untouched cells in between.
    Box changed, glow;
    for (int row = 0; row < rows_; ++row)
        for (int column = 0; column < columns_; ++column) {
            const std::size_t i = std::size_t(row) * columns_ + column;
            const TM_Cell& now = cells_[i];
            const TM_Cell& before = renderedCells_[i];
            // The low four bits of a cell's colour are the foreground and the high four the
            // background, so a changed palette entry redraws the cells that use it in either role.
            // A blink flip redraws only the blinking cells.
            const bool redraw = layoutChanged_ || !(now == before) || paletteChanged_[now.color & 15] ||
                                paletteChanged_[now.color >> 4] || ((now.style & TM_blink) && blinkChanged);
            redraw_[i] = redraw;
            const Box cellBox{column, row, column + 1, row + 1};
            if (redraw)
                changed = changed.expand(cellBox);
            const bool shinyNow = now.style & TM_shiny;
            // A cell that has just lost its shine counts too, or its old glow would never be
            // blurred away. On a full glow refresh the shiny cells count even when they are not
            // redrawn.
            if ((redraw && (shinyNow || (before.style & TM_shiny))) || (glowFullRefresh_ && shinyNow))
                glow = glow.expand(cellBox);
        }
    glowFullRefresh_ = false;
    changedCells_ = changed;
    glowCells_ = glow;
}

// Paints one cell into the unscaled back buffer and marks in backMask_ which pixels are
// foreground, so that backToPost can let foreground and background glow separately.
void TM_Console::drawCharToBack(int column, int row) {
    const TM_Cell& c = cell(column, row);
    const TM_RGBA foreground = palette_[c.color & 15], background = palette_[c.color >> 4];
    const Glyph& glyph = glyphOf(c.codePoint);
    for (int i = 0; i < glyphSize; ++i) {
        // The order of the steps matters: blinking comes last and so hides the underline along
        // with the glyph.
        unsigned bits = glyph[i];
        if (i == 7 && (c.style & TM_underline))
            bits = 0xFF;
        if (c.style & TM_bold)
            bits |= bits >> 1;
        if ((c.style & TM_blink) && !blinkOn_)
            bits = 0;
        const std::size_t at = std::size_t(row * glyphSize + i) * backWidth_ + column * glyphSize;
        for (int x = 0; x < glyphSize; ++x) {
            // The highest bit is the leftmost pixel.
            const bool set = bits >> (7 - x) & 1;
            back_[at + x] = set ? foreground : background;
            backMask_[at + x] = set;
        }
    }
}

// Scales back-buffer pixels up into the post buffer and writes their light into the emissive one.
// It also records, in lastPostRect_, postWasFull_ and lastEmissiveRect_, what the blur and the
// effects must rework.
void TM_Console::backToPost() {
    const int s = layoutScale_;
    const Emissive none{0, 0, 0, 0};
    const auto* emissivePixels = reinterpret_cast<Emissive*>(emissive_);
    Box cells = changedCells_;
    const bool full = postFullRefresh_;
    // A full pass paints the border colour everywhere and then all the cells over it, which leaves
    // the margins in that colour. Cells not redrawn this time are still in the back buffer from
    // earlier frames.
    if (full) {
        const TM_RGBA border = palette_[options_.borderColor & 15];
        const Emissive borderGlow = options_.borderShiny ? emissiveOf(border) : none;
        const std::size_t count = std::size_t(outWidth_) * std::size_t(outHeight_);
        std::fill_n(post_, count, border);
        std::fill_n(reinterpret_cast<Emissive*>(emissive_), count, borderGlow);
        cells = {0, 0, columns_, rows_};
    }
    for (int row = cells.y1; row < cells.y2; ++row)
        for (int column = cells.x1; column < cells.x2; ++column) {
            if (!full && !redraw_[std::size_t(row) * columns_ + column])
                continue;
            const bool shiny = cell(column, row).style & TM_shiny;
            for (int py = row * glyphSize; py < (row + 1) * glyphSize; ++py) {
                const int oy = offsetY_ + py * s;
                // Clipped by pixel, since at scale 1 the grid can be larger than the output.
                const int y1 = std::max(oy, 0), y2 = std::min(oy + s, outHeight_);
                for (int px = column * glyphSize; px < (column + 1) * glyphSize; ++px) {
                    const std::size_t b = std::size_t(py) * backWidth_ + px;
                    const TM_RGBA color = back_[b];
                    const bool glows =
                        shiny && (backMask_[b] ? options_.blurForeground : options_.blurBackground);
                    const Emissive light = glows ? emissiveOf(color) : none;
                    const int ox = offsetX_ + px * s;
                    const int x1 = std::max(ox, 0), x2 = std::min(ox + s, outWidth_);
                    for (int y = y1; y < y2; ++y) {
                        TM_RGBA* postRow = post_ + std::size_t(y) * outWidth_;
                        Emissive* lightRow =
                            const_cast<Emissive*>(emissivePixels) + std::size_t(y) * outWidth_;
                        for (int x = x1; x < x2; ++x) {
                            postRow[x] = color;
                            // Written for dark pixels as well, as zero, which wipes the light of a
                            // cell that no longer shines.
                            lightRow[x] = light;
                        }
                    }
                }
            }
        }
    lastPostRect_ = full ? outputBox() : cellsToPixels(changedCells_);
    postWasFull_ = full;
    // A shiny border puts light into the margins, outside every cell, so a full pass must then
    // blur the whole output.
    lastEmissiveRect_ = full && options_.borderShiny ? outputBox() : cellsToPixels(glowCells_);
    postFullRefresh_ = false;
}

// A Gaussian splits into two passes: rows from emissive_ into blurTemp_, then columns from there
// into blurResult_. With 21 taps that is 42 samples a pixel in place of 441.
void TM_Console::applyBlur() {
    const Box e = lastEmissiveRect_;
    if (e.empty() || kernelSize_ == 0)
        return;
    const int d = kernelSize_ / 2;
    const int w = outWidth_, h = outHeight_;
    // Light inside the rectangle reaches half a kernel beyond it, so the results there change too.
    const Box grown = e.grow(d).intersection(outputBox());

    // Only the rows whose light changed are blurred sideways. The second pass also reads rows
    // above and below them, which keep their values from earlier passes.
    for (int y = e.y1; y < e.y2; ++y) {
        const std::uint16_t* source = emissive_ + std::size_t(y) * w * 4;
        std::uint16_t* target = blurTemp_ + std::size_t(y) * w * 4;
        for (int x = grown.x1; x < grown.x2; ++x) {
            float sum[4] = {};
            // Trims the taps that would fall outside the picture. With d = 10 and x = 3 the first
            // tap is 7, which samples column 0. What is cut off counts as dark.
            const int k1 = std::max(0, d - x), k2 = std::min(kernelSize_, w - x + d);
            for (int k = k1; k < k2; ++k) {
                const std::uint16_t* p = source + std::size_t(x - d + k) * 4;
                for (int c = 0; c < 4; ++c)
                    sum[c] += kernel_[k] * p[c];
            }
            for (int c = 0; c < 4; ++c)
                target[x * 4 + c] = std::uint16_t(std::clamp(int(sum[c]), 0, 65535));
        }
    }

    for (int y = grown.y1; y < grown.y2; ++y) {
        const int k1 = std::max(0, d - y), k2 = std::min(kernelSize_, h - y + d);
        float* result = blurResult_ + std::size_t(y) * w * 4;
        for (int x = grown.x1; x < grown.x2; ++x) {
            float sum[4] = {};
            for (int k = k1; k < k2; ++k) {
                const std::uint16_t* p = blurTemp_ + (std::size_t(y - d + k) * w + x) * 4;
                for (int c = 0; c < 4; ++c)
                    sum[c] += kernel_[k] * p[c];
            }
            float noise = 1;
            // A factor around 1, so dark places stay dark. With noiseAmount 1, a noise value of
            // 254 gives 126.5 * 0.0006 + 1, about 1.076.
            if (options_.lightNoise)
                noise = (NOISE_16x16[16 * (x % 16) + (y % 16)] - 127.5f) * options_.noiseAmount * 0.0006f + 1;
            for (int c = 0; c < 4; ++c)
                result[x * 4 + c] = std::sqrt(sum[c]) * noise;
        }
    }
}

namespace {

// BT.601 back to RGB, one table per term, so that each pixel only adds.
struct ChromaTables {
    double luma[256], crToR[256], crToG[256], cbToG[256], cbToB[256];
};

// Filled on the first call and shared from then on. Luma runs from 16 to 235 and chroma is centred
// on 128, so luma[16] is 0, luma[235] is about 255 and a chroma of 128 adds nothing.
const ChromaTables& chromaTables() {
    static const ChromaTables tables = [] {
        ChromaTables t{};
        for (int v = 0; v < 256; ++v) {
            t.luma[v] = (v - 16) * 1.1643835;
            t.crToR[v] = 1.5960267857142858 * (v - 128);
            t.crToG[v] = 0.8129676472377707 * (v - 128);
            t.cbToG[v] = 0.3917622900949136 * (v - 128);
            t.cbToB[v] = 2.017232142857143 * (v - 128);
        }
        return t;
    }();
    return tables;
}

// Fractions are cut off, not rounded: 254.9 gives 254.
std::uint8_t clampByte(float v) {
    return v <= 0 ? 0 : v >= 255 ? 255 : std::uint8_t(v);
}

} // namespace

void TM_Console::convertToYCbCr(Box area) {
    const int w = outWidth_, h = outHeight_;
    // The chroma of a pixel comes from its 2 x 2 block, so whole blocks are converted.
    const Box blocks = Box{area.x1 & ~1, area.y1 & ~1, area.x2 + 1, area.y2 + 1}.intersection(outputBox());
    for (int y = blocks.y1; y < blocks.y2; ++y) {
        const TM_RGBA* source = post_ + std::size_t(y) * w;
        std::uint8_t* target = ycbcr_ + std::size_t(y) * w * 4;
        for (int x = blocks.x1; x < blocks.x2; ++x) {
            const TM_RGBA p = source[x];
            std::uint8_t* q = target + x * 4;
            // The weights are in 256ths, and 4096 is the offset of 16 before the shift. White
            // gives (220 * 255 + 4096) >> 8 = 235. The chroma weights sum to zero, so any grey
            // gets 128 in both channels.
            q[0] = std::uint8_t((66 * p.r + 129 * p.g + 25 * p.b + 4096) >> 8);
            q[1] = std::uint8_t(((-38 * p.r - 74 * p.g + 112 * p.b) >> 8) + 128);
            q[2] = std::uint8_t(((127 * p.r - 106 * p.g - 21 * p.b) >> 8) + 128);
            q[3] = p.a;
        }
    }
    // With an odd height the last row starts a block whose lower half lies below the picture: at
    // height 25, row 24 reads row 25. Repeating the last row there gives it a valid partner.
    if (blocks.y2 == h)
        std::memcpy(ycbcr_ + std::size_t(h) * w * 4, ycbcr_ + std::size_t(h - 1) * w * 4, std::size_t(w) * 4);
}

// Must follow applyBlur, whose result it mixes in. Where glow may have changed, the whole post
// rectangle grown by the blur's reach is redone.
void TM_Console::applyEffects() {
    const bool full = effectsFullRefresh_;
    effectsFullRefresh_ = false;
    if (full || postWasFull_ || !lastEmissiveRect_.empty()) {
        effectsOver(full ? outputBox() : lastPostRect_.grow(kernelSize_ / 2).intersection(outputBox()));
        return;
    }
    // Without a change of glow, a pixel's effects change only where its colour did: in the redrawn cells,
    // widened to whole 2 x 2 blocks for the chroma. Elsewhere they would come out as they are.
    for (int row = changedCells_.y1; row < changedCells_.y2; ++row)
        for (int column = changedCells_.x1; column < changedCells_.x2;) {
            if (!redraw_[std::size_t(row) * columns_ + column]) {
                ++column;
                continue;
            }
            const int first = column;
            // Neighbouring redrawn cells are joined into one run, which saves repeating the setup
            // of effectsOver for each cell.
            while (column < changedCells_.x2 && redraw_[std::size_t(row) * columns_ + column])
                ++column;
            const Box run = cellsToPixels({first, row, column, row + 1});
            // Cells are an even number of pixels wide, but the offset of a centred grid can be
            // odd: at offset 5 and scale 1, column 1 covers 13 to 21 and is widened to 12 to 22.
            effectsOver(Box{run.x1 & ~1, run.y1 & ~1, (run.x2 + 1) & ~1, (run.y2 + 1) & ~1}.intersection(
                outputBox()));
        }
}

namespace {

/// A row of the CRT look. A pixel keeps its own luma and takes the chroma of its 2 x 2 block, whose low
/// bits are noise on three rows in four; on two rows in three, one phosphor channel is lit.
struct CrtRow {
    const std::uint8_t* ycbcr;       ///< this row, four bytes a pixel
    const std::uint8_t* blockTop;    ///< the upper row of this row's blocks
    const std::uint8_t* blockBottom; ///< and the lower
    const std::uint8_t* columnNoise; ///< two values a column, for Cb and Cr
    int width;
    bool noisy, phosphor;

    // The tables are indexed by cb and cr after the noise is put in, which cannot take them out of
    // 0..255, since only the two low bits are replaced.
    void colourAt(int x, const ChromaTables& chroma, float out[4]) const {
        // Both are byte offsets: x = 7 gives 24 and 28, the pixels 6 and 7. In an odd width the
        // last column stands in for its missing neighbour.
        const int left = (x & ~1) * 4, right = std::min((x & ~1) + 1, width - 1) * 4;
        const auto blockMean = [&](int channel) {
            return (blockTop[left + channel] + blockTop[right + channel] + blockBottom[left + channel] +
                    blockBottom[right + channel] + 2) >>
                   2;
        };
        int cb = blockMean(1), cr = blockMean(2);
        if (noisy) {
            // The noise values are 0 to 3 and so fit the two cleared bits: a cb of 130 with noise
            // 3 becomes 128 | 3 = 131.
            cb = (cb & ~3) | columnNoise[2 * x];
            cr = (cr & ~3) | columnNoise[2 * x + 1];
        }
        const std::uint8_t* pixel = ycbcr + std::size_t(x) * 4;
        const double luma = chroma.luma[pixel[0]];
        int rgb[3] = {
            std::clamp(int(luma + chroma.crToR[cr]), 0, 255),
            std::clamp(int(luma - chroma.crToG[cr] - chroma.cbToG[cb]), 0, 255),
            std::clamp(int(luma + chroma.cbToB[cb]), 0, 255),
        };
        if (phosphor) {
            // Red, green and blue take turns from column to column; column 4 brightens green.
            int& lit = rgb[x % 3];
            lit = std::min(255, lit + 8);
        }
        out[0] = float(rgb[0]), out[1] = float(rgb[1]), out[2] = float(rgb[2]), out[3] = pixel[3];
    }
};

/// The last touches to a pixel: its glow added, the vignette's tint mixed in towards the edges, and
/// what passes white spilled into all three channels.
struct Finish {
    float glowAmount;
    bool vignetting;
    float tint[4];
    float reach, opacity;
    bool tonemapping;
    float spillShare;

    // The order shows in the result: the vignette tints the glow as well, and the spill is
    // measured last, on what is left above 255. Values stay unclamped until the return, or there
    // would be nothing to spill.
    TM_RGBA apply(const float base[4], const float glow[4], float distanceSquared) const {
        float d[4];
        for (int c = 0; c < 4; ++c)
            d[c] = glow[c] * glowAmount + base[c];
        if (vignetting) {
            // The tint grows in proportion to the distance and stays at full opacity from reach
            // outwards.
            const float amount = std::min(1.0f, std::sqrt(distanceSquared) / reach) * opacity;
            for (int c = 0; c < 4; ++c)
                d[c] += amount * (tint[c] - d[c]);
        }
        if (tonemapping) {
            // With a share of 0.3333, (355, 100, 50) spills about 33 into each channel and ends as
            // (255, 133, 83). Alpha takes no part.
            const float spill =
                (std::max(0.0f, d[0] - 255) + std::max(0.0f, d[1] - 255) + std::max(0.0f, d[2] - 255)) *
                spillShare;
            for (int c = 0; c < 3; ++c)
                d[c] += spill;
        }
        return {clampByte(d[0]), clampByte(d[1]), clampByte(d[2]), clampByte(d[3])};
    }
};

} // namespace

// Reworks one rectangle of effects_ from the post buffer and the blurred glow. The YCbCr
// conversion has to come first, as the CRT rows read its result.
void TM_Console::effectsOver(Box area) {
    if (area.empty())
        return;
    const int w = outWidth_, s = layoutScale_;
    const bool crt = options_.crtEmulation;
    if (crt)
        convertToYCbCr(area);
    const ChromaTables& chroma = chromaTables();

    // What depends on the column alone: the chroma noise and the vignette's distance.
    columnNoise_.resize(std::size_t(w) * 2);
    columnDistance_.resize(std::size_t(w));
    const float centreX = (w - 1) * options_.vignettingCenterX;
    const float centreY = (outHeight_ - 1) * options_.vignettingCenterY;
    for (int x = area.x1; x < area.x2; ++x) {
        // The shift leaves two bits, 0 to 3, as colourAt needs. Dividing by the scale makes the
        // noise as coarse as the glyph pixels.
        columnNoise_[2 * x] = NOISE_16x16[(x / s) % 256] >> 6;
        columnNoise_[2 * x + 1] = NOISE_16x16[((x + 128) / s) % 256] >> 6;
        columnDistance_[x] = (x - centreX) * (x - centreX);
    }
    const TM_RGBA tint = options_.vignettingColor;
    // The vignette's reach is half the output's diagonal times vignettingDistance: 640 x 480 at
    // distance 1 gives 400, which is just the way from the middle to a corner.
    const Finish finish{
        .glowAmount = options_.blurAmount,
        .vignetting = options_.vignetting,
        .tint = {float(tint.r), float(tint.g), float(tint.b), float(tint.a)},
        .reach =
            std::sqrt(float(w) * w + float(outHeight_) * outHeight_) * options_.vignettingDistance * 0.5f,
        .opacity = options_.vignettingOpacity,
        .tonemapping = options_.tonemapping,
        .spillShare = 0.3333f * options_.tonemappingRatio,
    };

    for (int y = area.y1; y < area.y2; ++y) {
        const std::size_t rowStart = std::size_t(y) * w;
        const std::uint8_t* blockTop = ycbcr_ + std::size_t(y & ~1) * w * 4;
        // The noise follows glyph pixels and the phosphor output pixels: at scale 2, rows 0 and 1
        // are free of noise and rows 2 to 7 have it, while the phosphor skips rows 0, 3, 6 and so
        // on.
        const CrtRow row{
            ycbcr_ + rowStart * 4, blockTop,  blockTop + std::size_t(w) * 4, columnNoise_.data(), w,
            (y / s) % 4 != 0,      y % 3 != 0};
        const float rowDistance = (y - centreY) * (y - centreY);
        for (int x = area.x1; x < area.x2; ++x) {
            const std::size_t i = rowStart + x;
            float base[4];
            if (crt) {
                row.colourAt(x, chroma, base);
            } else {
                const TM_RGBA p = post_[i];
                base[0] = p.r, base[1] = p.g, base[2] = p.b, base[3] = p.a;
            }
            effects_[i] = finish.apply(base, blurResult_ + i * 4, columnDistance_[x] + rowDistance);
        }
    }
}

void TM_Console::postToOut() {
    // The same rectangle that getUpdateRect reports, so a caller can prepare just that part of the
    // target. Change both together.
    Box area = cellsToPixels(changedCells_).grow(kernelSize_ / 2).intersection(outputBox());
    if (!options_.dirtyRectTracking || outFullRefresh_)
        area = outputBox();
    outFullRefresh_ = false;
    for (int y = area.y1; y < area.y2; ++y) {
        const TM_RGBA* source = effects_ + std::size_t(y) * outWidth_;
        auto* target = reinterpret_cast<TM_RGBA*>(out_ + y * outPitch_);
        // Mode 1 copies the pixels, alpha included. Other modes blend them by their own alpha over
        // what the target already holds.
        if (options_.blendMode == 1) {
            std::memcpy(target + area.x1, source + area.x1, std::size_t(area.width()) * 4);
            continue;
        }
        for (int x = area.x1; x < area.x2; ++x) {
            const TM_RGBA s = source[x], t = target[x];
            const auto mix = [a = s.a](int over, int under) {
                // Multiplying by 32897 and shifting by 23 divides by 255 without a division. At
                // alpha 128, 200 over 100 gives 38300, which becomes 150. The largest sum, 65025,
                // still fits 32 bits after the multiplication.
                return std::uint8_t(unsigned(over * a + under * (255 - a)) * 32897u >> 23);
            };
            target[x] = {mix(s.r, t.r), mix(s.g, t.g), mix(s.b, t.b), mix(s.a, t.a)};
        }
    }
}

// Tells ahead of render what it will write. It does the layout and the cell comparison itself, and
// render reuses both. The full-refresh flag is asked again after each step, because a moved grid
// or a changed border colour sets it.
Box TM_Console::getUpdateRect() {
    if (outFullRefresh_ || !options_.dirtyRectTracking)
        return outputBox();
    recomputeLayout();
    if (outFullRefresh_)
        return outputBox();
    invalidateChars();
    if (outFullRefresh_)
        return outputBox();
    if (changedCells_.empty())
        return {};
    return cellsToPixels(changedCells_).grow(kernelSize_ / 2).intersection(outputBox());
}

void TM_Console::render() {
    if (!out_ || outWidth_ <= 0 || outHeight_ <= 0 || columns_ <= 0 || rows_ <= 0)
        return;
    // Comes before the comparison of cells, as a new layout sets the flags that invalidateChars
    // reads.
    recomputeLayout();
    invalidateChars();

    for (int row = changedCells_.y1; row < changedCells_.y2; ++row)
        for (int column = changedCells_.x1; column < changedCells_.x2; ++column)
            if (redraw_[std::size_t(row) * columns_ + column])
                drawCharToBack(column, row);
    // Cleared here and not in invalidateChars, once the cells have really been drawn.
    layoutChanged_ = false;
    // From here on the comparison is against what was just drawn; copied any earlier, a change
    // would go unnoticed.
    std::copy(cells_.begin(), cells_.end(), renderedCells_.begin());

    backToPost();
    renderedPalette_ = palette_;
    paletteChanged_ = {};

    // Each stage reads what the one before it left: the blur its light, the effects the glow and
    // the post buffer, and the output the finished pixels.
    applyBlur();
    applyEffects();
    postToOut();
}

} // namespace textmode
