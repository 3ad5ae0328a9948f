#pragma once

// Answers for the system's named settings, which the macOS code reads with sysctlbyname.

#include <cstddef>
#include <cstdint>
#include <string>

namespace standin {

void setSetting(const std::string& name, const void* value, std::size_t size);

/// A text, with its NUL, as the system gives one.
void setSetting(const std::string& name, const std::string& text);

void forgetSetting(const std::string& name);

} // namespace standin
