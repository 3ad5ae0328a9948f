#include "plugin.h"

#include "zarvo/vst3/abi/text.h"

#include <cmath>
#include <cstring>

// What a user types into a host's field for a parameter. The first byte chooses the parameter; the rest is
// the text, a unit for each byte, or, when the second byte is odd, raw 16-bit units, which need not end
// within the field. A text that is read must give a value in range, whose own text reads again.

namespace {

namespace vst3 = zarvo::vst3;

bool readsInRange(vst3::IEditController& controller, vst3::ParamID id, const char16_t* text, double& value) {
    value = -1;
    if (controller.getParamValueByString(id, text, value) != vst3::kResultOk)
        return false;
    if (!(value >= 0 && value <= 1))
        __builtin_trap();
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2)
        return 0;
    vst3::IEditController& controller = fuzz::plugin().controller();
    vst3::ParameterInfo info{};
    controller.getParameterInfo(data[0] % controller.getParameterCount(), info);

    // One unit more than a field, so that a text without its end is read only as far as a host would.
    char16_t typed[vst3::textCapacity + 1] = {};
    if (data[1] & 1)
        std::memcpy(typed, data + 2, std::min(size - 2, sizeof typed - sizeof(char16_t)));
    else
        vst3::widen(std::span(typed, vst3::textCapacity),
                    {reinterpret_cast<const char*>(data + 2), size - 2});

    double value;
    if (!readsInRange(controller, info.id, typed, value))
        return 0;
    vst3::String128 shown{};
    controller.getParamStringByValue(info.id, value, shown);
    if (shown[vst3::textCapacity - 1] != 0)
        __builtin_trap();
    double again;
    if (!readsInRange(controller, info.id, shown, again))
        __builtin_trap();
    return 0;
}
