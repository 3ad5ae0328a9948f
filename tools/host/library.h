#pragma once

#include <string>

namespace host {

/// A shared library, loaded for as long as this lives.
class SharedLibrary {
public:
    /// Throws `std::runtime_error` with the system's reason.
    explicit SharedLibrary(const std::string& path);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;
    ~SharedLibrary();

    /// Null when the library does not export `name`.
    template <class Function>
    Function* find(const char* name) const {
        return reinterpret_cast<Function*>(address(name));
    }

    /// Whether the library at `path` is in this process now.
    static bool isLoaded(const std::string& path);

private:
    void* address(const char* name) const;

    void* handle_;
};

} // namespace host
