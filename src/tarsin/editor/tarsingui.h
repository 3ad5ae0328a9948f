#pragma once

#include "tarsin/engine/feedback.h"
#include "zarvo/client/listeners.h"
#include "zarvo/core/ringbuf.h"
#include "zarvo/graphics/font.h"
#include "zarvo/pbrwidgets/pbrbackgroundgui.h"

#include <array>
#include <cstdint>

namespace zarvo {
class BoolParameter;
class KnobImage;
class UIColorCorrection;
class UIImageKnob;
class UILabel;
class UILogo;
class UISlider;
class UIWindowResizer;
class WrenSupport;
} // namespace zarvo

namespace kestal {
class UIGlobalHint;
class UIKestalConsole;
class UIKestalConsoleHint;
class UIPowerToggle;
class UIPushRadio;
class UIRawLayer;
class UIRawValueLabel;
} // namespace kestal

namespace tarsin {

class TarsinClient;
class TarsinDampWidget;
class UIButtonSwitch;
class UIFFTView;
class UILevelMeter;
class UIPostEQ;
class UIStarfield;

/// The product's editor. It builds every widget and binds it to its parameter; the layout script, module
/// "plugin", styles and places them. It lives from the host's first request for a view until the client goes.
///
/// Made on the host's UI thread. `reflow` and `onAnimate` run on the window's threads, one at a time.
class TarsinGUI final : public zarvo::PBRBackgroundGUI,
                        public zarvo::IParameterListener,
                        public IFeedbackSink {
public:
    /// The UI at a scale of 1.
    static constexpr zarvo::Size defaultSize{882, 585};
    /// Seconds without a measurement after which the editor shows silence: the meters fall and the stars age.
    static constexpr double feedbackTimeout = 1.0;

    explicit TarsinGUI(TarsinClient& client);
    ~TarsinGUI() override;

    void reflow() override;
    void onAnimate(double dt, double time) override;

    /// Any thread: regrades the picture when the effect is switched off or on.
    void onParameterChanged(zarvo::Parameter& sender) override;

    /// Audio thread; never waits. A record that finds the queue busy is lost.
    void sendFeedback(const FeedbackData& record) override;

    /// The layout script, as the editor adds it.
    static std::string_view layoutScript();

private:
    /// A measurement with the order in which the audio thread sent it, so that a record the queue hands
    /// out on several frames is applied once.
    struct StampedFeedback {
        std::int64_t stamp = 0;
        FeedbackData record;
    };

    /// The script host lives where the script bridge looks for it: in the context.
    static constexpr int scriptHostSlot = 0;
    zarvo::WrenSupport* scripts() const;

    void buildControls();
    void buildLabels();
    void buildDisplays();
    void buildOverlays();
    void registerScriptExports();
    void applyFeedback(const FeedbackData& record);
    void sendSilence();
    void applyGrading(bool powerOn);
    void setFontSizes(float scale);
    void placePushButtons(float scale);

    static constexpr int feedbackQueueItems = 4;
    static constexpr float feedbackRate = FeedbackData::perSecond;

    TarsinClient& client_;
    zarvo::TimedFIFO<StampedFeedback> feedbackQueue_;
    std::int64_t nextFeedbackSequence_ = 0; ///< the audio thread's alone
    std::int64_t lastAppliedSequence_ = -1;
    StampedFeedback receivedItem_;
    double timeWithoutFeedback_ = 0;

    zarvo::Font fontRegular_;
    zarvo::Font fontExtraBold_;
    zarvo::OwnedImage<zarvo::RGBA> overlayImage_; ///< premultiplied
    zarvo::Owned<zarvo::KnobImage> knobImageLarge_, knobImageMedium_, knobImageSmall_;

    // Widgets, which the tree owns.
    kestal::UIRawLayer* overlayLayer_ = nullptr;
    kestal::UIGlobalHint* globalHint_ = nullptr;
    zarvo::UILogo* logo_ = nullptr;
    zarvo::UIWindowResizer* resizer_ = nullptr;
    kestal::UIKestalConsoleHint* consoleHint_ = nullptr;
    std::array<kestal::UIRawValueLabel*, numBands> labelDamp_{};
    /// Shimmer, Size, Decay, Pre-delay, Amount, then the eight small knobs.
    std::array<kestal::UIRawValueLabel*, 13> knobLabels_{};
    /// Dry, Early, Reverb and Out.
    std::array<kestal::UIRawValueLabel*, 4> mixLabels_{};
    kestal::UIRawValueLabel* labelTiming_ = nullptr;
    /// EQ, DAMP, MIX and the product's name.
    std::array<zarvo::UILabel*, 4> titles_{};
    kestal::UIPushRadio* shimmerMode_ = nullptr;
    TarsinDampWidget* dampWidget_ = nullptr;
    UILevelMeter* levelGate_ = nullptr;
    UILevelMeter* levelDuck_ = nullptr;
    /// Dry, Early, Reverb and Out.
    std::array<UILevelMeter*, 4> busMeters_{};
    UIFFTView* fftView_ = nullptr;
    UIButtonSwitch* hqButton_ = nullptr;
    UIStarfield* starfield_ = nullptr;
    kestal::UIKestalConsole* console_ = nullptr;
    zarvo::UIColorCorrection* colorCorrection_ = nullptr;
    zarvo::BoolParameter& powerParameter_;
};

} // namespace tarsin
