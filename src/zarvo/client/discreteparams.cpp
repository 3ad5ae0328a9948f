/*
 * Converts whole numbers, named choices and switches to and from the normalized range of 0 to 1,
 * and to and from text. Integers are spread evenly over that range and rounded on the way back.
 * The enumeration reuses this arithmetic on the indices of its names and replaces only the texts,
 * while the switch has its own threshold.
 */
#include "zarvo/client/discreteparams.h"

#include "zarvo/core/math.h"
#include "zarvo/core/string.h"

#include <algorithm>
#include <cstdio>

namespace zarvo {

IntegerParameter::IntegerParameter(int index, std::string_view name, std::string_view label, int min, int max,
                                   int defaultValue)
    : Parameter(index, name, label), min_(min), max_(max), default_(std::clamp(defaultValue, min, max)),
      value_(default_) {}

void IntegerParameter::setValueFromGUI(int plain) {
    value_ = std::clamp(plain, min_, max_);
    announceEdit();
}

// For -12 to 12, a plain 3 gives 15 / 24 = 0.625. The range is computed in double because `max_ -
// min_` could overflow an int.
double IntegerParameter::toNormalized(double plain) const {
    return clamp01((plain - min_) / (double(max_) - min_));
}

int IntegerParameter::fromNormalized(double normalized) const {
    // Clamping first keeps the result between `min_` and `max_`. For 0 to 3, 0.5 gives 1.5 and so
    // 2.
    return int(std::round(min_ + (double(max_) - min_) * clamp01(normalized)));
}

void IntegerParameter::format(double normalized, std::span<char> text) const {
    formatPlain(fromNormalized(normalized), text);
}

void IntegerParameter::formatPlain(int plain, std::span<char> text) const {
    std::snprintf(text.data(), text.size(), "%d", plain);
}

std::optional<double> IntegerParameter::normalizedValueFromString(std::string_view text) const {
    if (text.size() > maxNumberLength)
        return std::nullopt;
    // A number beyond the range ends up at the nearest end, as `toNormalized` clamps.
    return toNormalized(parseNumberLiteral(text, NumberMode::integer).value);
}

// Four names give the range 0 to 3. The base is constructed before `valueNames_`, so the count
// comes from the argument.
EnumParameter::EnumParameter(int index, std::string_view name, std::span<const std::string_view> valueNames,
                             int defaultIndex)
    : IntegerParameter(index, name, "", 0, int(valueNames.size()) - 1, defaultIndex),
      valueNames_(valueNames.begin(), valueNames.end()) {}

void EnumParameter::formatPlain(int plain, std::span<char> text) const {
    copyText(text, valueName(plain));
}

std::optional<double> EnumParameter::normalizedValueFromString(std::string_view text) const {
    // The match is exact, including case, and the first of two equal names wins. The third of four
    // names gives 2 / 3.
    const auto found = std::ranges::find(valueNames_, text);
    if (found == valueNames_.end())
        return std::nullopt;
    return toNormalized(double(found - valueNames_.begin()));
}

BoolParameter::BoolParameter(int index, std::string_view name, bool defaultValue)
    : Parameter(index, name, ""), default_(defaultValue), value_(defaultValue) {}

void BoolParameter::format(double normalized, std::span<char> text) const {
    // The threshold must agree with the one in `store`, or the text would contradict the value.
    copyText(text, normalized >= 0.5 ? "yes" : "no");
}

std::optional<double> BoolParameter::normalizedValueFromString(std::string_view text) const {
    if (text != "yes" && text != "no")
        return std::nullopt;
    return text == "yes" ? 1.0 : 0.0;
}

} // namespace zarvo
