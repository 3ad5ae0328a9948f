#pragma once

#include "zarvo/client/host.h"

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace support {

/// Whether, in calls written as `RecordingHost` writes them, every value lies within a gesture, and no
/// gesture opens inside another or is left open.
inline bool gesturesArePaired(std::string_view calls) {
    bool open = false;
    for (const char call : calls) {
        if (call == 'b' && std::exchange(open, true))
            return false;
        if ((call == 'p' && !open) || (call == 'e' && !std::exchange(open, false)))
            return false;
    }
    return !open;
}

/// Stands in for a format client and writes down what it is asked. One thread at a time.
class RecordingHost final : public zarvo::IHostCommand {
public:
    /// One letter for each call since the last time: "bpe" is begin, one value, end; "v" asks the host to
    /// read every value again.
    std::string takeCalls() {
        callsByIndex_.clear();
        return std::exchange(calls_, {});
    }

    /// The same, of one parameter alone.
    std::string takeCallsOf(int index) {
        calls_.clear();
        return std::exchange(callsByIndex_[index], {});
    }

    int lastIndex = -1;
    float lastValue = -1;
    std::vector<std::pair<int, int>> resizeRequests;

    void beginParamEdit(int index) override { record('b', index); }
    void endParamEdit(int index) override { record('e', index); }
    void paramAutomate(int index, float normalized) override {
        record('p', index);
        lastValue = normalized;
    }

    bool requestResize(int width, int height) override {
        resizeRequests.emplace_back(width, height);
        return true;
    }
    bool notifyResized() override { return true; }
    void paramValuesChanged() override { calls_ += 'v'; }
    zarvo::DAW getDAW() override { return zarvo::DAW::unknown; }
    zarvo::PluginFormat getPluginFormat() override { return zarvo::PluginFormat::vst3; }

private:
    void record(char call, int index) {
        calls_ += call;
        callsByIndex_[index] += call;
        lastIndex = index;
    }

    std::string calls_;
    std::map<int, std::string> callsByIndex_;
};

} // namespace support
