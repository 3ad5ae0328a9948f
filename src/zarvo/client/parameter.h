#pragma once

#include "zarvo/client/listeners.h"

#include <atomic>
#include <optional>
#include <span>
#include <string_view>

namespace zarvo {

class IHostCommand;

/// One control that the host can see and automate. Any thread may use it, and reading never waits.
/// Whatever comes in is clamped to the parameter's range, and NaN is ignored.
class Parameter {
public:
    Parameter(const Parameter&) = delete;
    Parameter& operator=(const Parameter&) = delete;
    virtual ~Parameter() = default;

    int index() const { return index_; }
    std::string_view name() const { return name_; }
    /// The unit, such as "dB"; may be empty.
    std::string_view label() const { return label_; }
    virtual bool isDiscrete() const = 0;
    bool isAutomatable() const { return automatable_; }
    /// While the parameters are being built only.
    Parameter& nonAutomatable();

    /// Neither may be called from a listener. Once removed, a listener is not running and never will be.
    void addListener(IParameterListener* listener) { listeners_.add(listener); }
    void removeListener(IParameterListener* listener) { listeners_.remove(listener); }

    virtual double getNormalized() const = 0;
    virtual double getNormalizedDefault() const = 0;
    double getForHost() const { return getNormalized(); }

    /// Stores the value and tells nobody.
    void setNormalized(double normalized);
    /// Tells the listeners. Ignored during an edit gesture, so automation does not fight the user's hand.
    void setFromHost(double normalized);
    /// Tells the host and the listeners. Belongs between `beginParamEdit` and `endParamEdit`.
    void setFromGUINormalized(double normalized);

    void beginParamEdit();
    void endParamEdit();
    void beginParamHover();
    void endParamHover();

    /// These write a value without its unit, cut to fit and ending in a zero.
    virtual void toStringN(std::span<char> text) const = 0;
    void toDisplayN(std::span<char> text) const { toStringN(text); }
    void stringFromNormalizedValue(double normalized, std::span<char> text) const;

    /// Within [0, 1], or nothing when the text is no value of this parameter.
    virtual std::optional<double> normalizedValueFromString(std::string_view text) const = 0;

protected:
    static constexpr std::size_t maxNumberLength = 127;

    /// The texts are not copied.
    Parameter(int index, std::string_view name, std::string_view label);

    /// For these two, `normalized` is within [0, 1].
    virtual void store(double normalized) = 0;
    virtual void format(double normalized, std::span<char> text) const = 0;

    /// Tells the host and the listeners of a value that the editor has stored.
    void announceEdit();

private:
    friend class Client;

    const int index_;
    const std::string_view name_, label_;
    bool automatable_ = true;
    IHostCommand* host_ = nullptr;
    ListenerList listeners_;
    std::atomic<int> editCount_{0};
};

} // namespace zarvo
