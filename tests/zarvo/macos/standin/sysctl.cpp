// The system's named settings as a test sets them: a missing name fails, as on the system.

#include "sysctl.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <string>

namespace {

// Made on first use, so a setting can be made at any point of start-up. The strings hold raw
// bytes, NULs included.
std::map<std::string, std::string>& settings() {
    static std::map<std::string, std::string> values;
    return values;
}

} // namespace

namespace standin {

// Replaces what the name had and copies the bytes, so the caller's value may go away afterwards.
void setSetting(const std::string& name, const void* value, std::size_t size) {
    settings()[name].assign(static_cast<const char*>(value), size);
}

void setSetting(const std::string& name, const std::string& text) {
    // The extra byte is the terminator: "abc" is kept as 4 bytes.
    setSetting(name, text.c_str(), text.size() + 1);
}

void forgetSetting(const std::string& name) {
    settings().erase(name);
}

} // namespace standin

extern "C" int sysctlbyname(const char* name, void* value, std::size_t* valueSize, void*, std::size_t) {
    const auto found = settings().find(name);
    if (found == settings().end()) {
        errno = ENOENT;
        return -1;
    }
    // Too small a buffer gets nothing, and the caller's size stays as it was.
    if (*valueSize < found->second.size()) {
        errno = ENOMEM;
        return -1;
    }
    std::memcpy(value, found->second.data(), found->second.size());
    *valueSize = found->second.size();
    return 0;
}
