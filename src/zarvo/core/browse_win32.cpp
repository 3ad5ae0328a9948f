/*
 * Passes a non-empty link to the Windows shell, copied first because a string_view need not end in
 * a zero.
 */
#include "zarvo/core/browse.h"

#include <string>
#include <windows.h>

#include <shellapi.h>

namespace zarvo {

void browseNoGC(std::string_view url) {
    if (!url.empty())
        ShellExecuteA(nullptr, "open", std::string(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

} // namespace zarvo
