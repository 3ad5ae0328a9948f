#pragma once

#include <string_view>

namespace zarvo {

/// Starts `program`, found through PATH, with `url` as its one argument; nothing for an empty `url`.
void launchOpener(const char* program, std::string_view url);

} // namespace zarvo
