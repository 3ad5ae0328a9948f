#include "zarvo/pbrwidgets/vectorknob.h"

#include "zarvo/graphics/draw.h"
#include "zarvo/widgets/discs.h"
#include "zarvo/widgets/painting.h"

#include <cmath>
#include <numbers>

namespace zarvo {
namespace {

constexpr float pi = std::numbers::pi_v<float>;
constexpr float pressedDepth = 45000;
constexpr float LEDSolidShare = 0.714f; ///< of an LED's radius, where its material starts to fade

/// Soft discs in the depth layer, each area cropped and the centre moved with it.
void softDisc(ImageRef<L16> depthLayer, std::span<const Box> areas, float x, float y, float rMin, float rMax,
              std::uint16_t depth, float curvature = 1) {
    for (const Box area : areas)
        aaSoftDisc(depthLayer.crop(area.intersection(depthLayer.bounds())), x - float(area.x1),
                   y - float(area.y1), rMin, rMax, {depth}, 1, curvature);
}

RGBA mix(RGBA from, RGBA to, float amount) {
    const auto channel = [amount](std::uint8_t a, std::uint8_t b) {
        return saturateByte(truncateToInt(float(a) * (1 - amount) + float(b) * amount));
    };
    return {channel(from.r, to.r), channel(from.g, to.g), channel(from.b, to.b), channel(from.a, to.a)};
}

} // namespace

void UIVectorKnob::drawKnob(ImageRef<RGBA> diffuseLayer, ImageRef<L16> depthLayer,
                            ImageRef<RGBA> materialLayer, std::span<const Box> areas) {
    const KnobDisc shape = disc();
    const float r = shape.radius * knobRadius;
    const std::uint8_t emissive = isDragged()     ? faceEmissiveDragged
                                  : highlighted() ? faceEmissiveHovered
                                                  : faceEmissive;

    drawBody(depthLayer, areas, r);
    blendDisc(diffuseLayer, areas, {shape.x, shape.y, r - 1, r},
              {knobDiffuse.r, knobDiffuse.g, knobDiffuse.b, emissive});
    blendDisc(materialLayer, areas, {shape.x, shape.y, r - 5, r}, knobMaterial);
    drawLEDs(diffuseLayer, depthLayer, materialLayer, areas, r);
}

void UIVectorKnob::drawBody(ImageRef<L16> depthLayer, std::span<const Box> areas, float r) const {
    const KnobDisc shape = disc();
    const float a = animation();
    const auto pressed = std::uint16_t(roundToInt((1 - a) * 65535 + a * pressedDepth));
    switch (style) {
    case 0: // a flat rim round a dished centre
        softDisc(depthLayer, areas, shape.x, shape.y, std::max(0.0f, 3 * r / 5), r, 65535);
        softDisc(depthLayer, areas, shape.x, shape.y, 0, 3 * r / 5, 38400);
        break;
    case 1: softDisc(depthLayer, areas, shape.x, shape.y, r - 5, r, pressed); break; // a flat top
    case 2: softDisc(depthLayer, areas, shape.x, shape.y, 0, r, pressed); break;     // a dome
    case 3: softDisc(depthLayer, areas, shape.x, shape.y, 2, r, pressed, 1.2f); break;
    default: break;
    }
}

// The first LED sits at the value, a quarter turn on; the others follow round the ring, smallest opposite it.
void UIVectorKnob::drawLEDs(ImageRef<RGBA> diffuseLayer, ImageRef<L16> depthLayer,
                            ImageRef<RGBA> materialLayer, std::span<const Box> areas, float r) const {
    const KnobDisc shape = disc();
    const float a = animation();
    const float distance = LEDDistanceFromCenter * (1 - a) + LEDDistanceFromCenterDragged * a;
    const RGBA color = mix(LEDDiffuseUnlit, LEDDiffuseLit, a);
    for (int i = 0; i < numLEDs; ++i) {
        const double offset = std::numbers::pi * 2 * i / numLEDs;
        const auto angle = float(double(getValueAngle()) + std::numbers::pi / 2 + offset);
        const float t = float(2 * std::abs(offset - std::numbers::pi) / std::numbers::pi - 1);
        const float rho = std::max(0.0f, LEDRadiusMin * (1 - t) + LEDRadiusMax * t) * r;
        const float x = shape.x + std::sin(angle) * r * distance,
                    y = shape.y - std::cos(angle) * r * distance;
        softDisc(depthLayer, areas, x, y, 0, rho, LEDDepth);
        blendDisc(diffuseLayer, areas, {x, y, 0, rho}, color);
        blendDisc(materialLayer, areas, {x, y, LEDSolidShare * rho, rho}, LEDMaterial);
    }
}

} // namespace zarvo
