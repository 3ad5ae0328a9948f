/*
 * Moves values between scripts and a widget's fields, whose types are known only at run time. For
 * scalars, withScalarType turns the type tag into a C++ type, and convert fits a script's value to
 * it before a write. Colours go through setColor and getChannel instead, but both ways end in load
 * and store, which copy the field's bytes.
 */
#include "zarvo/wren/properties.h"

#include "zarvo/gui/element.h"

#include <cmath>
#include <cstring>

namespace zarvo {

using wrenvm::Value;

namespace {

using Channels = std::array<std::uint8_t, 4>;
// load and store copy sizeof(Channels) bytes, so with unequal sizes they would miss part of the
// colour or run past it.
static_assert(sizeof(Channels) == sizeof(RGBA));

/// Calls `action` with a zero of the field's type, unless that is a colour.
template <class Action>
void withScalarType(ScriptPropertyType type, Action action) {
    switch (type) {
    // NOLINTNEXTLINE(bugprone-branch-clone): each branch passes a zero of another type
    case ScriptPropertyType::typeBool: return action(bool());
    case ScriptPropertyType::typeByte: return action(std::int8_t());
    case ScriptPropertyType::typeUByte: return action(std::uint8_t());
    case ScriptPropertyType::typeShort: return action(std::int16_t());
    case ScriptPropertyType::typeUShort: return action(std::uint16_t());
    case ScriptPropertyType::typeInt: return action(std::int32_t());
    case ScriptPropertyType::typeUInt: return action(std::uint32_t());
    case ScriptPropertyType::typeFloat: return action(float());
    case ScriptPropertyType::typeDouble: return action(double());
    // The action is not called for a colour, so set leaves the field alone and get returns its
    // default Value.
    case ScriptPropertyType::typeRGBA: return;
    }
}

template <class Field>
std::optional<Field> convert(Value value) {
    // A uint32_t field goes through int64_t because its upper half does not fit an int32_t.
    // Narrowing happens when the optional is converted on return: -1 becomes 4294967295 in a
    // uint32_t field, and 300 becomes 44 in a uint8_t field.
    constexpr double largestExactInteger = 0x1p53;
    if constexpr (std::is_same_v<Field, bool>)
        return value.isBool() ? std::optional(value.isTrue()) : std::nullopt;
    else if constexpr (std::is_floating_point_v<Field>)
        return value.isNumber() ? std::optional(Field(value.number())) : std::nullopt;
    else if constexpr (std::is_same_v<Field, std::uint32_t>)
        return truncated<std::int64_t>(value, -largestExactInteger, largestExactInteger);
    else
        return truncated<std::int32_t>(value);
}

} // namespace

// Bytes are copied because the field may be an enumeration, which must not be accessed as an integer.
template <class Field>
Field ScriptProperty::load() const {
    Field value;
    std::memcpy(&value, description_.field(widget_), sizeof value);
    return value;
}

template <class Field>
void ScriptProperty::store(Field value) const {
    // Compared before the copy overwrites the old value. NaN is unequal to itself, so writing it
    // counts as a change each time.
    const bool isChange = load<Field>() != value;
    std::memcpy(description_.field(widget_), &value, sizeof value);
    if (!isChange)
        return;
    // The callback runs after the copy, so it finds the new value in the field.
    if (description_.onChanged)
        description_.onChanged(widget_);
    widget_.setDirtyWhole();
}

void ScriptProperty::set(Value value) const {
    withScalarType(description_.type, [&]<class Field>(Field) {
        if (const auto converted = convert<Field>(value))
            store(*converted);
    });
}

Value ScriptProperty::get() const {
    Value value;
    withScalarType(description_.type, [&]<class Field>(Field) {
        value = std::conditional_t<std::is_same_v<Field, bool>, bool, double>(load<Field>());
    });
    return value;
}

void ScriptProperty::setColor(std::span<const Value, 4> channels) const {
    // NaN has to be refused here: std::clamp would let it through, and converting it to an integer
    // is undefined. Infinities pass and are clamped. One unusable channel rejects the whole
    // colour.
    const auto isUsable = [](Value channel) { return channel.isNumber() && !std::isnan(channel.number()); };
    if (description_.type != ScriptPropertyType::typeRGBA ||
        !std::all_of(channels.begin(), channels.end(), isUsable))
        return;
    Channels bytes;
    std::transform(channels.begin(), channels.end(), bytes.begin(),
                   [](Value channel) { return std::uint8_t(std::clamp(channel.number(), 0.0, 255.0)); });
    store(bytes);
}

Value ScriptProperty::getChannel(Value index) const {
    const auto channel = truncated<std::int32_t>(index);
    // A negative index becomes a huge std::size_t, so the one comparison rejects -1 as well as 4.
    if (description_.type != ScriptPropertyType::typeRGBA || !channel ||
        std::size_t(*channel) >= sizeof(Channels))
        return {};
    return int(load<Channels>()[*channel]);
}

} // namespace zarvo
