#pragma once

#include "zarvo/gui/element.h"
#include "zarvo/gui/pbrcompositor.h"

namespace kestal {

/// An invisible element that hands its light settings to the compositor each time it is painted, which is
/// before the compositor lights the frame. It draws nothing.
class UIPBRTuning : public zarvo::UIElement {
public:
    /// The compositor must outlive the element.
    UIPBRTuning(zarvo::UIContext& context, zarvo::PBRCompositor& compositor)
        : UIElement(context, zarvo::flagPBR), compositor_(compositor) {}

    float lightPower = 1;
    float light1Intensity = 1;
    zarvo::vec3 light1Color{0.168f, 0.168f, 0.168f};
    float light2Intensity = 1;
    zarvo::vec3 light2Dir{-0.5f, 1.0f, 0.23f};
    zarvo::vec3 light2Color{0.3116f, 0.3116f, 0.3936f};
    float light3Intensity = 1;
    zarvo::vec3 light3Dir{0.0f, 1.0f, 0.1f};
    zarvo::vec3 light3Color{0.12f, 0.12f, 0.12f};
    float ambient = 0.03f;
    float skybox = 0.4f;

    void onDrawPBR(zarvo::ImageRef<zarvo::RGBA> diffuseLayer, zarvo::ImageRef<zarvo::L16> depthLayer,
                   zarvo::ImageRef<zarvo::RGBA> materialLayer, std::span<const zarvo::Box> areas) override;

private:
    zarvo::PBRCompositor& compositor_;
};

} // namespace kestal
