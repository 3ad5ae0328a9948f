#pragma once

#include "zarvo/wren/describe.h"

#include <span>
#include <string>
#include <typeinfo>
#include <vector>

namespace zarvo {

/// A widget class as scripts know it. A property's index in scripts is its position here.
class ScriptExportClass {
public:
    ScriptExportClass(const std::type_info& concreteClass, std::string_view fullClassName,
                      std::span<const ScriptPropertyDesc> properties);

    /// A widget belongs here only if this is exactly its class.
    const std::type_info& concreteClassInfo() const { return *concreteClass_; }
    std::string_view fullClassName() const { return fullClassName_; }

    /// The name without its namespaces.
    std::string_view wrenClassName() const;

    std::span<const ScriptPropertyDesc> properties() const { return properties_; }

    /// Appends the class's definition in Wren: a getter, a setter and a chainable setter for each property.
    void appendDefinition(std::string& source, std::size_t classIndex) const;

private:
    const std::type_info* concreteClass_;
    std::string fullClassName_;
    std::vector<ScriptPropertyDesc> properties_;
};

/// The name of `T` with its namespaces, as the compiler spells it.
template <class T>
constexpr std::string_view fullClassNameOf() {
    constexpr std::string_view marker = "T = ";
    std::string_view name = __PRETTY_FUNCTION__;
    name.remove_prefix(name.find(marker) + marker.size());
    return name.substr(0, name.find_first_of(";]"));
}

} // namespace zarvo
