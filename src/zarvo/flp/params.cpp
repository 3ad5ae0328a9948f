/*
 * Answers the host's questions about parameters and presets, and carries parameter values both
 * ways. Switches and integers travel as plain integers, continuous values as a float's bit
 * pattern, and `isDiscrete` has to agree with that split in `ProcessParam`. An index out of range
 * changes nothing, while a parameter of an unknown kind ends both of these in `fatalError`.
 */
#include "zarvo/flp/client.h"

#include "zarvo/client/params.h"
#include "zarvo/core/fpcontrol.h"
#include "zarvo/core/log.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <string_view>

namespace zarvo::flp {
namespace {

constexpr int nameBytes = 256;
// The text of a value and its unit stay below this.
constexpr std::size_t valueWithUnitBytes = 254;

// Cuts the name to 255 bytes and adds the null, counting from `buffer` as given; a caller that
// passes a later address must check the room itself.
void copyName(std::string_view name, char* buffer) {
    const std::size_t length = std::min(name.size(), std::size_t(nameBytes - 1));
    std::copy_n(name.data(), length, buffer);
    buffer[length] = 0;
}

} // namespace

void FLPCLient::applyPreset(int index) {
    PresetBank& bank = client_->presetBank();
    if (bank.isValidPresetIndex(index))
        bank.applyPresetFromHost(index);
}

intptr FLPCLient::isDiscrete(int index) const {
    if (!client_->isValidParamIndex(index))
        return 0;
    Parameter& param = client_->param(index);
    if (dynamic_cast<BoolParameter*>(&param) || dynamic_cast<IntegerParameter*>(&param))
        return 1;
    if (dynamic_cast<FloatParameter*>(&param))
        return 0;
    fatalError("a parameter of a kind that the FL Studio client does not know");
}

void FLPCLient::GetName(int section, int index, int, char* buffer) {
    if (index < 0 || !buffer)
        return;
    switch (section) {
    case nameSection::paramName:
        if (client_->isValidParamIndex(index))
            copyName(client_->param(index).name(), buffer);
        return;
    case nameSection::paramValue:
        if (client_->isValidParamIndex(index)) {
            const Parameter& param = client_->param(index);
            param.toDisplayN(std::span(buffer, nameBytes));
            const std::size_t length = std::strlen(buffer);
            const std::string_view label = param.label();
            // The unit overwrites the null that ends the value. Together they stay at 253
            // characters or fewer, and a unit that does not fit is left out whole.
            if (!label.empty() && length + label.size() < valueWithUnitBytes)
                copyName(label, buffer + length);
        }
        return;
    case nameSection::presetName:
        if (client_->presetBank().isValidPresetIndex(index))
            copyName(client_->presetBank().presetName(index), buffer);
        return;
    default: return;
    }
}

int FLPCLient::ProcessParam(int index, int value, int flags) {
    const FPControl guard;
    if (!client_->isValidParamIndex(index))
        return value;
    Parameter& param = client_->param(index);
    const bool fromMIDI = flags & paramFlag::fromMIDI;
    // Scales a controller to 0..1: the middle is 32768 for an older host and 1 << 29 for a later
    // one.
    const double controller =
        value * (host_.hostVersion < TFruityPlugHost::increasedMIDIResolutionVersion ? 0x1p-16 : 0x1p-30);
    // An update wins over a get, so a call with both flags reads nothing back.
    const bool update = flags & paramFlag::update, get = !update && (flags & paramFlag::get);

    if (auto* boolean = dynamic_cast<BoolParameter*>(&param)) {
        const int result = fromMIDI ? controller >= 0.5 : value;
        if (update)
            boolean->setFromHost(result ? 1.0 : 0.0);
        return get ? int(boolean->value()) : result;
    }
    if (auto* integer = dynamic_cast<IntegerParameter*>(&param)) {
        const int min = integer->minValue(), max = integer->maxValue();
        // A controller at 0.25 on a range of 10 to 30 gives 0.25 * 20 + 10 = 15.
        const int result =
            fromMIDI ? int(std::clamp(std::lround(controller * (max - min) + min), long(min), long(max)))
                     : value;
        // Back to normalized, 15 in 10 to 30 becomes 0.25. A range of a single value would divide
        // by zero, so it gives 0.
        if (update)
            integer->setFromHost(max > min ? std::clamp(double(result - min) / (max - min), 0.0, 1.0) : 0.0);
        return get ? integer->value() : result;
    }
    if (auto* continuous = dynamic_cast<FloatParameter*>(&param)) {
        const float plain =
            fromMIDI ? float(continuous->fromNormalized(controller)) : std::bit_cast<float>(value);
        if (update)
            continuous->setFromHost(continuous->toNormalized(plain));
        return get ? std::bit_cast<int>(float(continuous->value())) : value;
    }
    fatalError("a parameter of a kind that the FL Studio client does not know");
}

} // namespace zarvo::flp
