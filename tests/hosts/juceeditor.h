#pragma once

// JUCE's host showing our editor on the test's own X server, for the tests that drive it.

#include "hosts/jucehost.h"
#include "support/waiting.h"
#include "support/xserver.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace hosts {

extern const host::Sound noise;

/// The editor in a window of JUCE's own, as a host shows it.
class OpenEditor {
public:
    OpenEditor(JucePlugin& plugin, juce::Point<int> topLeft) : editor_(plugin->createEditorIfNeeded()) {
        if (!editor_)
            throw std::runtime_error("no editor");
        editor_->setTopLeftPosition(topLeft);
        editor_->addToDesktop(0);
        editor_->setVisible(true);
    }
    // The editor takes its window from the desktop once the plug-in's view is gone, as a host closes it.
    ~OpenEditor() = default;

    juce::Rectangle<int> area() const { return editor_->getScreenBounds(); }
    /// The host's window for the plug-in's view.
    juce::Component& component() const { return *editor_; }

private:
    std::unique_ptr<juce::AudioProcessorEditor> editor_;
};

/// Runs JUCE's messages, on the thread that made the plug-in, for about this long.
void runMessages(int milliseconds);

/// How many colours the screen shows there: a blank or black window shows one or two, the editor thousands.
int coloursShown(juce::Rectangle<int> area);

/// Makes the atoms that a window manager would have made. Without one, a host that asks only for atoms that
/// exist gets none, and hands them to the server.
void internWindowManagerAtoms();

/// Whether the editor comes to show itself there, while JUCE's messages run.
bool showsAnEditor(juce::Rectangle<int> area);

/// One instance whose editor is open at the default size, fed by the test's own audio thread's stand-in:
/// `pump` processes blocks between JUCE's messages, as a host's audio runs while its windows are used.
class PlayingEditor {
public:
    explicit PlayingEditor(JucePlugin& plugin) : plugin_(plugin), editor_(plugin, {20, 20}) {}

    juce::Rectangle<int> area() const { return editor_.area(); }
    juce::Component& component() const { return editor_.component(); }
    juce::Point<int> point(int x, int y) const { return area().getTopLeft() + juce::Point<int>(x, y); }
    juce::Rectangle<int> part(int x, int y, int w, int h) const { return {point(x, y), point(x + w, y + h)}; }

    /// Feeds noise, or silence, for about this long.
    void pump(int milliseconds, bool audible = true) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        do {
            step(audible);
        } while (std::chrono::steady_clock::now() < end);
    }
    bool pumpUntil(const std::function<bool()>& condition, bool audible = true) {
        return support::waitUntil(
            [&] {
                step(audible);
                return condition();
            },
            std::chrono::seconds(10));
    }

private:
    void step(bool audible) {
        if (start_ >= sound_.frames()) {
            sound_ = audible ? noise : silence;
            start_ = 0;
        }
        plugin_.process(sound_, start_);
        start_ += JucePlugin::blockFrames;
        runMessages(3);
    }

    static inline const host::Sound silence = host::Sound::silence(JucePlugin::sampleRate, 2, 4800);
    JucePlugin& plugin_;
    OpenEditor editor_;
    host::Sound sound_ = noise;
    int start_ = 0;
};

/// A test with an X server of its own, as JUCE's windows find it without a window manager.
class JuceScreen : public testing::Test {
protected:
    JuceScreen() { internWindowManagerAtoms(); }

    support::XServer server{2000, 1400};
};

/// A point as xdotool takes it.
std::string at(juce::Point<int> p);

} // namespace hosts
