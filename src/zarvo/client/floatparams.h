#pragma once

#include "zarvo/client/parameter.h"
#include "zarvo/core/sync.h"

namespace zarvo {

/// A continuous parameter. Each subclass is one law between plain values and [0, 1].
class FloatParameter : public Parameter {
public:
    double value() const { return value_; }
    double minValue() const { return min_; }
    double maxValue() const { return max_; }
    double defaultValue() const { return default_; }

    /// As `setFromGUINormalized`, for a plain value.
    void setValueFromGUI(double plain);

    /// How many decimals its texts show; 2 at first. While the parameters are being built only.
    FloatParameter& setDecimals(int decimals);

    virtual double toNormalized(double plain) const = 0;
    virtual double fromNormalized(double normalized) const = 0;

    bool isDiscrete() const override { return false; }
    double getNormalized() const override;
    double getNormalizedDefault() const override { return toNormalized(default_); }
    void toStringN(std::span<char> text) const override;
    std::optional<double> normalizedValueFromString(std::string_view text) const override;

protected:
    FloatParameter(int index, std::string_view name, std::string_view label, double min, double max,
                   double defaultValue);

    const double min_, max_, default_;

private:
    static constexpr double notGiven = -1;

    void store(double normalized) override;
    void format(double normalized, std::span<char> text) const override;
    void storeBoth(double plain, double normalized);
    void formatPlain(double plain, std::span<char> text) const;

    int decimals_ = 2;
    std::atomic<double> value_;
    // Kept as it was given, since a trip through the law and back may change its last bits, and a host
    // or a saved state must get back exactly what it put in.
    std::atomic<double> normalized_{notGiven};
    UncheckedMutex writeMutex_; // keeps two writers from leaving one value each
};

class LinearFloatParameter final : public FloatParameter {
public:
    LinearFloatParameter(int index, std::string_view name, std::string_view label, double min, double max,
                         double defaultValue);

    double toNormalized(double plain) const override;
    double fromNormalized(double normalized) const override;
};

/// Equal travel gives equal ratios. The minimum is above 0.
class LogFloatParameter final : public FloatParameter {
public:
    LogFloatParameter(int index, std::string_view name, std::string_view label, double min, double max,
                      double defaultValue);

    double toNormalized(double plain) const override;
    double fromNormalized(double normalized) const override;
};

/// Logarithmic in value + `offset`, so the minimum may be 0. A `shape` above 1 gives small values more
/// of the travel.
class LogFloatParameterEx final : public FloatParameter {
public:
    LogFloatParameterEx(int index, std::string_view name, std::string_view label, double min, double max,
                        double defaultValue, double shape, double offset);

    double toNormalized(double plain) const override;
    double fromNormalized(double normalized) const override;

private:
    double logRange() const;

    const double shape_, offset_;
};

/// The value grows with the travel to the power of `shape`.
class PowFloatParameter final : public FloatParameter {
public:
    PowFloatParameter(int index, std::string_view name, std::string_view label, double min, double max,
                      double defaultValue, double shape);

    double toNormalized(double plain) const override;
    double fromNormalized(double normalized) const override;

private:
    const double shape_;
};

/// Decibels from minus infinity up. The amplitude grows with the travel to the power of `shape`.
class GainParameter final : public FloatParameter {
public:
    GainParameter(int index, std::string_view name, double maxDb, double defaultDb, double shape = 2);

    double toNormalized(double plain) const override;
    double fromNormalized(double normalized) const override;

private:
    const double shape_;
};

} // namespace zarvo
