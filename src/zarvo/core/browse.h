#pragma once

#include <string_view>

namespace zarvo {

/// Opens a link in the user's browser, without a shell and without waiting. An empty link opens nothing,
/// and a failure goes unnoticed.
void browseNoGC(std::string_view url);

} // namespace zarvo
