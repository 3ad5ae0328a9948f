#pragma once

#include "wrenvm/value.h"
#include "zarvo/wren/describe.h"

#include <limits>
#include <span>

namespace zarvo {

/// A script's number cut to a whole one; nothing for NaN, a number out of range or any other value.
template <class Integer>
std::optional<Integer> truncated(wrenvm::Value value, double lowest = std::numeric_limits<Integer>::min(),
                                 double highest = std::numeric_limits<Integer>::max()) {
    if (value.isNumber() && value.number() >= lowest && value.number() <= highest)
        return Integer(value.number());
    return std::nullopt;
}

/// One property of one widget, in terms of script values. A write that changes it marks the widget dirty.
/// A value that does not suit the property is ignored, and a read that does not gives null.
class ScriptProperty {
public:
    ScriptProperty(UIElement& widget, const ScriptPropertyDesc& description)
        : widget_(widget), description_(description) {}

    /// A narrow integer field keeps the low bits of the number.
    void set(wrenvm::Value value) const;
    wrenvm::Value get() const;

    /// Channels come in the order red, green, blue, alpha, and are clamped to 0..255.
    void setColor(std::span<const wrenvm::Value, 4> channels) const;
    wrenvm::Value getChannel(wrenvm::Value index) const;

private:
    template <class Field>
    Field load() const;

    template <class Field>
    void store(Field value) const;

    UIElement& widget_;
    const ScriptPropertyDesc& description_;
};

} // namespace zarvo
