// widget_gallery FOLDER
// Draws every widget of the library that the product leaves out on one plain editor, lit, into
// FOLDER/widget-gallery.png, to be looked at: knobs, sliders, switches, the pad, the lists and the labels,
// some of them disabled by their conditions, one of them being edited.

#include "kestal/gui/channelmixer.h"
#include "kestal/gui/clickablevalue.h"
#include "kestal/gui/condknob.h"
#include "kestal/gui/condled.h"
#include "kestal/gui/condslider.h"
#include "kestal/gui/condswitch.h"
#include "kestal/gui/diffuselayer.h"
#include "kestal/gui/dropdown.h"
#include "kestal/gui/pbrtuning.h"
#include "kestal/gui/radiobutton.h"
#include "kestal/gui/rawslider.h"
#include "kestal/gui/valuelabel.h"
#include "kestal/gui/xycontroller.h"
#include "support/editorrig.h"
#include "tarsin/fonts/fonts.h"
#include "zarvo/canvas/canvas.h"
#include "zarvo/client/discreteparams.h"
#include "zarvo/client/floatparams.h"
#include "zarvo/flatwidgets/flatknob.h"
#include "zarvo/flatwidgets/flatslider.h"
#include "zarvo/flatwidgets/flatswitch.h"
#include "zarvo/gui/pbrcompositor.h"
#include "zarvo/pbrwidgets/onoffswitch.h"
#include "zarvo/pbrwidgets/paramhint.h"
#include "zarvo/pbrwidgets/slider.h"
#include "zarvo/pbrwidgets/textbox.h"
#include "zarvo/pbrwidgets/vectorknob.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

namespace {

using namespace zarvo;
using namespace kestal;

constexpr float pi = std::numbers::pi_v<float>;
// The strips are drawn with this frame count and the filmstrip widgets are told the same one, so
// both must change together.
constexpr int frameSize = 64, frameCount = 48;

/// A dark knob with a violet arc up to its value and a bright pointer, one frame for each step.
OwnedImage<RGBA> knobStrip() {
    // The frames lie below one another, which makes the strip 64 wide and 3072 high.
    OwnedImage<RGBA> strip(frameSize, frameSize * frameCount);
    strip.fill({0, 0, 0, 0});
    Canvas canvas;
    for (int frame = 0; frame < frameCount; ++frame) {
        // Dividing by one less than the count makes the first frame exactly 0 and the last exactly
        // 1.
        const float value = float(frame) / (frameCount - 1), c = frameSize / 2.0f;
        // Rows count downwards, so the sweep starts at the lower left, passes the top at value 0.5
        // (1.5 pi) and ends at the lower right after 270 degrees.
        const float start = 0.75f * pi, angle = start + value * 1.5f * pi;
        // The canvas is set up anew on each frame's own part of the strip, so the drawing below
        // can use the same coordinates from 0 to 64 every time.
        canvas.initialize(strip.crop(Box::rectangle(0, frame * frameSize, frameSize, frameSize)));
        canvas.fillStyle(RGBA{40, 36, 70, 255});
        canvas.beginPath();
        canvas.arc(c, c, 30, start, start + 1.5f * pi);
        // The inner arc runs backwards, so that the closed path encloses a ring 4 pixels wide
        // rather than a full disc.
        canvas.arc(c, c, 26, start + 1.5f * pi, start, true);
        canvas.closePath();
        canvas.fill();
        canvas.fillStyle(RGBA{170, 120, 255, 255});
        canvas.beginPath();
        // In the first frame `angle` equals `start`, so the violet ring has no area and only the
        // dark one is seen.
        canvas.arc(c, c, 30, start, angle);
        canvas.arc(c, c, 26, angle, start, true);
        canvas.closePath();
        canvas.fill();
        canvas.fillStyle(RGBA{28, 30, 44, 255});
        canvas.fillCircle(c, c, 22);
        canvas.fillStyle(RGBA{235, 235, 250, 255});
        // The pointer reaches 15 + 3.5 = 18.5 pixels from the centre and so stays on the knob's
        // face of radius 22.
        canvas.fillCircle(c + 15 * std::cos(angle), c + 15 * std::sin(angle), 3.5f);
    }
    return strip;
}

/// A fader cap on a slot, one frame for each step.
OwnedImage<RGBA> faderStrip() {
    constexpr int w = 32, h = 120;
    OwnedImage<RGBA> strip(w, h * frameCount);
    strip.fill({0, 0, 0, 0});
    Canvas canvas;
    for (int frame = 0; frame < frameCount; ++frame) {
        // The cap's centre travels from row 108 at value 0 up to row 12 at value 1. With its 14
        // rows it covers 101 to 115 and 5 to 19, inside the frame of 120.
        const float value = float(frame) / (frameCount - 1), y = 108 - value * 96;
        canvas.initialize(strip.crop(Box::rectangle(0, frame * h, w, h)));
        canvas.fillStyle(RGBA{20, 20, 32, 255});
        canvas.fillRect(14, 6, 4, 108);
        canvas.fillStyle(RGBA{170, 120, 255, 255});
        // The lit part reaches from the cap down to the end of the slot at row 114. At half way y
        // is 60 and 54 rows are lit. The cap is painted afterwards, over the seam.
        canvas.fillRect(14, y, 4, 114 - y);
        canvas.fillStyle(RGBA{200, 200, 215, 255});
        canvas.fillRect(4, y - 7, 24, 14);
        canvas.fillStyle(RGBA{60, 60, 80, 255});
        canvas.fillRect(4, y - 1, 24, 2);
    }
    return strip;
}

// The dark disc is painted first and stays visible as a rim 7 pixels wide around the coloured one.
OwnedImage<RGBA> lamp(RGBA color) {
    OwnedImage<RGBA> picture(48, 48);
    picture.fill({0, 0, 0, 0});
    Canvas canvas;
    canvas.initialize(picture);
    canvas.fillStyle(RGBA{25, 25, 35, 255});
    canvas.fillCircle(24, 24, 22);
    canvas.fillStyle(color);
    canvas.fillCircle(24, 24, 15);
    return picture;
}

/// Dark navy, a little lighter at the top: the panel under everything, and darker, the pad's screen.
OwnedImage<RGBA> panel(int width, int height, float brightness = 1) {
    OwnedImage<RGBA> picture(width, height);
    for (int y = 0; y < height; ++y) {
        const float t = float(y) / float(height);
        // The braces give edges, not a size: this is the single row y. The top row is 52, 58, 92
        // at full brightness and 23, 26, 41 at 0.45. A brightness above about 2.7 would push blue
        // past 255.
        picture.crop({0, y, width, y + 1})
            .fill({std::uint8_t((52 - 20 * t) * brightness), std::uint8_t((58 - 22 * t) * brightness),
                   std::uint8_t((92 - 30 * t) * brightness), 255});
    }
    return picture;
}

// The font, the pictures and the parameters are declared ahead of the editor. They are therefore
// built before it and destroyed after it, and outlast the widgets that are made from them.
struct Gallery {
    static constexpr Size size{660, 420};

    Font font{tarsin::fonts::regular()};
    OwnedImage<RGBA> knobs = knobStrip(), faders = faderStrip(), on = lamp({120, 255, 160, 255}),
                     off = lamp({40, 70, 50, 255}), ground = panel(size.width, size.height),
                     screen = panel(130, 130, 0.45f);

    LinearFloatParameter gain{0, "Gain", "dB", -24, 24, 0}, mix{1, "Mix", "%", 0, 100, 50},
        width{2, "Width", "%", 0, 200, 100}, tone{3, "Tone", "", -1, 1, 0}, x{4, "X", "", 0, 1, 0.5},
        y{5, "Y", "", 0, 1, 0.5};
    BoolParameter power{6, "Power", true}, freeze{7, "Freeze", false};
    IntegerParameter mode{8, "Mode", "", 0, 3, 1}, shape{9, "Shape", "", 0, 4, 2};

    support::PlainEditor editor{size};

    Gallery() {
        // The ground goes in first, so that everything added later lies over it.
        editor.add<UIDiffuseLayer>(ground.bounds(), ground);
        // The lights, set by an element of the editor rather than by the editor itself.
        editor.add<UIPBRTuning>(Box{0, 0, 1, 1}, dynamic_cast<PBRCompositor&>(editor.compositor()))
            .lightPower = 0.85f;
        addKnobs();
        addFaders();
        addSwitchesAndLabels();
        // A touch of warmth over everything, as a last grading of the lit picture.
        auto& grading = editor.add<UIChannelMixer>(ground.bounds());
        grading.rFromR = 1.04f;
        grading.bFromB = 0.97f;
        grading.gOffset = 2;
        // The values come last, when every widget exists, so they arrive as changes from the host
        // would.
        setValues();
    }

    void addKnobs() {
        for (int style = 0; style < 4; ++style) {
            // Styles 0 and 2 turn the gain, 1 and 3 the mix, so each pair shows two looks at the
            // same value.
            auto& knob =
                editor.add<UIVectorKnob>(Box::rectangle(20 + 90 * style, 20, 80, 80), style % 2 ? mix : gain);
            knob.style = style;
            knob.knobDiffuse = {200, 205, 220, 0};
            knob.LEDDiffuseLit = {190, 140, 255, 215};
            knob.LEDDiffuseUnlit = {190, 140, 255, 60};
            knob.litTrailDiffuse = {170, 120, 255, 160};
            knob.unlitTrailDiffuse = {60, 50, 90, 10};
        }
        auto& disabled = editor.add<UICondKnob>(Box::rectangle(380, 20, 80, 80), width);
        disabled.addCondition(freeze, 1); // freeze is off, so the knob is greyed
        disabled.litTrailDiffuse = {170, 120, 255, 160};
        // The box has the size of one frame, 64 by 64, as the switch's box beside it has the size
        // of a lamp, 48 by 48.
        editor.add<UIFilmstripKnob>(Box::rectangle(476, 28, 64, 64), tone, knobs, frameCount);
        editor.add<UIImageSwitch>(Box::rectangle(560, 32, 48, 48), power, on, off);
    }

    void addFaders() {
        editor.add<UISlider>(Box::rectangle(20, 130, 40, 130), mix);
        auto& greyed = editor.add<UICondSlider>(Box::rectangle(70, 130, 40, 130), width);
        // The condition is given the address of `freeze`, which stays valid because the parameter
        // and the editor belong to the same object. As freeze starts off, the slider is greyed.
        greyed.condLogic.add({ConditionOp::equal, &freeze, 1});
        editor.add<UIFilmstripSlider>(Box::rectangle(124, 135, 32, 120), gain, faders, frameCount);
        auto& round = editor.add<UIRawSlider>(Box::rectangle(170, 130, 30, 130), tone);
        round.valueColor = {170, 120, 255, 255};
        round.trackColor = {30, 30, 46, 255};
        auto& flat = editor.add<UIRawSlider>(Box::rectangle(210, 130, 30, 130), width, &freeze);
        flat.handleStyle = 1;
        flat.markHeight = 0.3f;
        flat.markColor = {40, 40, 60, 255};
        flat.handleSizeIdle = flat.handleSizeActive = 0.22f;
        // The dark screen takes the same box as the pad and is added before it, so the pad's
        // handle shows on top.
        editor.add<UIDiffuseLayer>(Box::rectangle(260, 130, 130, 130), screen);
        auto& pad = editor.add<UIXYController>(Box::rectangle(260, 130, 130, 130), x, y);
        pad.handleRadius = 4;
        pad.handleIntensity = 1;
        auto& radio = editor.add<UIRadioButtonSet>(Box::rectangle(410, 130, 40, 128), mode);
        radio.lampColor[0] = 190;
        radio.lampColor[1] = 150;
        radio.lampColor[2] = 255;
        radio.lampRadius = 6;
        // There is one name for each value of `shape`, 0 to 4, in that order, so a change of its
        // range needs a change of this list.
        editor.add<UIDropdown>(Box::rectangle(470, 130, 160, 110), shape, font,
                               std::vector<std::string>{"Plate", "Hall", "Room", "Spring", "Shimmer"});
    }

    void addSwitchesAndLabels() {
        editor.add<UIOnOffSwitch>(Box::rectangle(20, 290, 36, 60), power).onDiffuse = {150, 255, 170, 200};
        editor.add<UIOnOffSwitch>(Box::rectangle(66, 290, 36, 60), freeze);
        // This switch edits `power`, which is on, but depends on `freeze`, which is off. It
        // therefore shows a disabled switch whose value is on.
        auto& greyed = editor.add<UICondSwitch>(Box::rectangle(112, 290, 36, 60), power);
        greyed.addCondition(freeze, 1);
        auto& box = editor.add<UITextBox>(Box::rectangle(170, 290, 170, 30), font, 15,
                                          RGBA{230, 230, 245, 40}, RGBA{24, 26, 40, 0});
        (void)box;
        auto& value = editor.add<UIValueLabel>(Box::rectangle(170, 330, 170, 30), font, gain);
        value.color = {210, 200, 255, 60};
        value.fontSizePx = 18;
        auto& hint = editor.add<UIParamHint>(Box::rectangle(360, 290, 130, 44), mix, font);
        hint.labelSize = 16;
        for (int i = 0; i < 3; ++i) {
            // The three dots stand for gains of -12, 0 and 12 dB, and the middle one is square.
            auto& dot =
                editor.add<UIClickableValue>(Box::rectangle(370 + 30 * i, 350, 16, 16), gain,
                                             float(-12 + 12 * i), i == 1 ? DotShape::square : DotShape::disc);
            dot.radius = 5;
            dot.color = {140, 120, 200, 60};
        }
        // Each lamp waits for its own value of `mode`, so exactly one of the four conditions holds
        // at a time.
        for (int i = 0; i < 4; ++i) {
            auto& led = editor.add<UICondLED>(Box::rectangle(510 + 30 * i, 300, 14, 14));
            led.condLogic.add({ConditionOp::equal, &mode, double(i)});
        }
        auto& wide = editor.add<UIRawSlider>(Box::rectangle(510, 340, 130, 24), mix);
        wide.vertical = false;
        wide.valueColor = {170, 120, 255, 255};
        wide.trackColor = {30, 30, 46, 255};
    }

    // These are positions in the range from 0 to 1. A gain of 0.7 is -24 + 0.7 * 48 = 9.6 dB, the
    // width comes to 120 % and the tone to 0.6. Mode, shape and the two switches keep their
    // initial values.
    void setValues() {
        gain.setFromHost(0.7);
        mix.setFromHost(0.35);
        width.setFromHost(0.6);
        tone.setFromHost(0.8);
        x.setFromHost(0.3);
        y.setFromHost(0.7);
    }
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: widget_gallery FOLDER\n");
        return 2;
    }
    Gallery gallery;
    support::EditorRig rig(gallery.editor);
    // This point lies in the text box, which spans 170 to 340 across and 290 to 320 down. The
    // click has to precede the typing, so that the keys go there.
    rig.click(250, 305);
    for (const Key key : {Key::upperT, Key::lowerA, Key::lowerR, Key::lowerS, Key::lowerI, Key::lowerN})
        rig.type(key);
    rig.click(550, 140); // unfolds the list
    // The mouse rests on the open list, inside the dropdown's box, so that the picture shows it
    // under the pointer.
    rig.moveMouse(550, 200);
    // The edit stays open while the picture is taken, so the widgets of `mix` are seen in their
    // edited state. It is closed only after the file is saved.
    gallery.mix.beginParamEdit();
    // The animations started by the steps above get 0.6 s to run before the picture is taken.
    rig.animateFor(0.6);
    rig.savePng(std::string(argv[1]) + "/widget-gallery.png");
    gallery.mix.endParamEdit();
    return 0;
}
