/*
 * Declares parameters that hold one of finitely many values. Each keeps its plain value in an
 * atomic and derives the normalized one on demand, so what is read back is the position of the
 * chosen value and not the number that was stored. Both the current value and a proposed
 * normalized one become text through the same private formatter, so the two agree.
 */
#pragma once

#include "zarvo/client/parameter.h"

#include <string>
#include <vector>

namespace zarvo {

// A whole number from `min_` to `max_`, both included. The stored value stays in that range, since
// both ways of setting it clamp.
class IntegerParameter : public Parameter {
public:
    IntegerParameter(int index, std::string_view name, std::string_view label, int min, int max,
                     int defaultValue);

    int value() const { return value_; }
    int minValue() const { return min_; }
    int maxValue() const { return max_; }
    int defaultValue() const { return default_; }
    // Both ends count: -12 to 12 makes 25 values.
    int numValues() const { return max_ - min_ + 1; }

    /// As `setFromGUINormalized`, for a plain value.
    void setValueFromGUI(int plain);

    double toNormalized(double plain) const;
    /// The nearest value; halves round away from zero.
    int fromNormalized(double normalized) const;

    bool isDiscrete() const override { return true; }
    // Snaps to the steps: in a range of 0 to 3, storing 0.6 gives 1.8, so 2, and reads back as 2 /
    // 3.
    double getNormalized() const override { return toNormalized(value()); }
    double getNormalizedDefault() const override { return toNormalized(default_); }
    void toStringN(std::span<char> text) const override { formatPlain(value(), text); }
    std::optional<double> normalizedValueFromString(std::string_view text) const override;

private:
    void store(double normalized) override { value_ = fromNormalized(normalized); }
    void format(double normalized, std::span<char> text) const override;
    // The one step from value to text that a derived class replaces; `format` and `toStringN` both
    // go through it.
    virtual void formatPlain(int plain, std::span<char> text) const;

    // Must stay declared before `value_`, which is initialised from `default_`.
    const int min_, max_, default_;
    std::atomic<int> value_;
};

/// A choice between named values, numbered from 0.
class EnumParameter final : public IntegerParameter {
public:
    /// There is at least one name. The names are copied.
    EnumParameter(int index, std::string_view name, std::span<const std::string_view> valueNames,
                  int defaultIndex);

    // The index is not checked; it must be from 0 to `numValues() - 1`, as `value()` is. The view
    // points into this parameter and lasts as long as it does.
    std::string_view valueName(int plain) const { return valueNames_[plain]; }

    std::optional<double> normalizedValueFromString(std::string_view text) const override;

private:
    void formatPlain(int plain, std::span<char> text) const override;

    // Constant, so views handed out by `valueName` are never invalidated by a change.
    const std::vector<std::string> valueNames_;
};

/// A switch, on from 0.5. Its texts are "yes" and "no".
class BoolParameter final : public Parameter {
public:
    BoolParameter(int index, std::string_view name, bool defaultValue);

    bool value() const { return value_; }
    bool defaultValue() const { return default_; }

    /// As `setFromGUINormalized`, for a plain value.
    void setValueFromGUI(bool on) { setFromGUINormalized(on); }

    bool isDiscrete() const override { return true; }
    // Exactly 0 or 1, whatever position was stored.
    double getNormalized() const override { return value(); }
    double getNormalizedDefault() const override { return default_; }
    void toStringN(std::span<char> text) const override { format(getNormalized(), text); }
    std::optional<double> normalizedValueFromString(std::string_view text) const override;

private:
    void store(double normalized) override { value_ = normalized >= 0.5; }
    void format(double normalized, std::span<char> text) const override;

    const bool default_;
    std::atomic<bool> value_;
};

} // namespace zarvo
