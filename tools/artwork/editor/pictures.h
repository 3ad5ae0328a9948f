#pragma once

// Every picture of the editor. None has light baked in: the compositor lights them.

#include "artwork/drawing/sheet.h"

namespace artwork {

/// The editor's default size, which is the unit of the full-window pictures. They have twice the pixels.
inline constexpr int editorWidth = 882, editorHeight = 585;
inline constexpr int pixelsPerUnit = 2;

/// The share of a knob's square that its body takes; the scale marks on the panel lie in the rest.
inline constexpr double knobBodyShare = 0.8;

void drawSky(Sheet& sheet);
/// The instrument panel in front of the sky.
Sheet drawBackground();

/// The pointers are straight up.
Sheet drawLargeKnob();
Sheet drawMediumKnob();
Sheet drawSmallKnob();

Sheet drawLogo();
/// What lies over the lit picture: a sheen on the screen's glass, and darker corners.
Sheet drawOverlay();
/// What metal reflects.
Sheet drawSkybox();

} // namespace artwork
