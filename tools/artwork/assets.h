#pragma once

#include "artwork/encode/encode.h"

#include <functional>
#include <string_view>
#include <vector>

namespace artwork {

/// A file under assets/ that this tool makes.
struct Asset {
    std::string_view path;
    std::function<EncodedFile()> make;
};

std::vector<Asset> editorAssets();

} // namespace artwork
