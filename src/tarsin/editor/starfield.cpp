/*
 * Turns the reverb's level into a field of drifting, shrinking diamonds. The level sets a target
 * number of births per step; `animationStep` eases towards it, bears stars, moves and fades them,
 * marks their area for repainting and drops the dead. Frame time is cut into fixed steps, so
 * velocities are stored per step. `reflow` supplies the size and scale that births, motion and
 * drawing depend on.
 */
#include "tarsin/editor/starfield.h"

#include "zarvo/core/math.h"
#include "zarvo/widgets/painting.h"

#include <algorithm>
#include <cmath>

namespace tarsin {

using namespace zarvo;

namespace {

constexpr float defaultHeight = 585;
constexpr double catchUpSeconds = 0.5; ///< of a late frame, so that a stalled window brings no burst of work

constexpr float silentDb = -74, loudDb = -20;

} // namespace

UIStarfield::UIStarfield(UIContext& context) : UIElement(context, flagRaw | flagAnimated) {
    stars_.reserve(maxStars);
}

bool UIStarfield::contains(int, int) const {
    return false;
}

void UIStarfield::setReverbRMSLin(float level) {
    // This is 20 log10 of the level. Zero gives minus infinity, which the clamp raises to -74 dB;
    // a negative level gives NaN, which has to be caught before the clamp.
    const float decibels = 8.685889f * std::log(level);
    const float loudness = std::isnan(decibels) ? silentDb : std::clamp(decibels, silentDb, loudDb);
    // Runs from 0 at -74 dB to 1 at -20 dB, so births grow exponentially: int(0.5) = 0 per step at
    // the bottom, int(11.3) = 11 at -47 dB, about 256 at the top.
    const float exponent = (loudness - loudDb) / (loudDb - silentDb) + 1;
    spawnTarget_ = int(0.5f * std::exp(std::log(512.0f) * exponent));
}

void UIStarfield::addStar(float x, float y, float vx, float vy, float size) {
    if (stars_.size() < maxStars)
        stars_.push_back({x, y, float(vx * stepSeconds), float(vy * stepSeconds), size, false});
}

float UIStarfield::nextUniform() {
    rngState_ = rngState_ * 1664525u + 1013904223u;
    return float(rngState_) * 2.32831e-10f;
}

void UIStarfield::bearStar() {
    std::array<float, 12> u;
    // Drawing the whole set first fixes the sequence; calls inside the arguments of `addStar`
    // would run in an unspecified order.
    for (float& uniform : u)
        uniform = nextUniform();
    // Nearer stars move faster. The first two numbers are drawn for nothing.
    const float distance = distEffect * u[2] + distOffset;
    const auto speedOf = [&](float a, float b, float c, float mean) {
        return (((a + b + c) / 3 - 0.5f) * speed + mean) / distance;
    };
    const float r = starRadius * scale_;
    // With the exponent 2, a draw of 0.5 lands at a quarter of the width. Without an offset and at
    // scale 1, y lies between -6 and -12, above the top edge.
    addStar(float(widthPx_) * std::pow(u[9], yExponent),
            yOffset * scale_ + (u[10] + 1) * (-1.5f * r / distOffset), speedOf(u[3], u[4], u[5], xspeed),
            speedOf(u[6], u[7], u[8], yspeed), 0.2f + 0.8f * u[11]);
}

/// Answers the area to repaint, which also holds the stars that die here.
Box UIStarfield::fadeAndMove() {
    const float r = starRadius * scale_, margin = r / distOffset;
    const Box bounds{0, 0, width(), height()};
    Box dirty{};
    for (Star& star : stars_) {
        star.x += star.vx;
        star.y += star.vy;
        star.size *= extinction;
        // A star is tested against the edge it moves towards, so one born beyond the opposite edge
        // can still drift in.
        const bool leftSideways = star.vx < 0 ? star.x < -margin : star.x > float(widthPx_) + margin;
        const bool leftUpOrDown = star.vy < 0 ? star.y < -margin : star.y > float(heightPx_) + margin;
        star.dead = leftSideways || leftUpOrDown || star.size < extinctThr;

        const Box box{truncateToInt(star.x - r), truncateToInt(star.y - r), truncateToInt(star.x + r + 1),
                      truncateToInt(star.y + r + 1)};
        dirty = dirty.expand(box.intersection(bounds));
    }
    return dirty;
}

void UIStarfield::animationStep() {
    // A smoothing that is no number, or negative, follows the reverb at once, or not at all.
    const double kept = clamp01(std::exp(-1 / (double(genSmooth) * 12)));
    // At 5 s a step closes about 1.7 % of the gap.
    smoothedRate_ += (spawnTarget_ - smoothedRate_) * (1 - kept);
    for (int births = int(smoothedRate_); births > 0; --births)
        bearStar();

    const Box dirty = fadeAndMove();
    std::erase_if(stars_, [](const Star& star) { return star.dead; });
    if (!dirty.empty())
        setDirty(dirty);
}

void UIStarfield::reflow() {
    const int w = width(), h = height();
    if (widthPx_ > 0 && heightPx_ > 0) {
        const float sx = float(w) / float(widthPx_), sy = float(h) / float(heightPx_);
        for (Star& star : stars_) {
            // Velocities scale along with positions, so a star crosses the resized window in the
            // same time.
            star.x *= sx;
            star.vx *= sx;
            star.y *= sy;
            star.vy *= sy;
        }
    }
    widthPx_ = w;
    heightPx_ = h;
    scale_ = float(h) / defaultHeight;
}

void UIStarfield::onAnimate(double dt, double) {
    stepTime_ += std::min(dt, catchUpSeconds);
    while (stepTime_ > stepSeconds) {
        stepTime_ -= stepSeconds;
        animationStep();
    }
}

void UIStarfield::onDrawRaw(ImageRef<RGBA> rawImage, std::span<const Box> areas) {
    const float r = starRadius * scale_;
    for (const Box area : areas) {
        canvas_.initialize(rawImage, area);
        canvas_.fillStyle(starColor);
        canvas_.globalCompositeOperation(CompositeOperation::add);
        // Most areas are small ones that other widgets repaint, and most stars lie outside them.
        const float left = float(area.x1), top = float(area.y1), right = float(area.x2),
                    bottom = float(area.y2);
        canvas_.beginPath();
        for (const Star& star : stars_) {
            const float h = r * star.size;
            if (star.x + h < left || star.x - h > right || star.y + h < top || star.y - h > bottom)
                continue;
            canvas_.polygon(
                {{star.x - h, star.y}, {star.x, star.y + h}, {star.x + h, star.y}, {star.x, star.y - h}});
        }
        canvas_.fill();
    }
}

} // namespace tarsin
