#pragma once

// The script-facing names and types of a widget, as layout scripts are written against them.

#include "zarvo/wren/describe.h"

#include <string>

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

} // namespace support
