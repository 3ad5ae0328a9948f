#pragma once

// The editor's built-in files, which tools/artwork draws.

#include "zarvo/pbrwidgets/pbrbackgroundgui.h"

#include <cstdint>
#include <span>

namespace tarsin::assets {

std::span<const std::uint8_t> diffuse();
std::span<const std::uint8_t> emissive();
std::span<const std::uint8_t> material();
std::span<const std::uint8_t> depth();
std::span<const std::uint8_t> skybox();
std::span<const std::uint8_t> logo();
std::span<const std::uint8_t> overlay();
std::span<const std::uint8_t> knobLarge();
std::span<const std::uint8_t> knobMedium();
std::span<const std::uint8_t> knobSmall();

/// The Wren source of module "plugin", which styles and places the widgets.
std::span<const std::uint8_t> layoutScript();

} // namespace tarsin::assets

namespace tarsin {

inline zarvo::BackgroundAssets editorBackground() {
    return {assets::diffuse(), assets::emissive(), assets::material(), assets::depth(), assets::skybox()};
}

} // namespace tarsin
