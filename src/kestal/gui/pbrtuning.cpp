/*
 * Multiplies each light colour, the ambient light and the skybox amount by one common power, and
 * brings the two light directions to unit length.
 */
#include "kestal/gui/pbrtuning.h"

namespace kestal {

using namespace zarvo;

namespace {

constexpr float powerScale = 1.4f;

} // namespace

void UIPBRTuning::onDrawPBR(ImageRef<RGBA>, ImageRef<L16>, ImageRef<RGBA>, std::span<const Box>) {
    // At lightPower 1, an ambient of 0.03 arrives as 0.042.
    const float power = powerScale * lightPower;
    compositor_.light1Color(light1Color * (power * light1Intensity));
    compositor_.light2Dir(normalized(light2Dir));
    compositor_.light2Color(light2Color * (power * light2Intensity));
    compositor_.light3Dir(normalized(light3Dir));
    compositor_.light3Color(light3Color * (power * light3Intensity));
    compositor_.ambientLight(ambient * power);
    compositor_.skyboxAmount(skybox * power);
}

} // namespace kestal
