#pragma once

// The script-facing names and types of a widget, as layout scripts are written against them.

#include "zarvo/graphics/pixels.h"
#include "zarvo/wren/describe.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

namespace support {

/// "name type; name type; ..." in property-index order, which fixes the indices in the generated module.
template <class Widget>
std::string describeScriptProperties() {
    constexpr const char* typeNames[] = {"bool", "byte", "ubyte", "short",  "ushort",
                                         "int",  "uint", "float", "double", "RGBA"};
    std::string text;
    for (const zarvo::ScriptPropertyDesc& property : Widget::scriptProperties())
        text += std::string(text.empty() ? "" : "; ") + std::string(property.name) + ' ' +
                typeNames[int(property.type)];
    return text;
}

namespace detail {

/// A number as printf's %g writes it.
template <class Number>
std::string numberText(const void* field) {
    const Number value = *static_cast<const Number*>(field);
    if constexpr (std::is_floating_point_v<Number>) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", double(value));
        return text;
    } else {
        return std::to_string(value);
    }
}

inline std::string valueText(const zarvo::ScriptPropertyDesc& property, zarvo::UIElement& widget) {
    using enum zarvo::ScriptPropertyType;
    const void* field = property.field(widget);
    switch (property.type) {
    case typeBool: return *static_cast<const bool*>(field) ? "true" : "false";
    case typeByte: return numberText<std::int8_t>(field);
    case typeUByte: return numberText<std::uint8_t>(field);
    case typeShort: return numberText<std::int16_t>(field);
    case typeUShort: return numberText<std::uint16_t>(field);
    case typeInt: return numberText<std::int32_t>(field);
    case typeUInt: return numberText<std::uint32_t>(field);
    case typeFloat: return numberText<float>(field);
    case typeDouble: return numberText<double>(field);
    case typeRGBA: {
        const auto& c = *static_cast<const zarvo::RGBA*>(field);
        return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ", " +
               std::to_string(c.a) + ")";
    }
    }
    return "?";
}

} // namespace detail

/// "name value; name value; ..." for the properties that `names` ("name; name; ...", or a text of the same
/// form with values, which are skipped) lists, in its order; "name ?" for one that `Widget` does not offer.
/// Written for comparing with that very text.
template <class Widget>
std::string describeScriptValues(Widget& widget, std::string_view names) {
    std::string text;
    while (!names.empty()) {
        const std::string_view entry = names.substr(0, names.find(';'));
        names.remove_prefix(std::min(names.size(), entry.size() + 2));
        const std::string_view name = entry.substr(0, entry.find(' '));
        std::string value = "?";
        for (const zarvo::ScriptPropertyDesc& property : Widget::scriptProperties())
            if (property.name == name)
                value = detail::valueText(property, widget);
        text += std::string(text.empty() ? "" : "; ") + std::string(name) + ' ' + value;
    }
    return text;
}

} // namespace support
