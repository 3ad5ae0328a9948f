// The product's widgets as the layout script sees them.

#include "productrig.h"
#include "support/scriptproperties.h"
#include "tarsin/editor/buttonswitch.h"
#include "tarsin/editor/dampwidget.h"
#include "tarsin/editor/levelmeter.h"
#include "tarsin/editor/posteq.h"
#include "tarsin/editor/spectrumview.h"
#include "tarsin/editor/starfield.h"
#include "tarsin/fonts/fonts.h"
#include "zarvo/wren/wrensupport.h"

#include <gtest/gtest.h>

namespace tarsin::test {
namespace {

using zarvo::Box;

TEST(ProductWidgets, OfferTheirPropertiesInTheirScriptOrder) {
    using support::describeScriptProperties;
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
    for (const auto& [actual, expected] : cases)
        EXPECT_EQ(actual, expected);
}

TEST(ProductWidgets, TakeTheLayoutScriptsStyling) {
    ProductRig product{{100, 100}};
    auto& editor = product.editor;
    std::array<zarvo::FloatParameter*, numBands> bands;
    for (int band = 0; band < numBands; ++band)
        bands[band] = &product.param(paramBandLF + band);
    const zarvo::Font font(fonts::extraBold());
    const Box box = Box::rectangle(0, 0, 10, 10);

    auto& meter = editor.add<UILevelMeter>(box, &product.param(paramGate));
    auto& spectrum = editor.add<UIFFTView>(box);
    auto& eq = editor.add<UIPostEQ>(box, product.param(paramLoHz), product.param(paramLoGain),
                                    product.param(paramHiHz), product.param(paramHiGain));
    auto& damp = editor.add<TarsinDampWidget>(box, bands);
    auto& stars = editor.add<UIStarfield>(box);
    auto& hq = editor.add<UIButtonSwitch>(box, product.param<zarvo::BoolParameter>(paramHQ), "HQ", font);
    meter.setId("levelGate");
    spectrum.setId("fftView");
    eq.setId("postEQ");
    damp.setId("dampWidget");
    stars.setId("starfield");
    hq.setId("hqButton");

    zarvo::WrenSupport scripts(editor.context());
    scripts.registerScriptExports<UILevelMeter, UIFFTView, UIPostEQ, TarsinDampWidget, UIStarfield,
                                  UIButtonSwitch>();
    scripts.addModuleSource("plugin", R"(import "ui" for UI, Element, RGBA
import "widgets" for UILevelMeter, UIFFTView, UIPostEQ, TarsinDampWidget, UIStarfield, UIButtonSwitch
class Plugin {
  static createUI() {
    var blueLight = RGBA.new(189, 187, 238, 255)
    var matSlider = RGBA.new(125, 52, 100, 255)
    ($"levelGate").colorPeak(RGBA.new(42, 46, 51, 255)).colorRMS(RGBA.new(133, 148, 128, 255))
      .colorGR(RGBA.new(255, 17, 108, 255)).marginHorz(0.2).colorThr(RGBA.new(35, 31, 64, 255))
      .colorThr2(RGBA.new(239, 238, 241, 255)).thrSize(0.125).maxdB(-8).mindB(-82).GRmaxdB(0).GRmindB(-72)
    ($"fftView").colorSpectrumRMS_top(blueLight.withAlpha(140)).colorSpectrumRMS_mid(RGBA.new(76, 73, 110, 140))
      .colorSpectrumRMS_bot(RGBA.new(10, 7, 24, 0)).minDB(-90).maxDB(100).globalComp(1).drawPeaks(true)
      .colorSpectrumPeaks(RGBA.new(0, 0, 0, 255)).minimumAnimationDelta(1 / 24)
    ($"postEQ").margin(18).point(blueLight).pointHovered(blueLight).pointDragged(RGBA.new(239, 238, 241, 255))
      .pointCenter(RGBA.new(76, 73, 110, 255)).pointRadius(9).strokeWidth(4.5).marginArrow(24).arrowDeep(2)
      .arrowWidth(3.6).arrowColor(RGBA.new(239, 238, 241, 255)).arrowBack(20).sensitivity(0.43 * 0.8)
      .loGradient0(RGBA.new(0, 0, 0, 48)).loGradient1(RGBA.new(58, 58, 133, 55))
      .hiGradient0(RGBA.new(0, 0, 0, 48)).hiGradient1(RGBA.new(96, 198, 241, 20)).gradientAdjust(0.5)
      .lineLow(RGBA.new(35, 31, 64, 255)).lineHigh(RGBA.new(35, 31, 64, 255))
      .lineAll(RGBA.new(119, 116, 156, 255)).lineAllDragged(blueLight).curveExtent(36).controlPointX(22)
      .curveWidth(2.25).curveWidthAll(4.5)
    ($"dampWidget").handleDiffuse(RGBA.new(200, 209, 243, 32)).handleDiffuseHovered(RGBA.new(200, 209, 243, 90))
      .handleDiffuseDragged(RGBA.new(200, 209, 243, 170)).handleMaterial(matSlider).handleDepth2(65000)
      .handleDepth(42000).trailDiffuse(RGBA.new(101, 102, 142, 0)).trailDepth(20000)
      .holeDiffuse(RGBA.new(13, 10, 30, 0)).holeDiffuseResonate(RGBA.new(255, 17, 108, 0)).marginAmt(0.18)
      .sensitivity(0.2)
    ($"hqButton").diffuseOn(blueLight).diffuseOff(blueLight).depthOn(43908).depthOff(65000).emissiveOn(210)
      .emissiveOff(0).emissiveOver(255)
    ($"starfield").starRadius(3).starColor(RGBA.new(200, 209, 243, 170)).speed(3).xspeed(0).yspeed(3)
      .extinction(0.97).yExponent(1.0).distEffect(1.5).distOffset(0.2).extinctThr(0.015).yOffset(-4)
      .genSmooth(5)
    System.print("styled")
  }
})");
    testing::internal::CaptureStdout();
    scripts.callPluginFunction("createUI");
    const std::string log = testing::internal::GetCapturedStdout();
    EXPECT_EQ(log.substr(0, log.find_last_not_of('\n') + 1), "styled") << "no error";

    EXPECT_EQ(meter.GRmindB, -72);
    EXPECT_EQ(spectrum.globalComp, 1);
    EXPECT_FLOAT_EQ(eq.sensitivity, 0.344f);
    EXPECT_EQ(eq.curveWidthAll, 4.5f);
    EXPECT_EQ(damp.handleDepth, 42000);
    EXPECT_EQ(damp.holeDiffuseResonate, (zarvo::RGBA{255, 17, 108, 0}));
    EXPECT_EQ(hq.depthOff, 65000);
    EXPECT_EQ(stars.genSmooth, 5);
    EXPECT_EQ(stars.starColor, (zarvo::RGBA{200, 209, 243, 170}));
}

} // namespace
} // namespace tarsin::test
