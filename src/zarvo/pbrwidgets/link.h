#pragma once

#include <string_view>

namespace zarvo {

/// Where a label or a logo leads until it is given a link of its own.
inline constexpr std::string_view placeholderURL = "https://example.com";

} // namespace zarvo
