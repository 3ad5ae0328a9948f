#pragma once

// The product's parameters with a host that notes every gesture, for testing the editor's widgets.

#include "support/editorrig.h"
#include "tarsin/engine/client.h"
#include "zarvo/client/host.h"
#include "zarvo/widgets/parameterwatch.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

namespace tarsin::test {

/// Writes down the host's calls as "b20 p20 e20": begin, value and end, with the parameter's index.
class GestureHost final : public zarvo::IHostCommand {
public:
    std::string take() { return std::exchange(calls_, {}); }

    /// Whether every begin so far has had its end, parameter by parameter and in order.
    bool gesturesArePaired() const { return openGestures_ == 0 && !endWithoutBegin_; }

    void beginParamEdit(int index) override {
        note('b', index);
        ++openGestures_;
    }
    void endParamEdit(int index) override {
        note('e', index);
        endWithoutBegin_ |= --openGestures_ < 0;
    }
    void paramAutomate(int index, float) override { note('p', index); }
    bool requestResize(int, int) override { return true; }
    bool notifyResized() override { return true; }
    zarvo::DAW getDAW() override { return zarvo::DAW::unknown; }
    zarvo::PluginFormat getPluginFormat() override { return zarvo::PluginFormat::vst3; }

private:
    void note(char call, int index) {
        if (!calls_.empty())
            calls_ += ' ';
        calls_ += call + std::to_string(index);
    }

    std::string calls_;
    int openGestures_ = 0;
    bool endWithoutBegin_ = false;
};

/// The product's parameters, and an editor of the given size to put widgets on.
struct ProductRig {
    explicit ProductRig(zarvo::Size size) : editor(size) { client.setHostCommand(&host); }

    template <class Kind = zarvo::FloatParameter>
    Kind& param(int index) {
        return client.param<Kind>(index);
    }

    /// Plain values, in the parameter's units.
    double value(int index) { return param(index).value(); }

    GestureHost host;
    TarsinClient client;
    support::PlainEditor editor;
};

/// Writes down the hover gestures of the parameters that it watches, as "+20 -20".
struct HoverLog {
    std::string take() { return std::exchange(events, {}); }
    void watch(zarvo::Parameter& parameter) { watcher.add(&parameter); }

    std::string events;
    zarvo::ParameterWatch watcher{[this](zarvo::Parameter& sender, zarvo::ParameterEvent event) {
        if (event != zarvo::ParameterEvent::hoverBegan && event != zarvo::ParameterEvent::hoverEnded)
            return;
        if (!events.empty())
            events += ' ';
        events += (event == zarvo::ParameterEvent::hoverBegan ? '+' : '-') + std::to_string(sender.index());
    }};
};

/// Whether the colours differ by at most `tolerance` in each channel. The canvas's anti-aliasing leaves
/// even a pixel that a fill covers whole a level or so short of the fill's colour.
inline testing::AssertionResult looksLike(zarvo::RGBA actual, zarvo::RGBA expected, int tolerance = 2) {
    const auto near = [&](int a, int b) { return std::abs(a - b) <= tolerance; };
    if (near(actual.r, expected.r) && near(actual.g, expected.g) && near(actual.b, expected.b) &&
        near(actual.a, expected.a))
        return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b) << ", " << int(actual.a)
           << ") is not (" << int(expected.r) << ", " << int(expected.g) << ", " << int(expected.b) << ", "
           << int(expected.a) << ")";
}

} // namespace tarsin::test
