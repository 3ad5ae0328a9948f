/*
 * Keeps colour stops in order and turns them into a table of colours on demand. Changing the stops
 * only sets a flag; the next request for the table chooses its length, fills it stop by stop and
 * clears the flag.
 */
#include "zarvo/canvas/gradient.h"

#include <algorithm>
#include <cstdlib>

#include "colors/conversions.h"

namespace zarvo {
namespace {

constexpr std::size_t shortestLookup = 32;
constexpr std::size_t longestLookup = 1024;

// Stops closer than this are a hard edge, which no length of table would smooth.
constexpr float hardEdgeWidth = 0.0005f;

int largestDifference(RGBA x, RGBA y) {
    return std::max({std::abs(x.r - y.r), std::abs(x.g - y.g), std::abs(x.b - y.b), std::abs(x.a - y.a)});
}

RGBA interpolate(RGBA from, RGBA to, float fraction) {
    const auto channel = [fraction](float a, float b) {
        return std::uint8_t(b * fraction + a * (1 - fraction) + 0.5f);
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

} // namespace

void Gradient::addStop(float position, RGBA color) {
    // Written so that NaN fails the comparison and becomes 0.
    position = position > 0 ? std::min(position, 1.0f) : 0;
    // The upper bound puts a stop after those already at its position, so the order of calls
    // decides the two sides of a hard edge.
    stops_.insert(std::ranges::upper_bound(stops_, position, {}, &Stop::position), {position, color});
    opaque_ = opaque_ && color.a == 255;
    changed_ = true;
}

void Gradient::reset() {
    stops_.clear();
    changed_ = opaque_ = true;
}

std::span<const RGBA> Gradient::getLookup() {
    if (changed_)
        initLookup();
    return lookup_;
}

std::size_t Gradient::neededLookupLength() const {
    std::size_t entries = shortestLookup;
    for (std::size_t k = 1; k < stops_.size(); ++k) {
        const float distance = stops_[k].position - stops_[k - 1].position;
        const float levels = float(largestDifference(stops_[k].color, stops_[k - 1].color));
        // Black to white over half the range asks for 255 / 0.5 = 510 entries. The test also keeps
        // a distance of zero out of the division.
        if (distance >= hardEdgeWidth)
            entries = std::max(entries, std::size_t(levels / distance));
    }
    return std::min(entries, longestLookup);
}

void Gradient::initLookup() {
    changed_ = false;
    // Filling with the last colour already settles the entries beyond the last stop.
    lookup_.assign(neededLookupLength(), stops_.empty() ? RGBA{0, 0, 0, 0} : stops_.back().color);

    std::size_t begin = 0;
    for (std::size_t k = 0; k < stops_.size(); ++k) {
        // The first stop blends with itself, which gives a flat colour before it.
        const RGBA from = stops_[k == 0 ? 0 : k - 1].color;
        const auto end = std::size_t(stops_[k].position * float(lookup_.size()));
        // With 32 entries, stops at 0.25 and 0.75 blend over entries 8 to 23. Stops that share an
        // entry leave nothing to fill, so the colour jumps there.
        for (std::size_t entry = begin; entry < end; ++entry)
            lookup_[entry] = interpolate(from, stops_[k].color, float(entry - begin) / float(end - begin));
        begin = end;
    }
}

void CanvasGradient::addColorStop(float position, const colors::Color& color) {
    const auto [r, g, b, a] = std::get<colors::RGBA8>(toColorSpace(color, colors::Colorspace::rgba8));
    addColorStop(position, RGBA{r, g, b, a});
}

} // namespace zarvo
