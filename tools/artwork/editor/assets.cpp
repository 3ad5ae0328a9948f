/*
 * Lists the editor's artwork as file paths, each with a function that draws and encodes the
 * picture. Making the list draws nothing; the work is done when a function is called. The helpers
 * choose the pixel type and the channels to lay side by side, while the console screens go through
 * their own drawing and encoding.
 */
#include "artwork/assets.h"

#include "artwork/console/rexpaint.h"
#include "artwork/editor/pictures.h"

namespace artwork {
namespace {

using vexim::PixelType;

EncodedFile encodeMap(PixelType type, const Sheet::Channels& channels) {
    // Drawn on the first call and then shared by the four background maps, which therefore match
    // pixel for pixel.
    static const Sheet background = drawBackground();
    return encodeQOIX(background.toImage(type, {channels}));
}

// With 8 bits the strip would be taken for the older layout of five panels.
EncodedFile encodeKnob(const Sheet& knob) {
    // The panels stand from left to right in this order, so the 300-pixel knob gives an image of
    // 900 by 300.
    return encodeQOIX(knob.toImage(PixelType::RGBA16, {colourChannels, depthChannels, materialChannels}));
}

EncodedFile encodeLogo() {
    vexim::Image logo = drawLogo().toImage(PixelType::RGBA8, {colourChannels});
    // toImage stores colour and opacity independently of each other, so asking it for RGBAP8
    // directly would store these same samples unconverted.
    logo.convertTo(PixelType::RGBAP8);
    return encodeQOIX(logo);
}

EncodedFile encodeSkybox() {
    // Reflections are blurred, so a gradient needs next to nothing.
    return encodeVXW(drawSkybox().toImage(PixelType::RGB8, {colourChannels}), {.maxBytes = 16000});
}

} // namespace

std::vector<Asset> editorAssets() {
    return {
        {"images/diffuse.qoix", [] { return encodeMap(PixelType::RGBA8, colourChannels); }},
        {"images/emissive.qoix", [] { return encodeMap(PixelType::RGBA8, emissiveChannels); }},
        {"images/material.qoix", [] { return encodeMap(PixelType::RGB8, materialChannels); }},
        {"images/depth.qoix", [] { return encodeMap(PixelType::L16, depthChannels); }},
        {"images/skybox.vxw", encodeSkybox},
        {"images/logo.qoix", encodeLogo},
        {"images/overlay.qoix",
         [] { return encodeQOIX(drawOverlay().toImage(PixelType::RGBA8, {colourChannels})); }},
        {"images/knob-large.qoix", [] { return encodeKnob(drawLargeKnob()); }},
        {"images/knob-medium.qoix", [] { return encodeKnob(drawMediumKnob()); }},
        {"images/knob-small.qoix", [] { return encodeKnob(drawSmallKnob()); }},
        {"console/boot-a.xp", [] { return console::encodeXP(console::drawBootScreenA()); }},
        {"console/boot-b.xp", [] { return console::encodeXP(console::drawBootScreenB()); }},
        {"console/menu-a.xp", [] { return console::encodeXP(console::drawMenuScreenA()); }},
        {"console/menu-b.xp", [] { return console::encodeXP(console::drawMenuScreenB()); }},
    };
}

} // namespace artwork
