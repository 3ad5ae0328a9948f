// The script-facing names and types of the library's widgets are what layout scripts are written against,
// and their order fixes the indices in the generated module.

#include "kestal/gui/globalhint.h"
#include "kestal/gui/powertoggle.h"
#include "kestal/gui/pushradio.h"
#include "kestal/gui/rawvaluelabel.h"
#include "kestal/os/consolehint.h"
#include "support/scriptproperties.h"
#include "zarvo/flatwidgets/windowresizer.h"
#include "zarvo/pbrwidgets/imageknob.h"
#include "zarvo/pbrwidgets/label.h"
#include "zarvo/pbrwidgets/logo.h"
#include "zarvo/pbrwidgets/slider.h"

#include <gtest/gtest.h>

namespace zarvo {
namespace {

using support::describeScriptProperties;

// Each expected string is a widget's whole list of names and types, compared exactly, so adding,
// removing, renaming, retyping or moving a property fails. Generated code reaches a property by
// its place, counted from zero: for UILogo, defaultEmissive is 1 and emissiveOn is 2. Swapping the
// two would leave both names valid but change the numbers behind them.
TEST(ScriptExports, LibraryWidgetsOfferTheirPropertiesInTheirScriptOrder) {
    // Types matter as much as names: animationTimeConstant is a float in UILogo but a double in
    // UIPushRadio. Long lists are split into adjacent literals, which the compiler joins with
    // nothing in between, so each piece has to keep the space at its end, even where the split
    // falls between a name and its type.
    const std::pair<std::string, std::string> cases[] = {
        {describeScriptProperties<kestal::UIGlobalHint>(),
         "holdDuration double; textSizePx float; textOffsetX float; textOffsetY float; letterSpacingPx "
         "float; "
         "textColor RGBA; textColorError RGBA; showDragged bool; showHovered bool; leftAlign bool; "
         "spaceSeparator bool"},
        {describeScriptProperties<UILogo>(),
         "animationTimeConstant float; defaultEmissive ubyte; emissiveOn ubyte; emissiveOff ubyte"},
        {describeScriptProperties<UIWindowResizer>(),
         "color RGBA; colorHovered RGBA; colorDragged RGBA; colorCannotResize "
         "RGBA; failureDisplayTime float"},
        {describeScriptProperties<kestal::UIKestalConsoleHint>(),
         "color RGBA; colorBorder RGBA; colorBackground RGBA; colorHighlight RGBA"},
        {describeScriptProperties<UIImageKnob>(),
         "drawToDiffuse bool; drawToDepth bool; drawToMaterial bool; emissive ubyte; emissiveHovered ubyte; "
         "emissiveDragged ubyte; oversampleTexture float; diffuseInterpolation int; depthInterpolation int; "
         "materialInterpolation int; knobRadius float; knobDiffuse RGBA; knobMaterial RGBA; style int; "
         "numLEDs int; LEDRadiusMin float; LEDRadiusMax float; LEDDiffuseLit RGBA; LEDDiffuseUnlit RGBA; "
         "LEDMaterial RGBA; LEDDistanceFromCenter float; LEDDistanceFromCenterDragged float; LEDDepth "
         "ushort; "
         "hasTrail bool; litTrailDiffuse RGBA; unlitTrailDiffuse RGBA; trailRadiusMin float; "
         "trailRadiusMax float; trailOffsetX float; trailOffsetY float; trailMinAngle float; "
         "trailBaseAngle float; trailMaxAngle float; litTrailDiffuseAlt RGBA; hasAlternateTrail bool; "
         "animationTimeConstant float; sensivity float"},
        {describeScriptProperties<UISlider>(),
         "trailDepth ushort; unlitTrailDiffuse RGBA; litTrailDiffuse RGBA; trailWidth float; "
         "litTrailDiffuseAlt RGBA; hasAlternateTrail bool; trailBase float; handleStyle int; "
         "handleHeightRatio float; handleWidthRatio float; handleDiffuse RGBA; legacyDiffuse bool; "
         "handleDiffuseHovered RGBA; handleDiffuseDragged RGBA; handleMaterial RGBA; sensivity float; "
         "animWidthReduce float; animHeightReduce float; animationTimeConstant float"},
        {describeScriptProperties<kestal::UIRawValueLabel>(),
         "fontSizePx float; letterSpacing float; color RGBA; colorHovered RGBA; colorEdited RGBA; "
         "colorLabel RGBA; showUnit bool; spaceSep bool; sliderBehaviour bool; sensitivity float; "
         "labelBehaviour bool; holdDurationEdit float; holdDurationHover float; isPBR bool"},
        {describeScriptProperties<UILabel>(), "clickable bool"},
        {describeScriptProperties<kestal::UIPushRadio>(),
         "emissiveMouseOver ubyte; emissiveSelected ubyte; emissiveSelectedDisabled ubyte; depthOffset int; "
         "animationTimeConstant double; enableSectionOnUse bool; toggleIfTwoItems bool"},
        {describeScriptProperties<kestal::UIPowerToggle>(),
         "colorOn RGBA; colorOff RGBA; colorOnHovered RGBA; colorOffHovered RGBA"},
    };
    // Every description has been built by now, and EXPECT lets the loop go on, so one run reports
    // all the widgets that differ. A failure prints both lists but not the class, which has to be
    // recognised by its properties.
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

} // namespace
} // namespace zarvo
