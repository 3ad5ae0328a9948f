#pragma once

#include "zarvo/client/client.h"
#include "zarvo/vst3/abi/component.h"

#include <optional>

namespace zarvo::vst3 {

/// An instance's buses: at most one for each media type and direction. Main thread.
class Buses {
public:
    explicit Buses(const Client& client) : client_(client) {}

    /// Gives every bus that the client can use all its channels. Before this there are none.
    void rebuild();

    int32 count(MediaType type, BusDirection direction) const;
    tresult describe(MediaType type, BusDirection direction, int32 index, BusInfo& info) const;
    tresult activate(MediaType type, BusDirection direction, int32 index, bool active);

    /// Accepts only the client's legal layouts; a refusal changes nothing.
    tresult arrange(std::span<const SpeakerArrangement> inputs, std::span<const SpeakerArrangement> outputs);
    tresult arrangement(BusDirection direction, int32 index, SpeakerArrangement& speakers) const;

private:
    struct BusRecord {
        bool active;
        SpeakerArrangement speakers;
        BusInfo info;
    };

    void add(MediaType type, BusDirection direction, std::string_view name, int channels);
    tresult check(MediaType type, BusDirection direction, int32 index) const;
    void setSpeakers(BusDirection direction, std::span<const SpeakerArrangement> arrangements);

    const Client& client_;
    std::optional<BusRecord> buses_[2][2]; // by media type, then direction
};

} // namespace zarvo::vst3
