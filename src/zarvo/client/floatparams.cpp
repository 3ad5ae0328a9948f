/*
 * Implements continuous parameters, whose subclasses differ only in the law between plain value
 * and normalized position. The base class stores both numbers together, formats and parses text,
 * and calls the subclass's `toNormalized` and `fromNormalized` for the conversion. Each pair must
 * be inverse within the range, or text and editor changes would land elsewhere than the host's.
 * The laws are linear, logarithmic, logarithmic with offset and shape, power, and decibels by
 * amplitude.
 */
#include "zarvo/client/floatparams.h"

#include "zarvo/core/math.h"
#include "zarvo/core/string.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string_view>

namespace zarvo {
namespace {

// Turns decibels into the exponent of an amplitude: 20 dB gives about 2.3026, and `exp` of that is
// 10. The next constant is its reciprocal.
constexpr double nepersPerDb = 0.11512925464970228;
constexpr double dbPerNeper = 8.685889638065037;

} // namespace

FloatParameter::FloatParameter(int index, std::string_view name, std::string_view label, double min,
                               double max, double defaultValue)
    : Parameter(index, name, label), min_(min), max_(max), default_(defaultValue), value_(defaultValue) {}

FloatParameter& FloatParameter::setDecimals(int decimals) {
    decimals_ = decimals;
    return *this;
}

double FloatParameter::getNormalized() const {
    // Read once, so that the number compared is also the number returned even if another thread
    // stores meanwhile.
    const double normalized = normalized_;
    return normalized == notGiven ? getNormalizedDefault() : normalized;
}

void FloatParameter::setValueFromGUI(double plain) {
    // `clamp` would let NaN through, and it would then be stored.
    if (std::isnan(plain))
        return;
    plain = std::clamp(plain, min_, max_);
    storeBoth(plain, toNormalized(plain));
    announceEdit();
}

// Takes the position as the source and derives the plain value, the reverse of `setValueFromGUI`.
void FloatParameter::store(double normalized) {
    // The position is kept just as it was given, not recomputed from the plain value, so it reads
    // back without rounding. The clamp catches laws that overshoot an end by a rounding error.
    storeBoth(std::clamp(fromNormalized(normalized), min_, max_), normalized);
}

void FloatParameter::storeBoth(double plain, double normalized) {
    // Keeps two writers from leaving the plain value of one beside the position of the other.
    ScopedLock lock(writeMutex_);
    value_ = plain;
    normalized_ = normalized;
}

void FloatParameter::toStringN(std::span<char> text) const {
    formatPlain(value(), text);
}

void FloatParameter::format(double normalized, std::span<char> text) const {
    formatPlain(fromNormalized(normalized), text);
}

void FloatParameter::formatPlain(double plain, std::span<char> text) const {
    char digits[64] = {};
    std::snprintf(digits, sizeof digits, "%2.*f", decimals_, plain);
    // A value a hair below zero, as a law's round trip leaves 0 dB, is no reason to show a sign.
    if (digits[0] == '-' && std::string_view(digits).find_first_not_of("0.,", 1) == std::string_view::npos)
        std::snprintf(digits, sizeof digits, "%2.*f", decimals_, 0.0);
    // The host's locale may write a decimal comma, which would not read back.
    std::ranges::replace(digits, ',', '.');
    copyText(text, digits);
}

std::optional<double> FloatParameter::normalizedValueFromString(std::string_view text) const {
    if (text.size() > maxNumberLength)
        return std::nullopt;
    const double number = parseNumberLiteral(text, NumberMode::floating).value;
    if (std::isnan(number))
        return std::nullopt;
    return toNormalized(number);
}

LinearFloatParameter::LinearFloatParameter(int index, std::string_view name, std::string_view label,
                                           double min, double max, double defaultValue)
    : FloatParameter(index, name, label, min, max, defaultValue) {}

double LinearFloatParameter::toNormalized(double plain) const {
    return clamp01((plain - min_) / (max_ - min_));
}

double LinearFloatParameter::fromNormalized(double normalized) const {
    return std::clamp(min_ + (max_ - min_) * normalized, min_, max_);
}

LogFloatParameter::LogFloatParameter(int index, std::string_view name, std::string_view label, double min,
                                     double max, double defaultValue)
    : FloatParameter(index, name, label, min, max, defaultValue) {}

// Equal ratios take equal distances: from 20 to 20000, 200 lies at ln 10 / ln 1000 = 1/3. `min_`
// must be above zero.
double LogFloatParameter::toNormalized(double plain) const {
    return clamp01(std::log(plain / min_) / std::log(max_ / min_));
}

double LogFloatParameter::fromNormalized(double normalized) const {
    return min_ * std::exp(std::log(max_ / min_) * normalized);
}

LogFloatParameterEx::LogFloatParameterEx(int index, std::string_view name, std::string_view label, double min,
                                         double max, double defaultValue, double shape, double offset)
    : FloatParameter(index, name, label, min, max, defaultValue), shape_(shape), offset_(offset) {}

// The offset moves both ends before the logarithm, so `min_` may be 0 as long as `min_ + offset_`
// is positive.
double LogFloatParameterEx::logRange() const {
    return std::log((max_ + offset_) / (min_ + offset_));
}

double LogFloatParameterEx::toNormalized(double plain) const {
    // From 0 to 99 with offset 1 and shape 2, 9 gives ln 10 / ln 100 = 0.5, whose square root is
    // about 0.707. Clamping comes before `pow`, which gives NaN for a negative base and a
    // fractional exponent.
    return std::pow(clamp01(std::log((plain + offset_) / (min_ + offset_)) / logRange()), 1 / shape_);
}

double LogFloatParameterEx::fromNormalized(double normalized) const {
    // Undoes the steps in reverse: 0.707 squared is 0.5, the ratio is 10, and 10 * 1 - 1 = 9.
    const double ratio = std::exp(logRange() * std::pow(clamp01(normalized), shape_));
    return std::clamp(ratio * (min_ + offset_) - offset_, min_, max_);
}

PowFloatParameter::PowFloatParameter(int index, std::string_view name, std::string_view label, double min,
                                     double max, double defaultValue, double shape)
    : FloatParameter(index, name, label, min, max, defaultValue), shape_(shape) {}

double PowFloatParameter::toNormalized(double plain) const {
    // From 0 to 10 with shape 2, 2.5 is a quarter of the range and lies at 0.5, so the lower
    // values get more of the travel.
    return std::pow(clamp01((plain - min_) / (max_ - min_)), 1 / shape_);
}

double PowFloatParameter::fromNormalized(double normalized) const {
    return std::clamp(min_ + (max_ - min_) * std::pow(normalized, shape_), min_, max_);
}

GainParameter::GainParameter(int index, std::string_view name, double maxDb, double defaultDb, double shape)
    : FloatParameter(index, name, "dB", -std::numeric_limits<double>::infinity(), maxDb, defaultDb),
      shape_(shape) {}

double GainParameter::toNormalized(double plain) const {
    // The law works on amplitude relative to the maximum. With a maximum of 0 dB and shape 2,
    // -12.04 dB is an amplitude of 0.25 and lies at 0.5. Minus infinity gives amplitude 0 and, for
    // a positive shape, position 0.
    return clamp01(std::pow(std::exp(plain * nepersPerDb) / std::exp(max_ * nepersPerDb), 1 / shape_));
}

double GainParameter::fromNormalized(double normalized) const {
    // Position 0 gives the logarithm of 0, which is minus infinity: the bottom of the range is
    // true silence.
    return std::log(std::exp(max_ * nepersPerDb) * std::pow(normalized, shape_)) * dbPerNeper;
}

} // namespace zarvo
