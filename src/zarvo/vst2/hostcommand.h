#pragma once

#include "zarvo/client/host.h"
#include "zarvo/vst2/abi.h"

#include <string_view>

namespace zarvo::vst2 {

/// Into a host's buffer taken to hold `size` bytes: the text, cut to fit, and its terminator. Nothing past
/// the terminator is touched, as many hosts size the buffer by a published limit below `size`.
void copyToHost(void* ptr, std::size_t size, std::string_view text);

/// The client's way of talking to a VST2 host. Every call goes through the host's callback, on the
/// thread of whoever calls: gestures and automation on the editor's (or the audio thread, when the
/// client automates), resize requests on the editor's.
class VSTHostFromClientPOV final : public IHostCommand {
public:
    VSTHostFromClientPOV(HostCallback callback, AEffect* effect) : callback_(callback), effect_(effect) {}

    void beginParamEdit(int paramIndex) override;
    void paramAutomate(int paramIndex, float normalized) override;
    void endParamEdit(int paramIndex) override;
    bool requestResize(int width, int height) override;
    bool notifyResized() override { return false; }
    /// Asks the host again at every call.
    DAW getDAW() override;
    PluginFormat getPluginFormat() override { return PluginFormat::vst2; }
    /// Asks the host to read every parameter and program name again, as after a program change.
    void paramValuesChanged() override;
    /// Keeps the instance past effClose.
    Hold hold() override;

    /// Under the floating-point guard, for the host's settings to be its own.
    std::intptr_t call(std::int32_t opcode, std::int32_t index = 0, std::intptr_t value = 0,
                       void* ptr = nullptr, float opt = 0) const;

private:
    /// The host's product or vendor string in lower case, or "unknown" when it does not say. The buffer
    /// is the caller's, as the editor's thread and the host's may ask at once.
    template <std::size_t size>
    std::string_view askText(std::int32_t opcode, char (&buffer)[size]) const;

    HostCallback callback_;
    AEffect* effect_;
};

} // namespace zarvo::vst2
