#pragma once

#include <functional>
#include <memory>
#include <string_view>

namespace zarvo {

enum class PluginFormat { vst2 = 0, vst3 = 1, aax = 2, flStudio = 6 };

enum class DAW {
    unknown = 0,
    reaper = 1,
    proTools = 2,
    cubase = 3,
    nuendo = 4,
    cakewalk = 5,
    flStudio = 7,
    samplitude = 8,
    live = 9,
    melodyne = 12,
    vstManLib = 13,
    auLab = 14,
    forte = 15,
    chainer = 16,
    audition = 17,
    orion = 18,
    sawStudio = 20,
    logic = 21,
    garageBand = 22,
    digitalPerformer = 23,
    standalone = 24,
    audioMulch = 25,
    studioOne = 26,
    vstHost = 27,
    vst3TestHost = 28,
    ardour = 29,
    clapValidator = 30,
    clapInfo = 31,
    obsStudio = 32, ///< only the VST2 client recognises it
};

/// Recognises a host by the name that it gives itself, in any case.
DAW identifyDAW(std::string_view hostName);

/// While it lives, what the editor's calls reach of an instance stays, though the host may have let go.
using Hold = std::shared_ptr<void>;

/// What a client asks of its host. Every format client implements it; the editor's threads call it.
class IHostCommand {
public:
    virtual void beginParamEdit(int paramIndex) = 0;
    virtual void paramAutomate(int paramIndex, float normalized) = 0;
    virtual void endParamEdit(int paramIndex) = 0;

    /// True when the host accepts the size. It may resize the view before it answers.
    virtual bool requestResize(int width, int height) = 0;
    /// Tells the host that the editor has resized its own window.
    virtual bool notifyResized() = 0;

    /// Tells the host that the plug-in changed many values of its own accord, as a preset chosen in the
    /// editor does, so that it reads them all again. A format without such a message ignores it.
    virtual void paramValuesChanged() {}

    virtual DAW getDAW() = 0;
    virtual PluginFormat getPluginFormat() = 0;

    /// Taken by a thread of the editor's own before it calls, for as long as the call lasts. The last
    /// hold may destroy the instance. Null where the instance cannot go meanwhile.
    virtual Hold hold() { return nullptr; }
    /// Has the host's UI thread run `errand` later, in order with the editor's other calls, and returns at
    /// once. False, and nothing runs, where the format gives the editor no way there.
    virtual bool runOnUIThread(const std::function<void()>& /*errand*/) { return false; }

protected:
    ~IHostCommand() = default;
};

} // namespace zarvo
