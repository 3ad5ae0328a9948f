#pragma once

#include "zarvo/canvas/canvas.h"
#include "zarvo/gui/element.h"
#include "zarvo/wren/describe.h"

#include <cstdint>
#include <vector>

namespace tarsin {

/// Small diamonds that drift over the whole editor, shrink and die; the louder the reverb, the more are
/// born. Drawn over the lit picture by adding light, so that the mouse goes straight through to the widgets
/// below. The field moves in fixed steps of 1/12 s.
///
/// Lengths are in pixels of the default height, 585, and scale with the height.
class UIStarfield : public zarvo::UIElement {
public:
    static constexpr int maxStars = 16384;
    static constexpr double stepSeconds = 1.0 / 12;

    explicit UIStarfield(zarvo::UIContext& context);

    float starRadius = 2; ///< half the diagonal of a newborn star
    zarvo::RGBA starColor{128, 128, 128, 255};
    float extinction = 0.95f; ///< what each step leaves of a star's size
    float speed = 100;        ///< the spread of the random speeds, pixels per second
    float xspeed = 100;       ///< the mean speed to the right
    float yspeed = 0;         ///< the mean speed downwards
    float distEffect = 1;     ///< the spread of the random distance, which divides the speed
    float distOffset = 0.5f;  ///< the nearest distance
    float yExponent = 2;      ///< shapes where across the field stars are born: 1 is evenly
    float extinctThr = 0.05f; ///< a star smaller than this dies
    float yOffset = 0;        ///< moves the row where stars are born
    float genSmooth = 5;      ///< seconds in which the birth rate goes most of the way to the reverb's

    static constexpr auto scriptProperties() {
        using zarvo::scriptProperty;
        using W = UIStarfield;
        return std::array{
            scriptProperty<&W::starRadius>("starRadius"), scriptProperty<&W::starColor>("starColor"),
            scriptProperty<&W::extinction>("extinction"), scriptProperty<&W::speed>("speed"),
            scriptProperty<&W::xspeed>("xspeed"),         scriptProperty<&W::yspeed>("yspeed"),
            scriptProperty<&W::distEffect>("distEffect"), scriptProperty<&W::distOffset>("distOffset"),
            scriptProperty<&W::yExponent>("yExponent"),   scriptProperty<&W::extinctThr>("extinctThr"),
            scriptProperty<&W::yOffset>("yOffset"),       scriptProperty<&W::genSmooth>("genSmooth"),
        };
    }

    struct Star {
        float x, y;   ///< pixels
        float vx, vy; ///< pixels per step
        float size;   ///< a share of `starRadius`
        bool dead;
    };

    /// Any value; the same seed gives the same field.
    void seed(std::uint32_t state) { rngState_ = state; }

    /// The reverb's level, as an amplitude: -74 dB and below bear no stars, -20 dB and above the most.
    void setReverbRMSLin(float level);
    int spawnTarget() const { return spawnTarget_; }

    /// Speeds are in pixels per second. Nothing happens while the field is full.
    void addStar(float x, float y, float vx, float vy, float size);

    /// One step of 1/12 s: births, motion, fading and deaths.
    void animationStep();

    const std::vector<Star>& stars() const { return stars_; }

    bool contains(int x, int y) const override;
    void reflow() override;
    void onAnimate(double dt, double time) override;
    void onDrawRaw(zarvo::ImageRef<zarvo::RGBA> rawImage, std::span<const zarvo::Box> areas) override;

private:
    float nextUniform();
    void bearStar();
    zarvo::Box fadeAndMove();

    int spawnTarget_ = 0;
    double smoothedRate_ = 0;
    std::vector<Star> stars_;
    double stepTime_ = 0;
    int widthPx_ = 0, heightPx_ = 0;
    float scale_ = 0;
    std::uint32_t rngState_ = 0;
    zarvo::Canvas canvas_;
};

} // namespace tarsin
