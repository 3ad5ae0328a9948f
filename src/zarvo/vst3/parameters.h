#pragma once

#include "zarvo/client/client.h"
#include "zarvo/vst3/abi/controller.h"

#include <optional>

namespace zarvo::vst3 {

// A client's parameter has its index as identifier. Hosts store these others in their projects too.
constexpr ParamID bypassID = 998;
constexpr ParamID presetID = 999;

/// The parameters that the host sees, in their published order: Bypass, Preset, the client's own and,
/// for a client that receives MIDI, one for every controller. Values are normalised.
/// Any thread, except that MIDI controllers belong to the main thread.
class PublishedParameters {
public:
    /// Bypass and Preset come before the client's.
    static constexpr int firstClientPosition = 2;

    explicit PublishedParameters(Client& client);

    int32 count() const;
    bool describe(int32 position, ParameterInfo& info) const;

    /// 0 for an unknown identifier.
    double get(ParamID id) const;
    /// False for an unknown identifier.
    bool set(ParamID id, double value);

    bool format(ParamID id, double value, std::span<char> text) const;
    std::optional<double> parse(ParamID id, const char16_t* text) const;
    double toPlain(ParamID id, double value) const;
    double toNormalized(ParamID id, double plain) const;

    bool isBypassed() const { return bypass_; }
    void setBypassed(bool bypass) { bypass_ = bypass; }

    enum class Kind { unknown, bypass, preset, client, midiController };
    Kind kindOf(ParamID id) const;

private:
    int presetSteps() const;
    int presetAt(double value) const;

    Client& client_;
    std::atomic<bool> bypass_{false};
    Vec<double> midiControllers_;
};

} // namespace zarvo::vst3
