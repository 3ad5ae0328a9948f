// The widgets as the layout script sees them, and as the script built into the library leaves them.

#include "kestal/gui/globalhint.h"
#include "kestal/gui/powertoggle.h"
#include "kestal/gui/pushradio.h"
#include "kestal/gui/rawvaluelabel.h"
#include "kestal/os/consolehint.h"
#include "support/scriptproperties.h"
#include "tarsin/editor/buttonswitch.h"
#include "tarsin/editor/dampwidget.h"
#include "tarsin/editor/levelmeter.h"
#include "tarsin/editor/posteq.h"
#include "tarsin/editor/spectrumview.h"
#include "tarsin/editor/starfield.h"
#include "tarsin/editor/tarsingui.h"
#include "tarsin/engine/client.h"
#include "zarvo/flatwidgets/windowresizer.h"
#include "zarvo/pbrwidgets/imageknob.h"
#include "zarvo/pbrwidgets/logo.h"
#include "zarvo/pbrwidgets/slider.h"

#include <gtest/gtest.h>

namespace tarsin::test {
namespace {

// The description lists names and types in order, so adding, renaming, retyping or moving a
// property in one of these six classes changes its string and fails here.
TEST(ProductWidgets, OfferTheirPropertiesInTheirScriptOrder) {
    using support::describeScriptProperties;
    // The pairs hold the actual text first and the expected text second. Neighbouring literals
    // join into one string before the comparison, so it does not matter where a line is broken,
    // but the blank after a "; " does: it has to stay on one side of the break.
    const std::pair<std::string, std::string> cases[] = {
        {describeScriptProperties<UILevelMeter>(),
         "maxdB float; mindB float; GRmaxdB float; GRmindB float; colorPeak RGBA; colorRMS RGBA; colorGR "
         "RGBA; "
         "colorThr RGBA; colorThr2 RGBA; thrSize float; marginHorz float"},
        {describeScriptProperties<UIFFTView>(),
         "colorSpectrumPeaks RGBA; colorSpectrumRMS_top RGBA; colorSpectrumRMS_mid RGBA; "
         "colorSpectrumRMS_bot RGBA; rmsDecayTime float; peakDecayTime float; dataValidity float; "
         "minimumAnimationDelta float; minDB float; maxDB float; globalComp int; drawRMS bool; drawPeaks "
         "bool"},
        {describeScriptProperties<UIPostEQ>(),
         "margin float; blurLength float; strokeWidth float; pointRadius float; point RGBA; pointCenter "
         "RGBA; "
         "pointHovered RGBA; pointDragged RGBA; lineLow RGBA; lineHigh RGBA; lineAll RGBA; lineAllDragged "
         "RGBA; "
         "loGradient0 RGBA; loGradient1 RGBA; hiGradient0 RGBA; hiGradient1 RGBA; gradientAdjust float; "
         "marginArrow float; arrowDeep float; arrowWidth float; arrowColor RGBA; arrowBack float; "
         "sensitivity float; curveExtent float; controlPointX float; curveWidth float; curveWidthAll float; "
         "diagonalCurveWidth float"},
        {describeScriptProperties<TarsinDampWidget>(),
         "handleDiffuse RGBA; handleDiffuseHovered RGBA; handleDiffuseDragged RGBA; handleMaterial RGBA; "
         "handleDepth ushort; handleDepth2 ushort; trailDiffuse RGBA; trailDepth ushort; holeDiffuse RGBA; "
         "holeDiffuseResonate RGBA; marginAmt float; sensitivity float"},
        {describeScriptProperties<UIStarfield>(),
         "starRadius float; starColor RGBA; extinction float; speed float; xspeed float; yspeed float; "
         "distEffect float; distOffset float; yExponent float; extinctThr float; yOffset float; "
         "genSmooth float"},
        {describeScriptProperties<UIButtonSwitch>(),
         "diffuseOn RGBA; diffuseOff RGBA; depthOn ushort; depthOff ushort; emissiveOn ubyte; "
         "emissiveOff ubyte; emissiveOver ubyte"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run shows all the classes whose lists
    // have changed. The message carries no class name; the property names in the two strings tell
    // which widget it is.
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

// The style text serves twice: it tells describeScriptValues which properties to read, and it is
// the result expected back. The text covers the properties it names, in the order it names them,
// so a property left out of it goes unchecked.
template <class Widget>
void expectStyle(TarsinGUI& editor, std::initializer_list<std::string_view> ids, std::string_view style) {
    for (const std::string_view id : ids) {
        // The cast also gives null for an element of another class, so a widget with the right id
        // but the wrong type fails just like a missing one.
        auto* widget = dynamic_cast<Widget*>(editor.getElementById(id));
        // ASSERT_NE returns from this function, not from the test that called it: the ids left in
        // this call are skipped, while later expectStyle calls still run. It also keeps the next
        // line from dereferencing null.
        ASSERT_NE(widget, nullptr) << id;
        EXPECT_EQ(support::describeScriptValues(*widget, style), style) << id;
    }
}

// The values that the widgets end with once the layout script built into the library has run, so that a
// slip in the script shows here. Colours are (r, g, b, a).
TEST(LayoutScript, StylesEveryWidgetAsDesigned) {
    // The client is declared before the editor because the editor is built on it; locals are
    // destroyed in reverse order, so the client outlives the editor.
    TarsinClient client;
    // The script runs while the editor is being constructed, so the capture has to start before
    // that line. GoogleTest allows one capture of stdout at a time, so it must be closed before
    // another begins.
    testing::internal::CaptureStdout();
    TarsinGUI editor(client);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << "the script reports no error";

    // Numbers are compared as text. A ratio such as 0.230769 is written with six significant
    // digits, so a change too small to reach the sixth digit would pass unnoticed.
    expectStyle<zarvo::UISlider>(
        editor, {"sliderDry", "sliderEarly", "sliderLate", "sliderOut"},
        "trailDepth 15728; unlitTrailDiffuse (13, 10, 30, 0); litTrailDiffuse (101, 102, 142, 0); "
        "trailWidth 0.33; handleStyle 2; handleHeightRatio 0.230769; handleWidthRatio 1; legacyDiffuse "
        "false; "
        "handleDiffuse (200, 209, 243, 32); handleDiffuseHovered (200, 209, 243, 90); "
        "handleDiffuseDragged (200, 209, 243, 170); handleMaterial (125, 52, 100, 255); sensivity 0.2; "
        "animWidthReduce 0; animHeightReduce 0; animationTimeConstant 120");
    // A std::string rather than a literal, so that + can append the part that differs between the
    // two knob groups. The joined temporary lives until the call ends, which keeps the string_view
    // parameter valid.
    const std::string knob = "diffuseInterpolation 1; depthInterpolation 1; materialInterpolation 1; "
                             "oversampleTexture 1; hasTrail false; drawToDiffuse true; drawToDepth true; "
                             "drawToMaterial false; ";
    expectStyle<zarvo::UIImageKnob>(editor,
                                    {"knobDecay", "knobShimmer", "knobSize", "knobPredelay", "knobAmount"},
                                    knob + "emissive 32; emissiveHovered 76; emissiveDragged 104");
    // These eight knobs go from emissive 0 at rest to 255 when dragged, while the five above stay
    // between 32 and 104, so a knob styled as a member of the other group fails.
    expectStyle<zarvo::UIImageKnob>(editor,
                                    {"knobWidth", "knobVintage", "knobModFreq", "knobModAmt", "knobDiffuse",
                                     "knobDrive", "knobGate", "knobDuck"},
                                    knob + "emissive 0; emissiveHovered 128; emissiveDragged 255");
    // All twelve script properties of the class are named here, in an order that differs from its
    // property list: handleDepth2 comes before handleDepth.
    expectStyle<TarsinDampWidget>(
        editor, {"dampWidget"},
        "handleDiffuse (200, 209, 243, 32); handleDiffuseHovered (200, 209, 243, 90); "
        "handleDiffuseDragged (200, 209, 243, 170); handleMaterial (125, 52, 100, 255); handleDepth2 65000; "
        "handleDepth 42000; trailDiffuse (101, 102, 142, 0); trailDepth 20000; holeDiffuse (13, 10, 30, 0); "
        "holeDiffuseResonate (255, 17, 108, 0); marginAmt 0.18; sensitivity 0.2");
    expectStyle<kestal::UIPushRadio>(
        editor, {"shimmerMode"},
        "emissiveMouseOver 210; emissiveSelected 210; animationTimeConstant 100; toggleIfTwoItems true");
    expectStyle<zarvo::UIWindowResizer>(
        editor, {"resizer"},
        "color (76, 73, 110, 255); colorHovered (189, 187, 238, 255); "
        "colorDragged (239, 238, 241, 255); colorCannotResize (255, 17, 108, 255)");
    expectStyle<zarvo::UILogo>(editor, {"logo"}, "emissiveOn 60");
    expectStyle<kestal::UIKestalConsoleHint>(
        editor, {"_consoleHint"},
        "color (189, 187, 238, 255); colorBorder (76, 73, 110, 255); colorHighlight (230, 205, 107, 255); "
        "colorBackground (35, 31, 64, 255)");

    // Shared by all the value label checks below, which differ in the unit flag and the colours.
    const std::string held = "holdDurationEdit 1; holdDurationHover 0; ";
    // Here and in the next two groups colorHovered and colorEdited repeat color, so the text keeps
    // its colour under the mouse and while it is edited.
    expectStyle<kestal::UIRawValueLabel>(
        editor,
        {"labelDamp0", "labelDamp1", "labelDamp2", "labelDamp3", "labelDamp4", "labelDamp5", "labelDamp6",
         "labelDamp7", "labelDry", "labelEarly", "labelLate", "labelOut"},
        held + "showUnit false; colorLabel (101, 102, 142, 0); color (239, 238, 241, 160); "
               "colorHovered (239, 238, 241, 160); colorEdited (239, 238, 241, 160); isPBR true");
    expectStyle<kestal::UIRawValueLabel>(
        editor, {"labelShimmer", "labelSize", "labelDecay", "labelPredelay", "labelAmount"},
        held + "showUnit true; colorLabel (200, 209, 243, 32); color (239, 238, 241, 160); "
               "colorHovered (239, 238, 241, 160); colorEdited (239, 238, 241, 160); isPBR true");
    expectStyle<kestal::UIRawValueLabel>(
        editor,
        {"labelWidth", "labelVintage", "labelModFreq", "labelModAmt", "labelDiffuse", "labelDrive",
         "labelGate", "labelDuck"},
        held + "showUnit true; colorLabel (101, 102, 142, 0); color (200, 209, 243, 160); "
               "colorHovered (200, 209, 243, 160); colorEdited (200, 209, 243, 160); isPBR true");
    // The three text colours are not named for this label, so the test does not pin them down; of
    // its colours just colorLabel is checked.
    expectStyle<kestal::UIRawValueLabel>(editor, {"labelTiming"},
                                         held + "showUnit true; colorLabel (101, 102, 142, 0); isPBR true");
    expectStyle<kestal::UIGlobalHint>(editor, {"globalHint"},
                                      "textColor (189, 187, 238, 255); textColorError (255, 17, 108, 255); "
                                      "holdDuration 4; leftAlign true; spaceSeparator true");

    // blurLength and diagonalCurveWidth, which the class also offers to the script, are left out
    // and so not checked.
    expectStyle<UIPostEQ>(
        editor, {"postEQ"},
        "margin 18; point (189, 187, 238, 255); pointHovered (189, 187, 238, 255); "
        "pointDragged (239, 238, 241, 255); pointCenter (76, 73, 110, 255); pointRadius 9; strokeWidth 4.5; "
        "marginArrow 24; arrowDeep 2; arrowWidth 3.6; arrowColor (239, 238, 241, 255); arrowBack 20; "
        "sensitivity 0.344; loGradient0 (0, 0, 0, 48); loGradient1 (58, 58, 133, 55); "
        "hiGradient0 (0, 0, 0, 48); hiGradient1 (96, 198, 241, 20); gradientAdjust 0.5; "
        "lineLow (35, 31, 64, 255); lineHigh (35, 31, 64, 255); lineAll (119, 116, 156, 255); "
        "lineAllDragged (189, 187, 238, 255); curveExtent 36; controlPointX 22; curveWidth 2.25; "
        "curveWidthAll 4.5");
    // Common to the gate and duck meters. Together with the four range values added below, this
    // names all eleven properties of the class.
    const std::string meter = "colorPeak (42, 46, 51, 255); colorRMS (133, 148, 128, 255); "
                              "colorGR (255, 17, 108, 255); marginHorz 0.2; colorThr (35, 31, 64, 255); "
                              "colorThr2 (239, 238, 241, 255); thrSize 0.125; ";
    expectStyle<UILevelMeter>(editor, {"levelGate"}, meter + "maxdB -8; mindB -82; GRmaxdB 0; GRmindB -72");
    expectStyle<UILevelMeter>(editor, {"levelDuck"}, meter + "maxdB 2; mindB -62; GRmaxdB 0; GRmindB -62");
    // These four meters share one range, -10 to -50. The gain reduction and threshold properties
    // are not named, so their values are left open here.
    expectStyle<UILevelMeter>(editor, {"levelDry", "levelEarly", "levelReverb", "levelOut"},
                              "colorPeak (42, 46, 51, 255); colorRMS (133, 148, 128, 255); marginHorz 0; "
                              "maxdB -10; mindB -50");
    // The two decay times, dataValidity and drawRMS are not named, so their values are not
    // checked.
    expectStyle<UIFFTView>(
        editor, {"fftView"},
        "colorSpectrumRMS_top (189, 187, 238, 140); colorSpectrumRMS_mid (76, 73, 110, 140); "
        "colorSpectrumRMS_bot (10, 7, 24, 0); minDB -90; maxDB 100; globalComp 1; "
        "drawPeaks true; colorSpectrumPeaks (0, 0, 0, 255); minimumAnimationDelta 0.0416667");
    expectStyle<kestal::UIPowerToggle>(
        editor, {"powerToggle"},
        "colorOn (189, 187, 238, 255); colorOff (255, 17, 108, 255); "
        "colorOnHovered (239, 238, 241, 255); colorOffHovered (255, 17, 108, 255)");
    // diffuseOn and diffuseOff are equal, so it is the depth and the emissive values that tell the
    // two states apart.
    expectStyle<UIButtonSwitch>(
        editor, {"hqButton"},
        "diffuseOn (189, 187, 238, 255); diffuseOff (189, 187, 238, 255); depthOn 43908; "
        "depthOff 65000; emissiveOn 210; emissiveOff 0; emissiveOver 255");
    // All twelve properties of the star field are covered, so a change to one of them in the
    // script shows here.
    expectStyle<UIStarfield>(
        editor, {"starfield"},
        "starRadius 3; starColor (200, 209, 243, 170); speed 3; xspeed 0; yspeed 3; "
        "extinction 0.97; yExponent 1; distEffect 1.5; distOffset 0.2; extinctThr 0.015; "
        "yOffset -4; genSmooth 5");
}

} // namespace
} // namespace tarsin::test
