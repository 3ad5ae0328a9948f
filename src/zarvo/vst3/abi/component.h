/*
 * Declares how a host lists and activates an instance's buses and moves its state through a
 * stream. A bus is addressed by media type, direction and index, and the indices of each such pair
 * run from 0 to below its `getBusCount`.
 */
#pragma once

// An instance's buses and saved state.

#include "zarvo/vst3/abi/base.h"

namespace zarvo::vst3 {

enum MediaType : int32 { kAudio, kEvent };
enum BusDirection : int32 { kInput, kOutput };
constexpr int32 kMain = 0;
constexpr uint32 kDefaultActive = 1;

/// One bit for each speaker.
using SpeakerArrangement = std::uint64_t;

// For 2 speakers, 1 << 2 is 4, less 1 is 3: the two lowest bits. A count of 0 gives an empty
// arrangement, and the count must stay below 64, the width of the shifted number.
constexpr SpeakerArrangement firstSpeakers(int count) {
    return (SpeakerArrangement{1} << count) - 1;
}

struct BusInfo {
    MediaType mediaType;
    BusDirection direction;
    int32 channelCount;
    String128 name;
    int32 busType;
    uint32 flags;
};

struct RoutingInfo;

/// Main thread.
struct IComponent : IPluginBase {
    using Base = IPluginBase;
    static constexpr TUID iid = interfaceID(0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802);

    virtual tresult getControllerClassId(TUID& cid) = 0;
    virtual tresult setIoMode(int32 mode) = 0;
    virtual int32 getBusCount(MediaType type, BusDirection direction) = 0;
    virtual tresult getBusInfo(MediaType type, BusDirection direction, int32 index, BusInfo& info) = 0;
    virtual tresult getRoutingInfo(RoutingInfo& input, RoutingInfo& output) = 0;
    virtual tresult activateBus(MediaType type, BusDirection direction, int32 index, TBool state) = 0;
    virtual tresult setActive(TBool state) = 0;
    virtual tresult setState(IBStream* stream) = 0;
    virtual tresult getState(IBStream* stream) = 0;
};

} // namespace zarvo::vst3
