/*
 * Builds the reverb's editor, lays it out with the help of a script and feeds it with
 * measurements. The constructor creates the widgets in four stages, then hands them to the script
 * host, whose `createUI` and `reflow` functions are called from here. Measurements enter through
 * `sendFeedback`, which stamps and queues them; `onAnimate` takes them out and spreads them over
 * the meters, spectrum, decay text and starfield, or sends silence when they stop. The power
 * parameter is followed separately and switches the colour grading of the whole picture.
 */
#include "tarsin/editor/tarsingui.h"

#include "kestal/gui/globalhint.h"
#include "kestal/gui/powertoggle.h"
#include "kestal/gui/pushradio.h"
#include "kestal/gui/rawlayer.h"
#include "kestal/gui/rawvaluelabel.h"
#include "kestal/os/console.h"
#include "kestal/os/consolehint.h"
#include "tarsin/editor/assets.h"
#include "tarsin/editor/buttonswitch.h"
#include "tarsin/editor/dampwidget.h"
#include "tarsin/editor/levelmeter.h"
#include "tarsin/editor/posteq.h"
#include "tarsin/editor/spectrumview.h"
#include "tarsin/editor/starfield.h"
#include "tarsin/engine/client.h"
#include "tarsin/fonts/fonts.h"
#include "zarvo/client/discreteparams.h"
#include "zarvo/core/log.h"
#include "zarvo/core/random.h"
#include "zarvo/flatwidgets/colorcorrection.h"
#include "zarvo/flatwidgets/windowresizer.h"
#include "zarvo/graphics/loadimage.h"
#include "zarvo/gui/pbrcompositor.h"
#include "zarvo/pbrwidgets/imageknob.h"
#include "zarvo/pbrwidgets/knobimage.h"
#include "zarvo/pbrwidgets/label.h"
#include "zarvo/pbrwidgets/logo.h"
#include "zarvo/pbrwidgets/slider.h"
#include "zarvo/wren/wrensupport.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace tarsin {
namespace {

using zarvo::Box;
using zarvo::RGBA;
using Grading = zarvo::UIColorCorrection::Grading;

constexpr std::array<float, 16> scaleRatios{0.75f, 0.875f, 1.0f, 1.125f, 1.25f, 1.375f, 1.5f, 1.625f,
                                            1.75f, 1.875f, 2.0f, 2.125f, 2.25f, 2.375f, 2.5f, 2.625f};

// A slight lift of the whole picture; switched off, the effect loses its blue, as a dimmed panel would.
constexpr zarvo::UIColorCorrection::GradingMatrix gradingOn{
    {{-0.01f, 1, 1.04f, 0}, {-0.01f, 1, 1.04f, 0}, {-0.01f, 1, 1.04f, 0}}};
constexpr zarvo::UIColorCorrection::GradingMatrix gradingOff{
    {{-0.01f, 1, 1.04f, 0}, {-0.01f, 1, 1.04f, 0}, {-0.16f, 1, 0.89f, 0}}};

// Shadows and highlights reach this far beyond a widget that changes.
constexpr int updateMarginPx = 27;

// The windows' stacking: the lit panel at 0, then the overlay, the corner widgets, the console and the
// grading.
constexpr int zOverlay = 8, zCorner = 9, zConsole = 10, zConsoleHint = 11, zGrading = 12;

// One control: the id its widget gets, the parameter it edits and the value copied to the widget's
// `sensivity`.
struct ControlRow {
    const char* id;
    int parameter;
    float sensivity;
};

constexpr std::array<ControlRow, 4> sliderRows{{
    {"sliderDry", paramDry, 0.55f},
    {"sliderEarly", paramEarly, 0.55f},
    {"sliderLate", paramReverb, 0.55f},
    {"sliderOut", paramOut, 0.5f},
}};

// Large, then medium, then small knobs.
constexpr ControlRow decayRow{"knobDecay", paramDecay, 0.2625f};
constexpr std::array<ControlRow, 4> mediumKnobRows{{
    {"knobShimmer", paramShimmer, 0.2125f},
    {"knobSize", paramSize, 0.2125f},
    {"knobPredelay", paramPredelay, 0.2125f},
    {"knobAmount", paramAmount, 0.225f},
}};
constexpr std::array<ControlRow, 8> smallKnobRows{{
    {"knobWidth", paramWidth, 0.2f},
    {"knobVintage", paramVintage, 0.225f},
    {"knobModFreq", paramModHz, 0.225f},
    {"knobModAmt", paramModAmt, 0.2f},
    {"knobDiffuse", paramDiffuse, 0.225f},
    {"knobDrive", paramDrive, 0.175f},
    {"knobGate", paramGate, 0.15f},
    {"knobDuck", paramDuck, 0.15f},
}};

// A row and its label share an index: `buildLabels` fills the label arrays in table order, and
// `setFontSizes` reads the sizes back by the same index. Reordering a table is harmless, but its
// length has to fit the member array.
struct LabelRow {
    const char* id;
    int parameter;
    const char* caption;
    float fontSizePx; ///< at a scale of 1
};

// Indexed by band, counted from `paramBandLF`, so the order has to follow that of the band
// parameters.
constexpr std::array<const char*, numBands> bandCaptions{"LF", "250", "500", "1k", "2k", "4k", "8k", "HF"};
constexpr float bandLabelSizePx = 11;

// Under the knobs, in the order of `knobLabels_`.
constexpr std::array<LabelRow, 13> knobLabelRows{{
    {"labelShimmer", paramShimmer, "Shimmer", 19},
    {"labelSize", paramSize, "Size", 19},
    {"labelDecay", paramDecay, "Decay", 19},
    {"labelPredelay", paramPredelay, "Pre-delay", 19},
    {"labelAmount", paramAmount, "Amount", 19},
    {"labelWidth", paramWidth, "Width", 16},
    {"labelVintage", paramVintage, "Vintage", 16},
    {"labelModFreq", paramModHz, "Mod Hz", 16},
    {"labelModAmt", paramModAmt, "Mod Amt", 16},
    {"labelDiffuse", paramDiffuse, "Diffuse", 16},
    {"labelDrive", paramDrive, "Drive", 16},
    {"labelGate", paramGate, "Gate", 16},
    {"labelDuck", paramDuck, "Duck", 16},
}};
constexpr std::array<LabelRow, 4> mixLabelRows{{
    {"labelDry", paramDry, "Dry", 12},
    {"labelEarly", paramEarly, "Early", 12},
    {"labelLate", paramReverb, "Reverb", 12},
    {"labelOut", paramOut, "Out", 12},
}};
constexpr float timingLabelSizePx = 16;

// Used in three places by the same index: `buildLabels` takes id, text and font, `buildDisplays`
// the colour, and `setFontSizes` the size.
struct TitleRow {
    const char* id;
    const char* text;
    bool extraBold;
    RGBA color;
    float sizePx;
};

// Section titles are pale ink on the diffuse layer with a faint glow, large and bright enough to read at the
// smallest scale; the product's name glows more.
constexpr RGBA titleInk{170, 170, 222, 24};
constexpr float titleSizePx = 15;
constexpr std::array<TitleRow, 4> titleRows{{
    {"labelPostEQ", "EQ", true, titleInk, titleSizePx},
    {"labelDamping", "DAMP", true, titleInk, titleSizePx},
    {"labelMix", "MIX", true, titleInk, titleSizePx},
    {"labelTarsin", "Tarsin", false, {200, 209, 243, 144}, 30},
}};

// The order has to match the list of buses in `applyFeedback`, which pairs meters and measurements
// by index alone.
constexpr std::array<const char*, 4> busMeterIds{"levelDry", "levelEarly", "levelReverb", "levelOut"};
constexpr float hqCaptionSizePx = 12;

// The shimmer's four modes are buttons of 58 x 40 at a scale of 2, one every 45 pixels down.
constexpr int pushButtonWidth = 58, pushButtonHeight = 40, pushButtonPitch = 45, pushButtons = 4;
// The length of the list of boxes given to the radio. It exceeds `pushButtons`, so the last two
// entries stay default boxes.
constexpr int shimmerModes = 6;

// Answers the same widget with its own type, so that creating, naming and configuring fit into one
// expression.
template <class Widget>
Widget& named(Widget& widget, const char* id) {
    widget.setId(id);
    return widget;
}

// Decodes an image and multiplies its colours by their alpha, as the overlay layer's
// `premultiplied` flag announces. The 128 rounds to about the nearest value: 200 at alpha 128
// becomes 25728 / 255 = 100. Alpha 255 leaves a colour as it is, alpha 0 makes it black.
zarvo::OwnedImage<RGBA> loadPremultiplied(std::span<const std::uint8_t> data) {
    auto image = zarvo::loadOwnedImage(data);
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            RGBA& p = image(x, y);
            const auto scale = [a = int(p.a)](std::uint8_t c) { return std::uint8_t((c * a + 128) / 255); };
            p = {scale(p.r), scale(p.g), scale(p.b), p.a};
        }
    }
    return image;
}

} // namespace

// The order of the body matters: knob images come before the knobs, the colour correction before
// the first grading, and the widgets before the script that is told to create the interface.
TarsinGUI::TarsinGUI(TarsinClient& client)
    : PBRBackgroundGUI(zarvo::SizeConstraints::scaleList(defaultSize, scaleRatios), editorBackground()),
      client_(client), fontRegular_(fonts::regular()), fontExtraBold_(fonts::extraBold()),
      powerParameter_(client.param<zarvo::BoolParameter>(paramEnabled)) {
    feedbackQueue_.initialize(feedbackQueueItems);

    // A cool key light from above and slightly in front, a warmer one for the highlights, and no ambient
    // light, so that the sky's reflections and the glow carry the dark panel.
    if (auto* lights = dynamic_cast<zarvo::PBRCompositor*>(&compositor())) {
        // Reached only if the compositor is a `PBRCompositor`; with another kind the cast gives
        // null and the lighting is left alone.
        lights->light1Color({0.379844338f, 0.358097553f, 0.379844338f});
        lights->light2Dir({-0.145269945f, 0.968466282f, 0.202409461f});
        lights->light2Color({0.465028852f, 0.444522351f, 0.490808457f});
        lights->light3Dir({0.0f, 0.995037138f, 0.0995037183f});
        lights->light3Color({0.253165513f, 0.228028521f, 0.215459988f});
        lights->ambientLight(0.0f);
        lights->skyboxAmount(0.945f);
    }
    setUpdateMargin(updateMarginPx);

    logo_ = &named(
        addChild(zarvo::mallocNew<zarvo::UILogo>(context(), zarvo::loadOwnedImage(assets::logo()))), "logo");
    logo_->targetURL = {};
    resizer_ = &named(addChild(zarvo::mallocNew<zarvo::UIWindowResizer>(context())), "resizer");
    resizer_->setZOrder(zCorner);

    knobImageLarge_ = zarvo::loadKnobImage(assets::knobLarge());
    knobImageMedium_ = zarvo::loadKnobImage(assets::knobMedium());
    knobImageSmall_ = zarvo::loadKnobImage(assets::knobSmall());
    // `buildControls` dereferences all three images, so a strip that fails to decode has to stop
    // the construction here.
    if (!knobImageLarge_ || !knobImageMedium_ || !knobImageSmall_)
        zarvo::fatalError("a built-in knob strip does not decode");

    // The stages depend on each other: `buildDisplays` colours the titles that `buildLabels` made,
    // and `applyGrading` below needs the colour correction from `buildOverlays`.
    buildControls();
    buildLabels();
    buildDisplays();
    buildOverlays();
    powerParameter_.addListener(this);
    // An editor made while the effect is off starts dimmed.
    applyGrading(powerParameter_.value());

    // The context's slot holds a plain pointer, so `release` passes the ownership on by hand; the
    // destructor takes it back. The host is stored before the exports are registered because
    // `registerScriptExports` finds it through `scripts()`.
    auto host = zarvo::mallocNew<zarvo::WrenSupport>(context());
    host->addModuleSource("plugin", layoutScript());
    context().setUserPointer(scriptHostSlot, host.release());
    registerScriptExports();
    // Comes last, when the module's source, the exported classes and the named widgets are in
    // place.
    scripts()->callPluginFunction("createUI");
}

// Ends the listening that the constructor began and takes the script host back from the context.
// The slot is cleared while the host still exists; the host itself dies at the end of this body,
// before the members and the base class.
TarsinGUI::~TarsinGUI() {
    closeUI();
    powerParameter_.removeListener(this);
    const zarvo::Owned<zarvo::WrenSupport> host(scripts());
    context().setUserPointer(scriptHostSlot, nullptr);
}

// Fetches the host from the context's slot, which is null once the destructor has cleared it. That
// is why `reflow` and `onAnimate` test the answer before they call into the script.
zarvo::WrenSupport* TarsinGUI::scripts() const {
    return static_cast<zarvo::WrenSupport*>(context().getUserPointer(scriptHostSlot));
}

// Views the embedded bytes as text without copying them. The length comes from the data, so no
// terminating zero is needed.
std::string_view TarsinGUI::layoutScript() {
    const auto text = assets::layoutScript();
    return {reinterpret_cast<const char*>(text.data()), text.size()};
}

// Creates the widgets that show or edit the sound's parameters and ties them to the client's
// parameters. They get ids but no positions here.
void TarsinGUI::buildControls() {
    fftView_ = &named(addChild(zarvo::mallocNew<UIFFTView>(context())), "fftView");
    const auto band = [this](int index) -> zarvo::FloatParameter& {
        return client_.param<zarvo::FloatParameter>(index);
    };
    named(addChild(zarvo::mallocNew<UIPostEQ>(context(), band(paramLoHz), band(paramLoGain), band(paramHiHz),
                                              band(paramHiGain))),
          "postEQ");

    for (const ControlRow& row : sliderRows)
        named(addChild(zarvo::mallocNew<zarvo::UISlider>(context(), client_.param(row.parameter))), row.id)
            .sensivity = row.sensivity;
    // Knobs of one size share one image; the caller picks the strip, the row supplies the rest.
    const auto addKnob = [this](const zarvo::KnobImage& image, const ControlRow& row) {
        named(addChild(zarvo::mallocNew<zarvo::UIImageKnob>(context(), image, client_.param(row.parameter))),
              row.id)
            .sensivity = row.sensivity;
    };
    addKnob(*knobImageLarge_, decayRow);
    for (const ControlRow& row : mediumKnobRows)
        addKnob(*knobImageMedium_, row);
    for (const ControlRow& row : smallKnobRows)
        addKnob(*knobImageSmall_, row);

    // Gathers the band parameters by counting up from `paramBandLF`, so those indices have to be
    // consecutive.
    std::array<zarvo::FloatParameter*, numBands> bands;
    for (int index = 0; index < numBands; ++index)
        bands[index] = &band(paramBandLF + index);
    dampWidget_ = &named(addChild(zarvo::mallocNew<TarsinDampWidget>(context(), bands)), "dampWidget");

    shimmerMode_ =
        &named(addChild(zarvo::mallocNew<kestal::UIPushRadio>(context(), &client_.param(paramShimmerMode))),
               "shimmerMode");
    // The modes mean nothing while there is no shimmer.
    shimmerMode_->condLogic.add(
        {.op = kestal::ConditionOp::greater, .param = &client_.param(paramShimmer), .value = 0.0});
}

// Creates the captions under the controls and the section titles, and keeps pointers to them
// because their font sizes change with the window. Value labels are tied to a parameter; titles
// are plain text.
void TarsinGUI::buildLabels() {
    const auto addLabel = [this](const zarvo::Font& font, int parameter, const char* caption,
                                 const char* id) {
        return &named(addChild(zarvo::mallocNew<kestal::UIRawValueLabel>(context(), font,
                                                                         &client_.param(parameter), caption)),
                      id);
    };
    static constexpr std::array<const char*, numBands> bandIds{"labelDamp0", "labelDamp1", "labelDamp2",
                                                               "labelDamp3", "labelDamp4", "labelDamp5",
                                                               "labelDamp6", "labelDamp7"};
    for (int band = 0; band < numBands; ++band)
        labelDamp_[band] = addLabel(fontExtraBold_, paramBandLF + band, bandCaptions[band], bandIds[band]);
    for (std::size_t i = 0; i < knobLabelRows.size(); ++i)
        knobLabels_[i] =
            addLabel(fontRegular_, knobLabelRows[i].parameter, knobLabelRows[i].caption, knobLabelRows[i].id);
    for (std::size_t i = 0; i < mixLabelRows.size(); ++i)
        mixLabels_[i] =
            addLabel(fontExtraBold_, mixLabelRows[i].parameter, mixLabelRows[i].caption, mixLabelRows[i].id);
    for (std::size_t i = 0; i < titleRows.size(); ++i) {
        const TitleRow& row = titleRows[i];
        titles_[i] = &named(addChild(zarvo::mallocNew<zarvo::UILabel>(
                                context(), row.extraBold ? fontExtraBold_ : fontRegular_, row.text)),
                            row.id);
        titles_[i]->setCursorWhenMouseOver(zarvo::MouseCursor::pointingHand);
    }
}

void TarsinGUI::buildDisplays() {
    // Gate and duck pass the parameter that serves as their threshold; the bus meters have none
    // and pass null.
    const auto addMeter = [this](zarvo::Parameter* threshold, const char* id) {
        return &named(addChild(zarvo::mallocNew<UILevelMeter>(context(), threshold)), id);
    };
    levelGate_ = addMeter(&client_.param(paramGate), "levelGate");
    levelDuck_ = addMeter(&client_.param(paramDuck), "levelDuck");
    for (std::size_t bus = 0; bus < busMeters_.size(); ++bus)
        busMeters_[bus] = addMeter(nullptr, busMeterIds[bus]);

    // Has no parameter and starts empty; its text is the decay time that `applyFeedback` writes.
    labelTiming_ =
        &named(addChild(zarvo::mallocNew<kestal::UIRawValueLabel>(context(), fontRegular_, nullptr, "")),
               "labelTiming");
    hqButton_ = &named(addChild(zarvo::mallocNew<UIButtonSwitch>(
                           context(), client_.param<zarvo::BoolParameter>(paramHQ), "HQ", fontExtraBold_)),
                       "hqButton");
    for (std::size_t i = 0; i < titleRows.size(); ++i)
        titles_[i]->setTextColor(titleRows[i].color);

    // The hint receives the client's whole parameter list, in index order, rather than a
    // selection.
    std::vector<zarvo::Parameter*> parameters;
    parameters.reserve(std::size_t(client_.numParams()));
    for (int index = 0; index < client_.numParams(); ++index)
        parameters.push_back(&client_.param(index));
    globalHint_ = &named(
        addChild(zarvo::mallocNew<kestal::UIGlobalHint>(context(), parameters, fontRegular_)), "globalHint");
    globalHint_->showHovered = true;
    addChild(zarvo::mallocNew<kestal::UIPowerToggle>(context(), powerParameter_)).setId("powerToggle");
}

// Creates the layers above the lit panel. Stacking is set by the z-orders and not by the order of
// creation, with the grading on top so that it also covers the starfield and the console.
void TarsinGUI::buildOverlays() {
    overlayImage_ = loadPremultiplied(assets::overlay());
    overlayLayer_ = &addChild(zarvo::mallocNew<kestal::UIRawLayer>(context(), overlayImage_));
    overlayLayer_->setZOrder(zOverlay);
    // Matches what `loadPremultiplied` did to the image; without the flag the colours would be
    // taken as not yet multiplied by alpha.
    overlayLayer_->premultiplied = true;

    starfield_ = &named(addChild(zarvo::mallocNew<UIStarfield>(context())), "starfield");
    // The starfield repeats itself for equal seeds, so an unpredictable one gives each editor its
    // own field.
    starfield_->seed(zarvo::nogc_unpredictableSeed());
    starfield_->setZOrder(zCorner);

    colorCorrection_ = &addChild(zarvo::mallocNew<zarvo::UIColorCorrection>(context()));
    colorCorrection_->setZOrder(zGrading);

    console_ = &addChild(zarvo::mallocNew<kestal::UIKestalConsole>(context(), client_, 1, 1, 1));
    console_->setZOrder(zConsole);
    console_->paletteNumber = 8;
    // Takes a reference to the console, which therefore has to be created first.
    consoleHint_ =
        &named(addChild(zarvo::mallocNew<kestal::UIKestalConsoleHint>(context(), *console_)), "_consoleHint");
    consoleHint_->setZOrder(zConsoleHint);
}

void TarsinGUI::registerScriptExports() {
    // This order is that of the classes in module "widgets".
    scripts()
        ->registerScriptExports<kestal::UIGlobalHint, zarvo::UILogo, zarvo::UIWindowResizer,
                                kestal::UIKestalConsoleHint, zarvo::UIImageKnob, zarvo::UISlider,
                                TarsinDampWidget, kestal::UIRawValueLabel, zarvo::UILabel,
                                kestal::UIPushRadio, UIPostEQ, UILevelMeter, UIFFTView, kestal::UIPowerToggle,
                                UIButtonSwitch, UIStarfield>();
}

// Derives one scale from the width, relative to the default size, and passes it to fonts, buttons
// and console. Layers that cover the whole window are placed here; after that the script's own
// `reflow` runs, if there is a host.
void TarsinGUI::reflow() {
    const int w = width(), h = height();
    const float scale = float(w) / float(defaultSize.width);
    const Box whole = Box::rectangle(0, 0, w, h);
    overlayLayer_->setPosition(whole);
    colorCorrection_->setPosition(whole);
    starfield_->setPosition(whole);
    setFontSizes(scale);
    placePushButtons(scale);
    console_->repositionSelf(scale);
    if (zarvo::WrenSupport* host = scripts())
        host->callPluginFunction("reflow");
}

// Sizes are computed from the tables each time rather than from the previous size, so repeated
// resizing adds up no error. At a scale of 1.5 a section title of 15 pixels becomes 22.5.
void TarsinGUI::setFontSizes(float scale) {
    for (auto* label : labelDamp_)
        label->fontSizePx = bandLabelSizePx * scale;
    for (std::size_t i = 0; i < knobLabels_.size(); ++i)
        knobLabels_[i]->fontSizePx = knobLabelRows[i].fontSizePx * scale;
    for (std::size_t i = 0; i < mixLabels_.size(); ++i)
        mixLabels_[i]->fontSizePx = mixLabelRows[i].fontSizePx * scale;
    for (std::size_t i = 0; i < titles_.size(); ++i)
        titles_[i]->setTextSize(titleRows[i].sizePx * scale);
    labelTiming_->fontSizePx = timingLabelSizePx * scale;
    hqButton_->setCaptionSize(hqCaptionSizePx * scale);
}

void TarsinGUI::placePushButtons(float scale) {
    // The button measures are given for a scale of 2, hence the half: at a scale of 1 the 58 x 40
    // button becomes 29 x 20.
    const float half = 0.5f * scale;
    const auto r = [half](int v) { return int(std::round(float(v) * half)); };
    std::array<Box, shimmerModes> boxes{};
    for (int i = 0; i < pushButtons; ++i) {
        const int top = i * pushButtonPitch;
        // Top and bottom are rounded separately from the unscaled measures, so that errors do not
        // build up down the column. At a scale of 1 the second button runs from 22.5 to 42.5,
        // rounded to 23 and 43.
        boxes[i] = {0, r(top), r(pushButtonWidth), r(top + pushButtonHeight)};
    }
    shimmerMode_->setButtonsPositions(boxes);
}

// Applies at most one measurement per frame. A frame without a new one adds to the time without
// feedback, and beyond `feedbackTimeout` the displays are sent silence.
void TarsinGUI::onAnimate(double dt, double time) {
    PBRBackgroundGUI::onAnimate(dt, time);
    if (zarvo::WrenSupport* host = scripts())
        host->pollScriptReload(dt);

    const int read = feedbackQueue_.readOldestDataAndDropSome({&receivedItem_, 1}, dt, 0);
    // The stamp has to exceed the last one applied, so a record that was already shown, or an
    // older one, counts as no feedback and does not restart the timeout.
    if (read == 1 && receivedItem_.stamp > lastAppliedSequence_) {
        lastAppliedSequence_ = receivedItem_.stamp;
        timeWithoutFeedback_ = 0;
        applyFeedback(receivedItem_.record);
        return;
    }
    timeWithoutFeedback_ += dt;
    if (timeWithoutFeedback_ > feedbackTimeout) {
        sendSilence();
        // Held at the limit, the time passes it again with the next frame's `dt`, so silence is
        // repeated until a new record arrives and the sum does not keep growing.
        timeWithoutFeedback_ = feedbackTimeout;
    }
}

// Spreads one record over the displays. Gate and duck have a single channel, so their scalars are
// passed as spans of length one; the buses have two channels.
void TarsinGUI::applyFeedback(const FeedbackData& record) {
    const auto dynamics = [](UILevelMeter& meter, const FeedbackData::Dynamics& d) {
        meter.sendValues(1, std::span(&d.peak, 1), std::span(&d.level, 1), std::span(&d.gain, 1));
    };
    dynamics(*levelGate_, record.gate);
    dynamics(*levelDuck_, record.duck);
    dampWidget_->sendValues(record.resonanceFlags);

    // The bus meters take a gain like the others but have no dynamics to show, so they get a
    // constant 1.
    static constexpr std::array<float, 2> noReduction{1, 1};
    // In the order of `busMeterIds`, since the loop below matches meter and bus by index.
    const std::array<const FeedbackData::Bus*, 4> buses{&record.dry, &record.early, &record.reverb,
                                                        &record.output};
    for (std::size_t bus = 0; bus < buses.size(); ++bus)
        busMeters_[bus]->sendValues(2, buses[bus]->peak, buses[bus]->level, noReduction);

    // About seven of the tank's estimate make the time the tail takes to fall by 60 dB.
    std::array<char, 64> decay{};
    // An estimate of 0.4 s gives 2.8 and the text " 2.80 s", padded to five characters before the
    // unit. `snprintf` cuts off what would not fit into the buffer.
    std::snprintf(decay.data(), decay.size(), "%5.2f s", double(record.decayEstimate) * 7.0);
    labelTiming_->setLabel(decay.data());

    fftView_->setSpectrum(record.spectrumDb);
    // The starfield takes one level, the mean of both channels as amplitudes: 0.15 and 0.05 give
    // 0.1, which is -20 dB and the highest birth rate.
    starfield_->setReverbRMSLin(0.5f * (record.reverb.level[0] + record.reverb.level[1]));
}

// Sends the meters zero peak and level with a gain of 1, meaning no reduction. Spectrum, damping
// display and decay text receive nothing from here; the spectrum falls by itself once its data is
// too old.
void TarsinGUI::sendSilence() {
    static constexpr std::array<float, 2> zero{0, 0}, unity{1, 1};
    levelGate_->sendValues(1, std::span(zero).first(1), std::span(zero).first(1), std::span(unity).first(1));
    levelDuck_->sendValues(1, std::span(zero).first(1), std::span(zero).first(1), std::span(unity).first(1));
    for (UILevelMeter* meter : busMeters_)
        meter->sendValues(2, zero, zero, unity);
    // A host that has stopped the audio must not leave the field being born at the last level for ever.
    starfield_->setReverbRMSLin(0);
}

// Compares addresses, so a notification from a parameter other than the power switch changes
// nothing.
void TarsinGUI::onParameterChanged(zarvo::Parameter& sender) {
    if (&sender == &powerParameter_)
        applyGrading(powerParameter_.value());
}

// Needs the colour correction that `buildOverlays` creates. The constructor calls it once for the
// initial state, since the listener reports just later changes.
void TarsinGUI::applyGrading(bool powerOn) {
    colorCorrection_->setLiftGammaGainContrastRGB(powerOn ? gradingOn : gradingOff);
}

// The sending end of the queue that `onAnimate` reads. Stamps count up in the order of sending,
// which lets the reader tell a new record from one it has already applied.
void TarsinGUI::sendFeedback(const FeedbackData& record) {
    StampedFeedback item;
    item.stamp = nextFeedbackSequence_++;
    item.record = record;
    feedbackQueue_.push(item, feedbackRate);
}

} // namespace tarsin
