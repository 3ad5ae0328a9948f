#pragma once

#include "zarvo/gui/element.h"

namespace kestal {

/// An invisible element that mixes the colours under it through a 3 x 4 matrix. It never takes the mouse.
class UIChannelMixer : public zarvo::UIElement {
public:
    explicit UIChannelMixer(zarvo::UIContext& context) : UIElement(context, zarvo::flagRaw) {}

    bool enabled = true;
    float rFromR = 1, rFromG = 0, rFromB = 0;
    float gFromR = 0, gFromG = 1, gFromB = 0;
    float bFromR = 0, bFromG = 0, bFromB = 1;
    float rOffset = 0, gOffset = 0, bOffset = 0; ///< in bytes

    /// Every pixel, in place; alpha stays.
    void applyColorMatrix(zarvo::ImageRef<zarvo::RGBA> image) const;

    bool contains(int, int) const override { return false; }
    void onDrawRaw(zarvo::ImageRef<zarvo::RGBA> rawImage, std::span<const zarvo::Box> areas) override;
};

} // namespace kestal
