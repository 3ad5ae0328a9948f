/*
 * Generates the Wren source through which scripts reach a widget's properties. The text addresses
 * each property by two literal numbers, a class index and a property index, which the accessors
 * pass as the first two arguments of their calls. The caller supplies the class index, while the
 * property index is the position in properties_, which the constructor copies.
 */
#include "zarvo/wren/exportclass.h"

namespace zarvo {

namespace {

/// The pieces in which the accessors of colours differ from those of other properties.
struct Accessors {
    std::string read, parameter, write;
};

// `address` is the class index and the property index, as the first two arguments of a call.
Accessors plainAccessors(const std::string& address) {
    return {"e.getProp_(" + address + ")", "(x)", "e.setProp_(" + address + ",x)"};
}

// Reading takes one call per channel: for class 2 and property 1 the getter calls
// e.getPropRGBA_(2,1,0) up to e.getPropRGBA_(2,1,3). Writing passes all four channels in one call.
Accessors colorAccessors(const std::string& address) {
    const std::string channel = "e.getPropRGBA_(" + address;
    return {"RGBA.new( " + channel + ",0)," + channel + ",1)," + channel + ",2)," + channel + ",3))", "(c)",
            "e.setPropRGBA_(" + address + ",c.r, c.g, c.b, c.a)"};
}

void appendAll(std::string& source, std::initializer_list<std::string_view> pieces) {
    for (const std::string_view piece : pieces)
        source += piece;
}

} // namespace

ScriptExportClass::ScriptExportClass(const std::type_info& concreteClass, std::string_view fullClassName,
                                     std::span<const ScriptPropertyDesc> properties)
    : concreteClass_(&concreteClass), fullClassName_(fullClassName),
      properties_(properties.begin(), properties.end()) {}

std::string_view ScriptExportClass::wrenClassName() const {
    const std::size_t colon = fullClassName_.rfind(':');
    // In zarvo::UISlider the last colon is at 6, so the name starts at 7; a name without a colon
    // is taken whole. The cut is made on a view, so the result points into fullClassName_ and must
    // not outlive it.
    return fullClassName().substr(colon == std::string::npos ? 0 : colon + 1);
}

void ScriptExportClass::appendDefinition(std::string& source, std::size_t classIndex) const {
    appendAll(source, {"class ", wrenClassName(), " is UIElement {\n"});
    for (std::size_t index = 0; index < properties_.size(); ++index) {
        const std::string_view name = properties_[index].name;
        const std::string address = std::to_string(classIndex) + ',' + std::to_string(index);
        const bool isColor = properties_[index].type == ScriptPropertyType::typeRGBA;
        const auto [read, parameter, write] = isColor ? colorAccessors(address) : plainAccessors(address);
        appendAll(source, {"  ", name, "{\n    return ", read, "\n  }\n"});
        // Wren tells a getter, name=(x) and name(x) apart by signature, so all three can share the
        // property's name.
        appendAll(source, {"  ", name, "=", parameter, "{\n    ", write, "\n  }\n"});
        appendAll(source, {"  ", name, parameter, "{\n    ", write, "\n    return this\n  }\n"});
    }
    source += "\n}\n\n";
}

} // namespace zarvo
