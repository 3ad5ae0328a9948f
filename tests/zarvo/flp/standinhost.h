/*
 * Gives the tests a host they can question afterwards and the helpers to drive a plug-in through
 * it. `load` creates an instance with the host and a fixed tag and sends it the setup calls;
 * whatever the plug-in then calls on the host lands in StandInHost's lists, which a mutex guards
 * while they are written. `clientOf` leads from the instance back to the client inside.
 * `renderEffect` feeds audio through in pieces, and `saveState` and `restoreState` pass a state
 * through a MemoryStream. The host is held by reference, so it has to outlive the instance.
 */
#pragma once

#include "zarvo/flp/client.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

namespace flptest {

using namespace zarvo::flp;

/// Plays the host's part, as the FL Studio host would, and writes down what the plug-in tells it.
class StandInHost final : public TFruityPlugHost {
public:
    struct Message {
        int message;
        intptr index, value;
        bool operator==(const Message&) const = default;
    };
    struct ParamChange {
        int index;
        std::int32_t value;
        bool operator==(const ParamChange&) const = default;
    };

    // Handed over at creation and expected back with every call; its value has no meaning beyond
    // being recognisable.
    static constexpr intptr tag = 0x7A6;

    explicit StandInHost(std::int32_t version = 0x21000000) { hostVersion = version; }

    /// What `getMixingTime` answers.
    double songPositionInTicks = 0;

    std::vector<Message> messages;
    std::vector<ParamChange> paramChanges;
    std::vector<std::uint32_t> midiOutput;
    // Stays set once a call has come with a wrong tag, so one check at the end of a test covers
    // all calls before it.
    bool sawOtherTag = false;

    intptr dispatcher(intptr hostTag, int message, intptr index, intptr value) override {
        const std::lock_guard lock(mutex_);
        sawOtherTag |= hostTag != tag;
        messages.push_back({message, index, value});
        // The one question that gets a real answer: `value` is then the address of at least two
        // doubles, the first of which receives the position. Other messages are just recorded and
        // answered with 0.
        if (message == hostMessage::getMixingTime && index == hostMessage::songPositionInTicks) {
            auto* time = reinterpret_cast<double*>(value);
            time[0] = songPositionInTicks;
            time[1] = 0;
        }
        return 0;
    }
    void onParamChanged(intptr hostTag, int index, intptr value) override {
        const std::lock_guard lock(mutex_);
        sawOtherTag |= hostTag != tag;
        // The low 32 bits are kept, which is enough for the float whose bits the tests expect
        // here.
        paramChanges.push_back({index, std::int32_t(value)});
    }
    void midiOut(intptr hostTag, std::uint32_t message) override {
        const std::lock_guard lock(mutex_);
        sawOtherTag |= hostTag != tag;
        midiOutput.push_back(message);
    }

    /// The messages of one kind, in order.
    std::vector<Message> messagesOf(int message) const {
        std::vector<Message> found;
        std::ranges::copy_if(messages, std::back_inserter(found),
                             [&](const Message& each) { return each.message == message; });
        return found;
    }

private:
    std::mutex mutex_;
};

/// Frees the plug-in as the host does, through its own slot.
struct Unload {
    void operator()(TFruityPlug* plug) const { plug->DestroyObject(); }
};
using Instance = std::unique_ptr<TFruityPlug, Unload>;

/// Creates an instance and sets it up as the host does before the first render.
inline Instance load(zarvo::Owned<zarvo::Client> client, StandInHost& host, int sampleRate = 48000,
                     int blockFrames = 512) {
    // The instance takes the client over, and Unload frees it through DestroyObject rather than
    // delete.
    Instance plug(FLPCLient::create(std::move(client), host, StandInHost::tag));
    plug->Dispatcher(message::processMode, 0, 0);
    plug->Dispatcher(message::setSampleRate, 0, sampleRate);
    plug->Dispatcher(message::setBlockSize, 0, blockFrames);
    plug->Dispatcher(message::setEnabled, 0, 1);
    return plug;
}

template <class Kind>
Kind& clientOf(TFruityPlug& plug) {
    // Neither cast is checked, so `Kind` must be the very class that was given to `load`.
    return static_cast<Kind&>(static_cast<FLPCLient&>(plug).client());
}

/// An effect's render of interleaved stereo, handed over in pieces of the given lengths, in turn.
inline std::vector<float> renderEffect(TFruityPlug& plug, std::span<const float> input,
                                       std::span<const int> pieces) {
    std::vector<float> output(input.size());
    for (std::size_t at = 0, piece = 0; at < input.size() / 2; ++piece) {
        // The lengths repeat from the start when used up, and the last piece is shortened to what
        // is left: 1000 frames in pieces of 333 go as 333, 333, 333 and 1. The list must not be
        // empty and its lengths must be positive, or the loop would not advance.
        const int frames = std::min(pieces[piece % pieces.size()], int(input.size() / 2 - at));
        plug.Eff_Render(input.data() + 2 * at, output.data() + 2 * at, frames);
        at += frames;
    }
    return output;
}

/// A stream in memory that also notes the largest piece it was asked to read.
class MemoryStream final : public IStream {
public:
    explicit MemoryStream(std::vector<std::uint8_t> bytes = {}) : bytes_(std::move(bytes)) {}

    std::uint32_t largestRead = 0;

    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

    int Read(void* bytes, std::uint32_t size, std::uint32_t* done) override {
        // Notes what was asked for, before the size is cut to what is left, so an oversized
        // request shows even on a short stream.
        largestRead = std::max(largestRead, size);
        // At the end of the data a read delivers less, down to nothing, and still returns 0; only
        // `done` tells the caller.
        const std::size_t count = std::min<std::size_t>(size, bytes_.size() - readAt_);
        std::copy_n(bytes_.begin() + std::ptrdiff_t(readAt_), count, static_cast<std::uint8_t*>(bytes));
        readAt_ += count;
        *done = std::uint32_t(count);
        return 0;
    }
    int Write(const void* bytes, std::uint32_t size, std::uint32_t* done) override {
        const auto* first = static_cast<const std::uint8_t*>(bytes);
        // Writing appends at the end and does not move the reading position.
        bytes_.insert(bytes_.end(), first, first + size);
        *done = size;
        return 0;
    }

private:
    std::vector<std::uint8_t> bytes_;
    std::size_t readAt_ = 0;
};

inline std::vector<std::uint8_t> saveState(TFruityPlug& plug) {
    MemoryStream stream;
    plug.SaveRestoreState(&stream, true);
    return stream.bytes();
}

inline void restoreState(TFruityPlug& plug, std::vector<std::uint8_t> bytes) {
    MemoryStream stream(std::move(bytes));
    plug.SaveRestoreState(&stream, false);
}

} // namespace flptest
