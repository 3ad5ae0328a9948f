#pragma once

#include <string_view>

namespace zarvo {

/// Starts `program`, found through PATH, with `url` as its one argument; nothing for an empty `url`.
/// Waits only until the program has started or failed to, and answers which.
bool launchOpener(const char* program, std::string_view url);

} // namespace zarvo
