#pragma once

// A VST2 host for the tests: it drives a probe through the record as a host would, and writes down
// what the probe asks of it.

#include "support/probeclient.h"
#include "zarvo/vst2/client.h"

#include <algorithm>
#include <string>
#include <vector>

namespace zarvo::vst2 {

struct HostCall {
    std::int32_t opcode, index;
    std::intptr_t value;
    float opt;
};

class TestHost {
public:
    explicit TestHost(ClientFactory create = ProbeClient::create<false>) {
        constructing = this;
        effect = createEffect(&TestHost::callback, create);
        constructing = nullptr;
        effect->user = this;
        probe = ProbeClient::latest;
    }
    TestHost(const TestHost&) = delete;
    TestHost& operator=(const TestHost&) = delete;
    ~TestHost() {
        if (effect)
            close();
    }

    std::intptr_t dispatch(std::int32_t opcode, std::int32_t index = 0, std::intptr_t value = 0,
                           void* ptr = nullptr, float opt = 0) {
        return effect->dispatcher(effect, opcode, index, value, ptr, opt);
    }
    void close() {
        dispatch(effClose);
        effect = nullptr;
    }

    /// The text that an opcode writes into a buffer of `size` bytes, which starts full of 'x'.
    std::string text(std::int32_t opcode, std::int32_t index = 0, std::size_t size = 256) {
        std::vector<char> buffer(size, 'x');
        dispatch(opcode, index, 0, buffer.data());
        return buffer.data();
    }

    /// The bytes that an opcode writes into a buffer full of a guard byte, up to the last one it changed.
    /// A host that gave less room than assumed keeps the rest of its memory only if these are the text and
    /// its terminator.
    std::string written(std::int32_t opcode, std::int32_t index = 0) {
        constexpr char guard = '\xA5';
        std::vector<char> buffer(256, guard);
        dispatch(opcode, index, 0, buffer.data());
        const auto end =
            std::find_if(buffer.rbegin(), buffer.rend(), [](char c) { return c != guard; }).base();
        return {buffer.begin(), end};
    }

    void arrange(int inputs, int outputs) {
        VstSpeakerArrangementHead in{0, inputs}, out{0, outputs};
        ASSERT_EQ(dispatch(effSetSpeakerArrangement, 0, std::intptr_t(&in), &out), 0);
    }

    /// Calls of the probe's with this opcode.
    std::vector<HostCall> callsOf(std::int32_t opcode) const {
        std::vector<HostCall> found;
        for (const HostCall& call : calls)
            if (call.opcode == opcode)
                found.push_back(call);
        return found;
    }

    AEffect* effect;
    ProbeClient* probe;

    // What the host answers.
    std::string product, vendor; ///< empty: does not say
    std::intptr_t canSizeWindow = 0;
    const VstTimeInfo* time = nullptr;

    // What it was asked.
    std::vector<HostCall> calls;
    std::vector<std::vector<std::uint8_t>> midiOut;

private:
    static inline TestHost* constructing = nullptr;

    static std::intptr_t callback(AEffect* effect, std::int32_t opcode, std::int32_t index,
                                  std::intptr_t value, void* ptr, float opt) {
        TestHost& host = effect->user ? *static_cast<TestHost*>(effect->user) : *constructing;
        host.calls.push_back({opcode, index, value, opt});
        switch (opcode) {
        case audioMasterGetTime: return std::intptr_t(host.time);
        case audioMasterGetProductString:
        case audioMasterGetVendorString: {
            const std::string& text = opcode == audioMasterGetVendorString ? host.vendor : host.product;
            std::snprintf(static_cast<char*>(ptr), 64, "%s", text.c_str());
            return !text.empty();
        }
        case audioMasterCanDo:
            return std::string_view(static_cast<const char*>(ptr)) == "sizeWindow" ? host.canSizeWindow : 0;
        case audioMasterSizeWindow: return 1;
        case audioMasterProcessEvents: {
            const auto& events = *static_cast<const VstEvents*>(ptr);
            for (int i = 0; i < events.numEvents; ++i) {
                const auto& event = *reinterpret_cast<const VstMidiEvent*>(events.events[i]);
                EXPECT_EQ(event.type, kVstMidiType);
                EXPECT_EQ(event.byteSize, 32);
                host.midiOut.push_back({std::uint8_t(event.deltaFrames), event.midiData[0], event.midiData[1],
                                        event.midiData[2]});
            }
            return 1;
        }
        default: return 0;
        }
    }
};

} // namespace zarvo::vst2
