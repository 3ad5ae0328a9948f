#pragma once

// How a widget class offers its fields to the layout script.
//
//     class UIImageKnob : public UIKnob {
//     public:
//         std::uint8_t emissive = 0;
//         Interpolation depthInterpolation = Interpolation::linear;
//
//         static constexpr auto scriptProperties() {
//             using W = UIImageKnob;
//             return withInherited<UIKnob>(std::array{
//                 scriptProperty<&W::emissive>("emissive"),
//                 scriptProperty<&W::depthInterpolation, &W::dropCachedFrames>("depthInterpolation"),
//             });
//         }
//     };
//
// A class without inherited properties returns the plain `std::array`. Fields and hooks may be private.
// Nothing of a table reaches the binary unless an editor registers its class with `WrenSupport`.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <type_traits>

namespace zarvo {

class UIElement;
struct RGBA;

enum class ScriptPropertyType : std::int32_t {
    typeBool,
    typeByte,
    typeUByte,
    typeShort,
    typeUShort,
    typeInt,
    typeUInt,
    typeFloat,
    typeDouble,
    typeRGBA,
};

/// One exported field. Its functions may only be given a widget of the class that declared it.
struct ScriptPropertyDesc {
    std::string_view name;
    ScriptPropertyType type{};
    void* (*field)(UIElement&) = nullptr;
    void (*onChanged)(UIElement&) = nullptr;
};

namespace detail {

template <class Field, class... Types>
constexpr std::size_t indexAmong() {
    static_assert((std::is_same_v<Field, Types> || ...), "Scripts cannot reach a field of this type");
    const std::array matches{std::is_same_v<Field, Types>...};
    return std::find(matches.begin(), matches.end(), true) - matches.begin();
}

template <class Field>
constexpr ScriptPropertyType scriptTypeOf() {
    if constexpr (std::is_enum_v<Field>)
        return scriptTypeOf<std::underlying_type_t<Field>>();
    else
        return ScriptPropertyType(
            indexAmong<Field, bool, std::int8_t, std::uint8_t, std::int16_t, std::uint16_t, std::int32_t,
                       std::uint32_t, float, double, RGBA>());
}

template <class Pointer>
struct MemberTraits;

template <class Class, class Member>
struct MemberTraits<Member Class::*> {
    using Owner = Class;
    using Type = Member;
};

template <auto member>
void* fieldOf(UIElement& widget) {
    return &(static_cast<typename MemberTraits<decltype(member)>::Owner&>(widget).*member);
}

template <auto hook>
void callHook(UIElement& widget) {
    (static_cast<typename MemberTraits<decltype(hook)>::Owner&>(widget).*hook)();
}

} // namespace detail

/// Exports the field `member` under `name`. When a script changes it, the bridge calls `onChanged` (an
/// optional member function without arguments) and marks the widget dirty.
///
/// A script can store any value of the field's type, so the widget must cope with NaN, a negative count and
/// an integer that names no enumerator. An enumeration is exported as its underlying integer.
template <auto member, auto onChanged = nullptr>
constexpr ScriptPropertyDesc scriptProperty(std::string_view name) {
    using Field = typename detail::MemberTraits<decltype(member)>::Type;
    ScriptPropertyDesc property{name, detail::scriptTypeOf<Field>(), detail::fieldOf<member>};
    if constexpr (!std::is_null_pointer_v<decltype(onChanged)>)
        property.onChanged = detail::callHook<onChanged>;
    return property;
}

/// A class's own properties followed by those of `Base`.
template <class Base, std::size_t count>
constexpr auto withInherited(const std::array<ScriptPropertyDesc, count>& own) {
    const auto inherited = Base::scriptProperties();
    std::array<ScriptPropertyDesc, count + std::tuple_size_v<decltype(inherited)>> all;
    std::copy(inherited.begin(), inherited.end(), std::copy(own.begin(), own.end(), all.begin()));
    return all;
}

} // namespace zarvo
