// The layout of Tarsin's editor.
//
// The editor builds every widget and gives it an id; this script only styles and places them. createUI runs
// once, when the editor is made; reflow runs at every size change.
// Rectangles are written in pixels of the default 882 x 585 editor and scaled to the present size.

import "ui" for UI, Element, Point, Size, Rectangle, RGBA
import "widgets" for UILogo, UIWindowResizer, UIKestalConsoleHint, UIImageKnob, UISlider, TarsinDampWidget,
  UIRawValueLabel, UIPushRadio, UIGlobalHint, UIPostEQ, UILevelMeter, UIFFTView, UIPowerToggle,
  UIButtonSwitch, UIStarfield

class Plugin {
  static createUI() {
    setupEverything()
  }

  static setupEverything() {
    setupPalette()

    for (id in ["sliderDry", "sliderEarly", "sliderLate", "sliderOut"]) slider($(id))
    knobA($"knobDecay")
    for (id in ["knobShimmer", "knobSize", "knobPredelay", "knobAmount"]) knobB($(id))
    for (id in ["knobWidth", "knobVintage", "knobModFreq", "knobModAmt", "knobDiffuse", "knobDrive",
                "knobGate", "knobDuck"]) {
      knobC($(id))
    }
    dampWidget($"dampWidget")
    pushbutton($"shimmerMode")
    resizer($"resizer")
    logo($"logo")
    consoleHint($"_consoleHint")

    for (band in 0..7) labelDamp($("labelDamp%(band)"))
    for (id in ["labelDry", "labelEarly", "labelLate", "labelOut"]) labelDamp($(id))
    for (id in ["labelShimmer", "labelSize", "labelDecay", "labelPredelay", "labelAmount"]) labelMain($(id))
    for (id in ["labelWidth", "labelVintage", "labelModFreq", "labelModAmt"]) labelBottom($(id))
    labelTiming($"labelTiming")
    for (id in ["labelDiffuse", "labelDrive", "labelGate", "labelDuck"]) labelBottom($(id))

    globalhint($"globalHint")
    postEQ($"postEQ")
    levelMeterGate($"levelGate")
    levelMeterDuck($"levelDuck")
    for (id in ["levelDry", "levelEarly", "levelReverb", "levelOut"]) levelMeter2($(id))
    fftView($"fftView")
    powerToggle($"powerToggle")
    hqButton($"hqButton")
    starfield($"starfield")
  }

  // The panel's colours. The "PBR" ones are for widgets that paint the diffuse layer, where alpha is glow.
  static setupPalette() {
    __transparent = RGBA.new(0, 0, 0, 0)
    __white = RGBA.new(239, 238, 241, 255)
    __white160 = __white.withAlpha(160)
    __violetLighter = RGBA.new(186, 125, 234, 255)
    __violetLight = RGBA.new(157, 43, 233, 255)
    __violet = RGBA.new(138, 38, 208, 255)
    __violetDark = RGBA.new(115, 41, 162, 255)
    __violetDarker = RGBA.new(61, 9, 81, 255)
    __black = RGBA.new(0, 0, 0, 255)
    __pink = RGBA.new(246, 154, 245, 255)
    __red = RGBA.new(255, 17, 108, 255)
    __redDark = RGBA.new(145, 17, 76, 255)
    __blueLight = RGBA.new(189, 187, 238, 255)
    __bluePlus = RGBA.new(119, 116, 156, 255)
    __blue = RGBA.new(76, 73, 110, 255)
    __blueDark = RGBA.new(35, 31, 64, 255)
    __blueDarker = RGBA.new(20, 14, 48, 255)
    __blueDarkest = RGBA.new(10, 7, 24, 255)
    __blueSat = RGBA.new(58, 58, 133, 255)
    __greyLight = RGBA.new(154, 162, 169, 255)
    __grey = RGBA.new(86, 91, 105, 255)
    __green = RGBA.new(133, 148, 128, 255)
    __greyDark = RGBA.new(53, 59, 68, 255)
    __greyDarker = RGBA.new(42, 46, 51, 255)
    __cyan = RGBA.new(96, 198, 241, 255)
    __yellow = RGBA.new(230, 205, 107, 255)
    __yellowDark = RGBA.new(95, 82, 64, 255)
    __brown = RGBA.new(137, 108, 87, 255)

    __blueLightPBR = RGBA.new(200, 209, 243, 255)
    __blueLightPBR160 = __blueLightPBR.withAlpha(160)
    __blueDarkPBR = RGBA.new(49, 44, 85, 255)
    __blueDarkerPBR = RGBA.new(27, 19, 62, 255)
    __blueDarkestPBR = RGBA.new(13, 10, 30, 255)
    __bluePBR = RGBA.new(101, 102, 142, 255)
    __bluePBR0 = __bluePBR.withAlpha(0)
    __matDefault = RGBA.new(125, 52, 126, 255)
    __matSlider = RGBA.new(125, 52, 100, 255)

    __value = __green
    __edited = __white
    __peak = __greyDarker
    __rms = __green
    __GR = __red
    __threshold = __white
    __emissiveBlue = 32
    __holdEdit = 1
  }

  // Controls

  static slider(s) {
    s.trailDepth(15728).unlitTrailDiffuse(__blueDarkestPBR.withAlpha(0)).litTrailDiffuse(__bluePBR0)
    s.trailWidth(0.33).handleStyle(2).handleHeightRatio(3 / 13).handleWidthRatio(1.0).legacyDiffuse(false)
    s.handleDiffuse(__blueLightPBR.withAlpha(32))
    s.handleDiffuseHovered(__blueLightPBR.withAlpha(90))
    s.handleDiffuseDragged(__blueLightPBR.withAlpha(170))
    s.handleMaterial(__matSlider).sensivity(0.2)
    s.animWidthReduce(0.0).animHeightReduce(0.0).animationTimeConstant(120)
  }

  static knob(k) {
    k.diffuseInterpolation(1).depthInterpolation(1).materialInterpolation(1).oversampleTexture(1.0)
    k.hasTrail(false).drawToDiffuse(true).drawToDepth(true).drawToMaterial(false)
  }

  // The large and medium knobs glow a little at rest.
  static knobA(k) {
    knob(k)
    k.emissive(__emissiveBlue).emissiveHovered(76).emissiveDragged(104)
  }

  static knobB(k) { knobA(k) }

  // The small ones are dark until touched.
  static knobC(k) {
    knob(k)
    k.emissive(0).emissiveHovered(128).emissiveDragged(255)
  }

  static dampWidget(d) {
    d.handleDiffuse(__blueLightPBR.withAlpha(32))
    d.handleDiffuseHovered(__blueLightPBR.withAlpha(90))
    d.handleDiffuseDragged(__blueLightPBR.withAlpha(170))
    d.handleMaterial(__matSlider).handleDepth2(65000).handleDepth(42000)
    d.trailDiffuse(__bluePBR.withAlpha(0)).trailDepth(20000)
    d.holeDiffuse(__blueDarkestPBR.withAlpha(0)).holeDiffuseResonate(__red.withAlpha(0))
    d.marginAmt(0.18).sensitivity(0.2)
  }

  static pushbutton(p) {
    p.emissiveMouseOver(210).emissiveSelected(210).animationTimeConstant(100).toggleIfTwoItems(1)
  }

  static resizer(r) {
    r.color(__blue).colorHovered(__blueLight).colorDragged(__white).colorCannotResize(__red)
  }

  static logo(l) { l.emissiveOn(60) }

  static consoleHint(c) {
    c.color(__blueLight).colorBorder(__blue).colorHighlight(__yellow).colorBackground(__blueDark)
  }

  // Value labels: each shows its caption, and the value while its control is edited.

  static labelCommon(l) {
    l.holdDurationEdit(__holdEdit).holdDurationHover(0.0).showUnit(true)
  }

  static labelDamp(l) {
    labelCommon(l)
    l.colorLabel(__bluePBR0).color(__white160).colorHovered(__white160).colorEdited(__white160)
    l.showUnit(false).isPBR(true)
  }

  static labelMain(l) {
    labelCommon(l)
    l.colorLabel(__blueLightPBR.withAlpha(32)).color(__white160).colorHovered(__white160).colorEdited(__white160)
    l.isPBR(true)
  }

  static labelBottom(l) {
    labelCommon(l)
    l.colorLabel(__bluePBR0).color(__blueLightPBR160).colorHovered(__blueLightPBR160)
    l.colorEdited(__blueLightPBR160).isPBR(true)
  }

  static labelTiming(l) {
    labelCommon(l)
    l.colorLabel(__bluePBR0).isPBR(true)
  }

  static globalhint(h) {
    h.textColor(__blueLight).textColorError(__red).holdDuration(4).leftAlign(true).spaceSeparator(true)
  }

  // Displays

  static postEQ(e) {
    e.margin(18).point(__blueLight).pointHovered(__blueLight).pointDragged(__white).pointCenter(__blue)
    e.pointRadius(9).strokeWidth(4.5)
    e.marginArrow(24).arrowDeep(2).arrowWidth(3.6).arrowColor(__white).arrowBack(20)
    e.sensitivity(0.43 * 0.8)
    e.loGradient0(__black.withAlpha(48)).loGradient1(__blueSat.withAlpha(55))
    e.hiGradient0(__black.withAlpha(48)).hiGradient1(__cyan.withAlpha(20)).gradientAdjust(0.5)
    e.lineLow(__blueDark).lineHigh(__blueDark).lineAll(__bluePlus).lineAllDragged(__blueLight)
    e.curveExtent(36).controlPointX(22).curveWidth(2.25).curveWidthAll(4.5)
  }

  static levelMeter1(m) {
    m.colorPeak(__peak).colorRMS(__rms).colorGR(__GR).marginHorz(0.2)
    m.colorThr(__blueDark).colorThr2(__threshold).thrSize(0.125)
  }

  static levelMeterGate(m) {
    levelMeter1(m)
    m.maxdB(-8).mindB(-82).GRmaxdB(0).GRmindB(-72)
  }

  static levelMeterDuck(m) {
    levelMeter1(m)
    m.maxdB(2).mindB(-62).GRmaxdB(0).GRmindB(-62)
  }

  static levelMeter2(m) {
    m.colorPeak(__peak).colorRMS(__rms).marginHorz(0).maxdB(-10).mindB(-50)
  }

  static fftView(f) {
    f.colorSpectrumRMS_top(__blueLight.withAlpha(140))
    f.colorSpectrumRMS_mid(__blue.withAlpha(140))
    f.colorSpectrumRMS_bot(__blueDarkest.withAlpha(0))
    f.minDB(-90).maxDB(100).globalComp(1).drawPeaks(true).colorSpectrumPeaks(__black)
    f.minimumAnimationDelta(1 / 24)
  }

  static powerToggle(p) {
    p.colorOn(__blueLight).colorOff(__red).colorOnHovered(__white).colorOffHovered(__red)
  }

  static hqButton(b) {
    b.diffuseOn(__blueLight).diffuseOff(__blueLight).depthOn(43908).depthOff(65000)
    b.emissiveOn(210).emissiveOff(0).emissiveOver(255)
  }

  static starfield(s) {
    s.starRadius(3).starColor(__blueLightPBR.withAlpha(170)).speed(3).xspeed(0).yspeed(3)
    s.extinction(0.97).yExponent(1.0).distEffect(1.5).distOffset(0.2).extinctThr(0.015).yOffset(-4)
    s.genSmooth(5)
  }

  // Placement

  static reflow() {
    var G = 18
    var W = UI.width
    var H = UI.height
    var DW = UI.defaultWidth
    __S = W / DW

    // The corner keeps its size, so that it stays easy to grab at any scale.
    ($"resizer").position = Rectangle.new(W - 36, H - 36, 36, 36)

    place("_consoleHint", 2, 2, 24, 24)
    place("logo", 33.5 * G, 4 * G, 1.6 * G * 5.76923, 1.6 * G)
    place("powerToggle", 4.125 * G, 4.215 * G, 1.25 * G, 1.19 * G)
    place("hqButton", 43.25 * G - 2, 4.375 * G - 4, 1.5 * G + 4, G + 4)

    // DAMP, on the left.
    place("dampWidget", 5 * G, 7.5 * G, 10 * G, 5.5 * G)
    for (band in 0..7) place("labelDamp%(band)", 5 * G + band * 1.25 * G, 13.5 * G, 1.25 * G, G)

    // EQ, in the middle: the curve lies over the spectrum and gets the mouse first.
    place("fftView", 17 * G, 6 * G, 15 * G, 8.5 * G)
    place("postEQ", 17 * G, 6 * G, 15 * G, 8.5 * G)

    // MIX, on the right: four faders, their captions and their meters.
    var mix = ["Dry", "Early", "Late", "Out"]
    var meters = ["levelDry", "levelEarly", "levelReverb", "levelOut"]
    for (k in 0..3) {
      place("slider" + mix[k], G * 69 / 2 + k * 2.5 * G, 7 * G, 1.5 * G, 6.5 * G)
      place("label" + mix[k], 33.25 * G + k * 2.5 * G, 13 * G, 4 * G, 2 * G)
      place(meters[k], 35 * G + k * 2.5 * G, 14.5 * G, 0.5 * G, 0.5 * G)
    }

    // The five large knobs on an arc, Decay in the middle.
    place("knobDecay", 441 - 4.5 * G, 384 - 4.5 * G, 9 * G, 9 * G)
    place("knobShimmer", 7 * G, 21 * G - 2 * G - G, 4 * G, 4 * G)
    place("knobSize", 234, 21 * G - 2 * G, 4 * G, 4 * G)
    place("knobPredelay", 882 - 4 * G - 234, 21 * G - 2 * G, 4 * G, 4 * G)
    place("knobAmount", 882 - 4 * G - 7 * G, 21 * G - 2 * G - G, 4 * G, 4 * G)
    place("shimmerMode", 4.25 * G - 2, 19.25 * G - 1.75 * G - 2, 1.5 * G + 4, 5 * G + 4)

    place("labelShimmer", 7 * G, 21.75 * G, 4 * G, 2 * G)
    place("labelSize", 13 * G, 22.75 * G, 4 * G, 2 * G)
    place("labelDecay", 22.5 * G, 26 * G, 4 * G, 2 * G)
    place("labelPredelay", 32 * G, 22.8 * G, 4 * G, 2 * G)
    place("labelAmount", 38.5 * G - 0.5 * G, 21.75 * G, 4 * G, 2 * G)
    place("labelTiming", 22 * G, 27.25 * G, 5 * G, 2 * G)

    // The eight small knobs along the bottom, four on each side.
    var left = ["Drive", "Diffuse", "ModFreq", "ModAmt"]
    var right = ["Duck", "Gate", "Vintage", "Width"]
    for (k in 0..3) {
      place("knob" + left[k], 5.75 * G - 1.25 * G + k * 4 * G, 26.75 * G - 1.25 * G, 2.5 * G, 2.5 * G)
      place("knob" + right[k], 882 - (4.5 * G + k * 4 * G) - 2.5 * G, 26.75 * G - 1.25 * G, 2.5 * G, 2.5 * G)
      place("label" + left[k], 3.75 * G + k * 4 * G, 27.75 * G, 4 * G, 2 * G)
    }
    place("labelWidth", 29.25 * G, 27.75 * G, 4 * G, 2 * G)
    place("labelVintage", 33.25 * G, 27.83 * G, 4 * G, 2 * G)
    place("labelGate", 37.25 * G, 27.75 * G, 4 * G, 2 * G)
    place("labelDuck", 41.25 * G, 27.75 * G, 4 * G, 2 * G)
    place("levelGate", 37 * G - 0.125 * G, 25.5 * G, 0.75 * G, 2.5 * G)
    place("levelDuck", 41 * G - 0.125 * G, 25.5 * G, 0.75 * G, 2.5 * G)

    // The section titles and the product's name, which the editor sizes itself.
    place("labelDamping", 8 * G, 6 * G, 4 * G, 2 * G)
    place("labelPostEQ", 22.5 * G, 5 * G, 4 * G, 2 * G)
    place("labelMix", 37 * G, 6 * G, 4 * G, 2 * G)
    place("labelTarsin", 5.5 * G, 3.75 * G, 5 * G, 2 * G)

    place("globalHint", 4 * G, 14 * G, 26 * G, 2 * G)
    ($"globalHint").textSizePx(15 * __S).letterSpacingPx(0.6 * __S)
  }

  // Puts the widget with this id on a rectangle of the default size, scaled to the present one.
  static place(id, x, y, w, h) {
    ($(id)).position = Rectangle.new(x, y, w, h).scaleByFactor(__S);
  }
}
