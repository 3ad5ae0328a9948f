#pragma once

#include "zarvo/client/host.h"
#include "zarvo/flp/types.h"

#include <cstdint>

namespace zarvo::flp {

/// The client's way of talking to its host. Any thread; the host record must outlive it.
class FLHostCommand final : public IHostCommand {
public:
    FLHostCommand(TFruityPlugHost& host, intptr hostTag) : host_(host), hostTag_(hostTag) {}

    void beginParamEdit(int) override {}
    /// The host hears the value as a float's bit pattern.
    void paramAutomate(int paramIndex, float normalized) override;
    void endParamEdit(int) override {}
    /// The host sizes the editor's window itself.
    bool requestResize(int, int) override { return false; }
    bool notifyResized() override;
    DAW getDAW() override { return DAW::flStudio; }
    PluginFormat getPluginFormat() override { return PluginFormat::flStudio; }

    void setNumPresets(int count);
    void wantsMIDIInput();
    void reportLatency(int frames);
    void disableIdleNotifications();
    void enableMIDIOut();
    /// Status in bits 0 to 7, data1 in 8 to 15, data2 in 16 to 23.
    void sendMIDIMessage(std::uint32_t message);
    /// The mixing time, in ticks; both are 0 when the host tells nothing.
    void getMixingTimeInTicks(double& first, double& second);

private:
    intptr tellHost(int message, intptr index, intptr value);

    TFruityPlugHost& host_;
    const intptr hostTag_;
};

} // namespace zarvo::flp
